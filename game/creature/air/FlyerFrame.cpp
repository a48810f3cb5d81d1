#include "game/creature/air/FlyerFrame.h"

#include "engine/core/math/Mathf.h"
#include "engine/core/math/Quaternion.h"
#include "engine/scene/TypeRegistration.h"
#include "game/creature/core/AnimatorParameters.h"
#include "game/creature/core/StateWindow.h"
#include "game/ui/game/UIMainScene.h"
#include "platform/controls/Controls.h"

ENGINE_REGISTER(FlyerFrame)

using engine::Mathf;
using engine::Quaternion;
using engine::Vector3;

namespace {

// Drag and angular drag on the ground and in water; in the air.
constexpr float kGroundDrag = 4.0f;
constexpr float kAirDrag = 1.0f;
// On the ground the body's lean and pitch ease back to level.
constexpr float kLevelOut = 0.1f;
// Push divisors of MoveSpecial: 4 / drag where the body grips its medium, else 8.
constexpr float kGripDivisor = 4.0f;
constexpr float kWadingDivisor = 8.0f;
// The take-off push up, after the first half of the state.
constexpr float kTakeoffLift = 50.0f;
// Flight: the lean per unit of spine bend, the pitch per unit of "Pitch" and its range.
constexpr float kFlightLean = -10.0f;
constexpr float kPitchPerUnit = 90.0f;
constexpr float kPitchMin = -0.75f, kPitchMax = 1.0f;
// Hover: the vertical push per unit of "Pitch" (a climb at -1).
constexpr float kHoverLift = -100.0f;
// The scream of "Fall" repeats while the state is this young.
constexpr StateWindow kScreamWindow = StateWindow::Below(0.1);
// The wind's volume and pitch reach 1 at this many body sizes per second.
constexpr float kWindFullSpeed = 40.0f;
// The wing channel.
constexpr int kWindChannel = 2;
// The bends' limits (degrees).
constexpr float kWingSwing = 35.0f;
constexpr float kWingFold = 90.0f;
constexpr float kTwistBack = -15.0f, kTwistForward = 10.0f;

} // namespace

FlyerFrame::FlyerFrame(const PlayerSpecies& species, const air::FlyerTraits& traits, std::vector<Bone*> bones,
                       std::vector<Clip*> clips)
    : PlayerFrame(species, std::move(bones), std::move(clips)), traits_(&traits), root_(BoneField("Root")),
      rightWing_(BoneField("Right_Wing0")), leftWing_(BoneField("Left_Wing0")), rightHand_(BoneField("Right_Hand")),
      leftHand_(BoneField("Left_Hand")), wind_(ClipField("Wind")), scream_(ClipField(traits.scream)) {}

void FlyerFrame::Reflect(engine::TypeBuilder<FlyerFrame>&) {
    // The classes reflect MaxHeight and the player block after their bones and clips.
}

const Creature::Bone& FlyerFrame::Need(Bone* bone, const char* name) const {
    if (!bone || !*bone) throw engine::MissingReferenceError(std::string(name) + " reference not set on " + Object().Name());
    return *bone;
}

const Creature::Clip& FlyerFrame::Need(Clip* clip, const char* name) const {
    if (!clip || !*clip) throw engine::MissingReferenceError(std::string(name) + " reference not set on " + Object().Name());
    return *clip;
}

// ---------------------------------------------------------------- physics step

void FlyerFrame::FixedUpdate() {
    const PlayerSpecies::Description& d = Species().Desc();
    if (!BeginPhysicsStep()) return;
    anm->SetBool(AnimatorParameters::OnGround, IsOnGround);
    ClearStepFlags(d.clearFlags);
    Decide(d.idles, d.attackOffAtDeath);
    MediumStep();
    MoveFixedUpdate(OnAnm);
    UpdateRotate();
    // Set again by a special push of the dispatch; the next step's stick force reads it.
    IsSpecialMove = false;
    Dispatch();
    if (traits_->windLoop) WindLoop();
    EndPhysicsStep(d.pose);
}

