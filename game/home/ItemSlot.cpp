/*
 * Draws one entry of a piece list and turns a click into building or buying. SetSlot and
 * SetSlotCustom fill the slot and activate its object, and SelectSlot and UnselectSlot then change
 * just its look and the selected flag. ClickSlot reads the stored quantity to choose between the
 * hub's purchase view and its build mode, so quantity has to be kept current through
 * RefreshQuantity.
 */
#include "game/home/ItemSlot.h"

#include "engine/scene/SceneObject.h"
#include "engine/scene/TypeRegistration.h"
#include "game/home/ItemPanel.h"
#include "game/home/UIHomeScene.h"
#include "platform/building/Piece.h"

namespace Home {

ENGINE_REGISTER_NAMED(ItemSlot, "Home::ItemSlot")

void ItemSlot::Reflect(engine::TypeBuilder<ItemSlot>& t) {
    t.Field("icon", &ItemSlot::icon);
    t.Field("highlight", &ItemSlot::highlight);
    t.Field("value", &ItemSlot::value);
    t.Field("title", &ItemSlot::title);
    t.Field("quantity", &ItemSlot::quantity);
    t.Field("item", &ItemSlot::item);
}

void ItemSlot::Start() {
    UISlot::Start();
    animator = GetComponent<engine::Animator>();
    if (highlight) highlight->SetEnabled(false);
}

void ItemSlot::SetQuantity(int number) {
    quantity = number;
    value->SetText(std::to_string(number));
}

void ItemSlot::SetTitle(const std::string& text, bool shown) {
    if (!title) return;
    title->SetEnabled(shown);
    // The text is set even while the title is hidden, so ShowTitle later needs only to enable it.
    title->SetText(text);
}

void ItemSlot::SetSlot(platform::building::Piece* itemValue, int number, bool isSelected) {
    if (itemValue) {
        item = itemValue;
        icon->SetOverrideSprite(itemValue->Icon());
        icon->SetEnabled(true);
        SetQuantity(number);
        // A stock of 0 is still drawn, while a negative number hides the count.
        value->SetEnabled(number >= 0);
        selected = isSelected;
        SetTitle(itemValue->PieceName(), isSelected);
        AnimateGain();
    } else {
        item.Reset();
        quantity = 0;
        icon->SetEnabled(false);
        value->SetEnabled(false);
        if (title) title->SetEnabled(false);
        selected = false;
    }
    Object().SetActive(true);
}

void ItemSlot::SetSlotCustom(std::shared_ptr<engine::Sprite> sprite, const std::string& text, int number,
                             bool isSelected) {
    item.Reset();
    // Tested before the next line moves the sprite away and leaves the pointer null.
    icon->SetEnabled(sprite != nullptr);
    if (sprite) icon->SetOverrideSprite(std::move(sprite));
    SetQuantity(number);
    // Unlike in SetSlot, a count of 1 or less is hidden here.
    value->SetEnabled(number > 1);
    selected = isSelected;
    SetTitle(text, isSelected);
    Object().SetActive(true);
}

void ItemSlot::RefreshQuantity(int number) {
    // Changes the number but not whether it is visible, which stays as the slot was filled.
    SetQuantity(number);
}

void ItemSlot::SelectSlot() {
    selected = true;
    ShowTitle();
    if (highlight) highlight->SetEnabled(true);
    AnimateGain();
}

void ItemSlot::UnselectSlot() {
    selected = false;
    if (title) title->SetEnabled(false);
    if (highlight) highlight->SetEnabled(false);
}

void ItemSlot::ShowTitle() {
    if (title) title->SetEnabled(true);
}

void ItemSlot::AnimateGain() {
    if (animator) animator->SetTrigger(kGain);
}

void ItemSlot::ClickSlot() {
    UIHomeScene& hub = engine::Require(UIHomeScene::Instance.Get(), "home hub");
    // Without stock the click leads to buying and leaves the current selection as it was.
    if (quantity <= 0) {
        hub.ShowBuyPieces(this);
        return;
    }
    // The list is cleared first because CancelSelection also unselects this slot; after SelectSlot
    // it would undo the new selection.
    if (ItemPanel* list = Object().GetComponentInParent<ItemPanel>(true)) list->CancelSelection();
    SelectSlot();
    hub.StartBuild(item.Get(), this);
}

} // namespace Home
