#pragma once

#include "game/player/items/Item.h"

#include <string>

// A slot of a container: an item and an amount. Amount 0 is an empty slot,
// whatever item it still holds (a slot emptied by use or by a drag keeps its
// item; a slot never filled holds the default item).
struct ItemSlot {
    Item item;
    int amount = 0;

    ItemSlot() = default;
    ItemSlot(Item item, int amount) : item(std::move(item)), amount(amount) {}

    // "" for an empty slot, else the item's tooltip with "{AMOUNT}" replaced by the amount.
    std::string ToolTip() const;
    // Adds what fits below the definition's maxStack (nothing for a negative
    // request); answers the units added.
    int IncreaseAmount(int increaseBy);
    // Takes at most the amount held (nothing for a negative request); answers the units taken.
    int DecreaseAmount(int reduceBy);

    friend bool operator==(const ItemSlot&, const ItemSlot&) = default;
};
