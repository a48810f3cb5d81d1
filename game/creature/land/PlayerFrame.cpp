/*
 * Drives a player creature from its species data. Each physics step clears the step flags, pushes
 * and turns the body by the stick, then runs the one dispatch row that fits the playing animation
 * state, which can set flags, move, lean and offer sound cues. After animation the late step bends
 * bones by the pose values and passes the limbs on. Touch drags turn the camera, and CanXValue,
 * set while turning the body, keeps drag and stick from both swinging the orbit. Empty methods
 * such as RunPush are where a class adds behaviour of its own.
 */
#include "game/creature/land/PlayerFrame.h"

#include "engine/core/Random.h"
#include "engine/core/math/Mathf.h"
#include "engine/core/math/Quaternion.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/scene/Objects.h"
#include "engine/scene/TypeRegistration.h"
#include "engine/system/Screen.h"
#include "engine/ui/EventSystem.h"
#include "game/creature/core/AnimatorParameters.h"
#include "game/creature/core/FrameCueGate.h"
#include "game/player/Player.h"
#include "game/ui/game/UIMainScene.h"
#include "platform/controls/Controls.h"

#include <cmath>

ENGINE_REGISTER(PlayerFrame)

void TouchInfo::Reflect(engine::TypeBuilder<TouchInfo>& t) {
    t.Field("position", &TouchInfo::position);
    t.Field("phase", &TouchInfo::phase);
}

namespace {

using player_species::CueSound;
using player_species::RowAction;
using engine::Vector3;

constexpr const char* kStepCue = "Step";
constexpr const char* kDelta = "Delta";

// The body's drag on the ground and in or on water is the land medium step's.
// The stick: a push below this is a walk force (the slow factor), from it a run force.
constexpr float kRunFrom = 0.5f;
// The camera's orbit per physics step and unit of stick X (degrees).
constexpr float kOrbitPerStep = 2.0f;
// The turn toward the camera's yaw per step while the stick is deflected.
constexpr float kFollowCamera = 0.1f;
// The touch look: the horizontal axis per pixel of drag, the vertical one per pixel (dragging up lowers it).
constexpr float kDragX = 0.3f;
constexpr float kDragY = -0.002f;
// The touches examined each frame, and the stick's share of the screen's width on the left.
constexpr int kTouchesLooked = 2;
constexpr float kStickShare = 3.0f;
// The "Step" cue: the water clips' volume.
constexpr float kWaterStepVolumeMin = 0.25f, kWaterStepVolumeMax = 0.5f;
// The jumpers' airborne push goes half along dir.
constexpr float kAirborneHeading = 0.5f;
// The tail swing per step: Euler(0, lerp(0, +-10, 0.5), 0).
constexpr float kSwingPerStep = 10.0f * 0.5f;

// Equal bounds use no random number, so a fixed pitch or volume leaves the generator's sequence
// alone.
float Draw(float lo, float hi) {
    return lo == hi ? lo : engine::Random::Range(lo, hi);
}

} // namespace

// The bone and clip lists must stand in the same order as the names given to the species, because
// an index found there is used here. Only a pointer to the species is kept, so it has to outlive
// the frame.
PlayerFrame::PlayerFrame(const PlayerSpecies& species, std::vector<Bone*> bones, std::vector<Clip*> clips)
    : species_(&species), bones_(std::move(bones)), clips_(std::move(clips)) {
    // The two touch records start at (0, 0), began; the finger ids free.
    lastMoveTouch = TouchInfo{};
    lastMoveTouch2 = TouchInfo{};
    moveTouchFingerId = -1;
    moveTouchFingerId2 = -1;
}

void PlayerFrame::Reflect(engine::TypeBuilder<PlayerFrame>&) {
    // The classes reflect the player block after their own bones and clips.
}

// ---------------------------------------------------------------- references

const Creature::Bone& PlayerFrame::BoneAt(int index) const {
    // kHead is tested first because -2 is no position in the list; other bad indices throw from
    // at().
    const Bone& bone = index == PlayerSpecies::kHead ? Head : *bones_.at(static_cast<std::size_t>(index));
    if (!bone) throw engine::MissingReferenceError("bone reference not set on " + Object().Name());
    return bone;
}

