/*
 * Carries a slot's icon under the pointer and turns the end of the drag into a message to the
 * player. OnBeginDrag makes a copy, OnDrag moves it, and OnDrop on the receiving slot sends the
 * move and marks the source through draggedToSlot. OnEndDrag on the source then reads that mark to
 * decide whether the slot was dragged out, so the drop has to be handled before the end of the
 * drag. The slots themselves move no items.
 */
#include "game/ui/game/UIDragAndDropable.h"

#include "engine/scene/Objects.h"
#include "engine/scene/TypeRegistration.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "game/core/Extensions.h"
#include "game/core/Utils.h"
#include "game/player/Player.h"

#include <vector>

ENGINE_REGISTER(UIDragAndDropable)

void UIDragAndDropable::Reflect(engine::TypeBuilder<UIDragAndDropable>& t) {
    t.Field("button", &UIDragAndDropable::button);
    t.Field("drageeTemplate", &UIDragAndDropable::drageeTemplate);
    t.Field("dragable", &UIDragAndDropable::dragable);
    t.Field("dropable", &UIDragAndDropable::dropable);
}

void UIDragAndDropable::Start() {
    // The camera is looked up once and required here, since OnDrag uses UICam without a check.
    engine::SceneObject& holder = engine::Require(engine::SceneObject::FindByPath(kCameraPath), kCameraPath);
    UICam = engine::Require(holder.GetComponent<engine::Camera>(), "the interface camera");
}

int UIDragAndDropable::SlotIndex() const {
    // The name must be kept equal to the slot's index by whoever fills the panel;
    // UIEquipmentSlot::Show does so for the equipment grid.
    return Extensions::ToInt(Object().Name(), 0);
}

void UIDragAndDropable::OnBeginDrag(engine::PointerEventData& eventData) {
    if (eventData.button != button || !dragable) return;
    engine::SceneObject& slot = Object();
    engine::SceneObject* copy =
        engine::Instantiate(engine::Require(drageeTemplate.get(), "drageeTemplate"), slot.Position(),
                            engine::Quaternion::Identity());
    currentlyDragged = copy;
    if (auto* image = copy->GetComponent<engine::Image>())
        if (auto* own = GetComponent<engine::Image>()) image->SetSprite(own->GetSprite());
    // Under the root the copy is no longer part of the slot's own panel branch, which is why
    // OnDisable and OnDestroy have to remove it themselves.
    copy->SetParent(slot.Root(), true);
    copy->SetLocalPosition(slot.LocalPosition());
    copy->SetLocalScale(engine::Vector3(kDrageeScale, kDrageeScale, kDrageeScale));
    copy->SetAsLastSibling();
    if (auto* own = GetComponent<engine::Button>()) own->SetInteractable(false);
}

void UIDragAndDropable::OnDrag(engine::PointerEventData& eventData) {
    if (eventData.button != button || !dragable || !currentlyDragged) return;
    const engine::Vector3 world =
        UICam->ScreenToWorldPoint(engine::Vector3(eventData.position.x, eventData.position.y, 0.0f));
    SetVec = engine::Vector3(world.x, world.y, 0.0f);
    currentlyDragged->SetPosition(SetVec);
    // Setting the world position can leave a local depth under the root, so local z is put back to
    // 0 to keep the copy in the root's plane.
    engine::Vector3 local = currentlyDragged->LocalPosition();
    local.z = 0.0f;
    currentlyDragged->SetLocalPosition(local);
}

void UIDragAndDropable::OnDrop(engine::PointerEventData& eventData) {
    if (eventData.button != button || !dropable) return;
    engine::SceneObject* draggedObject = eventData.pointerDrag.Get();
    auto* dragged = draggedObject ? draggedObject->GetComponent<UIDragAndDropable>() : nullptr;
    if (!dragged || !dragged->dragable) return;
    // The mark is set even when the slot is dropped on itself: no move is sent then, but OnEndDrag
    // must not take it for a drag out of the panels.
    dragged->draggedToSlot = true;
    if (dragged == this) return;
    // Slot 3 of the inventory dropped on equipment slot 1 sends
    // "OnDragAndDrop_InventorySlot_EquipmentSlot" with {3, 1}; the source comes first in both.
    const std::string message = kDropMessage + dragged->Object().Tag() + "_" + Object().Tag();
    Player::player->SendMessage(message, std::vector<int>{dragged->SlotIndex(), SlotIndex()});
}

void UIDragAndDropable::OnEndDrag(engine::PointerEventData& eventData) {
    if (eventData.button != button) return;
    // The copy goes before the dragable test, so it is removed even if the slot was emptied during
    // the drag.
    DestroyDragee();
    if (!dragable) return;
    const engine::EventSystem* events = engine::EventSystem::Current();
    const bool overInterface = (events && events->IsPointerOverGameObject(eventData.pointerId)) ||
                               RPGTool::Utils::IsCursorOverUserInterface();
    if (!draggedToSlot && !overInterface)
        Player::player->SendMessage(kClearMessage + Object().Tag(), SlotIndex());
    draggedToSlot = false;
    if (auto* own = GetComponent<engine::Button>()) own->SetInteractable(true);
}

void UIDragAndDropable::DestroyDragee() {
    if (currentlyDragged) engine::Destroy(currentlyDragged.Get());
    // Resetting the reference makes a second call do nothing, so the end of a drag, a disable and
    // a destroy can follow one another.
    currentlyDragged.Reset();
}

void UIDragAndDropable::OnDisable() {
    DestroyDragee();
}

void UIDragAndDropable::OnDestroy() {
    DestroyDragee();
}
