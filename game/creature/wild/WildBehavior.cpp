#include "game/creature/wild/WildBehavior.h"

#include "engine/core/math/Mathf.h"
#include "game/creature/core/AnimatorParameters.h"
#include "game/creature/wild/WildSpecies.h"

namespace wild {

namespace {

constexpr float kGroundDrag = 4.0f;
constexpr float kWaterDrag = 1.0f;

// The small bipeds: on ground or water "OnGround" is true and the level
// heading is taken from the body's own forward axis; in the air "OnGround" is
// false and the heading keeps the value of the last grounded step.
class JumperBehavior final : public WildBehavior {
public:
    void Medium(WildSpecies& s) const override {
        if (LandMedium(s, s.Def().plan.gravityMultiplier)) {
            s.anm->SetBool(AnimatorParameters::OnGround, true);
            const engine::Vector3 forward = s.Object().Forward();
            s.dir = engine::Vector3(forward.x, 0.0f, forward.z);
        } else {
            s.anm->SetBool(AnimatorParameters::OnGround, false);
        }
    }
};

// The large biped that swims: it reads the up axis of its Root bone, its
// swimming axis, at the start of every active step; its medium step decides
// by IsInWater alone.
class SwimmingBipedBehavior final : public WildBehavior {
public:
    void BeforeFlags(WildSpecies& s) const override {
        const Creature::Bone& axisBone = s.bones[static_cast<std::size_t>(s.Def().swimAxisIndex)];
        s.swimAxis = axisBone->Up();
    }

    void Medium(WildSpecies& s) const override {
        engine::Rigidbody& body = *s.body;
        if (!s.IsInWater) {
            // The land drag holds in the air as well.
            body.SetDrag(kGroundDrag);
            body.SetAngularDrag(kGroundDrag);
            if (s.IsOnGround) {
                s.ApplyYPos();
                s.anm->SetBool(AnimatorParameters::OnGround, true);
                s.pitch = engine::Mathf::Lerp(s.pitch, 0.0f, s.Ang_T);
            } else {
                s.ApplyGravity(1.0f);
            }
            return;
        }
        body.SetDrag(kWaterDrag);
        body.SetAngularDrag(kWaterDrag);
        if (s.Health != 0.0f) {
            if (!s.OnAnm.IsName(s.Def().prefix + "|SwimEat"))
                s.pitch = engine::Mathf::Lerp(s.pitch, s.anm->GetFloat(AnimatorParameters::Pitch) * 90.0f,
                                              s.Ang_T);
            const SwimValues& v = s.Def().swim;
            const engine::Vector3 headUp = s.Head->Up().Normalized();
            switch (s.anm->GetInteger(AnimatorParameters::Move)) {
            case -1:
                s.Move(-s.swimAxis, v.back);
                break;
            case 1:
                s.Move(s.swimAxis, v.forward);
                break;
            case 10:
                s.Move(-headUp, v.side);
                break;
            case -10:
                s.Move(headUp, v.side);
                break;
            case 0:
                s.Move(engine::Vector3::Zero(), 0.0f);
                break;
            default:
                s.Move(s.swimAxis, v.fast);
                break;
            }
        }
        s.anm->SetBool(AnimatorParameters::OnGround, false);
        if (s.IsOnWater) s.ApplyYPos();
    }
};

} // namespace

void WildBehavior::Medium(WildSpecies& s) const {
    LandMedium(s, s.Def().plan.gravityMultiplier);
}

bool WildBehavior::LandMedium(WildSpecies& s, float gravityMultiplier) {
    return s.LandMediumStep(gravityMultiplier);
}

const WildBehavior& WildBehavior::Land() {
    static const WildBehavior kind;
    return kind;
}

const WildBehavior& WildBehavior::Jumper() {
    static const JumperBehavior kind;
    return kind;
}

const WildBehavior& WildBehavior::SwimmingBiped() {
    static const SwimmingBipedBehavior kind;
    return kind;
}

} // namespace wild
