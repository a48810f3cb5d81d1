#pragma once

#include "engine/scene/Component.h"
#include "game/player/items/ItemSlot.h"
#include "game/player/items/KeptSlotRecord.h"

#include <string_view>
#include <vector>

// A container of item slots. A caller reads a slot, changes the copy and writes it back.
class Inventory : public engine::Component {
    ENGINE_TYPE(Inventory, engine::Component)
public:
    std::vector<ItemSlot> slots;
    // No operation uses it.
    long long gold = 0;
    // Stored records that the last load could not use, by slot index (see KeptSlotRecord).
    KeptSlotRecords keptRecords;

    // The first non-empty slot holding an item of that name, else -1.
    int GetItemIndexByName(std::string_view itemName) const;
    // Whether `amount` units fit: the free room of equal stacks, then whole
    // empty slots, in slot order.
    bool CanAdd(const Item& item, int amount) const;
    // When the whole amount fits: tops up the equal stacks in slot order, then
    // fills empty slots; answers whether it added. Nothing changes when it does not fit.
    bool Add(const Item& item, int amount);
    // The number of empty slots.
    int SlotsFree() const;
    // The units of an equal item in the non-empty slots.
    int Count(const Item& item) const;
    // Takes up to `amount` units from the equal stacks in slot order; true once
    // all are taken (units taken stay taken when there were fewer).
    bool Remove(const Item& item, int amount);

    static void Reflect(engine::TypeBuilder<Inventory>& t);
};
