#pragma once

#include "game/creature/core/Creature.h"

class WildSpecies;

namespace wild {

// A behaviour kind: what a family of wild species does differently in the
// shared step. The base is the land species: the land medium step with the
// species' gravity multiplier and no extra work. A kind overrides the hooks
// it needs; the order of work is fixed:
//
//   status update (the step ends here while inactive or halted)
//   BeforeFlags, flag clearing, AfterFlags
//   decision (AI, input, or the death parameters), AfterDecision
//   Medium
//   the state dispatch of the species' rows, AfterDispatch
//   RotateBone, AfterPose
//
// and after animation: the head position, the species' bends, the ground
// sensing with its leg plan, AfterLate. Kinds hold no state: one instance serves every
// creature of the kind.
class WildBehavior {
public:
    virtual ~WildBehavior() = default;

    virtual void BeforeFlags(WildSpecies&) const {}
    virtual void AfterFlags(WildSpecies&) const {}
    virtual void AfterDecision(WildSpecies&) const {}
    virtual void Medium(WildSpecies& s) const;
    virtual void AfterDispatch(WildSpecies&) const {}
    virtual void AfterPose(WildSpecies&) const {}
    // After animation, after the head position and before the species' bends.
    virtual void BeforeBends(WildSpecies&) const {}
    // After the ground sensing of the late step.
    virtual void AfterLate(WildSpecies&) const {}

    // The kind of the land species.
    static const WildBehavior& Land();
    // The small bipeds that jump: the land step that also sets "OnGround" and
    // captures the level heading `dir` on ground or water.
    static const WildBehavior& Jumper();
    // The large biped that also swims, along the up axis of its Root bone.
    static const WildBehavior& SwimmingBiped();
    // The swimmers: the swimming step along the species' thrust axis, read
    // after the flags are cleared.
    static const WildBehavior& Swimmer();
    // The tentacled swimmers: the swimmer that swims tentacles first
    // (OnInvert) while it hunts, goes for food or fights.
    static const WildBehavior& Tentacled();
    // The amphibious quadruped: the swimming biped's step along its thrust
    // axis, holding IsOnLevitation in water dead or alive.
    static const WildBehavior& Amphibian();
    // The flyers: "OnGround" from IsOnGround before the flags and after the
    // late step, their own medium step (no gravity while alive in the air)
    // and the wind loop of the species that have one.
    static const WildBehavior& Flyer();

protected:
    // The core's land medium step; true on ground or water.
    static bool LandMedium(WildSpecies& s, float gravityMultiplier);
    // WildSpecies::thrustAxis := the species' thrust axis on the current pose.
    static void ReadThrustAxis(WildSpecies& s);
};

} // namespace wild
