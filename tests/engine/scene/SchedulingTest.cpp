/*
 * Covers the ways code gets called later or indirectly: delayed invokes, coroutines, messages by
 * name and events. Each callee appends to a shared list, often with the frame number, so one
 * comparison checks order, timing and arguments together. Frames are fixed at 0.1 s, which makes
 * every expected frame number a matter of simple arithmetic. Failures are checked through the log,
 * since a bad name, a wrong argument or a throwing coroutine must not stop the caller.
 */
#include "engine/core/Coroutine.h"
#include "engine/core/Event.h"
#include "engine/core/Log.h"
#include "engine/scene/Objects.h"
#include "engine/scene/TypeRegistration.h"
#include "tests/support/WorldTest.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace engine;

namespace {

// Filled by components and by event lambdas alike, so their relative order can be compared.
std::vector<std::string> calls;

// Adds the current frame number; "@0" means the call ran before the first step.
std::string At(const std::string& what) {
    return what + "@" + std::to_string(Time::FrameCount());
}

// Offers one method for each argument type under test, plus coroutines that end, loop or throw.
// Invoke and SendMessage find the methods by the names given in Reflect, while the coroutines are
// called directly.
class Timed : public Component {
    ENGINE_TYPE(Timed, Component)
public:
    void Hide() { calls.push_back(At("Hide")); }
    void Tick() {
        calls.push_back(At("Tick"));
        // Cancels its own repetition from inside the call, so the scheduler has to cope with an
        // entry that is removed while it runs.
        if (++ticks == 3) CancelInvoke("Tick");
    }
    void Count(int n) { calls.push_back("Count " + std::to_string(n)); }
    void Scale(float f) { calls.push_back("Scale " + std::to_string(f)); }
    void Say(std::string s) { calls.push_back("Say " + s); }
    void Pair(std::vector<int> v) {
        calls.push_back("Pair " + std::to_string(v.at(0)) + "," + std::to_string(v.at(1)));
    }
    int ticks = 0;

    // Passes through a wait in seconds, a nested coroutine and a wait of one frame, with an entry
    // after each to show when it resumed.
    Coroutine Sequence() {
        calls.push_back(At("begin"));
        co_await WaitForSeconds(0.5f);
        calls.push_back(At("half"));
        co_await Inner();
        calls.push_back(At("after inner"));
        co_await NextFrame();
        calls.push_back(At("end"));
    }
    Coroutine Inner() {
        co_await WaitFrames(2);
        calls.push_back(At("inner"));
    }
    // Has no end of its own; one entry per resumed frame makes it a counter of how long the
    // scheduler kept it alive.
    Coroutine Forever() {
        for (;;) {
            co_await NextFrame();
            calls.push_back(At("loop"));
        }
    }
    Coroutine Failing() {
        co_await NextFrame();
        // An empty handle throws when it is used, so the last entry of this coroutine must never
        // appear.
        Ref<SceneObject> none;
        none->SetName("x");
        calls.push_back("unreachable");
    }

    static void Reflect(TypeBuilder<Timed>& t) {
        t.Method("Hide", &Timed::Hide);
        t.Method("Tick", &Timed::Tick);
        t.Method("Count", &Timed::Count);
        t.Method("Scale", &Timed::Scale);
        t.Method("Say", &Timed::Say);
        t.Method("Pair", &Timed::Pair);
    }
};
ENGINE_REGISTER(Timed)

class Listener : public Component {
    ENGINE_TYPE(Listener, Component)
public:
    // Shares its name with a method of Timed, so that one message has two receivers on the same
    // object.
    void Count(int n) { calls.push_back("Listener Count " + std::to_string(n)); }
    static void Reflect(TypeBuilder<Listener>& t) { t.Method("Count", &Listener::Count); }
};
ENGINE_REGISTER(Listener)

class SchedulingTest : public primeval::testing::WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        calls.clear();
        // The invoke and coroutine delays below are chosen against this step; changing it shifts
        // the frame numbers they expect.
        World().SetFrameTime(0.1);
        timed = SceneObject::Create("Timer")->AddComponent<Timed>();
    }
    Timed* timed = nullptr;
};

TEST_F(SchedulingTest, DelayedAndRepeatingCallsRunOnTheGameClock) {
    timed->Invoke("Hide", 0.25f);
    timed->InvokeRepeating("Tick", 0.1f, 0.2f);
    // The name alone identifies the pending call. Further down, IsInvoking without a name asks
    // whether anything at all is still pending.
    EXPECT_TRUE(timed->IsInvoking("Hide"));
    World().StepFrames(10);
    // Frames advance 0.1 s each: Hide at 0.3 (frame 3); Tick at 0.1, 0.3, 0.5, then cancelled by itself.
    EXPECT_EQ(calls, (std::vector<std::string>{"Tick@1", "Hide@3", "Tick@3", "Tick@5"}));
    EXPECT_FALSE(timed->IsInvoking());
}

TEST_F(SchedulingTest, TimeScaleZeroHoldsDelayedCalls) {
    timed->Invoke("Hide", 0.1f);
    Time::SetTimeScale(0);
    World().StepFrames(5);
    EXPECT_TRUE(calls.empty());
    Time::SetTimeScale(1);
    World().Step();
    // Frames keep counting while game time stands still: five held frames, then the first one that
    // moves the clock by 0.1 s is frame 6.
    EXPECT_EQ(calls, (std::vector<std::string>{"Hide@6"}));
}