const Creature::Clip& PlayerFrame::ClipAt(int index) const {
    const Clip& clip = *clips_.at(static_cast<std::size_t>(index));
    if (!clip) throw engine::MissingReferenceError("clip reference not set on " + Object().Name());
    return clip;
}

Creature::Bone* PlayerFrame::BoneField(std::string_view name) {
    const int i = species_->BoneIndex(name);
    return i < 0 ? nullptr : bones_[static_cast<std::size_t>(i)];
}

Creature::Clip* PlayerFrame::ClipField(std::string_view name) {
    const int i = species_->ClipIndex(name);
    return i < 0 ? nullptr : clips_[static_cast<std::size_t>(i)];
}

engine::AudioSource& PlayerFrame::Channel(int channel) const {
    if (channel >= static_cast<int>(source.size()))
        throw engine::MissingReferenceError("source[" + std::to_string(channel) + "] is missing on " +
                                            Object().Name());
    return *source[static_cast<std::size_t>(channel)];
}

// ---------------------------------------------------------------- creation and start

void PlayerFrame::Awake() {
    const player_species::AudioGathering g = species_->Desc().gathering;
    if (g == player_species::AudioGathering::Always ||
        (g == player_species::AudioGathering::WhenEmpty && source.empty())) {
        // Clearing first keeps assigned sources from appearing twice. The order found matters,
        // since entry 0 is used as the voice and entry 1 as the body.
        source.clear();
        // The creature's sources: on its object and the children below it, in order.
        for (engine::AudioSource* s : Object().GetComponentsInChildren<engine::AudioSource>(true)) source.emplace_back(s);
    }
}

void PlayerFrame::Start() {
    Creature::Start();
    CameraTrans = &engine::Require(engine::Camera::Main(), "main camera").Object();
    freeLookCam = engine::FindObjectOfType<platform::camera_rig::FreeLookRig>();
}

// ---------------------------------------------------------------- physics step

void PlayerFrame::FixedUpdate() {
    // Clearing comes before Dispatch so that the flags a row sets last until the next step. The
    // stick's push and turn come before the row's action, so a row acts on top of them.
    const PlayerSpecies::Description& d = species_->Desc();
    if (!BeginPhysicsStep()) return;
    if (d.kind == player_species::Kind::TailSwinger)
        anm->SetInteger(kDelta, static_cast<int>(std::trunc(delta)));
    ClearStepFlags(d.clearFlags);
    if (!DecideStep()) return;
    const bool onSurface = MediumStep();
    if (d.kind == player_species::Kind::Jumper) {
        anm->SetBool(AnimatorParameters::OnGround, onSurface);
        // In the air dir keeps the heading of the last step on the surface, so a jump goes on that
        // way even if the body turns. It is not normalised: a body pitched by 60 degrees gives a
        // dir of length 0.5 and half the push.
        if (onSurface) {
            const Vector3 forward = Object().Forward();
            dir = Vector3(forward.x, 0.0f, forward.z);
        }
    }
    MoveFixedUpdate(OnAnm);
    UpdateRotate();
    Dispatch();
    // A copy, because the description is shared and const while canMoveHead changes with the
    // ground.
    Creature::PosePlan pose = d.pose;
    if (d.headOnGroundOnly) pose.canMoveHead = IsOnGround;
    EndPhysicsStep(pose);
    AfterPose();
}

bool PlayerFrame::DecideStep() {
    const PlayerSpecies::Description& d = species_->Desc();
    Decide(d.idles, d.attackOffAtDeath);
    return true;
}

void PlayerFrame::AfterPose() {}

bool PlayerFrame::IsStickLocked(const CurrAnm& anm) const {
    for (const std::string& s : species_->LockStates())
        if (anm.Name() == s) return true;
    return false;
}

void PlayerFrame::MoveFixedUpdate(CurrAnm anm) {
    float x = 0.0f, y = 0.0f;
    if (!StickActive(anm, x, y)) return;
    PushAlong(Object().Forward(), LandStickSpeed(x), y);
}

bool PlayerFrame::StickActive(const CurrAnm& anm, float& x, float& y) {
    const platform::controls::StickControl& stick = platform::controls::Controls::ActiveDevice().LeftStick();
    x = stick.X();
    y = stick.Y();
    return StickMoves(anm, x, y);
}

