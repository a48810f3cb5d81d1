#pragma once

#include "game/player/items/ItemSlot.h"

#include <map>
#include <string>

// A stored slot record that a load could not use (its definition is missing,
// or the record was rejected). The container keeps the record, with what
// start-up put in the slot, so a save writes the record back unchanged while
// the slot still holds that: the player's item is not lost to a content fault.
struct KeptSlotRecord {
    std::string record;
    ItemSlot startUp;
};
using KeptSlotRecords = std::map<int, KeptSlotRecord>;
