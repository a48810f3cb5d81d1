/*
 * Feeds simulated keys, mouse and touches into the input system and checks what game code reads
 * back. Events sent to the device wait until World().Step() samples them, so the tests send, step,
 * and then check that one frame. Down and up edges last a single frame, while held state stays
 * until it is released. Timelines feed the same system from lines of JSON at set times, and other
 * code can register new kinds of event. An added or dropped Step shifts all later expectations by
 * a frame.
 */
#include "engine/input/Input.h"

#include "engine/core/Error.h"
#include "engine/core/Log.h"
#include "engine/input/InputSystem.h"
#include "engine/input/InputTimeline.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/TypeRegistration.h"
#include "tests/support/WorldTest.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <vector>

using namespace engine;

namespace {

class InputTest : public primeval::testing::WorldTest {
protected:
    // Looked up on each call, so no test keeps a reference across a Restart.
    InputSystem& Device() { return InputSystem::Current(); }
};

// Counts the edges of the E key that each callback sees.
class EdgeCounter : public Component {
    ENGINE_TYPE(EdgeCounter, Component)
public:
    int fixedDowns = 0, fixedUps = 0, frameDowns = 0, frameUps = 0;
    void FixedUpdate() override {
        // The same query has to suit both callbacks: here an edge belongs to one fixed step, in
        // Update to one frame, although the two run at different rates.
        fixedDowns += Input::GetKeyDown(KeyCode::E);
        fixedUps += Input::GetKeyUp(KeyCode::E);
    }
    void Update() override {
        frameDowns += Input::GetKeyDown(KeyCode::E);
        frameUps += Input::GetKeyUp(KeyCode::E);
    }
};
ENGINE_REGISTER(EdgeCounter)

TEST_F(InputTest, EdgesReachOneFixedStepAndOneFrame) {
    // Frames of 5 ms (most with no fixed step) and of 50 ms (two or three fixed steps each).
    for (double frame : {0.005, 0.05}) {
        // Starts afresh for each frame length, so edges and counters from the first pass do not
        // reach the second.
        Restart();
        World().SetFrameTime(frame);
        auto* c = SceneObject::Create("Counter")->AddComponent<EdgeCounter>();
        for (int i = 0; i < 12; ++i) {
            // The key goes down at i = 0, 4 and 8 and up at 2, 6 and 10, hence three edges of each
            // sort. With 5 ms frames the two are only 10 ms apart and can both fall between two
            // fixed steps, so an edge has to wait for the next fixed step.
            if (i % 4 == 0) Device().KeyDown(KeyCode::E);
            if (i % 4 == 2) Device().KeyUp(KeyCode::E);
            World().Step();
        }
        World().StepFrames(10); // the last edges reach a fixed step
        EXPECT_EQ(c->frameDowns, 3) << frame;
        EXPECT_EQ(c->frameUps, 3) << frame;
        EXPECT_EQ(c->fixedDowns, 3) << frame;
        EXPECT_EQ(c->fixedUps, 3) << frame;
    }

    // Down and up in one sampling: both edges, and the key is not held.
    Device().PressKey(KeyCode::Space);
    Device().KeyDown(KeyCode::E);
    Device().KeyUp(KeyCode::E);
    World().Step();
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::E));
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::E));
    EXPECT_FALSE(Input::GetKey(KeyCode::E));
    EXPECT_TRUE(Input::GetButton("Jump")); // pressed: down now, up at the next sampling
    World().Step();
    EXPECT_TRUE(Input::GetButtonUp("Jump"));
    EXPECT_FALSE(Input::GetKey(KeyCode::Space));
}

TEST_F(InputTest, TouchPhasesFrameByFrame) {
    World().SetFrameTime(0.1);
    Device().TouchDown(0, {100, 100});
    World().Step();
    ASSERT_EQ(Input::TouchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    // A new touch has no earlier position to measure from, so its first delta is zero.
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vector2());
    World().Step();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
    Device().TouchMove(0, {110, 95});
    Device().TouchDown(1, {500, 500});
    Device().TouchUp(1); // begins and ends in one sampling: the end gets a frame of its own
    World().Step();
    ASSERT_EQ(Input::TouchCount(), 2);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vector2(10, -5));
    // Counts from the touch's last change, not from the last frame: it began two frames of 0.1 ago
    // and was stationary in between.
    EXPECT_NEAR(Input::GetTouch(0).deltaTime, 0.2f, 1e-5f);
    EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Began);
    World().Step();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
    // No event was sent for this frame; the end was held back from the sampling before, so that
    // Began could be seen.
    EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Ended);
    Device().TouchCancel(0);
    World().Step();
    // The touch that ended last frame has dropped out, so only the cancelled one is left. It too
    // is reported for one frame and then goes.
    ASSERT_EQ(Input::TouchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Canceled);
    World().Step();
    EXPECT_EQ(Input::TouchCount(), 0);
    EXPECT_THROW(Input::GetTouch(0), std::out_of_range);
}