// There is no dead zone: any deflection in an unlocked state counts. Otherwise the horizontal
// motion stops at once while the fall goes on, so a velocity of (3, -2, 1) becomes (0, -2, 0).
bool PlayerFrame::StickMoves(const CurrAnm& anm, float x, float y) {
    if (!IsStickLocked(anm) && (x != 0.0f || y != 0.0f)) return true;
    MoveVec = Vector3(0.0f, body->Velocity().y, 0.0f);
    body->SetVelocity(MoveVec);
    return false;
}

float PlayerFrame::AirborneSpeed(float speed) const {
    return speed / species_->Desc().airborneDivisor;
}

// The factors multiply: a speed of 100 in the air with divisor 5 is 20, and half sideways stick
// with a slowdown of 0.6 leaves 14.
float PlayerFrame::LandStickSpeed(float x) const {
    const PlayerSpecies::Description& d = species_->Desc();
    float speed = Player::Instance->Speed();
    if (!IsOnGround) speed = AirborneSpeed(speed);
    if (d.strafeSlowdown != 0.0f) speed *= 1.0f - d.strafeSlowdown * engine::Mathf::Abs(x);
    return speed;
}

// Backward the push grows with the stick, forward it has two stages. At speed 100 and both factors
// 0.5, a Y of -0.5 gives 25 backward, 0.1 and 0.4 both give 50, and 0.5 or more gives 100.
void PlayerFrame::PushAlong(const Vector3& along, float speed, float y) {
    const PlayerSpecies::Description& d = species_->Desc();
    if (y < 0.0f)
        MoveVec = along * y * speed * d.backFactor;
    else if (y > 0.0f && y < kRunFrom)
        MoveVec = along * speed * d.slowFactor;
    else if (y >= kRunFrom)
        MoveVec = along * speed;
    // A stick pushed exactly sideways keeps the force of the last step.
    body->AddForce(MoveVec, engine::ForceMode::Acceleration);
}

void PlayerFrame::UpdateRotate() {
    float x = 0.0f, y = 0.0f;
    // A dead body is held still every step, its fall included, and x and y stay 0, so barring
    // camera steering it only settles onto the slope below.
    if (IsDead) {
        body->SetVelocity(Vector3::Zero());
    } else {
        const platform::controls::StickControl& stick = platform::controls::Controls::ActiveDevice().LeftStick();
        x = stick.X();
        y = stick.Y();
        if (species_->Desc().drinkHandOff && main->environmentState == Manager::EnvironmentState::GameScene)
            UIMainScene::Instance->SetWaterState(IsOnWater || IsInWater);
    }
    CanXValue = true;
    const Vector3 slope = normAng.EulerAngles();
    if (x != 0.0f || y != 0.0f || SteersByCamera()) {
        // Sideways stick turns the creature indirectly: it swings the camera, 1 degree per step at
        // X 0.5, and the body then follows the camera's yaw.
        if (x != 0.0f) freeLookCam->xAxis.value += kOrbitPerStep * x;
        targetEuler = Vector3(slope.x, CameraTrans->EulerAngles().y, slope.z);
        // A tenth of the gap is closed per step, so a camera 90 degrees away pulls the body round
        // by roughly 9 in the first step and less afterwards. Pitch and roll come from the
        // ground's slope.
        Object().SetRotation(
            engine::Quaternion::Lerp(Object().Rotation(), engine::Quaternion::Euler(targetEuler), kFollowCamera));
        CanXValue = false;
    } else {
        targetEuler = Vector3(slope.x, Object().EulerAngles().y, slope.z);
        Object().SetRotation(
            engine::Quaternion::Lerp(Object().Rotation(), engine::Quaternion::Euler(targetEuler), 2.0f * Ang_T));
    }
}

// ---------------------------------------------------------------- state dispatch

void PlayerFrame::Dispatch() {
    const std::string& state = OnAnm.Name();
    const float nt = OnAnm.NormalizedTime();
    for (const PlayerSpecies::Row& row : species_->Rows()) {
        bool named = false;
        for (const std::string& s : row.states)
            if (s == state) {
                named = true;
                break;
            }
        // A state may have several rows with different windows; a row whose window does not hold
        // is passed over and the search goes on. A state that no row names simply has no effects.
        if (!named || !row.window.Holds(nt)) continue;
        RunRow(row, nt);
        return;
    }
}

