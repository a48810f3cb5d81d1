#pragma once

#include "game/creature/wild/WildSpecies.h"

// The amphibious quadruped Sarco: it walks and bites on land with sprawling
// legs and swims in water.
//
// Declared with their state prefix and foot plan; their rows, cues, bends and
// fields are still to come, so until then they run the land step with no rows.
WILD_SPECIES_CLASS(Sarco)
