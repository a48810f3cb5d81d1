/*
 * Ties one category slot to the catalogue: selecting it lights its highlight and hands its group
 * to the home scene's OpenItem. A click clears the whole bar first, while a self-opening slot
 * selects itself without doing so. Start and OnEnable share that self-opening through IsInit.
 */
#include "game/home/CategorySlot.h"

#include "engine/scene/SceneObject.h"
#include "engine/scene/TypeRegistration.h"
#include "game/home/CategoryPanel.h"
#include "game/home/UIHomeScene.h"

namespace Home {

ENGINE_REGISTER_NAMED(CategorySlot, "Home::CategorySlot")

void CategorySlot::Reflect(engine::TypeBuilder<CategorySlot>& t) {
    t.Field("group", &CategorySlot::group);
    t.Field("icon", &CategorySlot::icon);
    t.Field("highlight", &CategorySlot::highlight);
}

void CategorySlot::Start() {
    UISlot::Start();
    IsInit = true;
    TakeIcon();
    if (highlight) highlight->SetEnabled(false);
    if (OpensItself()) SelectSlot();
}

void CategorySlot::OnEnable() {
    // Before Start has run IsInit is false, so the first opening is left to Start and does not
    // happen twice.
    if (IsInit && OpensItself()) SelectSlot();
}

void CategorySlot::TakeIcon() {
    if (icon && group && group->icon) icon->SetSprite(group->icon);
}

void CategorySlot::SelectSlot() {
    selected = true;
    highlight->SetEnabled(true);
    engine::Require(UIHomeScene::Instance.Get(), "home hub").OpenItem(group);
}

void CategorySlot::UnselectSlot() {
    selected = false;
    highlight->SetEnabled(false);
}

void CategorySlot::ClickSlot() {
    // The bar is cleared before the selection because this slot may be in its list; the other
    // order would unselect it again.
    if (CategoryPanel* bar = Object().GetComponentInParent<CategoryPanel>(true)) bar->CancelSelection();
    SelectSlot();
}

void CategorySlot::SetSlot(const engine::AssetRef<GroupData>& value) {
    group = value;
    TakeIcon();
    Object().SetActive(true);
}

} // namespace Home
