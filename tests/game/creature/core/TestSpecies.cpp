/*
 * Runs the test species through the core's two hooks: the physics step receives a plan and calls
 * Dispatch, and the step after animation receives the legs and calls Bends. Dispatch picks one
 * branch by the name of the current animator state, and that branch moves the body, sets flags and
 * offers cues to PlaySound. PlaySound lets a cue act when `currframe` is on its slot, then stores
 * the slot in `lastframe` so that repeated physics steps do not replay it. `roll` links the two
 * hooks: the run branch eases it and Bends turns the hips by it.
 */
#include "tests/game/creature/core/TestSpecies.h"

#include "engine/core/Random.h"
#include "engine/core/math/Mathf.h"
#include "engine/scene/Resources.h"
#include "engine/scene/TypeRegistration.h"

namespace primeval::testing {

ENGINE_REGISTER(TestSpecies)

namespace {
// Dispatch and PlaySound share these names because PlaySound silently ignores a name it does not
// know, so a misspelt literal would just lose the cue.
constexpr const char* kStep = "Step";
constexpr const char* kDieCue = "Die";
constexpr const char* kAtk = "Atk";
constexpr const char* kBite = "Bite";
constexpr const char* kRepose = "Repose";
constexpr const char* kCreatureTag = "Creature";
} // namespace

// Each string is the name its field is reflected under, so it has to stay in step with the member.
// `cues` is left out, being a run-time record that PlaySound fills.
void TestSpecies::Reflect(engine::TypeBuilder<TestSpecies>& t) {
    t.Field("Spine0", &TestSpecies::Spine0);
    t.Field("Spine1", &TestSpecies::Spine1);
    t.Field("Neck0", &TestSpecies::Neck0);
    t.Field("Tail0", &TestSpecies::Tail0);
    t.Field("Tail1", &TestSpecies::Tail1);
    t.Field("Left_Hips", &TestSpecies::Left_Hips);
    t.Field("Left_Leg", &TestSpecies::Left_Leg);
    t.Field("Left_Foot0", &TestSpecies::Left_Foot0);
    t.Field("Right_Hips", &TestSpecies::Right_Hips);
    t.Field("Right_Leg", &TestSpecies::Right_Leg);
    t.Field("Right_Foot0", &TestSpecies::Right_Foot0);
    t.Field("Waterflush", &TestSpecies::Waterflush);
    t.Field("Hit_jaw", &TestSpecies::Hit_jaw);
    t.Field("Hit_head", &TestSpecies::Hit_head);
    t.Field("Hit_tail", &TestSpecies::Hit_tail);
    t.Field("Smallstep", &TestSpecies::Smallstep);
    t.Field("Smallsplash", &TestSpecies::Smallsplash);
    t.Field("Bite", &TestSpecies::Bite);
    t.Field("Test1", &TestSpecies::Test1);
    t.Field("Test2", &TestSpecies::Test2);
    t.Field("Test3", &TestSpecies::Test3);
    t.Field("walkPush", &TestSpecies::walkPush);
    t.Field("runPush", &TestSpecies::runPush);
    t.Field("attackPush", &TestSpecies::attackPush);
    t.Field("attackFrom", &TestSpecies::attackFrom);
    t.Field("attackTo", &TestSpecies::attackTo);
    t.Field("holdAttack", &TestSpecies::holdAttack);
}

Creature::StepPlan TestSpecies::Plan() const {
    StepPlan plan;
    plan.idles = kIdles;
    plan.pose = {IkType::SmBiped, 60.0f, 0.0f, true, 0.5f};
    return plan;
}

// Each leg is handed over from the top down: hips, leg, foot. The IK type is the one Plan puts in
// its pose.
Creature::LegPlan TestSpecies::Legs() const {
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

void TestSpecies::FixedUpdate() {
    RunPhysicsStep(Plan(), [this] { Dispatch(); });
}

void TestSpecies::LateUpdate() {
    RunAfterAnimation(Legs(), [this] { Bends(); });
}

// Pain() draws a new clip on every call, so one lasting contact can pass a different voice each
// step.
void TestSpecies::OnCollisionStay(const engine::Collision& col) {
    ManageCollision(col, Pitch_Max, Crouch_Max, source, Pain(), Hit_jaw, Hit_head, Hit_tail);
}

void TestSpecies::OnTriggerEnter(engine::Collider& col) {
    // The tag is read from the root because the collider met may sit on a child part of the other
    // creature.
    if (!col.Object().Root()->CompareTag(kCreatureTag)) return;
    ManageCollision(col, Pitch_Max, Crouch_Max, source, Pain(), Hit_jaw, Hit_head, Hit_tail);
}

const Creature::Clip& TestSpecies::Pain() const {
    switch (engine::Random::Range(0, 3)) {
    case 0:
        return Test1;
    case 1:
        return Test2;
    default:
        return Test3;
    }
}

void TestSpecies::Dispatch() {
    // Written before the state is looked at and on each step, since the hook has to outlast
    // whatever clears the parameter in between. Zero health stops it, so a dying creature is not
    // sent back to attacking.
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
        // Eases a tenth of the way to the target each step. With `roll` 0 and `spineX` 1 the
        // target is 15, giving 1.5, then 2.85. The clamp holds the lean within 30 either way when
        // `spineX` goes beyond 2.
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
        // Both bounds are exclusive. With 0.1 and 0.9, a time of 0.05 or 0.95 leaves the flag
        // alone and 0.5 raises it. Nothing here lowers it.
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
        // The "Die" cue sets IsDead from inside PlaySound, so the following steps skip both cues
        // even if `lastframe` is reset.
        if (!IsDead) {
            PlaySound(kAtk, 2);
            PlaySound(kDieCue, 12);
        }
    } else if (OnAnm.IsName(kGetUp)) {
        OnReset = true;
        IsDead = false;
    }
}

void TestSpecies::PlaySound(const std::string& name, int time) {
    // The match is exact, so a slot that `currframe` skips gives no cue. At slot 6 with
    // `lastframe` 4 the cue acts and stores 6; the next step still in slot 6 is dropped, and slot
    // 14 acts again. Two cues on the same slot would leave the second one silent.
    if (currframe != static_cast<float>(time) || name.empty() || lastframe == currframe) return;
    engine::AudioSource& voice = *source.at(0);
    engine::AudioSource& bodySource = *source.at(1);
    if (name == kStep) {
        bodySource.SetPitch(engine::Random::Range(0.75f, 1.25f));
        // Being under water is tested first, so it wins when both water flags are set.
        const Clip& clip = IsInWater ? Waterflush : IsOnWater ? Smallsplash : Smallstep;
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
    // Reached by each handled cue, including a step in the air that played nothing.
    lastframe = currframe;
    cues.push_back(name);
}

// Multiplies each turn onto the rotation the animation left, so it has to run once per animated
// pose; a second run would double the bends.
void TestSpecies::Bends() {
    using engine::Quaternion;
    auto bend = [](const Bone& bone, const Quaternion& turn) {
        bone->SetLocalRotation(bone->LocalRotation() * turn);
    };
    // Two spine bones share the bend: `spineX` 20 gives 10 on each, while each tail bone gets -10
    // and swings the other way.
    const Quaternion spine = Quaternion::Euler(-spineY * 0.5f, spineX * 0.5f, 0.0f);
    bend(Spine0, spine);
    bend(Spine1, spine);
    bend(Neck0, Quaternion::Euler(-headY, headX, 0.0f));
    const Quaternion tail = Quaternion::Euler(0.0f, -spineX * 0.5f, 0.0f);
    bend(Tail0, tail);
    bend(Tail1, tail);
    bend(Right_Hips, Quaternion::Euler(0.0f, 0.0f, roll));
    bend(Left_Hips, Quaternion::Euler(0.0f, 0.0f, roll));
    // The head's first child is the jaw, which `lastHit` turns about its x axis. A corpse keeps
    // the jaw as animated.
    if (!IsDead) bend(Head->GetChild(0), Quaternion::Euler(lastHit, 0.0f, 0.0f));
}

} // namespace primeval::testing
