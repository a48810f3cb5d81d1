/*
 * Provides the base record, the two cues and the bone bends that the swimmer species build on.
 * Swimmer returns a record without chain, cues or bends, which the caller has to add; the bend
 * functions are then listed by address and read the creature's current angles.
 */
#include "game/creature/wild/Swimmers.h"

#include "engine/core/math/Mathf.h"
#include "game/creature/wild/WildBehavior.h"
#include "game/creature/wild/WildCreature.h"

namespace wild {

SpeciesDef Swimmer(const char* code, Family family, std::vector<std::string> bones, std::vector<std::string> clips,
                   Creature::IdleCodes idles, float maxX, float maxY) {
    SpeciesDef d;
    d.code = code;
    d.prefix = code;
    d.family = family;
    d.behavior = &WildBehavior::Swimmer();
    d.defined = true;
    d.bones = std::move(bones);
    d.clips = std::move(clips);
    d.plan.idles = idles;
    // These flags are cleared by the swimmer step, so a row has to set a flag such as kAttack
    // itself for as long as it is wanted.
    d.plan.clearFlags = Creature::ClearReset | Creature::ClearConstrained | Creature::ClearLevitation |
                        Creature::ClearAttack | Creature::ClearJump;
    d.plan.pose = {Creature::IkType::None, maxX, maxY, false, 0.5f};
    d.legs.ikType = Creature::IkType::None;
    d.hasStepCues = false;
    d.contactMaxima = false;
    return d;
}

CueDef SwimCue(float pitchLo, float pitchHi, ClipChoice surfaceGround, ClipChoice surface, ClipChoice stranded) {
    CueDef c = Body("Swim", pitchLo, pitchHi, {std::move(surfaceGround), std::move(surface), std::move(stranded)});
    // Places pair with the clips above by position, so both lists must keep the same order.
    c.At({Place::OnWaterAndGround, Place::OnWater, Place::Stranded});
    return c;
}

CueDef DieCue(float pitchLo, float pitchHi, ClipChoice clip) {
    CueDef c = Voice("Die", pitchLo, pitchHi, {std::move(clip)});
    c.marksDead = true;
    return c;
}

float PitchDown(const WildSpecies& s) {
    // The sign is reversed before clamping: a pitch of 120 gives -90.
    return engine::Mathf::Clamp(-s.pitch, -90.0f, 90.0f);
}
engine::Quaternion RootPitch(const WildSpecies& s) {
    return engine::Quaternion::Euler(PitchDown(s), 0.0f, 0.0f);
}
engine::Quaternion SpineBend(const WildSpecies& s) {
    return engine::Quaternion::Euler(s.spineY, 0.0f, s.spineX);
}
engine::Quaternion TailBend(const WildSpecies& s) {
    // Mirrors SpineBend: spineX 10 turns the spine by 10 and the tail by -10 about z.
    return engine::Quaternion::Euler(-s.spineY, 0.0f, -s.spineX);
}
engine::Quaternion JawRecoil(const WildSpecies& s) {
    return engine::Quaternion::Euler(-s.lastHit, 0.0f, 0.0f);
}

} // namespace wild
