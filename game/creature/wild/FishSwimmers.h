#pragma once

#include "game/creature/wild/WildCreature.h"

// The fish-bodied swimmers Xena, Leed, Heli and Dunk, and Arche, which also
// walks and hides in its shell.
WILD_SPECIES_CLASS(Xena)
WILD_SPECIES_CLASS(Leed)
WILD_SPECIES_CLASS(Heli)
WILD_SPECIES_CLASS(Dunk)
WILD_SPECIES_CLASS(Arche)
