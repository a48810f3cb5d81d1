/*
 * Component callbacks write their names to a shared journal, and the tests compare it with the
 * exact order the engine promises. Adding, activating and disabling act at once, while frame
 * callbacks need a World().Step() and Destroy takes effect only at the end of one. The rest covers
 * how many fixed steps a frame runs and what a handle does once its object is gone. The journal is
 * cleared between phases so that each comparison sees only the latest events.
 */
#include "engine/core/Log.h"
#include "engine/scene/Objects.h"
#include "engine/scene/TypeRegistration.h"
#include "tests/support/WorldTest.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace engine;

namespace {

// Shared by all components of the file, so it outlives any object and still holds the OnDestroy
// entry after the component is gone.
std::vector<std::string> journal;

// Logs every callback as label.Callback; the label tells recorders apart when a test needs to know
// whose callback ran.
class Recorder : public Component {
    ENGINE_TYPE(Recorder, Component)
public:
    std::string label = "r";
    void Awake() override { journal.push_back(label + ".Awake"); }
    void OnEnable() override { journal.push_back(label + ".OnEnable"); }
    void Start() override { journal.push_back(label + ".Start"); }
    void FixedUpdate() override { journal.push_back(label + ".FixedUpdate"); }
    void Update() override { journal.push_back(label + ".Update"); }
    void LateUpdate() override { journal.push_back(label + ".LateUpdate"); }
    void OnDisable() override { journal.push_back(label + ".OnDisable"); }
    void OnDestroy() override { journal.push_back(label + ".OnDestroy"); }
    static void Reflect(TypeBuilder<Recorder>& t) { t.Field("label", &Recorder::label); }
};
ENGINE_REGISTER(Recorder)

// Uses a handle to an object that another test step destroys.
class Dereferencer : public Component {
    ENGINE_TYPE(Dereferencer, Component)
public:
    Ref<SceneObject> target;
    // Counted before the dereference, so it shows that Update was entered even in frames where it
    // throws.
    int updates = 0;
    void Update() override {
        ++updates;
        target->SetName("touched"); // throws once the target is gone
        journal.push_back("after dereference");
    }
};
ENGINE_REGISTER(Dereferencer)

class LifecycleTest : public primeval::testing::WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        // The journal is a global, so entries of the previous test would otherwise show up in this
        // one.
        journal.clear();
    }
};

TEST_F(LifecycleTest, CallbacksRunInEngineOrder) {
    SceneObject* o = SceneObject::Create("A");
    o->AddComponent<Recorder>();
    // On an active object AddComponent wakes and enables the component before it returns; Start
    // waits for the first frame.
    EXPECT_EQ(journal, (std::vector<std::string>{"r.Awake", "r.OnEnable"}));
    journal.clear();

    World().SetFrameTime(0.02); // exactly one fixed step per frame
    World().Step();
    EXPECT_EQ(journal, (std::vector<std::string>{"r.Start", "r.FixedUpdate", "r.Update", "r.LateUpdate"}));
    journal.clear();

    o->SetActive(false);
    o->SetActive(true);
    EXPECT_EQ(journal, (std::vector<std::string>{"r.OnDisable", "r.OnEnable"})); // no second Awake or Start
    journal.clear();

    Destroy(o);
    EXPECT_TRUE(journal.empty()); // destruction waits for the end of the frame
    // The doomed object still gets a complete frame of updates before it is disabled and
    // destroyed.
    World().Step();
    EXPECT_EQ(journal, (std::vector<std::string>{"r.FixedUpdate", "r.Update", "r.LateUpdate", "r.OnDisable",
                                                 "r.OnDestroy"}));
}

TEST_F(LifecycleTest, InactiveObjectsWakeWhenActivatedAndDisabledComponentsOnlyWake) {
    SceneObject* o = SceneObject::Create("A");
    o->SetActive(false);
    auto* r = o->AddComponent<Recorder>();
    EXPECT_TRUE(journal.empty());

    // Disabled before the first activation, so waking runs Awake but holds back OnEnable. Enabling
    // it later supplies OnEnable at once and Start in the next frame.
    r->SetEnabled(false);
    o->SetActive(true);
    EXPECT_EQ(journal, (std::vector<std::string>{"r.Awake"}));
    World().Step();
    EXPECT_EQ(journal.size(), 1u); // a disabled component gets no Start and no updates

    r->SetEnabled(true);
    World().SetFrameTime(0.02);
    World().Step();
    EXPECT_EQ(journal, (std::vector<std::string>{"r.Awake", "r.OnEnable", "r.Start", "r.FixedUpdate",
                                                 "r.Update", "r.LateUpdate"}));
}

TEST_F(LifecycleTest, FixedStepsFollowTheGameClock) {
    SceneObject::Create("A")->AddComponent<Recorder>();
    World().SetFrameTime(1.0 / 60.0);
    World().StepFrames(60);
    // Frames of 1/60 s do not line up with fixed steps of 0.02 s, so some frames run none; over
    // the full second the sum must still be 1 / 0.02 = 50.
    const auto fixed = std::count(journal.begin(), journal.end(), "r.FixedUpdate");
    EXPECT_EQ(fixed, 50); // 50 Hz over one second of frames
    EXPECT_EQ(Time::FrameCount(), 60);

    // A long frame runs at most a third of a second of fixed steps.
    journal.clear();
    World().SetFrameTime(1.0);
    World().Step();
    // A third of a second holds 16.67 steps of 0.02 s, and only whole steps run, hence 16 instead
    // of 50.
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "r.FixedUpdate"), 16);
}

TEST_F(LifecycleTest, HandlesGoMissingAfterDestructionAndAFailedCallbackEndsOnlyItself) {
    SceneObject* target = SceneObject::Create("Target");
    SceneObject* user = SceneObject::Create("User");
    auto* d = user->AddComponent<Dereferencer>();
    d->target = target;
    Ref<SceneObject> handle(target);
    Ref<Dereferencer> dHandle(d);

    World().Step();
    EXPECT_EQ(target->Name(), "touched");
    Destroy(target);
    EXPECT_TRUE(handle); // still there until the end of the frame
    World().Step();
    EXPECT_FALSE(handle);
    EXPECT_EQ(handle.Get(), nullptr);
    // Testing a missing handle or calling Get on it is harmless; only going through it throws.
    EXPECT_THROW(handle->Name(), MissingReferenceError);

    journal.clear();
    World().Step();
    // One update with the target alive, one in the frame that destroyed it, and one that threw.
    // The exception did not leave Step, and the component keeps being updated.
    EXPECT_EQ(dHandle->updates, 3);
    EXPECT_TRUE(journal.empty()); // the callback ended at the missing reference
    EXPECT_TRUE(Log::Contains("Dereferencer.Update on 'User'", LogLevel::Error));
}

TEST_F(LifecycleTest, DestroyingAParentDestroysItsChildren) {
    SceneObject* parent = SceneObject::Create("P");
    SceneObject* child = SceneObject::Create("C");
    child->SetParent(parent);
    auto* rc = child->AddComponent<Recorder>();
    // Set after AddComponent, so Awake and OnEnable were logged under "r"; clearing the journal
    // below drops them.
    rc->label = "child";
    Ref<SceneObject> childRef(child);
    journal.clear();
    // Needs no frame: the child's callbacks have run and its handle is empty when the call
    // returns.
    DestroyImmediate(parent);
    EXPECT_FALSE(childRef);
    EXPECT_EQ(journal, (std::vector<std::string>{"child.OnDisable", "child.OnDestroy"}));
}

} // namespace