TEST_F(SchedulingTest, CancelAndUnknownMethods) {
    timed->Invoke("Hide", 0.1f);
    timed->CancelInvoke("Hide");
    // An unknown name is only a warning, and the caller carries on.
    timed->Invoke("Nope", 0.1f);
    World().StepFrames(3);
    EXPECT_TRUE(calls.empty());
    EXPECT_TRUE(Log::Contains("Trying to Invoke method: Timed.Nope couldn't be called.", LogLevel::Warning));
}

TEST_F(SchedulingTest, CoroutinesWaitSecondsFramesAndNestedRoutines) {
    timed->StartCoroutine(timed->Sequence());
    // The body runs at once up to its first co_await, before any frame has passed.
    EXPECT_EQ(calls, (std::vector<std::string>{"begin@0"}));
    World().StepFrames(12);
    // Waiting 0.5 s takes five frames of 0.1 s, and the inner two frames lead to 7. The outer
    // coroutine resumes in the frame its inner one ends, so both entries carry 7, and NextFrame
    // then gives 8.
    EXPECT_EQ(calls, (std::vector<std::string>{"begin@0", "half@5", "inner@7", "after inner@7", "end@8"}));
    EXPECT_EQ(World().GetScheduler().CoroutineCount(), 0u);
}

TEST_F(SchedulingTest, CoroutinesStopWithTheirObjectAndOnRequest) {
    auto h = timed->StartCoroutine(timed->Forever());
    World().StepFrames(2);
    // The coroutine waits before its first entry, so starting it logs nothing and two frames give
    // two entries.
    EXPECT_EQ(calls.size(), 2u);
    timed->SetEnabled(false); // disabling the component alone does not stop it
    World().Step();
    EXPECT_EQ(calls.size(), 3u);
    // Deactivating the object ends the coroutine for good, as the handle shows below; it is not
    // paused until reactivation, so the test starts a new one.
    timed->Object().SetActive(false);
    World().StepFrames(2);
    EXPECT_EQ(calls.size(), 3u);
    EXPECT_FALSE(World().GetScheduler().IsRunning(h));

    timed->Object().SetActive(true);
    timed->SetEnabled(true);
    h = timed->StartCoroutine(timed->Forever());
    World().Step();
    timed->StopCoroutine(h);
    World().StepFrames(2);
    // Three entries from the first run and one from the second; nothing is added after
    // StopCoroutine.
    EXPECT_EQ(calls.size(), 4u);

    timed->StartCoroutine(timed->Forever());
    Destroy(&timed->Object()); // at the end of the next frame, which still resumes it once
    World().StepFrames(3);
    EXPECT_EQ(calls.size(), 5u);
}

TEST_F(SchedulingTest, AFailingCoroutineIsLoggedAndEnds) {
    timed->StartCoroutine(timed->Failing());
    World().StepFrames(3);
    EXPECT_TRUE(calls.empty());
    EXPECT_TRUE(Log::Contains("Timed.coroutine on 'Timer'", LogLevel::Error));
    // The exception must also release the coroutine, not just stop its output.
    EXPECT_EQ(World().GetScheduler().CoroutineCount(), 0u);
}

TEST_F(SchedulingTest, SendMessageReachesEveryReceiverWithItsArgument) {
    SceneObject& o = timed->Object();
    o.AddComponent<Listener>();
    // Every component with a method of that name gets the call, in the order the components were
    // added.
    o.SendMessage("Count", 7);
    o.SendMessage("Scale", 2); // an int widens to a float parameter
    o.SendMessage("Say", std::string("hi"));
    o.SendMessage("Pair", std::vector<int>{3, 4});
    o.SendMessage("Hide");
    o.SendMessage("NobodyListens"); // no receiver, no error
    EXPECT_EQ(calls, (std::vector<std::string>{"Count 7", "Listener Count 7", "Scale 2.000000", "Say hi",
                                               "Pair 3,4", "Hide@0"}));
    EXPECT_EQ(Log::Count(LogLevel::Error), 0u);
    o.SendMessage("Count", std::string("seven")); // a wrong argument type is an error, not a crash
    EXPECT_TRUE(Log::Contains("Timed.Count", LogLevel::Error));
    // With the last argument true a receiver is required, so the message that was ignored above is
    // now logged as an error.
    o.SendMessage("NobodyListens", {}, true);
    EXPECT_TRUE(Log::Contains("has no receiver", LogLevel::Error));
}

TEST_F(SchedulingTest, EventsCallPersistentCallsThenListenersInOrder) {
    Event<int> changed;
    PersistentCall call;
    // A persistent call names its target by object, component type and method, so it is looked up
    // through reflection instead of holding a function.
    call.target = &timed->Object();
    call.type = "Listener";
    call.method = "Count";
    timed->Object().AddComponent<Listener>();
    changed.persistent.push_back(call);
    ListenerId first = changed.AddListener([](int v) { calls.push_back("first " + std::to_string(v)); });
    changed.AddListener([&](int v) {
        calls.push_back("second " + std::to_string(v));
        // Added while the event is being invoked. The running Invoke must not reach it, so "late"
        // is missing from the list below.
        changed.AddListener([](int) { calls.push_back("late"); }); // waits for the next Invoke
    });
    changed.Invoke(5);
    EXPECT_EQ(calls, (std::vector<std::string>{"Listener Count 5", "first 5", "second 5"}));
    calls.clear();
    changed.RemoveListener(first);
    // Also drops the second listener and the one it added, leaving only the persistent call for
    // the next Invoke.
    changed.RemoveAllListeners();
    changed.Invoke(6);
    EXPECT_EQ(calls, (std::vector<std::string>{"Listener Count 6"})); // persistent calls stay
}

} // namespace
