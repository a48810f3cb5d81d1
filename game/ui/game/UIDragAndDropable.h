#pragma once

#include "engine/core/math/Vector3.h"
#include "engine/render/Camera.h"
#include "engine/scene/Asset.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/EventInterfaces.h"

#include <memory>
#include <string>

// A panel slot that can be dragged onto another slot or out of the panels. The
// slot's object name is its index and its tag its kind ("InventorySlot",
// "EquipmentSlot", "SkillsSlot", "SkillbarSlot"). A drop onto another slot
// sends "OnDragAndDrop_" + source tag + "_" + target tag with {source index,
// target index} to the player's object; a drag that ends over no slot and no
// user-interface element sends "OnDragAndClear_" + tag with the index. The
// containers on the player's object carry out the move; a message nobody
// handles changes nothing.
class UIDragAndDropable : public engine::Component,
                          public engine::IBeginDragHandler,
                          public engine::IDragHandler,
                          public engine::IEndDragHandler,
                          public engine::IDropHandler {
    ENGINE_TYPE(UIDragAndDropable, engine::Component)
public:
    // The object holding the interface camera.
    static constexpr const char* kCameraPath = "GameControlItems/CameraUI";
    static constexpr const char* kDropMessage = "OnDragAndDrop_";
    static constexpr const char* kClearMessage = "OnDragAndClear_";
    // The copy under the pointer is drawn at this scale.
    static constexpr float kDrageeScale = 2.0f;

    engine::PointerEventData::InputButton button = engine::PointerEventData::InputButton::Left;
    // The image shown under the pointer while dragging (its image should be no raycast target).
    std::shared_ptr<engine::Template> drageeTemplate;
    engine::Ref<engine::SceneObject> currentlyDragged;
    bool dragable = true;
    bool dropable = true;
    bool draggedToSlot = false;
    engine::Ref<engine::Camera> UICam;
    engine::Vector3 SetVec;

    void Start() override;
    void OnBeginDrag(engine::PointerEventData& eventData) override;
    void OnDrag(engine::PointerEventData& eventData) override;
    void OnEndDrag(engine::PointerEventData& eventData) override;
    void OnDrop(engine::PointerEventData& eventData) override;
    void OnDisable() override;
    void OnDestroy() override;

    // The slot index its object's name holds (0 when it is not a number).
    int SlotIndex() const;

    static void Reflect(engine::TypeBuilder<UIDragAndDropable>& t);

private:
    void DestroyDragee();
};
