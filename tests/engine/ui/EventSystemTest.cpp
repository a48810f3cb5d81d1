/*
 * Drives the event system with pointer input and with scripted actions on element paths, and
 * checks which object hears which event and in what order. Slot components write each event they
 * receive to a shared journal, which the tests compare with the expected sequence. Buttons are
 * checked by counting clicks, and warnings and handler errors through the log. Pointers keep their
 * state between calls, so a later step in a test can depend on where an earlier one left the
 * pointer.
 */
#include "engine/core/Log.h"
#include "engine/scene/TypeRegistration.h"
#include "engine/ui/Button.h"
#include "engine/ui/ExecuteEvents.h"
#include "tests/engine/ui/UiFixture.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

// Shared by the slots on both objects, so entries from A and B keep their common order. SetUp
// empties it for each test.
std::vector<std::string> journal;

// A drag-and-drop slot that writes every event it receives, and whether the
// pointer is still over the interface when its drag ends.
class Slot : public Component,
             public IPointerEnterHandler,
             public IPointerExitHandler,
             public IPointerDownHandler,
             public IPointerUpHandler,
             public IPointerClickHandler,
             public IBeginDragHandler,
             public IDragHandler,
             public IEndDragHandler,
             public IDropHandler {
    ENGINE_TYPE(Slot, Component)
public:
    void OnPointerEnter(PointerEventData&) override { Note("enter"); }
    void OnPointerExit(PointerEventData&) override { Note("exit"); }
    void OnPointerDown(PointerEventData&) override { Note("down"); }
    void OnPointerUp(PointerEventData&) override { Note("up"); }
    void OnPointerClick(PointerEventData&) override { Note("click"); }
    void OnBeginDrag(PointerEventData&) override { Note("beginDrag"); }
    void OnDrag(PointerEventData&) override { Note("drag"); }
    // Asks while the event is being delivered, so the entry tells whether the pointer is still
    // tracked over an element at that moment.
    void OnEndDrag(PointerEventData& e) override {
        Note(EventSystem::Current()->IsPointerOverGameObject(e.pointerId) ? "endDrag over UI" : "endDrag");
    }
    // pointerDrag is the object being dragged, not the one receiving the drop: B writes "B.drop
    // from A".
    void OnDrop(PointerEventData& e) override { Note("drop from " + e.pointerDrag->Name()); }

private:
    void Note(const std::string& what) const { journal.push_back(Name() + "." + what); }
};
ENGINE_REGISTER(Slot)

class EventSystemTest : public primeval::testing::UiTest {
protected:
    // The base SetUp comes first because the canvas is made in what it prepares. The panel is
    // added before the slots, which lie on top of it and take the pointer where they overlap.
    void SetUp() override {
        UiTest::SetUp();
        journal.clear();
        canvas = MakeCanvas("Canvas");
        MakeImage(canvas, "Panel", {0, 0}, {600, 300});
        MakeImage(canvas, "A", {-200, 0}, {100, 100})->AddComponent<Slot>();
        MakeImage(canvas, "B", {200, 0}, {100, 100})->AddComponent<Slot>();
    }
    SceneObject* canvas = nullptr;
    // Screen points: the canvas centre is (640, 360), so A at -200 lies at 440 and B at 840. The
    // panel spans x 340 to 940 and y 210 to 510, which leaves (40, 40) outside.
    const Vector2 a{440, 360}, b{840, 360}, panel{640, 360}, outside{40, 40};
};

using Journal = std::vector<std::string>;

TEST_F(EventSystemTest, DragAndDropDeliversTheDropBeforeTheEndOfTheDrag) {
    events->ProcessPointer(0, a, true);
    // Moving 200 pixels passes the drag threshold. The panel has no slot, so only A writes: it is
    // left first, then its drag begins.
    events->ProcessPointer(0, panel, true);
    events->ProcessPointer(0, b, true);
    // The release sends up, drop and end of drag in that order, and no click, since the press
    // became a drag.
    events->ProcessPointer(0, b, false);
    EXPECT_EQ(journal, (Journal{"A.enter", "A.down", "A.exit", "A.beginDrag", "A.drag", "B.enter", "A.drag",
                                "A.up", "B.drop from A", "A.endDrag over UI"}));

    // Released over a panel that takes no drops: no drop; released outside the interface: not over UI.
    journal.clear();
    events->ProcessPointer(1, a, true);
    events->ProcessPointer(1, panel, true);
    events->ProcessPointer(1, panel, false);
    events->ProcessPointer(2, a, true);
    events->ProcessPointer(2, outside, true);
    // EndPointer releases the pointer and also removes it, as when a finger is lifted.
    events->EndPointer(2, outside);
    EXPECT_EQ(journal,
              (Journal{"A.enter", "A.down", "A.exit", "A.beginDrag", "A.drag", "A.up", "A.endDrag over UI",
                       "A.enter", "A.down", "A.exit", "A.beginDrag", "A.drag", "A.up", "A.endDrag"}));
}

TEST_F(EventSystemTest, SmallMovesClickAndReleasingElsewhereDoesNot) {
    events->ProcessPointer(0, a, true);
    events->ProcessPointer(0, a + Vector2(9, 0), true); // within the drag threshold
    events->ProcessPointer(0, a + Vector2(9, 0), false);
    EXPECT_EQ(journal, (Journal{"A.enter", "A.down", "A.up", "A.click"}));

    journal.clear();
    // Pointer 0 still rests on A after the click above, so moving to the panel writes an exit
    // first. A then gets neither up nor click from the release, because the press was not its own.
    events->ProcessPointer(0, panel, true); // pressed on the panel, released on A
    events->ProcessPointer(0, a, false);
    EXPECT_EQ(journal, (Journal{"A.exit", "A.enter"}));
}

