/*
 * Holds the widgets of one equipment slot, which UIEquipment refills through Show on each update.
 * The view stores neither the equipment nor the index.
 */
#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ui/game/UIDragAndDropable.h"
#include "game/ui/game/UIShowToolTip.h"

class PlayerEquipment;

// The view of one worn slot in the equipment grid.
class UIEquipmentSlot : public engine::Component {
    ENGINE_TYPE(UIEquipmentSlot, engine::Component)
public:
    engine::Ref<UIShowToolTip> tooltip;
    // Show renames this component's object to the slot index, so nothing else should rely on that
    // name.
    engine::Ref<UIDragAndDropable> dragAndDropable;
    // Show uses the references from here on, like those above, without a null check, so a slot
    // template must have them all assigned.
    engine::Ref<engine::Image> image;
    engine::Ref<engine::SceneObject> categoryOverlay;
    engine::Ref<engine::Text> categoryText;
    engine::Ref<engine::SceneObject> amountOverlay;
    engine::Ref<engine::Text> amountText;

    // Shows worn slot `index`.
    void Show(PlayerEquipment& equipment, int index);

    static void Reflect(engine::TypeBuilder<UIEquipmentSlot>& t);
};
