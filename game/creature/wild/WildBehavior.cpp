#include "game/creature/wild/WildBehavior.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/math/Mathf.h"
#include "engine/physics/Rigidbody.h"
#include "game/creature/core/AnimatorParameters.h"
#include "game/creature/core/BehaviorNames.h"
#include "game/creature/wild/WildCreature.h"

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
class SwimmingBipedBehavior : public WildBehavior {
public:
    void BeforeFlags(WildSpecies& s) const override { ReadThrustAxis(s); }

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
                s.Move(-s.thrustAxis, v.back);
                break;
            case 1:
                s.Move(s.thrustAxis, v.forward);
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
                s.Move(s.thrustAxis, v.fast);
                break;
            }
        }
        s.anm->SetBool(AnimatorParameters::OnGround, false);
        if (s.IsOnWater) s.ApplyYPos();
    }
};

// The swimmers. In water they pitch after "Pitch" and push along minus the
// thrust axis A (forward), along A (back), along the head's right axis (side)
// by "Move"; on the ground they lie ("OnGround"), in the air they fall. The
// tentacled variant (`inverts`) swims tentacles first while OnInvert: thrust,
// pitch and side pushes flip, and it keeps its body turned toward normAng.
class SwimmerBehavior : public WildBehavior {
public:
    explicit SwimmerBehavior(bool inverts) : inverts_(inverts) {}

    void AfterFlags(WildSpecies& s) const override { ReadThrustAxis(s); }

    void AfterDecision(WildSpecies& s) const override {
        if (!inverts_ || !s.UseAI || s.Health == 0.0f) return;
        using namespace BehaviorNames;
        s.OnInvert = EndsWith(s.behavior, Hunt) || EndsWith(s.behavior, Food) || s.behavior == Battle;
    }

    void Medium(WildSpecies& s) const override {
        engine::Rigidbody& body = *s.body;
        const SwimValues& v = s.Def().swim;
        const bool alive = s.Health != 0.0f;
        if (s.IsInWater) {
            body.SetDrag(kWaterDrag);
            body.SetAngularDrag(kWaterDrag);
            if (alive && !Holding(s)) {
                const float sign = inverts_ && s.OnInvert ? -1.0f : 1.0f;
                if (inverts_) {
                    s.Object().SetRotation(engine::Quaternion::Lerp(s.Object().Rotation(), s.normAng,
                                                                    engine::Mathf::Clamp01(s.Ang_T)));
                } else {
                    s.anm->SetBool(AnimatorParameters::OnGround, false);
                }
                EasePitch(s, sign);
                const engine::Vector3 a = s.thrustAxis * sign;
                const engine::Vector3 side = s.Head->Right().Normalized() * sign;
                switch (s.anm->GetInteger(AnimatorParameters::Move)) {
                case -1:
                    s.Move(a, v.back);
                    break;
                case 1:
                    s.Move(-a, v.forward);
                    break;
                case 10:
                    s.Move(side, v.side);
                    break;
                case -10:
                    s.Move(-side, v.side);
                    break;
                case 0:
                    s.Move(engine::Vector3::Zero(), 0.0f);
                    break;
                default:
                    s.Move(-a, v.fast);
                    break;
                }
                s.IsOnLevitation = true;
            }
            if (inverts_) s.anm->SetBool(AnimatorParameters::OnGround, false);
            if (s.IsOnWater) s.ApplyGravity(1.0f);
        } else if (s.IsOnGround) {
            body.SetDrag(kGroundDrag);
            body.SetAngularDrag(kGroundDrag);
            s.anm->SetBool(AnimatorParameters::OnGround, true);
            s.ApplyYPos();
        } else {
            if (alive) {
                s.Move(engine::Vector3::Zero(), 0.0f);
                EasePitch(s, 1.0f);
            }
            if (inverts_) s.anm->SetBool(AnimatorParameters::OnGround, false);
            s.OnJump = true;
            body.SetDrag(v.airDrag);
            body.SetAngularDrag(v.airDrag);
            s.ApplyGravity(1.0f);
        }
    }

    void AfterPose(WildSpecies& s) const override {
        if (inverts_ && s.OnInvert) s.spineY = -s.spineY;
    }