TEST_F(EventSystemTest, ButtonsClickThroughPointersAndPathActions) {
    SceneObject* panel = canvas->Find("Panel");
    SceneObject* start = MakeImage(panel, "StartButton", {0, -100}, {160, 60});
    auto* button = start->AddComponent<Button>();
    int clicks = 0;
    button->onClick.AddListener([&] { ++clicks; });
    // The button lies 100 below the panel's centre at (640, 360).
    const Vector2 at(640, 260);

    Tap(0, at);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(events->CurrentSelectedGameObject(), start); // pressing a control selects it
    Tap(EventSystem::kMouseLeftId, at);
    EXPECT_EQ(clicks, 2);
    events->ProcessPointer(EventSystem::kMouseRightId, at, true, PointerEventData::InputButton::Right, false);
    events->ProcessPointer(EventSystem::kMouseRightId, at, false, PointerEventData::InputButton::Right,
                           false);
    EXPECT_EQ(clicks, 2); // only the left button clicks
    // A button that is not interactable ignores the tap, and the count stays at 2 until it is
    // enabled again.
    button->SetInteractable(false);
    Tap(0, at);
    EXPECT_EQ(clicks, 2);
    button->SetInteractable(true);

    // A path action presses the element's centre in one frame and releases it in the next.
    UISystem& ui = UISystem::Get();
    ui.Click("Canvas/Panel/StartButton");
    World().Step();
    // After one frame the button is only pressed, so the count has not moved. The scripted pointer
    // exists from the press until the release in the next frame, and is gone afterwards.
    EXPECT_EQ(clicks, 2);
    EXPECT_TRUE(events->IsPointerOverGameObject(UISystem::kScriptedPointerId));
    World().Step();
    EXPECT_EQ(clicks, 3);
    EXPECT_FALSE(events->IsPointerOverGameObject(UISystem::kScriptedPointerId));
    EXPECT_TRUE(ui.ScriptIdle());

    // Covered by another element, the click lands on that one, as a finger would.
    MakeImage(canvas, "Cover", {0, -100}, {200, 100});
    // The cover is added to the canvas after the panel and so lies over the button. The click by
    // path goes through the ordinary hit test, and the button's count stays at 3. The missing path
    // gives a warning and does not stop the script.
    ui.Click("Canvas/Panel/StartButton");
    ui.Click("Canvas/Panel/Missing");
    World().StepFrames(3);
    EXPECT_EQ(clicks, 3);
    EXPECT_TRUE(
        Log::Contains("UI click on 'Canvas/Panel/StartButton' lands on 'Canvas/Cover'", LogLevel::Warning));
    EXPECT_TRUE(Log::Contains("UI click: no active object at 'Canvas/Panel/Missing'", LogLevel::Warning));
}

TEST_F(EventSystemTest, PathDragMovesFromOneElementToAnother) {
    UISystem::Get().Drag("Canvas/A", "Canvas/B", 4);
    World().StepFrames(6);
    // Keeps the last-three range below from starting before the journal's beginning.
    ASSERT_GE(journal.size(), 3u);
    EXPECT_EQ(journal.front(), "A.enter");
    // Only the first entry and the last three are compared, which leaves the number of drag
    // entries in between open. B's exit comes last, when the scripted pointer goes away after the
    // release.
    EXPECT_EQ(Journal(journal.end() - 3, journal.end()),
              (Journal{"B.drop from A", "A.endDrag over UI", "B.exit"}));
}

TEST_F(EventSystemTest, PointerOverUiIsTrackedPerPointer) {
    events->ProcessPointer(0, a, true);                              // a finger on slot A
    events->ProcessPointer(1, outside, true);                        // a finger on the game view
    events->ProcessPointer(EventSystem::kMouseLeftId, panel, false); // the mouse hovering the panel
    EXPECT_TRUE(events->IsPointerOverGameObject(0));
    EXPECT_FALSE(events->IsPointerOverGameObject(1));
    EXPECT_TRUE(events->IsPointerOverGameObject());
    EXPECT_FALSE(events->IsPointerOverGameObject(7)); // no such pointer
    // Lifting the finger completes the click and then leaves the slot. After that the id is
    // unknown, and an unknown id counts as not over the interface.
    events->EndPointer(0, a);
    EXPECT_FALSE(events->IsPointerOverGameObject(0));
    // Pointer 1 and the mouse add nothing here, since neither touches a slot.
    EXPECT_EQ(journal, (Journal{"A.enter", "A.down", "A.up", "A.click", "A.exit"}));
}

TEST_F(EventSystemTest, AThrowingHandlerIsLoggedAndTheOthersStillRun) {
    SceneObject* target = canvas->Find("A");
    int clicks = 0;
    auto* button = target->AddComponent<Button>();
    // The first listener throws, so the second one in the same button is not reached. The error is
    // caught around each component's handler, which is why the slot on the same object still
    // writes its click.
    button->onClick.AddListener([] { throw MissingReferenceError("reference to a destroyed object"); });
    button->onClick.AddListener([&] { ++clicks; });
    Tap(0, a);
    EXPECT_EQ(clicks, 0); // the throw ends that handler's call
    EXPECT_TRUE(
        Log::Contains("Button.OnPointerClick on 'A': reference to a destroyed object", LogLevel::Error));
    EXPECT_EQ(journal,
              (Journal{"A.enter", "A.down", "A.up", "A.click"})); // the slot beside it still heard it
    EXPECT_EQ(ExecuteEvents::GetEventHandler<IDropHandler>(target), target);
    // The canvas has slots among its children but no drop handler itself, and the search does not
    // go down into children.
    EXPECT_EQ(ExecuteEvents::GetEventHandler<IDropHandler>(canvas), nullptr);
}

} // namespace
