#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/player/items/ItemSlot.h"
#include "game/player/items/KeptSlotRecord.h"

#include <string_view>
#include <vector>

class PlayerInventory;

// A container of worn slots; every non-empty one holds an EquipmentItem, whose
// bonuses it sums.
class Equipment : public engine::Component {
    ENGINE_TYPE(Equipment, engine::Component)
public:
    // The inventory on the same object.
    engine::Ref<PlayerInventory> inventory;
    std::vector<ItemSlot> slots;
    // Stored records that the last load could not use, by slot index (see KeptSlotRecord).
    KeptSlotRecords keptRecords;

    int GetItemIndexByName(std::string_view itemName) const;
    // Sums of the bonuses over the non-empty slots (baseMana does not enter).
    int GetHealthBonus() const;
    int GetManaBonus(int baseMana) const;
    int GetDamageBonus() const;
    int GetDefenseBonus() const;
    int GetCooldownBonus() const;
    int GetSpeedBonus() const;
    int GetHealthRecoveryBonus() const { return 0; }
    int GetManaRecoveryBonus() const { return 0; }

    static void Reflect(engine::TypeBuilder<Equipment>& t);

private:
    template <class Bonus>
    int Sum(Bonus bonus) const;
};
