#include "engine/core/Log.h"
#include "engine/input/InputSystem.h"
#include "engine/input/InputTimeline.h"
#include "engine/ui/Button.h"
#include "tests/engine/ui/UiFixture.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

// A panel in the middle of the screen with a start button at its centre, and a mark near the corner.
class InputModuleTest : public primeval::testing::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        input = &InputSystem::Current();
        SceneObject* canvas = MakeCanvas("Canvas");
        MakeRect(canvas, "Corner", {-500, -250}, {10, 10});
        SceneObject* panel = MakeImage(canvas, "Panel", {0, 0}, {600, 300});
        MakeImage(panel, "StartButton", {0, 0}, {200, 80})
            ->AddComponent<Button>()
            ->onClick.AddListener([this] { ++clicks; });
    }
    bool OverUi(int pointerId) const { return events->IsPointerOverGameObject(pointerId); }

    InputSystem* input = nullptr;
    int clicks = 0;
    const Vector2 start{640, 360}, outside{100, 100};
};

TEST_F(InputModuleTest, TheMouseOfTheInputClicksOnceItIsUsed) {
    // A mouse nobody moved or pressed does not hover (it would sit at the corner of the screen).
    World().Step();
    EXPECT_EQ(events->GetPointerData(EventSystem::kMouseLeftId), nullptr);

    input->MouseMove(start);
    input->PressMouseButton(0);
    World().Step();
    EXPECT_TRUE(OverUi(EventSystem::kMouseLeftId));
    EXPECT_EQ(clicks, 0); // pressed this frame, released in the next
    World().Step();
    EXPECT_EQ(clicks, 1);

    // Down and up within one frame are both seen, in that order.
    input->MouseButtonDown(0);
    input->MouseButtonUp(0);
    World().Step();
    EXPECT_EQ(clicks, 2);
    // The right button presses its own pointer, which does not click.
    input->PressMouseButton(1);
    World().StepFrames(2);
    EXPECT_EQ(clicks, 2);
    EXPECT_NE(events->GetPointerData(EventSystem::kMouseRightId), nullptr);

    // A button held down before the event system could see it press does not press when it comes.
    events->SetEnabled(false);
    input->MouseButtonDown(0);
    World().Step();
    events->SetEnabled(true);
    World().Step();
    input->MouseButtonUp(0);
    World().Step();
    EXPECT_EQ(clicks, 2);

    input->MouseMove(outside);
    World().Step();
    EXPECT_FALSE(OverUi(EventSystem::kMouseLeftId));
}

TEST_F(InputModuleTest, TouchesAreTheirOwnPointersAndHoldTheMouseBack) {
    input->MouseMove(outside);
    World().Step();
    input->TouchDown(0, start);
    input->TouchDown(1, {1200, 700});
    input->MouseMove(start); // while fingers are down, the mouse is not fed
    World().Step();
    EXPECT_TRUE(OverUi(0));
    EXPECT_FALSE(OverUi(1));
    EXPECT_FALSE(OverUi(EventSystem::kMouseLeftId));

    input->TouchUp(0);
    World().Step();
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(OverUi(0)); // an ended touch is forgotten
    input->TouchUp(1);
    World().StepFrames(2);
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(OverUi(EventSystem::kMouseLeftId)); // no fingers left: the mouse is fed again
}

TEST_F(InputModuleTest, TimelineLinesClickDragAndTypeByPath) {
    const char* lines = R"(# the menu, driven by path
{"t": 0, "kind": "ui", "action": "click", "path": "Canvas/Panel/StartButton"}
{"t": 0, "kind": "ui", "action": "drag", "path": "Canvas/Panel/StartButton", "to": "Canvas/Corner", "steps": 2}
{"t": 0.5, "kind": "mouse", "x": 640, "y": 360, "button": 0, "action": "press"}
{"t": 0, "kind": "ui", "action": "tap", "path": "Canvas/Panel"}
{"t": 0, "kind": "ui", "action": "click"}
{"t": 0, "kind": "ui", "action": "click", "path": ""}
{"t": 0, "kind": "ui", "action": "click", "path": "Canvas/Panel", "to": "Canvas"}
{"t": 0, "kind": "ui", "action": "drag", "path": "Canvas/Panel"}
{"t": 0, "kind": "ui", "action": "drag", "path": "Canvas/Panel", "to": "Canvas", "steps": 0}
{"t": 0, "kind": "ui", "action": "type", "path": "Canvas/Name"}
{"t": 0, "kind": "ui", "action": "type", "path": "Canvas/Name", "text": "Rex", "submit": "yes"}
)";
    InputTimeline timeline = InputTimeline::Parse(lines, "menu.timeline");
    EXPECT_EQ(timeline.Events().size(), 3u);
    EXPECT_EQ(timeline.BadLines(), 8);
    const char* refusals[] = {
        "line 5: field 'action' must be click, drag or type, not 'tap'",
        "line 6: field 'path' is missing",
        "line 7: field 'path' must be a text that is not empty",
        "line 8: unknown field 'to' for a click",
        "line 9: field 'to' is missing",
        "line 10: field 'steps' must be a whole number, 1 or more",
        "line 11: field 'text' is missing",
        "line 12: field 'submit' must be true or false",
    };
    for (const char* refusal : refusals)
        EXPECT_TRUE(Log::Contains(std::string("menu.timeline ") + refusal, LogLevel::Error)) << refusal;

    std::move(timeline).Play();
    World().StepFrames(2); // the path click: pressed in the first frame, released in the second
    EXPECT_EQ(clicks, 1);
    World().StepFrames(4); // the drag moves off the button: no click
    EXPECT_TRUE(UISystem::Get().ScriptIdle());
    EXPECT_EQ(clicks, 1);
    World().StepFrames(30); // the mouse press of the timeline
    EXPECT_EQ(clicks, 2);
}

TEST_F(InputModuleTest, OptionalStepsOfAnAbsentOrInactiveObjectAreSkippedWithAnInfoLine) {
    const char* lines = R"({"t": 0, "kind": "ui", "action": "click", "path": "Canvas/Gone", "optional": true}
{"t": 0, "kind": "ui", "action": "click", "path": "Canvas/Corner", "optional": true}
{"t": 0, "kind": "ui", "action": "click", "path": "Canvas/Panel/StartButton", "optional": true}
{"t": 0, "kind": "ui", "action": "click", "path": "Canvas/Gone"}
{"t": 0, "kind": "ui", "action": "click", "path": "Canvas/Panel", "optional": "yes"}
)";
    SceneObject::FindByPath("Canvas/Corner")->SetActive(false);
    InputTimeline timeline = InputTimeline::Parse(lines, "optional.timeline");
    EXPECT_EQ(timeline.BadLines(), 1);
    EXPECT_TRUE(Log::Contains("optional.timeline line 5: field 'optional' must be true or false", LogLevel::Error));
    std::move(timeline).Play();
    World().StepFrames(6);
    EXPECT_TRUE(UISystem::Get().ScriptIdle());
    EXPECT_EQ(clicks, 1); // the optional step whose object is there still runs
    EXPECT_TRUE(Log::Contains("UI click on 'Canvas/Gone' skipped: the optional object is absent or inactive",
                              LogLevel::Info));
    EXPECT_TRUE(Log::Contains("UI click on 'Canvas/Corner' skipped", LogLevel::Info));
    EXPECT_EQ(Log::Count(LogLevel::Warning), 1u); // only the step that is not optional warns
    EXPECT_TRUE(Log::Contains("no active object at 'Canvas/Gone'", LogLevel::Warning));
}

} // namespace