void PlayerFrame::RunRow(const PlayerSpecies::Row& row, float nt) {
    using namespace player_species;
    if (row.flags & SetReset) OnReset = true;
    if (row.flags & SetConstrained) IsConstrained = true;
    if (row.flags & SetAttack) OnAttack = true;
    if (row.flags & SetTailAttack) OnTailAttack = true;
    if (row.flags & SetLevitation) IsOnLevitation = true;
    if (row.flags & SetJump) OnJump = true;
    if (row.flags & ClearInvert) OnInvert = false;
    if (row.flags & TurnFirst) Move(Vector3::Zero(), 0.0f);
    if (row.action == RowAction::Own)
        OwnAction(row.code, nt);
    else
        RunAction(row.action, nt);
    if (row.action == RowAction::Push) Move(Object().Forward(), row.push);
    if (row.flags & Lean) LeanStep();
    if (row.action == RowAction::RunPush) RunPush();
    // A dying row falls silent once its "Die" cue has set IsDead: "Die1" can growl at slot 2 and
    // fall at 12, and later steps offer nothing.
    if (!(row.flags & CuesWhileAlive) || !IsDead) {
        const bool spitRow = (row.flags & SpitOrLastCue) != 0 && !row.cues.empty();
        // With three cues, the first two are offered and the third only if no spit started. The
        // test for an empty list above keeps the subtraction from wrapping and back() valid.
        const std::size_t first = row.cues.size() - (spitRow ? 1 : 0);
        for (std::size_t i = 0; i < first; ++i) Offer(row.cues[i]);
        if (spitRow && !SpitCheck(nt)) Offer(row.cues.back());
    }
    if (row.flags & ClearDead) IsDead = false;
}

void PlayerFrame::Offer(const player_species::Cue& cue) {
    PlaySound(cue.name, cue.slot == player_species::kCurrentSlot ? static_cast<int>(currframe) : cue.slot);
}

bool PlayerFrame::MediumStep() {
    return LandMediumStep(species_->Desc().gravityMultiplier);
}

bool PlayerFrame::SpitCheck(float) {
    return false;
}

void PlayerFrame::RunPush() {}

void PlayerFrame::OwnAction(int, float) {}

bool PlayerFrame::SteersByCamera() const {
    return false;
}

void PlayerFrame::RunAction(player_species::RowAction action, float nt) {
    const player_species::Jump& jump = species_->Desc().jump;
    auto vertical = [this](float vy) {
        Vector3 v = body->Velocity();
        v.y = vy;
        body->SetVelocity(v);
    };
    switch (action) {
    case RowAction::None:
    case RowAction::RunPush: // after the lean (RunRow)
    case RowAction::Own:     // the class's own (RunRow)
    case RowAction::Push:    // RunRow
        return;
    case RowAction::TurnOnly:
        Move(Vector3::Zero(), 0.0f);
        return;
    case RowAction::JumpStart: {
        // Up to liftAfter the state only marks the jump; after it the lift is repeated on each
        // step the state lasts. The comparison is made in double, so with the default of 0.4 a
        // time of 0.4f, which is slightly larger, already lifts.
        if (static_cast<double>(nt) > jump.liftAfter)
            Move(Vector3::Up(), jump.lift, true);
        else
            OnJump = true;
        const int move = anm->GetInteger(AnimatorParameters::Move);
        if (move == 2)
            Move(dir, jump.run);
        else if (move == 1)
            Move(dir, jump.walk);
        return;
    }
    case RowAction::JumpIdle:
        if (anm->GetInteger(AnimatorParameters::Move) != 0) Move(dir * kAirborneHeading, jump.run);
        return;
    case RowAction::JumpAttack: {
        const int move = anm->GetInteger(AnimatorParameters::Move);
        if (move == 1 || move == 2) Move(dir * kAirborneHeading, jump.run);
        OnAttack = true;
        vertical(engine::Mathf::Max(body->Velocity().y, 0.0f));
        return;
    }
    case RowAction::RunJumpEnd:
        Move(dir, jump.run);
        [[fallthrough]];
    case RowAction::JumpEnd:
        vertical(0.0f);
        OnJump = false;
        return;
    case RowAction::TailSwingLeft:
    case RowAction::TailSwingRight:
        if (static_cast<double>(nt) < species_->Desc().swingUntil) {
            // Applied on each step within the window, so twenty steps turn the body by 100
            // degrees. Multiplying on the right turns it about its own up axis, tilted or not.
            const float turn = action == RowAction::TailSwingRight ? kSwingPerStep : -kSwingPerStep;
            Object().SetRotation(Object().Rotation() * engine::Quaternion::Euler(0.0f, turn, 0.0f));
            OnAttack = true;
            anm->SetFloat(AnimatorParameters::Turn, Object().EulerAngles().y);
        }
        return;
    }
}

