/*
 * Finds, counts, adds and removes items across a row of slots, where an amount of 0 marks a slot
 * as empty. Add asks CanAdd first, so a request that does not fit is refused before a slot is
 * touched; Remove makes no such check.
 */
#include "game/player/items/Inventory.h"

#include "engine/core/Log.h"
#include "engine/core/NumberText.h"
#include "engine/scene/TypeRegistration.h"

#include <algorithm>

ENGINE_REGISTER(Inventory)

void Inventory::Reflect(engine::TypeBuilder<Inventory>& t) {
    t.Field("gold", &Inventory::gold);
}

int Inventory::GetItemIndexByName(std::string_view itemName) const {
    for (std::size_t i = 0; i < slots.size(); ++i)
        if (slots[i].amount > 0 && slots[i].item.name == itemName) return static_cast<int>(i);
    return -1;
}

// Each slot's room is subtracted until nothing is left to place. For 30 units with a stack limit
// of 20, an equal stack of 15 leaves 25, an empty slot 5 and a second one -15, so they fit.
bool Inventory::CanAdd(const Item& item, int amount) const {
    for (const ItemSlot& slot : slots) {
        if (slot.amount != 0 && slot.item == item)
            amount -= slot.item.maxStack() - slot.amount;
        else if (slot.amount == 0)
            amount -= item.maxStack();
        if (amount <= 0) return true;
    }
    return false;
}

bool Inventory::Add(const Item& item, int amount) {
    if (!CanAdd(item, amount)) return false;
    for (ItemSlot& slot : slots) {
        if (slot.amount > 0 && slot.item == item) {
            ItemSlot changed = slot;
            amount -= changed.IncreaseAmount(amount);
            slot = changed;
        }
        if (amount <= 0) return true;
    }
    // Empty slots come second, so that new stacks are opened only for what the equal stacks could
    // not take.
    for (ItemSlot& slot : slots) {
        if (slot.amount == 0) {
            const int put = std::min(amount, item.maxStack());
            slot = ItemSlot(item, put);
            amount -= put;
        }
        if (amount <= 0) return true;
    }
    // Reached only if the slots took less than CanAdd had counted; the amount logged is the rest,
    // and units already placed stay.
    engine::Log::Error("inventory add failed: " + item.Name() + " " + engine::FormatInt(amount));
    return false;
}

int Inventory::SlotsFree() const {
    return static_cast<int>(std::count_if(slots.begin(), slots.end(), [](const ItemSlot& s) { return s.amount == 0; }));
}

int Inventory::Count(const Item& item) const {
    int count = 0;
    for (const ItemSlot& slot : slots)
        if (slot.amount > 0 && slot.item == item) count += slot.amount;
    return count;
}

bool Inventory::Remove(const Item& item, int amount) {
    for (ItemSlot& slot : slots) {
        if (slot.amount > 0 && slot.item == item) {
            ItemSlot changed = slot;
            amount -= changed.DecreaseAmount(amount);
            slot = changed;
            if (amount == 0) return true;
        }
    }
    return false;
}
