/*
 * Implements a small two-legged creature for tests on top of the shared Creature steps. In the
 * physics step Dispatch reads the current animator state and sets movement, flags and timed
 * sounds; after animation Bends turns the bones by the spine, head and roll values. PlaySound also
 * changes state: it marks the frame as used, records the cue and, for the death cue, sets IsDead.
 * The Creature base supplies the step order around these callbacks.
 */
#include "tests/game/creature/core/TestBiped.h"

#include "engine/core/Random.h"
#include "engine/core/math/Mathf.h"
#include "engine/scene/Resources.h"
#include "engine/scene/TypeRegistration.h"

namespace primeval::testing {

ENGINE_REGISTER(TestBiped)

namespace {
// Cue names shared by Dispatch and PlaySound. They are also the strings recorded in cues.
constexpr const char* kStep = "Step";
constexpr const char* kDieCue = "Die";
constexpr const char* kAtk = "Atk";
constexpr const char* kBite = "Bite";
constexpr const char* kRepose = "Repose";
} // namespace

void TestBiped::Reflect(engine::TypeBuilder<TestBiped>& t) {
    t.Field("Spine0", &TestBiped::Spine0);
    t.Field("Spine1", &TestBiped::Spine1);
    t.Field("Neck0", &TestBiped::Neck0);
    t.Field("Tail0", &TestBiped::Tail0);
    t.Field("Tail1", &TestBiped::Tail1);
    t.Field("Left_Hips", &TestBiped::Left_Hips);
    t.Field("Left_Leg", &TestBiped::Left_Leg);
    t.Field("Left_Foot0", &TestBiped::Left_Foot0);
    t.Field("Right_Hips", &TestBiped::Right_Hips);
    t.Field("Right_Leg", &TestBiped::Right_Leg);
    t.Field("Right_Foot0", &TestBiped::Right_Foot0);
    t.Field("Waterflush", &TestBiped::Waterflush);
    t.Field("Hit_jaw", &TestBiped::Hit_jaw);
    t.Field("Hit_head", &TestBiped::Hit_head);
    t.Field("Hit_tail", &TestBiped::Hit_tail);
    t.Field("Smallstep", &TestBiped::Smallstep);
    t.Field("Smallsplash", &TestBiped::Smallsplash);
    t.Field("Bite", &TestBiped::Bite);
    t.Field("Test1", &TestBiped::Test1);
    t.Field("Test2", &TestBiped::Test2);
    t.Field("Test3", &TestBiped::Test3);
    t.Field("walkPush", &TestBiped::walkPush);
    t.Field("runPush", &TestBiped::runPush);
    t.Field("attackPush", &TestBiped::attackPush);
    t.Field("attackFrom", &TestBiped::attackFrom);
    t.Field("attackTo", &TestBiped::attackTo);
    t.Field("holdAttack", &TestBiped::holdAttack);
}

// Gives the shared step this creature's idles and pose settings. The IK type must agree with the
// one in Legs.
Creature::StepPlan TestBiped::Plan() const {
    StepPlan plan;
    plan.idles = kIdles;
    plan.pose = {IkType::SmBiped, 60.0f, 0.0f, true, 0.5f};
    return plan;
}

Creature::LegPlan TestBiped::Legs() const {
    LegPlan legs;
    legs.ikType = IkType::SmBiped;
    legs.RLeg1 = Right_Hips;
    legs.RLeg2 = Right_Leg;
    legs.RLeg3 = Right_Foot0;
    legs.LLeg1 = Left_Hips;
    legs.LLeg2 = Left_Leg;
    legs.LLeg3 = Left_Foot0;
    return legs;
}

void TestBiped::FixedUpdate() {
    // Dispatch is handed over as a callback, so the base step decides when it runs.
    RunPhysicsStep(Plan(), [this] { Dispatch(); });
}

void TestBiped::LateUpdate() {
    RunAfterAnimation(Legs(), [this] { Bends(); });
}

void TestBiped::OnCollisionStay(const engine::Collision& col) {
    ManageCollision(col, Pitch_Max, Crouch_Max, source, Pain(), Hit_jaw, Hit_head, Hit_tail);
}

void TestBiped::OnTriggerEnter(engine::Collider& col) {
    // The tag is read on the root because the collider may sit on a child bone. Other triggers
    // return before Pain draws a random number.
    if (!col.Object().Root()->CompareTag(Creature::kTag)) return;
    ManageCollision(col, Pitch_Max, Crouch_Max, source, Pain(), Hit_jaw, Hit_head, Hit_tail);
}

const Creature::Clip& TestBiped::Pain() const {
    // The upper bound is exclusive, so the draws 0, 1 and 2 pick the three clips evenly. A number
    // is drawn on each call, even if the clip is not played.
    switch (engine::Random::Range(0, 3)) {
    case 0:
        return Test1;
    case 1:
        return Test2;
    default:
        return Test3;
    }
}

void TestBiped::Dispatch() {
    // Re-armed at each dispatch while health is not zero, so the attack keeps going without a
    // decision from elsewhere.
    if (holdAttack && Health != 0.0f) anm->SetBool("Attack", true);
    const float nt = OnAnm.NormalizedTime();
    const engine::Vector3 forward = Object().Forward();
    auto stop = [this] { Move(engine::Vector3::Zero(), 0.0f); };
    if (OnAnm.IsName(kIdle)) {
        stop();
    } else if (OnAnm.IsName(kWalk)) {
        Move(forward, walkPush);
        PlaySound(kStep, 6);
        PlaySound(kStep, 14);
    } else if (OnAnm.IsName(kRun)) {
        // Moves a tenth of the way to 15 times spineX per step: from 0 with spineX at 1, roll
        // becomes 1.5, then 2.85. The clamp limits the lean to 30 degrees either way, and Bends
        // applies it to both hips.
        roll = engine::Mathf::Clamp(engine::Mathf::Lerp(roll, spineX * 15.0f, 0.1f), -30.0f, 30.0f);
        Move(forward, runPush);
        PlaySound(kStep, 4);
        PlaySound(kStep, 12);
    } else if (OnAnm.IsName(kBack)) {
        Move(-forward, walkPush);
        PlaySound(kStep, 6);
        PlaySound(kStep, 13);
    } else if (OnAnm.IsName(kAttack)) {
        Move(forward, attackPush); // a shove, which keeps the jaws on the prey
        // Both ends are exclusive. The flag is only raised here, never lowered.
        if (nt > attackFrom && nt < attackTo) OnAttack = true;
        PlaySound(kAtk, 2);
        PlaySound(kBite, 9);
    } else if (OnAnm.IsName(kEat)) {
        OnReset = true;
        IsConstrained = true;
        PlaySound(kBite, 3);
    } else if (OnAnm.IsName(kDrink)) {
        OnReset = true;
        IsConstrained = true;
    } else if (OnAnm.IsName(kSleep)) {
        OnReset = true;
        IsConstrained = true;
        PlaySound(kRepose, 1);
    } else if (OnAnm.IsName(kDie)) {
        stop();
        OnReset = true;
        // The cue at frame 12 sets IsDead inside PlaySound, so this guard keeps the death sounds
        // from repeating while the state lasts.
        if (!IsDead) {
            PlaySound(kAtk, 2);
            PlaySound(kDieCue, 12);
        }
    } else if (OnAnm.IsName(kGetUp)) {
        OnReset = true;
        IsDead = false;
    }
}

void TestBiped::PlaySound(const std::string& name, int time) {
    // Plays only on the requested frame and once per frame: several steps can see the same
    // currframe, and lastframe blocks the repeats. This is also why Dispatch can ask for two
    // frames in a row.
    if (currframe != static_cast<float>(time) || name.empty() || lastframe == currframe) return;
    // at() throws if the creature has fewer than two sources, before any state changes.
    engine::AudioSource& voice = *source.at(0);
    engine::AudioSource& bodySource = *source.at(1);
    if (name == kStep) {
        bodySource.SetPitch(engine::Random::Range(0.75f, 1.25f));
        const Clip& clip = IsInWater ? Waterflush : IsOnWater ? Smallsplash : Smallstep;
        // In the air no step sounds, yet the frame is still marked and the cue recorded below.
        if (IsInWater || IsOnWater || IsOnGround)
            bodySource.PlayOneShot(clip, engine::Random::Range(0.25f, 0.5f));
    } else if (name == kDieCue) {
        bodySource.SetPitch(engine::Random::Range(0.8f, 1.0f));
        bodySource.PlayOneShot(IsInWater || IsOnWater ? Smallsplash : Smallstep, 1.0f);
        IsDead = true;
    } else if (name == kAtk) {
        voice.SetPitch(engine::Random::Range(1.0f, 1.25f));
        voice.PlayOneShot(engine::Random::Range(0, 2) == 0 ? Test1 : Test2, 1.0f);
    } else if (name == kBite) {
        bodySource.SetPitch(engine::Random::Range(1.0f, 1.25f));
        bodySource.PlayOneShot(Bite, 0.5f);
    } else if (name == kRepose) {
        voice.SetPitch(engine::Random::Range(3.0f, 3.5f));
        voice.PlayOneShot(Test3, 0.01f);
    } else {
        return; // not this species' cue: the slot stays free
    }
    // Reached only by a known cue, which then blocks any other cue on the same frame.
    lastframe = currframe;
    cues.push_back(name);
}

void TestBiped::Bends() {
    using engine::Quaternion;
    auto bend = [](const Bone& bone, const Quaternion& turn) {
        // Multiplying on the right turns the bone about its own axes, on top of the pose it
        // already has.
        bone->SetLocalRotation(bone->LocalRotation() * turn);
    };
    // Each of the two spine bones takes half: a spineX of 20 turns each by 10, adding up along the
    // chain.
    const Quaternion spine = Quaternion::Euler(-spineY * 0.5f, spineX * 0.5f, 0.0f);
    bend(Spine0, spine);
    bend(Spine1, spine);
    bend(Neck0, Quaternion::Euler(-headY, headX, 0.0f));
    // The tail turns against the spine, so it swings to the opposite side.
    const Quaternion tail = Quaternion::Euler(0.0f, -spineX * 0.5f, 0.0f);
    bend(Tail0, tail);
    bend(Tail1, tail);
    bend(Right_Hips, Quaternion::Euler(0.0f, 0.0f, roll));
    bend(Left_Hips, Quaternion::Euler(0.0f, 0.0f, roll));
    // The first child of Head opens by lastHit degrees; a dead creature keeps its animated pose
    // there.
    if (!IsDead) bend(Head->GetChild(0), Quaternion::Euler(lastHit, 0.0f, 0.0f));
}

} // namespace primeval::testing