void PlayerFrame::LeanStep() {
    const player_species::BodyLean& l = species_->Desc().lean;
    const float t = l.useAngT ? Ang_T : l.t;
    // The limited value is stored, so the next step starts from it: roll 19 with a target of 40
    // and t 0.1 reaches 21.1 and is kept at 20 when m is 20.
    roll = engine::Mathf::Clamp(engine::Mathf::Lerp(roll, spineX * l.k, t), -l.m, l.m);
}

// ---------------------------------------------------------------- frame cues

void PlayerFrame::PlaySound(const std::string& name, int time) {
    if (!FrameCueDue(*this, name, time)) return;
    // Footsteps bypass the cue table if the species has a ground step clip; otherwise "Step" is
    // looked up like any other cue.
    if (name == kStepCue && species_->StepClip(2) >= 0) {
        engine::AudioSource& bodySource = Channel(1);
        const player_species::StepClips& clips = species_->Desc().stepClips;
        bodySource.SetPitch(engine::Random::Range(clips.pitchMin, clips.pitchMax));
        if (IsInWater)
            bodySource.PlayOneShot(ClipAt(species_->StepClip(0)),
                                   engine::Random::Range(kWaterStepVolumeMin, kWaterStepVolumeMax));
        else if (IsOnWater)
            bodySource.PlayOneShot(ClipAt(species_->StepClip(1)),
                                   engine::Random::Range(kWaterStepVolumeMin, kWaterStepVolumeMax));
        else if (IsOnGround)
            bodySource.PlayOneShot(ClipAt(species_->StepClip(2)),
                                   Draw(clips.groundVolumeMin, clips.groundVolumeMax));
        lastframe = currframe; // in the air the slot is used all the same
        return;
    }
    const PlayerSpecies::CueSound* cue = species_->FindCue(name);
    if (!cue) return; // not this species' cue: the slot stays free
    const CueSound& s = *cue->sound;
    engine::AudioSource& channel = Channel(s.channel);
    std::size_t drawn = 0;
    if (s.rule == CueSound::Clip::Swim) {
        if (IsOnWater)
            drawn = IsOnGround ? 0 : 1;
        else if (IsOnGround && !IsInWater)
            drawn = 2;
        else {
            lastframe = currframe; // submerged or in the air: silent, the slot used all the same
            return;
        }
    }
    auto drawClip = [cue] {
        // The upper bound is excluded, so three clips give 0, 1 or 2; the list must not be empty.
        return static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(cue->clips.size())));
    };
    // Pitch and clip draw from one random sequence, so changing their order would give other
    // results from the same generator state.
    const bool clipFirst = s.rule == CueSound::Clip::Random && species_->Desc().clipDrawBeforePitch;
    if (clipFirst) drawn = drawClip();
    channel.SetPitch(Draw(s.pitchMin, s.pitchMax));
    switch (s.rule) {
    case CueSound::Clip::Fixed:
    case CueSound::Clip::SurfaceOnly:
    case CueSound::Clip::Swim:
        break;
    case CueSound::Clip::Random:
        if (!clipFirst) drawn = drawClip();
        break;
    case CueSound::Clip::ByMedium:
        drawn = IsInWater || IsOnWater ? 0 : 1;
        break;
    case CueSound::Clip::InWater:
        drawn = IsInWater ? 0 : 1;
        break;
    }
    // With two entries in clipVolumes, a third clip falls back to the cue's general range. The
    // volume is drawn even if the clip turns out silent.
    const float volume = drawn < s.clipVolumes.size() ? Draw(s.clipVolumes[drawn].min, s.clipVolumes[drawn].max)
                                                      : Draw(s.volumeMin, s.volumeMax);
    const int clip = s.rule == CueSound::Clip::SurfaceOnly && !IsOnWater ? -1 : cue->clips[drawn];
    if (clip >= 0) channel.PlayOneShot(ClipAt(clip), volume);
    // Rules that do not choose among clips leave drawn at 0, so with Fixed the second clip joins
    // every time.
    if (drawn == 0 && cue->firstDrawAlso >= 0) channel.PlayOneShot(ClipAt(cue->firstDrawAlso), volume);
    // Outside the clip test, so a silent death still sets the flag.
    if (s.setsDead) IsDead = true;
    lastframe = currframe;
}