TEST_F(InputTest, MouseAxesAndButtons) {
    Device().MouseMove({100, 100});
    // Gives the mouse a known starting point, so that the next move measures (30, -20).
    World().Step();
    Device().MouseMove({130, 80});
    Device().Scroll({0, 1});
    Device().MouseButtonDown(0);
    Device().KeyDown(KeyCode::A);
    World().Step();
    EXPECT_EQ(Input::MousePosition(), Vector3(130, 80, 0));
    // The axes scale movement by 0.1: 30 becomes 3, -20 becomes -2, and one notch of scroll
    // becomes 0.1.
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse X"), 3.0f);
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse Y"), -2.0f);
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse ScrollWheel"), 0.1f);
    EXPECT_FLOAT_EQ(Input::GetAxisRaw("Horizontal"), -1.0f);
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    // One press of mouse button 0 is visible in three ways: as a mouse button, as the named button
    // and as a key code.
    EXPECT_TRUE(Input::GetButtonDown("Fire1"));
    EXPECT_TRUE(Input::GetKey(KeyCode::Mouse0));
    World().Step();
    // Movement and scroll are per frame and fall back to zero without new events, while the button
    // stays held.
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse X"), 0.0f);
    EXPECT_EQ(Input::MouseScrollDelta(), Vector2());
    EXPECT_TRUE(Input::GetMouseButton(0));
    EXPECT_FALSE(Input::GetMouseButtonDown(0));
    // An unknown name throws instead of reading as zero, so a misspelt axis cannot pass for an
    // idle one.
    EXPECT_THROW(Input::GetAxis("Mouse Z"), NotFoundError);
    EXPECT_THROW(Input::GetButton("Fire9"), NotFoundError);
}

TEST_F(InputTest, ATimelineReplaysKeysMouseAndTouchesAndReportsBadLines) {
    World().SetFrameTime(0.05);
    // Emptied first, so the messages found below can only come from this load.
    Log::Clear();
    InputTimeline timeline =
        InputTimeline::Load(primeval::testing::TestContentFolder() / "media/Input/Replay.jsonl");
    EXPECT_EQ(timeline.Events().size(), 8u);
    EXPECT_EQ(timeline.BadLines(), 3);
    EXPECT_TRUE(
        Log::Contains("Replay.jsonl line 5: field 'key': unknown key 'Q1'; skipped", LogLevel::Error));
    EXPECT_TRUE(Log::Contains("Replay.jsonl line 7: not a JSON object", LogLevel::Error));
    EXPECT_TRUE(Log::Contains("Replay.jsonl line 12: unknown kind 'wiggle'", LogLevel::Error));
    // Play consumes the timeline, so from here on progress is asked of the input system instead.
    std::move(timeline).Play();

    World().Step(); // t 0.05
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::E));
    EXPECT_EQ(Input::MousePosition(), Vector3(100, 200, 0));
    World().Step(); // 0.1
    EXPECT_TRUE(Input::GetKey(KeyCode::E));
    EXPECT_TRUE(Input::GetMouseButtonDown(1));
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse X"), 3.0f);
    EXPECT_EQ(Input::MouseScrollDelta(), Vector2(0, 2));
    World().Step(); // 0.15
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::E));
    World().Step(); // 0.2
    ASSERT_EQ(Input::TouchCount(), 1);
    // Index 0 is the place in the list of current touches; the finger keeps its own id, 3.
    EXPECT_EQ(Input::GetTouch(0).fingerId, 3);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    World().Step(); // 0.25
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vector2(10, -10));
    World().Step(); // 0.3
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    World().Step(); // 0.35
    EXPECT_EQ(Input::TouchCount(), 0);
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::R));
    World().Step();
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::R));
    // Nothing may be left waiting once the last event has played.
    EXPECT_EQ(InputSystem::Current().PendingTimelineEvents(), 0u);
}

TEST_F(InputTest, OtherCodeAddsEventKinds) {
    std::vector<std::string> seen;
    // A kind works in two stages. This outer function runs while the text is parsed, checks the
    // fields and returns an action; the action runs when its time comes. An exception from either
    // stage is logged with its line. Both hold a reference to the local list, so neither may run
    // after this test ends.
    InputTimeline::RegisterKind("probe", [&seen](const nlohmann::json& e) -> InputTimeline::Action {
        if (!e.contains("name")) throw std::invalid_argument("field 'name' is missing");
        const std::string name = e["name"].get<std::string>();
        // The name is copied into the action, which runs after the JSON element may be gone.
        return [&seen, name] {
            if (name == "boom") throw NotFoundError("no object 'boom'");
            seen.push_back(name);
        };
    });
    Log::Clear();
    InputTimeline t = InputTimeline::Parse("{\"t\": 0, \"kind\": \"probe\", \"name\": \"a\"}\n"
                                           "{\"t\": 0, \"kind\": \"probe\"}\n"
                                           "{\"t\": 0.02, \"kind\": \"probe\", \"name\": \"boom\"}\n"
                                           "{\"t\": 0.02, \"kind\": \"probe\", \"name\": \"b\"}\n",
                                           "demo.jsonl");
    EXPECT_TRUE(Log::Contains("demo.jsonl line 2: field 'name' is missing", LogLevel::Error));
    std::move(t).Play();
    World().StepFrames(2);
    // "b" is due at the same time as the failing event and follows it, so its arrival shows that
    // one failure does not stop the rest.
    EXPECT_EQ(seen, (std::vector<std::string>{"a", "b"}));
    EXPECT_TRUE(Log::Contains("demo.jsonl line 3: no object 'boom'", LogLevel::Error));
}

} // namespace