bool FlyerFrame::MediumStep() {
    auto drag = [this](float k) {
        body->SetDrag(k);
        body->SetAngularDrag(k);
    };
    if (IsInWater) {
        drag(kGroundDrag);
        ApplyYPos();
        anm->SetInteger(AnimatorParameters::Move, 1);
        return true;
    }
    if (IsOnGround) {
        roll = Mathf::Lerp(roll, 0.0f, kLevelOut);
        pitch = Mathf::Lerp(pitch, 0.0f, kLevelOut);
        drag(kGroundDrag);
        ApplyYPos();
        return true;
    }
    // Afloat or aloft: a living flyer carries itself; a dead one falls.
    drag(kAirDrag);
    if (Health <= 0.0f) ApplyGravity(1.0f);
    return false;
}

float FlyerFrame::AirborneSpeed(float speed) const {
    return speed * traits_->airborneSpeed;
}

bool FlyerFrame::SteersByCamera() const {
    return main->environmentState == Manager::EnvironmentState::GameScene && UIMainScene::Instance->IsGliding();
}

void FlyerFrame::MoveFixedUpdate(CurrAnm anm) {
    const platform::controls::StickControl& stick = platform::controls::Controls::ActiveDevice().LeftStick();
    const float x = stick.X();
    float y = stick.Y();
    if (main->environmentState == Manager::EnvironmentState::GameScene) {
        UIMainScene& hub = *UIMainScene::Instance;
        // Any stick input ends the glide; the HUD's glide sprite follows.
        if ((x != 0.0f || y != 0.0f) && hub.IsGliding()) hub.SetIsGliding(false);
        if (CanFly && hub.IsGliding()) y = 1.0f;
    }
    if (IsSpecialMove) return; // the last dispatch pushed: no force and no stop
    if (StickMoves(anm, x, y)) PushAlong(Object().Forward(), LandStickSpeed(x), y);
}

void FlyerFrame::MoveSpecial(const Vector3& dir, float force, bool jump) {
    if (dir == Vector3::Zero()) return;
    IsSpecialMove = true;
    const bool grips = CanSwim || IsOnGround || (!IsInWater && !IsOnWater && (CanFly || OnJump));
    // Without drag the grip divisor is infinite and the push is 0.
    const float k = grips ? kGripDivisor / body->Drag() : kWadingDivisor;
    const float f = force / k;
    // The ceiling looks at the direction only: a downward push keeps its vertical part.
    const float vertical = body->Position().y >= MaxHeight && dir.y > 0.0f ? 0.0f : dir.y;
    body->AddForce(Vector3(dir.x * f * speed, vertical * f * speed, dir.z * f * speed),
                   jump ? engine::ForceMode::VelocityChange : engine::ForceMode::Acceleration);
}

// ---------------------------------------------------------------- dispatch actions

void FlyerFrame::OwnAction(int code, float nt) {
    switch (code) {
    case air::StopDead:
        body->SetVelocity(Vector3::Zero());
        return;
    case air::FallScream:
        if (IsInWater) anm->SetBool(AnimatorParameters::OnGround, true);
        if (kScreamWindow.Holds(nt)) Channel(0).PlayOneShot(Need(scream_, "scream clip"), 1.0f);
        return;
    case air::TakeoffPush:
        MoveSpecial(Vector3::Up(), kTakeoffLift);
        return;
    case air::FlightPush:
        FlightPush();
        return;
    case air::HoverPush:
        HoverPush();
        return;
    default:
        return;
    }
}

void FlyerFrame::FlightPush() {
    const float p = anm->GetFloat(AnimatorParameters::Pitch);
    roll = Mathf::Lerp(roll, spineX * kFlightLean, Ang_T);
    pitch = Mathf::Lerp(pitch, Mathf::Clamp(p, kPitchMin, kPitchMax) * kPitchPerUnit, Ang_T);
    // The flight axis as the last animation pass posed the root, pitch and lean included.
    const Vector3 axis = -Need(root_, "Root")->Right();
    MoveSpecial(axis, Mathf::Abs(p * traits_->flightThrustPitch) + traits_->flightThrust);
}