// ---------------------------------------------------------------- touch look

void PlayerFrame::Update() {
    if (engine::Input::TouchCount() == 0) return;
    const float stickEdge = static_cast<float>(engine::Screen::Width()) / kStickShare;
    for (int i = 0; i < kTouchesLooked && i < engine::Input::TouchCount(); ++i) {
        const engine::Touch touch = engine::Input::GetTouch(i);
        const bool eligible = touch.position.x > stickEdge && IsCanTouch(touch.fingerId);
        // A finger that slides into the stick's area or onto the interface loses its slot here,
        // just as if it had been lifted.
        if (!eligible || touch.phase == engine::TouchPhase::Ended ||
            touch.phase == engine::TouchPhase::Canceled) {
            ReleaseTouch(touch.fingerId);
            continue;
        }
        if (touch.phase != engine::TouchPhase::Moved) continue; // began or stationary
        const int id = touch.fingerId;
        // A finger's first move only records it, since its id is not yet in a slot; the camera
        // turns from its second move on.
        if (lastMoveTouch.phase == engine::TouchPhase::Moved && (id == moveTouchFingerId || id == moveTouchFingerId2))
            TouchMove(i);
        // When the first finger lifts, the second moves up into the free slot at its next move and
        // then stands in both.
        if (moveTouchFingerId == -1)
            moveTouchFingerId = id;
        else if (id != moveTouchFingerId)
            moveTouchFingerId2 = id;
        if (id == moveTouchFingerId) lastMoveTouch = TouchInfo{touch.position, engine::TouchPhase::Moved};
        if (id == moveTouchFingerId2) lastMoveTouch2 = TouchInfo{touch.position, engine::TouchPhase::Moved};
    }
}

// Two separate tests, because one finger can hold both slots and must then be cleared from both.
void PlayerFrame::ReleaseTouch(int fingerId) {
    if (fingerId == moveTouchFingerId) {
        moveTouchFingerId = -1;
        lastMoveTouch.phase = engine::TouchPhase::Ended;
    }
    if (fingerId == moveTouchFingerId2) {
        moveTouchFingerId2 = -1;
        lastMoveTouch2.phase = engine::TouchPhase::Ended;
    }
}

void PlayerFrame::TouchBegin() {
    // Only the desktop editor's mouse look begins a drag; this build has no editor.
}

void PlayerFrame::TouchMove(int touchIndex) {
    const engine::Vector2 delta = engine::Input::GetTouch(touchIndex).deltaPosition;
    touchDeltaPosition = delta;
    platform::camera_rig::FreeLookRig& rig = *freeLookCam;
    // A drag of 100 pixels to the right adds 30 to the horizontal axis, but is ignored while the
    // stick steers, unless the class steers by camera. A drag of 100 pixels up takes 0.2 from the
    // vertical axis in either case.
    if (CanXValue || SteersByCamera()) {
        _move_value = delta.x * kDragX;
        rig.xAxis.value += delta.x * kDragX;
    }
    _move_value2 = delta.y;
    rig.yAxis.value += delta.y * kDragY;
}

void PlayerFrame::TouchEnd() {}

bool PlayerFrame::IsCanTouch(int fingerId) {
    engine::EventSystem* ui = engine::EventSystem::Current();
    return !ui || !ui->IsPointerOverGameObject(fingerId);
}

// ---------------------------------------------------------------- after animation and contact

