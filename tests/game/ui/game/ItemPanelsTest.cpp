// The drag-and-drop slots, tooltips and the item grids, driven by a scripted pointer.
#include "engine/input/InputSystem.h"
#include "engine/render/Camera.h"
#include "engine/scene/Objects.h"
#include "engine/scene/Resources.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISystem.h"
#include "game/player/save/PrefsKey.h"
#include "game/ui/game/UIDragAndDropable.h"
#include "game/ui/game/UIEquipmentSlot.h"
#include "game/ui/game/UIInventorySlot.h"
#include "game/ui/game/UIShowToolTip.h"
#include "game/ui/game/UIUtils.h"
#include "tests/game/player/items/ItemsFixture.h"

#include <gtest/gtest.h>

using namespace engine;
using primeval::testing::ItemsTest;

namespace {

// Tests fill the slots of the inventory or equipment directly and then step the world, because the
// views take over the containers' contents once per frame. Checks made before that step would
// still see the old views.
class ItemPanelsTest : public ItemsTest {
protected:
    void SetUp() override {
        ItemsTest::SetUp();
        SceneObject* controls = SceneObject::Create("GameControlItems");
        SceneObject* camera = SceneObject::Create("CameraUI");
        camera->SetParent(controls);
        camera->AddComponent<Camera>()->SetOrthographic(true);
        SceneObject::Create("EventSystem")->AddComponent<EventSystem>();
        panels = Instantiate(*Resources::Load<Template>("ui/Panels"));
        // An instance is named after its template with "(Clone)" added, as the dragged copy shows,
        // while the slot paths below start at plain "Panels".
        panels->SetName("Panels");
        World().StepFrames(2); // the grids make their slot views and lay them out
    }
    // The grids name their slot views by index, so slot 3 is the child called "3".
    static std::string InventorySlotPath(int i) { return "Panels/Canvas/Inventory/Content/" + std::to_string(i); }
    static std::string EquipmentSlotPath(int i) { return "Panels/Canvas/Equipment/Content/" + std::to_string(i); }
    // A missing view fails in Require with the word "slot", before the component is looked up.
    UIInventorySlot& InventoryView(int i) {
        return *Require(SceneObject::FindByPath(InventorySlotPath(i)), "slot").GetComponent<UIInventorySlot>();
    }
    UIEquipmentSlot& EquipmentView(int i) {
        return *Require(SceneObject::FindByPath(EquipmentSlotPath(i)), "slot").GetComponent<UIEquipmentSlot>();
    }
    // Runs the scripted pointer's actions to their end.
    void RunScript() {
        // At most 60 frames, so a script that gets stuck leads to a failed check and not to a
        // hang. The extra step afterwards lets the last action's effect reach the views.
        for (int frame = 0; frame < 60 && !UISystem::Get().ScriptIdle(); ++frame) World().Step();
        World().Step();
    }
    // The drag is only queued by the UI system; playing it out here means the containers can be
    // checked as soon as this returns.
    void DragTo(const std::string& from, const std::string& to) {
        UISystem::Get().Drag(from, to);
        RunScript();
    }

