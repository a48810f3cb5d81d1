/*
 * Fills one equipment slot view from the slot at an index. It names the drag object, sets the
 * category overlay and text, and then hands the icon, tooltip, drag and amount to SlotAppearance.
 * It can be called repeatedly on the same view, as each call sets both the empty and the filled
 * state in full.
 */
#include "game/ui/game/UIEquipmentSlot.h"

#include "engine/core/NumberText.h"
#include "engine/scene/TypeRegistration.h"
#include "game/player/items/PlayerEquipment.h"
#include "game/ui/game/SlotAppearance.h"
#include "platform/localisation/LocalizationManager.h"

ENGINE_REGISTER(UIEquipmentSlot)

void UIEquipmentSlot::Reflect(engine::TypeBuilder<UIEquipmentSlot>& t) {
    t.Field("tooltip", &UIEquipmentSlot::tooltip);
    t.Field("dragAndDropable", &UIEquipmentSlot::dragAndDropable);
    t.Field("image", &UIEquipmentSlot::image);
    t.Field("categoryOverlay", &UIEquipmentSlot::categoryOverlay);
    t.Field("categoryText", &UIEquipmentSlot::categoryText);
    t.Field("amountOverlay", &UIEquipmentSlot::amountOverlay);
    t.Field("amountText", &UIEquipmentSlot::amountText);
}

void UIEquipmentSlot::Show(PlayerEquipment& equipment, int index) {
    // UIDragAndDropable reads this name back as the slot index in its drag messages.
    dragAndDropable->Object().SetName(engine::FormatInt(index));
    const ItemSlot& slot = equipment.slots.at(index);
    // slotInfo may be shorter than slots: with 4 infos, slot 4 has no category and its overlay is
    // hidden.
    const bool hasCategory =
        index < static_cast<int>(equipment.slotInfo.size()) && !equipment.slotInfo[index].requiredCategory.empty();
    categoryOverlay->SetActive(hasCategory);
    const std::string category =
        platform::localisation::LocalizationManager::GetTranslation(slot.item.term_Name.value_or(""));
    // The text comes from the item's own term, not from requiredCategory; an empty translation
    // shows "?".
    categoryText->SetText(category.empty() ? "?" : category);
    // An amount below 1 means an empty slot, so its item's icon and tooltip are not asked for.
    if (slot.amount < 1) {
        SlotAppearance::ShowEmpty(*image, *tooltip, *dragAndDropable, *amountOverlay);
        return;
    }
    SlotAppearance::ShowEntry(*image, slot.item.image(), *tooltip, slot.ToolTip(), *dragAndDropable);
    SlotAppearance::ShowAmount(*amountOverlay, *amountText, slot.amount);
}