void PlayerFrame::LateUpdate() {
    const player_species::Limbs& limbs = species_->Desc().limbs;
    LegPlan plan;
    plan.ikType = limbs.ikType;
    plan.feetOffset = limbs.feetOffset;
    // This order matches the names in Limbs. Six names fill the legs and leave the arms unset, and
    // a negative index leaves its own slot unset.
    Bone* slots[] = {&plan.RLeg1, &plan.RLeg2, &plan.RLeg3, &plan.LLeg1, &plan.LLeg2, &plan.LLeg3,
                     &plan.RArm1, &plan.RArm2, &plan.RArm3, &plan.LArm1, &plan.LArm2, &plan.LArm3};
    const std::vector<int>& bones = species_->Limbs();
    for (std::size_t i = 0; i < bones.size() && i < std::size(slots); ++i)
        if (bones[i] >= 0) *slots[i] = *bones_[static_cast<std::size_t>(bones[i])];
    if (!IsActive) return;
    // Read before Bends, so this is the position in the animated pose, without this frame's turns.
    HeadPos = species_->Desc().headPosUnderHead
                  ? engine::Require(Head->GetChild(1), "head-position marker (second child of Head)").Position()
                  : engine::Require(engine::Require(Head->GetChild(0), "jaw (first child of Head)").GetChild(0),
                                    "head-position marker (first child of the jaw)")
                        .Position();
    Bends();
    EndLateStep(plan);
}

// With headY 20, headX 30 and Yaw_Max 60 the cross term headYX is 10, so the mix -kHeadYX gives
// -10 degrees.
float PlayerFrame::Mix(const player_species::PoseMix& m) const {
    // The cross terms divide by the head's yaw range; without one they are 0.
    const float headYX = Yaw_Max != 0.0f ? headY * headX / Yaw_Max : 0.0f;
    const float spineYX = Yaw_Max != 0.0f ? spineY * spineX / Yaw_Max : 0.0f;
    return m.spineX * spineX + m.spineY * spineY + m.headX * headX + m.headY * headY + m.roll * roll +
           m.headYX * headYX + m.spineYX * spineYX + m.pitch * engine::Mathf::Clamp(pitch, -90.0f, 90.0f);
}

void PlayerFrame::Bends() {
    using Kind = player_species::BoneWrite::Kind;
    using engine::Quaternion;
    // List order matters around FadeRoll: entries after it mix with the reduced roll, and roll
    // stays reduced for the next physics step.
    for (const PlayerSpecies::BoneWrite& w : species_->Bends()) {
        Quaternion turn = Quaternion::Identity();
        switch (w.kind) {
        case Kind::FadeRoll:
            roll = engine::Mathf::Lerp(roll, 0.0f, Ang_T);
            continue;
        case Kind::Euler:
            turn = Quaternion::Euler(Mix(w.x), Mix(w.y), Mix(w.z));
            break;
        case Kind::AngleAxis:
            turn = Quaternion::AngleAxis(Mix(w.x), w.axis1);
            if (w.axis2 != Vector3::Zero()) turn = turn * Quaternion::AngleAxis(Mix(w.y), w.axis2);
            break;
        }
        for (int b : w.bones) {
            const Bone& bone = BoneAt(b);
            // The turn is multiplied onto the current rotation, so it relies on animation having
            // written the bone afresh; otherwise it would pile up each frame.
            bone->SetLocalRotation(bone->LocalRotation() * turn);
        }
    }
    const player_species::JawRecoil& jaw = species_->Desc().jaw;
    if (IsDead || jaw.axis == player_species::JawRecoil::kNone) return;
    const float angle = jaw.sign * lastHit;
    engine::SceneObject& jawBone = engine::Require(Head->GetChild(0), "jaw (first child of Head)");
    jawBone.SetLocalRotation(jawBone.LocalRotation() * (jaw.axis == 0 ? Quaternion::Euler(angle, 0.0f, 0.0f)
                                                                      : Quaternion::Euler(0.0f, angle, 0.0f)));
}

void PlayerFrame::OnCollisionStay(const engine::Collision& col) {
    const std::vector<int>& pain = species_->Pain();
    // The clip is drawn and the references are checked on each contact call, before
    // ManageCollision runs, so an unset clip throws even for a light touch.
    const Clip& clip =
        ClipAt(pain[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(pain.size())))]);
    const bool maxima = species_->Desc().contactMaxima;
    ManageCollision(col, maxima ? Pitch_Max : 0.0f, maxima ? Crouch_Max : 0.0f, source, clip, ClipAt(species_->HitClip(0)),
                    ClipAt(species_->HitClip(1)), ClipAt(species_->HitClip(2)));
}
