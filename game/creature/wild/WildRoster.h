#pragma once

#include "game/creature/wild/WildDefinition.h"

#include <string_view>
#include <vector>

namespace wild {

// Every wild species class of the open world, in roster order (the stationary
// ambush creature, Elongata, is no Creature and is not listed).
struct RosterEntry {
    const char* code;
    const SpeciesDef& (*definition)();
};
const std::vector<RosterEntry>& Roster();
// The definition of the class `code`, or null.
const SpeciesDef* FindDefinition(std::string_view code);

} // namespace wild
