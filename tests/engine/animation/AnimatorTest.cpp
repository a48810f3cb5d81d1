#include "engine/animation/Animator.h"

#include "engine/animation/AnimatorSystem.h"
#include "engine/core/Error.h"
#include "engine/core/Log.h"
#include "engine/core/math/Quaternion.h"
#include "engine/render/Camera.h"
#include "engine/scene/Objects.h"
#include "engine/scene/Resources.h"
#include "engine/scene/TypeRegistration.h"
#include "tests/support/WorldTest.h"

#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace engine;

namespace {

class AnimatorTest : public primeval::testing::WorldTest {
protected:
    void Configure(WorldSettings& s) override {
        s.contentFolder = primeval::testing::TestContentFolder() / "media";
    }

    Animator& MakeWalker() {
        auto walker = Resources::Load<Template>("Templates/Walker");
        SceneObject* o = Instantiate(*walker);
        return *o->GetComponent<Animator>();
    }

    std::string Current(const Animator& a) { return a.GetCurrentAnimatorStateInfo(0).Name(); }
};

TEST_F(AnimatorTest, ParametersDriveTransitionsWithTheirDurations) {
    Animator& a = MakeWalker();
    EXPECT_EQ(Current(a), "Walker|Idle");
    EXPECT_FALSE(a.IsInTransition(0));
    EXPECT_FALSE(a.GetNextAnimatorStateInfo(0).IsValid());

    a.SetInteger("Move", 1);
    a.Advance(0.1f); // Idle -> Walk starts, 0.25 s long
    ASSERT_TRUE(a.IsInTransition(0));
    EXPECT_TRUE(a.GetCurrentAnimatorStateInfo(0).IsName("Walker|Idle"));
    AnimatorStateInfo next = a.GetNextAnimatorStateInfo(0);
    EXPECT_TRUE(next.IsName("Walker|Walk"));
    EXPECT_TRUE(next.IsName("Base Layer.Walker|Walk"));
    EXPECT_FLOAT_EQ(next.NormalizedTime(), 0.0f);
    EXPECT_EQ(a.GetNextAnimatorClipInfo(0).size(), 1u);
    EXPECT_TRUE(a.GetAnimatorTransitionInfo(0).IsName("Walker|Idle -> Walker|Walk"));
    EXPECT_FLOAT_EQ(a.GetAnimatorTransitionInfo(0).NormalizedTime(), 0.0f);

    a.Advance(0.1f);
    EXPECT_NEAR(a.GetAnimatorTransitionInfo(0).NormalizedTime(), 0.4f, 1e-6f);
    EXPECT_NEAR(a.GetNextAnimatorStateInfo(0).NormalizedTime(), 0.1f, 1e-6f); // Walk is 1 s long
    EXPECT_NEAR(a.GetCurrentAnimatorClipInfo(0)[0].weight, 0.6f, 1e-6f);
    a.SetInteger("Move", 0); // no transition starts while one runs
    a.Advance(0.15f);
    EXPECT_FALSE(a.IsInTransition(0));
    EXPECT_EQ(Current(a), "Walker|Walk");
    EXPECT_NEAR(a.GetCurrentAnimatorStateInfo(0).NormalizedTime(), 0.25f, 1e-6f);

    // Walk -> Idle lasts half a cycle of Walk (0.5 s); Move 2 would go on to Run at once.
    a.Advance(0.0f);
    ASSERT_TRUE(a.IsInTransition(0));
    EXPECT_FLOAT_EQ(a.GetAnimatorTransitionInfo(0).Duration(), 0.5f);
    EXPECT_TRUE(a.GetAnimatorTransitionInfo(0).DurationIsNormalized());
    a.Advance(0.5f);
    EXPECT_EQ(Current(a), "Walker|Idle");

    a.SetInteger("Move", 1);
    a.Advance(0.3f); // starts Idle -> Walk
    a.Advance(0.3f); // ends it
    a.SetInteger("Move", 2);
    a.Advance(0.01f); // duration 0: switches within the update
    EXPECT_EQ(Current(a), "Walker|Run");
    EXPECT_FLOAT_EQ(a.GetCurrentAnimatorStateInfo(0).NormalizedTime(), 0.0f);
}

TEST_F(AnimatorTest, NormalisedTimeCountsWholeCyclesAndStateSpeeds) {
    Animator& a = MakeWalker();
    a.Advance(5.0f); // Idle is 2 s long
    AnimatorStateInfo idle = a.GetCurrentAnimatorStateInfo(0);
    EXPECT_FLOAT_EQ(idle.NormalizedTime(), 2.5f);
    EXPECT_FLOAT_EQ(idle.Length(), 2.0f);
    EXPECT_TRUE(idle.Loop());

    a.SetInteger("Move", 2); // keeps Run from leaving for Walk
    a.Play("Walker|Run");
    a.SetSpeed(2.0f);
    a.SetFloat("AnimSpeed", 0.5f); // the state's speed parameter
    a.Advance(0.25f);
    AnimatorStateInfo run = a.GetCurrentAnimatorStateInfo(0);
    EXPECT_FLOAT_EQ(run.NormalizedTime(), 0.5f); // 0.25 s x 2 x 0.5 / 0.5 s
    EXPECT_FLOAT_EQ(run.SpeedMultiplier(), 0.5f);
    EXPECT_FLOAT_EQ(run.Length(), 1.0f);

    // A non-looping state keeps counting past its end.
    a.SetSpeed(1.0f);
    a.SetInteger("Idle", -1);
    a.Advance(0.0f);
    a.Advance(0.1f);
    EXPECT_EQ(Current(a), "Walker|Die");
    a.Advance(2.5f);
    EXPECT_EQ(Current(a), "Walker|Die"); // the any-state transition does not restart its own target
    EXPECT_NEAR(a.GetCurrentAnimatorStateInfo(0).NormalizedTime(), 2.6f, 1e-5f);

    a.SetStateNormalizedTime(0.75);
    EXPECT_FLOAT_EQ(a.GetCurrentAnimatorStateInfo(0).NormalizedTime(), 0.75f);
}

TEST_F(AnimatorTest, ExitTimesAndTriggers) {
    Animator& a = MakeWalker();
    a.SetBool("Attack", true);
    a.Advance(0.0f);
    EXPECT_EQ(Current(a), "Walker|Attack");
    EXPECT_TRUE(a.GetCurrentAnimatorStateInfo(0).IsTag("Attack"));
    a.SetBool("Attack", false);
    a.Advance(0.85f);
    EXPECT_EQ(Current(a), "Walker|Attack"); // exit time 0.9 not reached
    a.Advance(0.1f);
    EXPECT_EQ(Current(a), "Walker|Idle");

    // Exit time 0.5 on a looping 2 s clip: reached as each cycle passes its middle.
    a.Play("Walker|Idle", 0, 0.0f);
    a.Advance(1.2f); // 0.6: the middle of the first cycle has passed
    a.SetInteger("Idle", 2);
    a.Advance(1.5f); // 1.35: not yet the middle of the second cycle
    EXPECT_EQ(Current(a), "Walker|Idle");
    a.Advance(0.4f); // 1.55
    EXPECT_EQ(Current(a), "Walker|IdleB");
    a.SetInteger("Idle", 0);
    a.Advance(0.0f);

    // A trigger stays set until a transition uses it, and that transition consumes it.
    a.SetTrigger("Revival");
    a.Advance(1.0f);
    EXPECT_TRUE(a.GetBool("Revival"));
    a.ResetTrigger("Revival");
    EXPECT_FALSE(a.GetBool("Revival"));

    a.SetInteger("Idle", -1);
    a.Advance(0.0f);
    a.Advance(0.1f);
    ASSERT_EQ(Current(a), "Walker|Die");
    a.SetInteger("Idle", 0);
    a.SetTrigger("Revival");
    a.Advance(0.2f);
    EXPECT_EQ(Current(a), "Walker|Die-");
    EXPECT_FALSE(a.GetBool("Revival"));
    a.Advance(0.5f); // exit time 1 of a 0.5 s clip
    EXPECT_EQ(Current(a), "Walker|Idle");
}

TEST_F(AnimatorTest, StatesWithoutClipsAndUnknownParameters) {
    Animator& a = MakeWalker();
    EXPECT_EQ(a.GetCurrentAnimatorClipInfoCount(0), 1);
    EXPECT_EQ(a.GetCurrentAnimatorClipInfo(0)[0].clip->name, "Walker|Idle");
    a.SetInteger("Idle", 9);
    a.Advance(0.0f);
    ASSERT_EQ(Current(a), "Walker|Pose");
    EXPECT_TRUE(a.GetCurrentAnimatorClipInfo(0).empty());
    EXPECT_FLOAT_EQ(a.GetCurrentAnimatorStateInfo(0).Length(), 1.0f);
    a.Advance(1.5f); // a state without a clip counts as 1 s long
    EXPECT_FLOAT_EQ(a.GetCurrentAnimatorStateInfo(0).NormalizedTime(), 1.5f);

    Log::Clear();
    a.SetFloat("Flap", 2.0f);
    a.SetFloat("Flap", 3.0f);
    a.SetFloat("Move", 5.0f); // Move is an int
    a.SetTrigger("Attack");   // Attack is a bool
    EXPECT_EQ(a.GetInteger("Move"), 0);
    EXPECT_FALSE(a.GetBool("Attack"));
    EXPECT_FLOAT_EQ(a.GetFloat("Flap"), 0.0f);
    EXPECT_FALSE(a.HasParameter("Flap"));
    EXPECT_EQ(Log::Count(LogLevel::Warning), 3u); // once per graph and name
    EXPECT_TRUE(Log::Contains("no parameter 'Flap'", LogLevel::Warning));

    // Parameters by hash.
    a.SetInteger(Animator::StringToHash("Move"), 2);
    EXPECT_EQ(a.GetInteger("Move"), 2);
    EXPECT_TRUE(a.HasState(0, Animator::StringToHash("Walker|Run")));
}

TEST_F(AnimatorTest, EnablingAgainStartsFromTheDefaults) {
    Animator& a = MakeWalker();
    a.SetInteger("Move", 1);
    a.Play("Walker|Walk");
    a.Object().SetActive(false);
    a.Object().SetActive(true);
    EXPECT_EQ(Current(a), "Walker|Idle");
    EXPECT_EQ(a.GetInteger("Move"), 0);

    a.SetKeepStateOnDisable(true);
    a.Play("Walker|Walk");
    a.SetEnabled(false);
    a.SetEnabled(true);
    EXPECT_EQ(Current(a), "Walker|Walk");
}

// Bends the neck in LateUpdate on top of the animated pose, and records what it found first.
class NeckBender : public Component {
    ENGINE_TYPE(NeckBender, Component)
public:
    Ref<SceneObject> neck;
    std::vector<Quaternion> seen;
    void Update() override {
        neck->SetLocalPosition(Vector3(0, 9, 9));
    } // moved by game code, reset by the animator
    void LateUpdate() override {
        seen.push_back(neck->LocalRotation());
        neck->SetLocalRotation(neck->LocalRotation() * Quaternion::Euler(0, 30, 0));
    }
};
ENGINE_REGISTER(NeckBender)

TEST_F(AnimatorTest, BonesReturnToTheRestPoseBeforeLateUpdate) {
    Animator& a = MakeWalker();
    SceneObject* neck = a.Object().Find("Walker/Spine/Neck");
    ASSERT_NE(neck, nullptr);
    const Quaternion rest = neck->LocalRotation();
    auto* bender = a.Object().AddComponent<NeckBender>();
    bender->neck = neck;
    EXPECT_EQ(a.BoneCount(), 5); // Walker, Spine, Neck, Head, Body

    World().StepFrames(3);
    ASSERT_EQ(bender->seen.size(), 3u);
    for (const Quaternion& q : bender->seen) EXPECT_TRUE(ApproxEqual(q, rest));
    EXPECT_EQ(neck->LocalPosition(), Vector3(0, 0.5f, 0.5f));
    EXPECT_TRUE(ApproxEqual(neck->LocalRotation(), rest * Quaternion::Euler(0, 30, 0)));

    // Culled completely while no renderer is seen: neither the states nor the pose update.
    a.SetCullingMode(AnimatorCullingMode::CullCompletely);
    const float before = a.GetCurrentAnimatorStateInfo(0).NormalizedTime();
    World().StepFrames(2);
    EXPECT_FLOAT_EQ(a.GetCurrentAnimatorStateInfo(0).NormalizedTime(), before);
    EXPECT_FALSE(ApproxEqual(bender->seen.back(), rest));

    // A camera that sees the body brings it back.
    SceneObject* cam = SceneObject::Create("Camera");
    cam->AddComponent<Camera>();
    cam->SetPosition(Vector3(0, 1, -10));
    World().StepFrames(2); // visibility is computed at the end of the frame
    EXPECT_TRUE(ApproxEqual(bender->seen.back(), rest));
    EXPECT_GT(a.GetCurrentAnimatorStateInfo(0).NormalizedTime(), before);
}

// The reset only visits bones written since the last one: every kind of write must still be
// found, a second reset must leave the pose and its version alone, and rigs that share
// bones or go away before their bones must stay sound.
TEST_F(AnimatorTest, TheResetFindsEveryWrittenBone) {
    SceneObject* root = SceneObject::Create("Root");
    SceneObject* spine = SceneObject::Create("Spine");
    SceneObject* neck = SceneObject::Create("Neck");
    SceneObject* elsewhere = SceneObject::Create("Elsewhere");
    spine->SetParent(root);
    neck->SetParent(spine);
    spine->SetLocalPosition(Vector3(0, 1, 0));
    neck->SetLocalPositionAndRotation(Vector3(0, 0.5f, 0.25f), Quaternion::Euler(10, 20, 30));
    elsewhere->SetPosition(Vector3(5, 0, 0));
    // The inner rig watches the neck first; the outer one, which also holds it, checks it at every reset.
    auto* inner = spine->AddComponent<Animator>();
    auto* outer = root->AddComponent<Animator>();
    ASSERT_EQ(outer->BoneCount(), 2);
    ASSERT_EQ(inner->BoneCount(), 1);
    const Vector3 spineAt = spine->LocalPosition();
    const Quaternion neckTurn = neck->LocalRotation();
    const Vector3 neckAt = neck->LocalPosition();

    const std::vector<std::pair<const char*, std::function<void()>>> writes = {
        {"local position", [&] { spine->SetLocalPosition(Vector3(1, 2, 3)); }},
        {"local rotation", [&] { spine->SetLocalRotation(Quaternion::Euler(0, 45, 0)); }},
        {"world position", [&] { spine->SetPosition(Vector3(-4, 0, 2)); }},
        {"turn in place", [&] { spine->Rotate(Vector3(0, 0, 15)); }},
        {"scale only", [&] { spine->SetLocalScale(Vector3(2, 2, 2)); }},
        {"moved away and back",
         [&] {
             spine->SetParent(elsewhere);
             spine->SetParent(root, false);
         }},
        {"written twice",
         [&] {
             spine->SetLocalPosition(Vector3(7, 7, 7));
             spine->SetLocalPosition(Vector3(8, 8, 8));
         }},
        {"neck, held by both rigs",
         [&] { neck->SetLocalPositionAndRotation(Vector3(3, 3, 3), Quaternion::Euler(0, 0, 90)); }},
    };
    for (const auto& [what, write] : writes) {
        SCOPED_TRACE(what);
        write();
        outer->ResetRig();
        EXPECT_EQ(spine->Parent(), root);
        EXPECT_EQ(spine->LocalPosition(), spineAt);
        EXPECT_EQ(spine->LocalRotation(), Quaternion::Identity());
        EXPECT_EQ(neck->LocalPosition(), neckAt);
        EXPECT_EQ(neck->LocalRotation(), neckTurn);
        const std::uint64_t version = neck->TransformVersion();
        outer->ResetRig();
        inner->ResetRig();
        EXPECT_EQ(neck->TransformVersion(), version) << "a reset of a pose at rest is no change";
        spine->SetLocalScale(Vector3::One());
    }

    // The inner rig finds the neck written, also when the outer one has just reset it.
    neck->SetLocalPosition(Vector3(9, 9, 9));
    inner->ResetRig();
    EXPECT_EQ(neck->LocalPosition(), neckAt);

    // Rebinding takes the pose of now as the rest.
    spine->SetLocalPosition(Vector3(0, 2, 0));
    outer->Rebind();
    spine->SetLocalPosition(Vector3(0, 3, 0));
    outer->ResetRig();
    EXPECT_EQ(spine->LocalPosition(), Vector3(0, 2, 0));

    // A rig that goes before its bones leaves them free to move; a bone that goes before its rig is skipped.
    DestroyImmediate(inner);
    neck->SetLocalPosition(Vector3(1, 1, 1));
    outer->ResetRig();
    EXPECT_EQ(neck->LocalPosition(), neckAt);
    neck->SetLocalPosition(Vector3(1, 1, 1));
    DestroyImmediate(neck);
    outer->ResetRig();
    DestroyImmediate(outer);
    spine->SetLocalPosition(Vector3(4, 4, 4));
    EXPECT_EQ(spine->LocalPosition(), Vector3(4, 4, 4));
}

// Writes Move in FixedUpdate and reads the state there.
class FixedDriver : public Component {
    ENGINE_TYPE(FixedDriver, Component)
public:
    std::vector<bool> inTransition;
    void FixedUpdate() override {
        Animator* a = GetComponent<Animator>();
        a->SetInteger("Move", 1);
        inTransition.push_back(a->IsInTransition(0));
    }
};
ENGINE_REGISTER(FixedDriver)

TEST_F(AnimatorTest, FixedStepsReadTheStateOfTheLastFrame) {
    World().SetFrameTime(0.02); // one fixed step per frame
    Animator& a = MakeWalker();
    auto* driver = a.Object().AddComponent<FixedDriver>();
    World().StepFrames(2);
    EXPECT_EQ(driver->inTransition, (std::vector<bool>{false, true}));
}

TEST_F(AnimatorTest, BadGraphsNameTheField) {
    struct Case {
        const char* json;
        const char* message;
    };
    const Case cases[] = {
        {R"({"layers": []})", "a graph needs at least one layer"},
        {R"({"parameters": [{"name": "A", "type": "double"}], "layers": [{"states": [{"name": "S"}]}]})",
         "unknown parameter type 'double'"},
        {R"({"layers": [{"states": [{"name": "S", "transitions": [{"to": "T", "exitTime": 1}]}]}]})",
         "field 'layers[0].states[0].transitions[0].to': no state 'T'"},
        {R"({"parameters": [{"name": "M", "type": "int"}],
             "layers": [{"states": [{"name": "S", "transitions": [{"to": "S", "when": [["M", "true"]]}]}]}]})",
         "mode 'true' does not fit int parameter 'M'"},
        {R"({"parameters": [{"name": "M", "type": "float"}],
             "layers": [{"states": [{"name": "S", "transitions": [{"to": "S", "when": [["M", "greater"]]}]}]}]})",
         "mode 'greater' needs a threshold"},
        {R"({"layers": [{"states": [{"name": "S", "transitions": [{"to": "S"}]}]}]})",
         "a transition needs conditions or an exit time"},
        {R"({"layers": [{"default": "X", "states": [{"name": "S"}]}]})",
         "field 'layers[0].default': no state 'X'"},
        {R"({"layers": [{"states": [{"name": "S"}, {"name": "S"}]}]})", "state 'S' is declared twice"},
        {R"({"layers": [{"states": [{"name": "S", "clip": "C", "length": 1}, {"name": "T", "clip": "C", "length": 2}]}]})",
         "clip 'C' is given another length"},
        {R"({"layers": [{"states": [{"name": "S", "lenght": 1}]}]})",
         "field 'layers[0].states[0].lenght': unknown field"},
    };
    for (const Case& c : cases) {
        AnimatorController graph;
        try {
            graph.LoadFromText(c.json, "Animators/Bad.json");
            ADD_FAILURE() << "loaded: " << c.json;
        } catch (const ContentError& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find("Animators/Bad.json"), std::string::npos) << e.what();
        }
    }
}

} // namespace
