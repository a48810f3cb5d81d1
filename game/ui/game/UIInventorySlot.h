#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ui/game/UIDragAndDropable.h"
#include "game/ui/game/UIShowToolTip.h"

class PlayerInventory;
struct ItemSlot;

// The view of one inventory slot in a grid.
class UIInventorySlot : public engine::Component {
    ENGINE_TYPE(UIInventorySlot, engine::Component)
public:
    engine::Ref<engine::Button> button;
    engine::Ref<UIShowToolTip> tooltip;
    engine::Ref<UIDragAndDropable> dragAndDropable;
    engine::Ref<engine::Image> image;
    engine::Ref<engine::SceneObject> amountOverlay;
    engine::Ref<engine::Text> amountText;

    // Shows slot `index` of the inventory and binds its click to the use of the item.
    void Show(PlayerInventory& inventory, int index);

    static void Reflect(engine::TypeBuilder<UIInventorySlot>& t);
};
