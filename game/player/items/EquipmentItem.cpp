/*
 * Builds a wearable item's tooltip and moves the item from the inventory to the equipment. CanUse
 * and Use both ask FindEquipableSlotFor, so they agree on whether there is a slot to go to. Use
 * then either merges equal stacks itself or leaves the exchange to
 * PlayerEquipment::SwapInventoryEquip. The inventory and the equipment must be components of the
 * same object.
 */
#include "game/player/items/EquipmentItem.h"

#include "engine/core/NumberText.h"
#include "engine/scene/TypeRegistration.h"
#include "game/core/Extensions.h"
#include "game/player/items/PlayerEquipment.h"
#include "game/player/items/PlayerInventory.h"
#include "game/services/audio/AudioManager.h"
#include "platform/localisation/LocalizationManager.h"

#include <string_view>
#include <utility>

ENGINE_REGISTER(EquipmentItem)

void EquipmentItem::Reflect(engine::TypeBuilder<EquipmentItem>& t) {
    t.Field("modelPrefab", &EquipmentItem::modelPrefab);
    t.Field("category", &EquipmentItem::category);
    t.Field("healthBonus", &EquipmentItem::healthBonus);
    t.Field("manaBonus", &EquipmentItem::manaBonus);
    t.Field("damageBonus", &EquipmentItem::damageBonus);
    t.Field("defenseBonus", &EquipmentItem::defenseBonus);
    t.Field("speedBonus", &EquipmentItem::speedBonus);
    t.Field("cooldownBonus", &EquipmentItem::cooldownBonus);
}

std::string EquipmentItem::ToolTip() const {
    using platform::localisation::LocalizationManager;
    // The upper-case placeholders take this item's own values, the mixed-case ones the translated
    // labels. A healthBonus of 25 turns {HEALTHBONUS} into 25, while {Health} becomes the word for
    // it in the player's language.
    const std::pair<std::string_view, std::string> values[] = {
        {"{CATEGORY}", category},
        {"{HEALTHBONUS}", engine::FormatInt(healthBonus)},
        {"{MANABONUS}", engine::FormatInt(manaBonus)},
        {"{DAMAGEBONUS}", engine::FormatInt(damageBonus)},
        {"{DEFENSEBONUS}", engine::FormatInt(defenseBonus)},
        {"{SPEEDBONUS}", engine::FormatInt(speedBonus)},
        {"{COOLDOWNBONUS}", engine::FormatInt(cooldownBonus)},
        {"{Cooldown Time}", LocalizationManager::GetTranslation("Item_Cooldown")},
        {"{Damage}", LocalizationManager::GetTranslation("Item_Damage")},
        {"{Speed}", LocalizationManager::GetTranslation("Item_Speed")},
        {"{Defence}", LocalizationManager::GetTranslation("Item_Defence")},
        {"{Health}", LocalizationManager::GetTranslation("Item_Health")},
    };
    std::string tip = UsableItem::ToolTip();
    // The replacements run in table order on the growing text, so a placeholder inside an inserted
    // value, such as the category, is replaced too if its row comes later.
    for (const auto& [placeholder, value] : values) tip = Extensions::ReplaceAll(std::move(tip), placeholder, value);
    return tip;
}

int EquipmentItem::FindEquipableSlotFor(const PlayerEquipment& equipment, int) const {
    return equipment.slots.empty() ? -1 : 0;
}

bool EquipmentItem::CanEquip(const PlayerEquipment&, int, int) const {
    return true;
}

Usability EquipmentItem::CanUse(PlayerInventory& inventory, int inventoryIndex) const {
    const PlayerEquipment& equipment = engine::Require(inventory.Object().GetComponent<PlayerEquipment>(),
                                                       "PlayerEquipment on the inventory's object");
    return FindEquipableSlotFor(equipment, inventoryIndex) != -1 ? Usability::Usable : Usability::Never;
}

// A worn item answers Never, which matches the empty Use for the equipment below.
Usability EquipmentItem::CanUse(PlayerEquipment&, int, const engine::Vector3&) const {
    return Usability::Never;
}

void EquipmentItem::Use(PlayerInventory& inventory, int inventoryIndex) const {
    PlayerEquipment& equipment = engine::Require(inventory.Object().GetComponent<PlayerEquipment>(),
                                                 "PlayerEquipment on the inventory's object");
    const int equipmentIndex = FindEquipableSlotFor(equipment, inventoryIndex);
    if (equipmentIndex == -1) return;
    // Both slots are copies, so a change takes effect only when it is written back; at() throws on
    // an index outside the container.
    ItemSlot inventorySlot = inventory.slots.at(inventoryIndex);
    ItemSlot equipmentSlot = equipment.slots.at(equipmentIndex);
    // Equal items merge instead of changing places. The inventory loses just what the worn stack
    // took: if 1 of 3 units went in, 2 stay behind.
    if (inventorySlot.amount > 0 && equipmentSlot.amount > 0 && inventorySlot.item == equipmentSlot.item) {
        const int put = equipmentSlot.IncreaseAmount(inventorySlot.amount);
        inventorySlot.DecreaseAmount(put);
        inventory.slots.at(inventoryIndex) = inventorySlot;
        equipment.slots.at(equipmentIndex) = equipmentSlot;
        AudioManager::Instance->PlaySound(std::string(AudioManager::Cues::DropEquip));
        return;
    }
    // Reached when the worn slot is empty or holds a different item, and also when the inventory
    // slot is empty.
    equipment.SwapInventoryEquip(inventoryIndex, equipmentIndex);
}

void EquipmentItem::Use(PlayerEquipment&, int, const engine::Vector3&) const {}
