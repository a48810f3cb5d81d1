#include "platform/controls/Controls.h"

#include "engine/core/Log.h"
#include "engine/input/InputSystem.h"
#include "engine/input/InputTimeline.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/TypeRegistration.h"
#include "engine/system/Screen.h"
#include "platform/controls/TouchButton.h"
#include "tests/platform/PlatformTest.h"

#include <gtest/gtest.h>
#include <stdexcept>

using namespace engine;
using platform::controls::Controls;
using platform::controls::InputDevice;
using platform::controls::TouchButton;

namespace {

class ControlsTest : public primeval::testing::PlatformTest {
protected:
    InputDevice& Device() { return Controls::ActiveDevice(); }
};

// Counts the presses and releases of action button 10 that each callback sees.
class ActionEdgeCounter : public Component {
    ENGINE_TYPE(ActionEdgeCounter, Component)
public:
    int fixedDowns = 0, fixedUps = 0, frameDowns = 0, frameUps = 0;
    void FixedUpdate() override {
        fixedDowns += Controls::ActiveDevice().Action10().WasPressed();
        fixedUps += Controls::ActiveDevice().Action10().WasReleased();
    }
    void Update() override {
        frameDowns += Controls::ActiveDevice().Action10().WasPressed();
        frameUps += Controls::ActiveDevice().Action10().WasReleased();
    }
};
ENGINE_REGISTER(ActionEdgeCounter)

TEST_F(ControlsTest, ATimelineDrivesTheStickAndTheButtonsAndRefusesBadLines) {
    World().SetFrameTime(0.1);
    InputTimeline timeline = InputTimeline::Parse(R"(# the player walks, drinks and jumps
{"t": 0.1, "kind": "stick", "x": 0.25, "y": 1}
{"t": 0.1, "kind": "button", "button": 2, "action": "down"}
{"t": 0.3, "kind": "button", "button": 4, "action": "press"}
{"t": 0.5, "kind": "stick", "x": 0, "y": 0}
{"t": 0.5, "kind": "button", "button": 2, "action": "up"}
{"t": 0.6, "kind": "button", "button": 11, "action": "down"}
{"t": 0.6, "kind": "stick", "x": 1.5, "y": 0}
{"t": 0.6, "kind": "button", "button": 1, "action": "tap"}
{"t": 0.6, "kind": "stick", "x": 0}
)",
                                                  "walk.jsonl");
    EXPECT_EQ(timeline.BadLines(), 4);
    EXPECT_TRUE(
        Log::Contains("walk.jsonl line 7: field 'button' must be a whole number 1..10", LogLevel::Error));
    EXPECT_TRUE(Log::Contains("walk.jsonl line 8: field 'x' must lie in -1..1", LogLevel::Error));
    EXPECT_TRUE(Log::Contains("walk.jsonl line 9: field 'action' must be down, up or press, not 'tap'",
                              LogLevel::Error));
    EXPECT_TRUE(Log::Contains("walk.jsonl line 10: field 'y' is missing", LogLevel::Error));
    std::move(timeline).Play();

    World().Step(); // t = 0.1: the events act in the frame they fall due
    EXPECT_FLOAT_EQ(Device().LeftStick().X(), 0.25f);
    EXPECT_FLOAT_EQ(Device().LeftStick().Y(), 1.0f);
    EXPECT_TRUE(Device().LeftStick().IsPressed());
    EXPECT_TRUE(Device().Action2().IsPressed());
    EXPECT_TRUE(Device().Action(2).WasPressed());
    EXPECT_TRUE(Device().AnyButtonIsPressed());

    // The hub disables the drink button: held or not, it reads as not pressed.
    Device().Action2().SetEnabled(false);
    EXPECT_FALSE(Device().Action2().IsPressed());
    EXPECT_FALSE(Device().Action2().WasPressed());
    EXPECT_FALSE(Device().AnyButtonIsPressed());
    World().Step(); // 0.2
    EXPECT_FALSE(Device().Action2().IsPressed());
    Device().Action2().SetEnabled(true);
    EXPECT_TRUE(Device().Action2().IsPressed()); // still held
    EXPECT_FALSE(Device().Action2().WasPressed());

    World().Step(); // 0.3: a press is down for one frame
    EXPECT_TRUE(Device().Action4().IsPressed());
    EXPECT_TRUE(Device().Action4().WasPressed());
    World().Step(); // 0.4
    EXPECT_FALSE(Device().Action4().IsPressed());
    EXPECT_TRUE(Device().Action4().WasReleased());

    World().StepFrames(2); // 0.5, 0.6
    EXPECT_FALSE(Device().LeftStick().IsPressed());
    EXPECT_FALSE(Device().Action2().IsPressed());
    EXPECT_FALSE(Device().AnyButtonIsPressed());
    EXPECT_EQ(InputSystem::Current().PendingTimelineEvents(), 0u);

    EXPECT_THROW(Device().Action(0), std::out_of_range);
    EXPECT_THROW(Device().Action(11), std::out_of_range);
}

