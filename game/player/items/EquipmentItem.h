#pragma once

#include "engine/scene/Asset.h"
#include "game/player/items/UsableItem.h"

#include <memory>
#include <string>

// A wearable item: a set of bonuses the equipment sums for the player's
// record. Used from the inventory it goes to the first worn slot; a worn item
// cannot be used.
class EquipmentItem : public UsableItem {
    ENGINE_TYPE(EquipmentItem, UsableItem)
public:
    // The worn model (no operation reads it).
    std::shared_ptr<engine::Template> modelPrefab;
    // Shown in the tooltip.
    std::string category;
    int healthBonus = 0;
    int manaBonus = 0;
    int damageBonus = 0;
    int defenseBonus = 0;
    int speedBonus = 0;
    int cooldownBonus = 0;

    std::string ToolTip() const override;
    Usability CanUse(PlayerInventory& inventory, int inventoryIndex) const override;
    Usability CanUse(PlayerEquipment& equipment, int hotbarIndex, const engine::Vector3& lookAt) const override;
    void Use(PlayerInventory& inventory, int inventoryIndex) const override;
    void Use(PlayerEquipment& equipment, int hotbarIndex, const engine::Vector3& lookAt) const override;
    // 0 when the equipment has a slot, else -1 (the category is not consulted).
    int FindEquipableSlotFor(const PlayerEquipment& equipment, int inventoryIndex) const;
    // Every pair of indices can take the item.
    bool CanEquip(const PlayerEquipment& equipment, int inventoryIndex, int equipmentIndex) const;

    static void Reflect(engine::TypeBuilder<EquipmentItem>& t);
};
