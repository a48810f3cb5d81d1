/*
 * Changes a slot's amount within its limits and builds its tooltip.
 */
#include "game/player/items/ItemSlot.h"

#include "engine/core/NumberText.h"
#include "game/core/Extensions.h"

#include <algorithm>

std::string ItemSlot::ToolTip() const {
    if (amount == 0) return "";
    return Extensions::ReplaceAll(item.ToolTip(), "{AMOUNT}", engine::FormatInt(amount));
}

int ItemSlot::IncreaseAmount(int increaseBy) {
    const int room = item.maxStack() - amount;
    // With maxStack 20 and 15 held, a request for 10 adds 5.
    const int added = std::min(std::max(increaseBy, 0), room);
    amount += added;
    return added;
}

int ItemSlot::DecreaseAmount(int reduceBy) {
    // std::clamp needs an upper bound that is not below 0.
    const int taken = std::clamp(reduceBy, 0, std::max(amount, 0));
    amount -= taken;
    return taken;
}
