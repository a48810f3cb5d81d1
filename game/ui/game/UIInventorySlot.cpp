/*
 * Draws one inventory slot and wires its button to the item in it. The grids call Show every
 * frame, so each call has to leave the view complete for both a filled and an empty slot.
 */
#include "game/ui/game/UIInventorySlot.h"

#include "engine/core/NumberText.h"
#include "engine/scene/TypeRegistration.h"
#include "game/core/Extensions.h"
#include "game/player/items/PlayerInventory.h"
#include "game/player/items/UsableItem.h"
#include "game/ui/game/SlotAppearance.h"

ENGINE_REGISTER(UIInventorySlot)

void UIInventorySlot::Reflect(engine::TypeBuilder<UIInventorySlot>& t) {
    t.Field("button", &UIInventorySlot::button);
    t.Field("tooltip", &UIInventorySlot::tooltip);
    t.Field("dragAndDropable", &UIInventorySlot::dragAndDropable);
    t.Field("image", &UIInventorySlot::image);
    t.Field("amountOverlay", &UIInventorySlot::amountOverlay);
    t.Field("amountText", &UIInventorySlot::amountText);
}

void UIInventorySlot::Show(PlayerInventory& inventory, int index) {
    dragAndDropable->Object().SetName(engine::FormatInt(index));
    // The bounds-checked at() throws if the index is not a slot of this inventory.
    const ItemSlot& slot = inventory.slots.at(index);
    if (slot.amount <= 0) {
        SlotAppearance::ShowEmpty(*image, *tooltip, *dragAndDropable, *amountOverlay);
        // Without this, a slot that has just been emptied would keep the click handler of its
        // former item.
        button->onClick.RemoveAllListeners();
        return;
    }
    engine::Ref<PlayerInventory> owner(&inventory);
    // The handler captures the index, not the slot, so a click acts on what the slot holds at that
    // moment. The inventory may have shrunk by then, hence the range test. An item that is not a
    // UsableItem gives a null cast and the click does nothing.
    Extensions::SetListener(button->onClick, [owner, index] {
        PlayerInventory& bag = *owner;
        if (index >= static_cast<int>(bag.slots.size())) return;
        const auto* usable = dynamic_cast<const UsableItem*>(&bag.slots[index].item.data());
        if (usable && usable->CanUse(bag, index) == Usability::Usable) bag.UseItem(index);
    });
    SlotAppearance::ShowEntry(*image, slot.item.image(), *tooltip, slot.ToolTip(), *dragAndDropable);
    SlotAppearance::ShowAmount(*amountOverlay, *amountText, slot.amount);
}
