#pragma once

#include "game/creature/wild/WildCreature.h"

// The amphibious quadruped Sarco: it walks and bites on land with sprawling
// legs and swims in water.
WILD_SPECIES_CLASS(Sarco)
