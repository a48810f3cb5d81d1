/*
 * Finds worn items by name and adds up their bonuses. The getters differ only in the EquipmentItem
 * field they hand to Sum, which walks the slots afresh, so a changed slot counts from the next
 * call on.
 */
#include "game/player/items/Equipment.h"

#include "engine/scene/SceneObject.h"
#include "engine/scene/TypeRegistration.h"
#include "game/player/items/EquipmentItem.h"
#include "game/player/items/PlayerInventory.h"

ENGINE_REGISTER(Equipment)

void Equipment::Reflect(engine::TypeBuilder<Equipment>& t) {
    t.Field("inventory", &Equipment::inventory);
}

int Equipment::GetItemIndexByName(std::string_view itemName) const {
    for (std::size_t i = 0; i < slots.size(); ++i)
        if (slots[i].amount > 0 && slots[i].item.name == itemName) return static_cast<int>(i);
    return -1;
}

// The amount is tested before data(), which throws when an item has no definition; a definition of
// another type casts to null and adds nothing. Bonuses of 5 and 3 beside an empty slot give 8.
template <class Bonus>
int Equipment::Sum(Bonus bonus) const {
    int sum = 0;
    for (const ItemSlot& slot : slots)
        if (slot.amount > 0)
            if (const auto* worn = dynamic_cast<const EquipmentItem*>(&slot.item.data())) sum += worn->*bonus;
    return sum;
}

int Equipment::GetHealthBonus() const {
    return Sum(&EquipmentItem::healthBonus);
}
int Equipment::GetManaBonus(int) const {
    return Sum(&EquipmentItem::manaBonus);
}
int Equipment::GetDamageBonus() const {
    return Sum(&EquipmentItem::damageBonus);
}
int Equipment::GetDefenseBonus() const {
    return Sum(&EquipmentItem::defenseBonus);
}
int Equipment::GetCooldownBonus() const {
    return Sum(&EquipmentItem::cooldownBonus);
}
int Equipment::GetSpeedBonus() const {
    return Sum(&EquipmentItem::speedBonus);
}