void FlyerFrame::HoverPush() {
    roll = Mathf::Lerp(roll, 0.0f, Ang_T);
    pitch = Mathf::Lerp(pitch, 0.0f, Ang_T);
    MoveSpecial(Vector3::Up(), anm->GetFloat(AnimatorParameters::Pitch) * kHoverLift);
    const float t = traits_->hoverThrust;
    const int move = anm->GetInteger(AnimatorParameters::Move);
    if (move >= 1 && move <= 3)
        MoveSpecial(Object().Forward(), t);
    else if (move == -1)
        MoveSpecial(-Object().Forward(), t);
    else if (move == -10)
        MoveSpecial(Object().Right(), t);
    else if (move == 10)
        MoveSpecial(-Object().Right(), t);
}

void FlyerFrame::WindLoop() {
    engine::AudioSource& wind = Channel(kWindChannel);
    if (!IsOnLevitation) {
        if (wind.IsPlaying()) wind.Pause();
        return;
    }
    if (!wind.IsPlaying()) {
        // A source paused on the ground would keep a new sound silent.
        wind.UnPause();
        wind.PlayOneShot(Need(wind_, "Wind"), 1.0f);
    }
    // A flyer of size 0 has no full speed: the wind stays silent.
    const float level = size != 0.0f ? body->Velocity().Magnitude() / (size * kWindFullSpeed) : 0.0f;
    wind.SetVolume(level);
    wind.SetPitch(level);
}

// ---------------------------------------------------------------- after animation

void FlyerFrame::LateUpdate() {
    PlayerFrame::LateUpdate();
    if (IsActive) anm->SetBool(AnimatorParameters::OnGround, IsOnGround);
}

void FlyerFrame::Bends() {
    const air::FlyerTraits& f = *traits_;
    auto turn = [](const Bone& bone, const Quaternion& q) { bone->SetLocalRotation(bone->LocalRotation() * q); };
    const float absRoll = Mathf::Abs(roll);
    const Bone& rightWing = Need(rightWing_, "Right_Wing0");
    const Bone& leftWing = Need(leftWing_, "Left_Wing0");
    turn(Need(root_, "Root"), Quaternion::Euler(roll, pitch, 0.0f));
    turn(rightWing, Quaternion::Euler(roll * 0.5f, f.sweptWings ? Mathf::Clamp(roll, -kWingSwing, 0.0f) : 0.0f,
                                      Mathf::Clamp(-pitch, -kWingSwing, 0.0f)));
    turn(leftWing, Quaternion::Euler(roll * 0.5f, f.sweptWings ? Mathf::Clamp(-roll, -kWingSwing, 0.0f) : 0.0f,
                                     Mathf::Clamp(pitch, 0.0f, kWingSwing)));
    engine::SceneObject& rightArm = engine::Require(rightWing->GetChild(0), "first child of Right_Wing0");
    engine::SceneObject& leftArm = engine::Require(leftWing->GetChild(0), "first child of Left_Wing0");
    rightArm.SetLocalRotation(rightArm.LocalRotation() *
                              Quaternion::Euler(0.0f, f.forearmTwist ? Mathf::Clamp(-roll, kTwistBack, kTwistForward) : 0.0f,
                                                Mathf::Clamp(pitch, 0.0f, kWingFold) + absRoll / f.forearmRollDivisor));
    leftArm.SetLocalRotation(leftArm.LocalRotation() *
                             Quaternion::Euler(0.0f, f.forearmTwist ? Mathf::Clamp(roll, kTwistBack, kTwistForward) : 0.0f,
                                               Mathf::Clamp(-pitch, -kWingFold, 0.0f) - absRoll / f.forearmRollDivisor));
    turn(Need(rightHand_, "Right_Hand"),
         Quaternion::Euler(0.0f, 0.0f, Mathf::Clamp(-pitch, -kWingFold, 0.0f) - absRoll / f.handRollDivisor));
    turn(Need(leftHand_, "Left_Hand"),
         Quaternion::Euler(0.0f, 0.0f, Mathf::Clamp(pitch, 0.0f, kWingFold) + absRoll / f.handRollDivisor));
    // The neck and head (and a tail) from the definition, then the jaw.
    PlayerFrame::Bends();
}