TEST_F(ControlsTest, APressIsSeenByOneFixedStepAndOneFrame) {
    // Frames of 5 ms (most with no fixed step) and of 50 ms (two or three fixed steps each).
    for (double frame : {0.005, 0.05}) {
        Restart();
        World().SetFrameTime(frame);
        auto* c = SceneObject::Create("Counter")->AddComponent<ActionEdgeCounter>();
        for (int i = 0; i < 12; ++i) {
            if (i % 4 == 0) Controls::Current().ButtonDown(10);
            if (i % 4 == 2) Controls::Current().ButtonUp(10);
            World().Step();
        }
        World().StepFrames(10); // the last edges reach a fixed step
        EXPECT_EQ(c->frameDowns, 3) << frame;
        EXPECT_EQ(c->frameUps, 3) << frame;
        EXPECT_EQ(c->fixedDowns, 3) << frame;
        EXPECT_EQ(c->fixedUps, 3) << frame;
    }
}

TEST_F(ControlsTest, TheOnScreenStickFollowsAFingerThatCameDownInTheLeftThird) {
    InputSystem& input = InputSystem::Current();
    Controls& controls = Controls::Current();
    ASSERT_EQ(Screen::Width(), 1280); // the left third ends at 426.7
    controls.SetStick({0.0f, -0.5f}); // the controller's stick, used while no finger holds the stick

    input.TouchDown(0, {900, 200}); // right of the stick: the camera's side
    input.TouchDown(1, {427, 200});
    World().Step();
    EXPECT_EQ(controls.StickFinger(), -1);
    EXPECT_FLOAT_EQ(Device().LeftStick().Y(), -0.5f);

    input.TouchDown(2, {200, 150});
    World().Step();
    EXPECT_EQ(controls.StickFinger(), 2);
    EXPECT_FLOAT_EQ(Device().LeftStick().X(), 0.0f); // just came down: centred
    EXPECT_FLOAT_EQ(Device().LeftStick().Y(), 0.0f);

    struct Case {
        Vector2 to;
        float x, y;
    };
    for (const Case& c :
         {Case{{250, 150}, 0.5f, 0.0f}, Case{{200, 230}, 0.0f, 0.8f}, Case{{200, 154}, 0.0f, 0.0f},
          Case{{500, 150}, 1.0f, 0.0f}, Case{{140, 70}, -0.6f, -0.8f}}) {
        input.TouchMove(2, c.to); // sliding out of the left third keeps the stick
        World().Step();
        EXPECT_NEAR(Device().LeftStick().X(), c.x, 1e-6f) << c.to.x << "," << c.to.y;
        EXPECT_NEAR(Device().LeftStick().Y(), c.y, 1e-6f) << c.to.x << "," << c.to.y;
    }

    input.TouchUp(2);
    World().StepFrames(2);
    EXPECT_EQ(controls.StickFinger(), -1);
    EXPECT_FLOAT_EQ(Device().LeftStick().Y(), -0.5f);

    // Touch controls off: the finger lets go of the stick and no new finger takes it.
    input.TouchDown(3, {100, 100});
    World().Step();
    input.TouchMove(3, {100, 200});
    World().Step();
    EXPECT_FLOAT_EQ(Device().LeftStick().Y(), 1.0f);
    Controls::SetTouchControlsEnabled(false);
    World().Step();
    EXPECT_EQ(controls.StickFinger(), -1);
    EXPECT_FLOAT_EQ(Device().LeftStick().Y(), -0.5f);
    input.TouchDown(4, {50, 50});
    World().Step();
    EXPECT_EQ(controls.StickFinger(), -1);
    EXPECT_FALSE(Controls::TouchControlsEnabled());
}

TEST_F(ControlsTest, OnScreenButtonsHoldTheirActionWhileTouchControlsAreOn) {
    auto* jump = SceneObject::Create("JumpButton")->AddComponent<TouchButton>();
    jump->button = 4;
    auto* other = SceneObject::Create("OtherJumpButton")->AddComponent<TouchButton>();
    other->button = 4;
    PointerEventData pointer;

    jump->OnPointerDown(pointer);
    other->OnPointerDown(pointer);                // two fingers on buttons of one action
    EXPECT_FALSE(Device().Action4().IsPressed()); // seen from the next sampling
    World().Step();
    EXPECT_TRUE(Device().Action4().IsPressed());
    EXPECT_TRUE(Device().Action4().WasPressed());

    // Switching touch controls off lets go of every button; a release afterwards changes nothing.
    Controls::SetTouchControlsEnabled(false);
    World().Step();
    EXPECT_FALSE(Device().Action4().IsPressed());
    EXPECT_TRUE(Device().Action4().WasReleased());
    EXPECT_FALSE(jump->IsHeld());
    EXPECT_FALSE(other->IsHeld());
    other->OnPointerUp(pointer);
    other->OnPointerDown(pointer); // ignored while off
    World().Step();
    EXPECT_FALSE(Device().Action4().IsPressed());

    Controls::SetTouchControlsEnabled(true);
    other->OnPointerDown(pointer);
    World().Step();
    EXPECT_TRUE(Device().Action4().IsPressed());
    jump->OnPointerUp(pointer); // its hold ended when touch controls went off
    World().Step();
    EXPECT_TRUE(Device().Action4().IsPressed());

    // A controller press and a finger on the same button: held until both let go.
    Controls::Current().ButtonDown(4);
    other->Object().SetActive(false); // disabling lets go
    World().Step();
    EXPECT_TRUE(Device().Action4().IsPressed());
    Controls::Current().ButtonUp(4);
    World().Step();
    EXPECT_FALSE(Device().Action4().IsPressed());
    EXPECT_TRUE(Device().Action4().WasReleased());
}

} // namespace