    SceneObject* panels = nullptr;
};

TEST_F(ItemPanelsTest, DragsReachTheContainersAsMessages) {
    // The drags below form a chain: the helmet worn in the first is dragged out of its slot later,
    // and the potion moved to slot 7 is the one dropped afterwards.
    inventory->slots[2] = Slot("Helmet", 1);
    inventory->slots[3] = Slot("HealthPotion", 3);
    World().Step();
    // Inventory to a worn slot: the helmet is worn and its bonus counts.
    DragTo(InventorySlotPath(2), EquipmentSlotPath(1));
    // Show turns each slot into text, item name and amount, with "-" for an empty slot.
    EXPECT_EQ(Show(equipment->slots)[1], "Helmet 1");
    EXPECT_EQ(Show(inventory->slots)[2], "-");
    EXPECT_EQ(player->DefenseBonus, 5);
    // Inventory to inventory: a swap.
    DragTo(InventorySlotPath(3), InventorySlotPath(7));
    EXPECT_EQ(Show(inventory->slots)[7], "HealthPotion 3");
    // Slot 7 was empty, so the swap leaves slot 3 empty and the whole stack of three moves in one
    // drag.
    EXPECT_EQ(Show(inventory->slots)[3], "-");
    // Over a panel's background: kept.
    DragTo(InventorySlotPath(7), "Panels/Canvas/Inventory");
    EXPECT_EQ(Show(inventory->slots)[7], "HealthPotion 3");
    // Into the world: the slot is emptied, nothing is placed.
    DragTo(InventorySlotPath(7), "Panels/Canvas/Nowhere");
    EXPECT_EQ(Show(inventory->slots)[7], "-");
    // A worn slot dropped into the world stays worn (no handler).
    DragTo(EquipmentSlotPath(1), "Panels/Canvas/Nowhere");
    EXPECT_EQ(Show(equipment->slots)[1], "Helmet 1");
    // A skill-book slot into the world: its clear message has no receiver here.
    Log::Clear();
    // The log was cleared just before, so the count below covers this drag alone.
    DragTo("Panels/Canvas/Skill", "Panels/Canvas/Nowhere");
    EXPECT_EQ(Log::Count(LogLevel::Error) + Log::Count(LogLevel::Warning), 0u);
    // No dragged copy is left behind.
    EXPECT_EQ(SceneObject::FindByName("Dragee(Clone)"), nullptr);
}

// The handlers are called by hand to fix their order as begin, drop, end, with the drop landing on
// the slot the drag came from.
TEST_F(ItemPanelsTest, ASlotDroppedOnItselfSendsNothingAndIsNotCleared) {
    inventory->slots[4] = Slot("HealthPotion", 2);
    World().Step();
    UIDragAndDropable& slot = *InventoryView(4).dragAndDropable;
    PointerEventData data(EventSystem::Current());
    // The drop handler learns from pointerDrag which object is being dragged, so it is filled in
    // before the drag begins.
    data.pointerDrag = &slot.Object();
    data.pointerId = UISystem::kScriptedPointerId;
    slot.OnBeginDrag(data);
    EXPECT_NE(slot.currentlyDragged.Get(), nullptr);
    // The drop comes before the end of the drag and marks it as having reached a slot. Without
    // that mark the end would count as a release into the world, which empties an inventory slot.
    // The mark is reset afterwards, so the next drag starts without it.
    slot.OnDrop(data);
    slot.OnEndDrag(data); // the pointer is over no element, but the drop was on a slot
    EXPECT_EQ(Show(inventory->slots)[4], "HealthPotion 2");
    EXPECT_FALSE(slot.draggedToSlot);
    // Another button than the configured one does nothing.
    data.button = PointerEventData::InputButton::Right;
    // No drop is sent this time, so an accepted drag would have emptied slot 4 at its end. The
    // begin is ignored for this button, and the end has to ignore it too.
    slot.OnBeginDrag(data);
    slot.OnEndDrag(data);
    EXPECT_EQ(Show(inventory->slots)[4], "HealthPotion 2");
}

TEST_F(ItemPanelsTest, TheGridsShowTheContainersEveryFrame) {
    inventory->slots[0] = Slot("HealthPotion", 1);
    inventory->slots[1] = Slot("HealthPotion", 3);
    // An amount of 0 makes a slot empty even though it still names an item, so its view has to
    // look and behave like that of a blank slot.
    inventory->slots[2] = Slot("HealthPotion", 0); // emptied, still naming its item
    equipment->slots[4] = Slot("Boots", 1);
    World().Step();
    EXPECT_EQ(Require(SceneObject::FindByPath("Panels/Canvas/Inventory/Content"), "content").ChildCount(), 10);
    UIInventorySlot& one = InventoryView(0);
    UIInventorySlot& three = InventoryView(1);
    UIInventorySlot& empty = InventoryView(2);
    // The amount is shown only for stacks: hidden at 1, shown at 3.
    EXPECT_FALSE(one.amountOverlay->ActiveSelf());
    EXPECT_TRUE(three.amountOverlay->ActiveSelf());
    EXPECT_EQ(three.amountText->GetText(), "3");
    EXPECT_EQ(three.image->GetColor(), Color::White());
    EXPECT_TRUE(three.tooltip->Enabled());
    EXPECT_TRUE(three.dragAndDropable->dragable);
    EXPECT_EQ(three.button->onClick.ListenerCount(), 1u); // rebound, not added to
    EXPECT_EQ(empty.image->GetColor(), Color::Clear());
    EXPECT_EQ(empty.image->GetSprite(), nullptr);
    EXPECT_FALSE(empty.tooltip->Enabled());
    EXPECT_FALSE(empty.dragAndDropable->dragable);
    // An empty slot's button has no listener left, so tapping it uses nothing.
    EXPECT_EQ(empty.button->onClick.ListenerCount(), 0u);
    EXPECT_FALSE(empty.amountOverlay->ActiveSelf());

    // The category text: the item's term translated, "?" without a translation.
    EXPECT_EQ(EquipmentView(4).categoryText->GetText(), "?");
    EXPECT_TRUE(EquipmentView(4).categoryOverlay->ActiveSelf());
    EXPECT_TRUE(EquipmentView(4).tooltip->Enabled());
    EXPECT_FALSE(EquipmentView(0).tooltip->Enabled());

    // The second grid shows the same inventory in its own ten views.
    auto& second = *SceneObject::FindByPath("Panels/Canvas/Drop/Content")->GetChild(1)->GetComponent<UIInventorySlot>();
    // Child 1 of the other grid has the same index as the view of three potions above, so it must
    // show the same amount.
    EXPECT_EQ(second.amountText->GetText(), "3");
}

TEST_F(ItemPanelsTest, TappingAPotionUsesIt) {
    // One potion heals 25, from 40 to 65, and exactly one is taken from the stack of two.
    inventory->slots[0] = Slot("HealthPotion", 2);
    player->PlayerCreature->Health = 40;
    World().Step();
    // The click is queued like a drag and takes effect while RunScript steps the world.
    UISystem::Get().Click(InventorySlotPath(0));
    RunScript();
    EXPECT_FLOAT_EQ(player->PlayerCreature->Health, 65.0f);
    EXPECT_EQ(Show(inventory->slots)[0], "HealthPotion 1");
}

TEST_F(ItemPanelsTest, ClosingThePanelsSavesTheirContainersEvenUnchanged) {
    // Both entries are overwritten behind the containers' backs. The containers themselves do not
    // change, so the text disappears only if closing a panel really writes.
    Prefs::SetString("PlayerInventory5", "stale");
    Prefs::SetString("PlayerEquipment2", "stale");
    SceneObject* drop = SceneObject::FindByPath("Panels/Canvas/Drop");
    // Closed first and checked alone: once the main inventory panel has saved, nobody could tell
    // whether this grid had saved as well.
    drop->SetActive(false);
    EXPECT_EQ(Prefs::GetString("PlayerInventory5"), "stale"); // the second grid does not save
    SceneObject::FindByPath("Panels/Canvas/Inventory")->SetActive(false);
    // An empty slot is saved as an empty string, and the save happens inside SetActive, with no
    // frame stepped in between.
    EXPECT_EQ(Prefs::GetString("PlayerInventory5"), "");
    SceneObject::FindByPath("Panels/Canvas/Equipment")->SetActive(false);
    EXPECT_EQ(Prefs::GetString("PlayerEquipment2"), "");
}

TEST_F(ItemPanelsTest, ATooltipShowsAfterHalfASecondUnlessThePointerLeaves) {
    inventory->slots[0] = Slot("HealthPotion", 2);
    World().Step();
    UIShowToolTip& tip = *InventoryView(0).tooltip;
    PointerEventData data(EventSystem::Current());
    tip.OnPointerEnter(data);
    // 0.4 s stays below the delay. With the 0.5 s after the exit, 0.9 s have passed since
    // entering, so a countdown that was not cancelled would have shown the tooltip by then.
    World().StepSeconds(0.4f);
    tip.OnPointerExit(data);
    World().StepSeconds(0.5f);
    EXPECT_FALSE(tip.IsVisible());
    tip.OnPointerEnter(data);
    // The second entry starts a full delay of its own; 0.55 s passes the half second with a small
    // margin for the frame steps.
    World().StepSeconds(0.55f);
    ASSERT_TRUE(tip.IsVisible());
    EXPECT_EQ(tip.current->GetComponentInChildren<Text>()->GetText(), Slot("HealthPotion", 2).ToolTip());
    // Disabling the component hides an open tooltip at once, without a pointer exit or a further
    // frame.
    tip.SetEnabled(false);
    EXPECT_FALSE(tip.IsVisible());
}

TEST_F(ItemPanelsTest, BalanceCopiesAddsOrRemovesToTheAmount) {
    // Twelve children must lose two and eight must gain two to reach ten. The first children are
    // kept in both cases: from 12, the children at 10 and 11 go; from 8, the copies land at 8 and
    // 9.
    for (const int start : {12, 8}) {
        SceneObject* parent = SceneObject::Create("Parent");
        for (int i = 0; i < start; ++i) SceneObject::Create("Child " + std::to_string(i))->SetParent(parent);
        UIUtils::BalanceCopies(*Resources::Load<Template>("ui/Dragee"), 10, *parent);
        World().Step(); // destruction at the end of the frame
        EXPECT_EQ(parent->ChildCount(), 10) << start;
        // Index 7 is the last original that exists in both cases, so it proves that the existing
        // children were not rebuilt.
        EXPECT_EQ(parent->GetChild(7)->Name(), "Child 7") << start;
        EXPECT_EQ(parent->GetChild(9)->Name(), start == 12 ? "Child 9" : "Dragee(Clone)") << start;
    }
}

TEST_F(ItemPanelsTest, AnyInputActiveWhileATextFieldHasTheFocus) {
    EXPECT_FALSE(UIUtils::AnyInputActive());
    SceneObject* o = SceneObject::Create("Field");
    o->SetParent(SceneObject::FindByPath("Panels/Canvas"));
    auto* field = o->AddComponent<InputField>();
    field->ActivateInputField();
    // The focus is looked at after a frame has passed, here and again after it is given up.
    World().Step();
    EXPECT_TRUE(UIUtils::AnyInputActive());
    field->DeactivateInputField();
    World().Step();
    EXPECT_FALSE(UIUtils::AnyInputActive());
}

} // namespace