    // The swing of the body: eased toward 180 while inverted, and Root turned
    // by it about world up through the creature's position. The animation
    // writes a fresh pose each frame, so the turn does not accumulate.
    void BeforeBends(WildSpecies& s) const override {
        if (!inverts_) return;
        s.reverse = engine::Mathf::Lerp(s.reverse, s.OnInvert ? 180.0f : 0.0f, s.Ang_T);
        s.BoneNamed("Root")->RotateAround(s.Object().Position(), engine::Vector3::Up(), s.reverse);
    }

private:
    static void EasePitch(WildSpecies& s, float sign) {
        const float target = s.anm->GetFloat(AnimatorParameters::Pitch) * 90.0f * sign;
        s.pitch = engine::Mathf::Lerp(s.pitch, target, s.Ang_T);
    }
    static bool Holding(const WildSpecies& s) {
        for (const std::string& state : s.Def().swim.holdStates)
            if (s.OnAnm.IsName(s.Def().prefix + "|" + state)) return true;
        return false;
    }

    bool inverts_;
};

class AmphibianBehavior final : public SwimmingBipedBehavior {
public:
    void Medium(WildSpecies& s) const override {
        SwimmingBipedBehavior::Medium(s);
        if (s.IsInWater) s.IsOnLevitation = true;
    }
};

// The flyers: the animator's "OnGround" follows IsOnGround at both ends of
// the step; in the air a live flyer feels no gravity, so only the pushes of
// its states move it; in flight it thrusts along its body (the thrust axis).
class FlyerBehavior final : public WildBehavior {
public:
    void BeforeFlags(WildSpecies& s) const override {
        s.anm->SetBool(AnimatorParameters::OnGround, s.IsOnGround);
    }

    void AfterFlags(WildSpecies& s) const override { ReadThrustAxis(s); }

    void Medium(WildSpecies& s) const override {
        engine::Rigidbody& body = *s.body;
        if (s.IsInWater) {
            SetDrag(body, kGroundDrag);
            s.ApplyYPos();
            // A flyer in water paddles forward whatever was decided.
            s.anm->SetInteger(AnimatorParameters::Move, 1);
        } else if (s.IsOnGround) {
            s.roll = engine::Mathf::Lerp(s.roll, 0.0f, kSettle);
            s.pitch = engine::Mathf::Lerp(s.pitch, 0.0f, kSettle);
            SetDrag(body, kGroundDrag);
            s.ApplyYPos();
        } else {
            SetDrag(body, kAirDrag);
            if (s.Health <= 0.0f) s.ApplyGravity(1.0f);
        }
    }

    // The wind sound follows the speed while airborne and pauses otherwise.
    void AfterDispatch(WildSpecies& s) const override {
        const SpeciesDef& d = s.Def();
        if (!d.windLoop || s.source.size() < 3 || !s.source[2]) return;
        engine::AudioSource& wind = *s.source[2];
        if (s.IsOnLevitation) {
            if (!wind.IsPlaying()) {
                // A source paused on landing would hold a new one-shot silent
                // (and gather one a step): take it off pause first.
                wind.UnPause();
                wind.PlayOneShot(s.clips[static_cast<std::size_t>(d.windClipIndex)], 1.0f);
            }
            const float level = s.size == 0.0f ? 0.0f : s.body->Velocity().Magnitude() / (s.size * kWindSpeed);
            wind.SetVolume(level);
            wind.SetPitch(level);
        } else if (wind.IsPlaying()) {
            wind.Pause();
        }
    }

    void AfterLate(WildSpecies& s) const override {
        s.anm->SetBool(AnimatorParameters::OnGround, s.IsOnGround);
    }

private:
    static constexpr float kAirDrag = 1.0f;
    static constexpr float kSettle = 0.1f;
    // The speed, in sizes per second, at which the wind plays at volume and pitch 1.
    static constexpr float kWindSpeed = 40.0f;
    static void SetDrag(engine::Rigidbody& body, float drag) {
        body.SetDrag(drag);
        body.SetAngularDrag(drag);
    }
};

} // namespace

const WildBehavior& WildBehavior::Flyer() {
    static const FlyerBehavior kind;
    return kind;
}

const WildBehavior& WildBehavior::Amphibian() {
    static const AmphibianBehavior kind;
    return kind;
}

void WildBehavior::ReadThrustAxis(WildSpecies& s) {
    const Creature::Bone& bone = s.BoneAt(s.Def().thrustIndex);
    s.thrustAxis = s.Def().thrust.axis == ThrustAxis::Axis::Right ? bone->Right() : bone->Up();
}

const WildBehavior& WildBehavior::Swimmer() {
    static const SwimmerBehavior kind(false);
    return kind;
}

const WildBehavior& WildBehavior::Tentacled() {
    static const SwimmerBehavior kind(true);
    return kind;
}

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
