/*
 * Runs the physics and the Root pose shared by the swimmers, with the differences between species
 * read from a traits record. At the start of a step the thrust direction is read from a posed bone
 * and stored. The medium step then sets drag, levitation and pitch, and the stick force pushes
 * along the stored direction. Bends turns Root by the eased pitch, which in turn moves the
 * direction read in a later step.
 */
#include "game/creature/water/SwimmerFrame.h"

#include "engine/core/math/Mathf.h"
#include "engine/core/math/Quaternion.h"
#include "engine/scene/TypeRegistration.h"
#include "game/creature/core/AnimatorParameters.h"
#include "game/player/Player.h"

ENGINE_REGISTER(SwimmerFrame)

namespace {

using engine::Vector3;

constexpr float kWaterDrag = 1.0f;
constexpr float kGroundDrag = 4.0f;
// The pitch buttons drive the body toward +-90 degrees.
constexpr float kPitchRange = 90.0f;

} // namespace

// Keeps only the address of the traits, so the record must outlive the controller.
SwimmerFrame::SwimmerFrame(const PlayerSpecies& species, std::vector<Bone*> bones, std::vector<Clip*> clips,
                           const swimmer::Traits& traits)
    : PlayerFrame(species, std::move(bones), std::move(clips)), traits_(&traits) {
    // Full state names are built here once, so Holding can compare them directly in each step.
    for (const std::string& s : traits.holdStates) holdStates_.push_back(species.Prefix() + "|" + s);
}

// "Head" is the frame's own field; other names are looked up among the species' bones.
void SwimmerFrame::TakeSwimDirection() {
    const Bone& bone = traits_->axisBone == "Head" ? Head : *BoneField(traits_->axisBone);
    const engine::SceneObject& b = engine::Require(bone.Get(), "thrust bone");
    swimDir_ = -(traits_->axis == swimmer::Traits::Axis::Right ? b.Right() : b.Up());
}

bool SwimmerFrame::DecideStep() {
    TakeSwimDirection();
    return PlayerFrame::DecideStep();
}

bool SwimmerFrame::Holding() const {
    for (const std::string& s : holdStates_)
        if (OnAnm.Name() == s) return true;
    return false;
}

void SwimmerFrame::EasePitch(float sign) {
    pitch = engine::Mathf::Lerp(pitch, anm->GetFloat(AnimatorParameters::Pitch) * kPitchRange * sign, Ang_T);
}

bool SwimmerFrame::MediumStep() {
    engine::Rigidbody& rb = *body;
    const bool alive = Health != 0.0f;
    if (IsInWater) {
        rb.SetDrag(kWaterDrag);
        rb.SetAngularDrag(kWaterDrag);
        if (alive && !Holding()) {
            if (!traits_->reverses) anm->SetBool(AnimatorParameters::OnGround, false);
            EasePitch(traits_->reverses && OnInvert ? -1.0f : 1.0f);
            IsOnLevitation = true;
        }
        // A reversing species gets this even when dead or holding; the others keep their last
        // "OnGround" then.
        if (traits_->reverses) anm->SetBool(AnimatorParameters::OnGround, false);
        return true;
    }
    if (IsOnGround) {
        rb.SetDrag(kGroundDrag);
        rb.SetAngularDrag(kGroundDrag);
        anm->SetBool(AnimatorParameters::OnGround, true);
        ApplyYPos();
        return true;
    }
    // A dead body skips the turn and the pitch but still falls.
    if (alive) SurfaceOrAir();
    if (traits_->reverses) anm->SetBool(AnimatorParameters::OnGround, false);
    OnJump = true;
    rb.SetDrag(traits_->airDrag);
    rb.SetAngularDrag(traits_->airDrag);
    ApplyGravity(1.0f);
    return IsOnWater;
}

// A zero push leaves only the turning part of Move.
void SwimmerFrame::SurfaceOrAir() {
    Move(Vector3::Zero(), 0.0f);
    EasePitch(1.0f);
}

void SwimmerFrame::MoveFixedUpdate(CurrAnm anm) {
    MoveFixedUpdate(std::move(anm), swimDir_);
}

void SwimmerFrame::MoveFixedUpdate(CurrAnm anm, Vector3 dir) {
    float x = 0.0f, y = 0.0f;
    if (!StickActive(anm, x, y)) return;
    // Out of the water only the horizontal part pushes; the speed is plain in every medium.
    if (!IsInWater && !IsOnWater) dir.y = 0.0f;
    PushAlong(dir, Player::Instance->Speed(), y);
}

void SwimmerFrame::Bends() {
    // The limit bounds the pose, not the stored pitch: with a limit of 20, a pitch of 60 turns
    // Root by -20.
    const float p = engine::Mathf::Clamp(-pitch, -traits_->pitchLimit, traits_->pitchLimit);
    const float r = traits_->rollK * roll;
    const engine::Quaternion turn = traits_->pitchAxis == 2 ? engine::Quaternion::Euler(0.0f, r, p)
                                                            : engine::Quaternion::Euler(p, r, 0.0f);
    engine::SceneObject& root = engine::Require(BoneField("Root")->Get(), "Root bone");
    // Multiplied on the right, so the turn is about Root's own axes on top of the animated pose.
    root.SetLocalRotation(root.LocalRotation() * turn);
    PlayerFrame::Bends();
}
