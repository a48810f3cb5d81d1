#pragma once

#include "game/creature/wild/WildSpecies.h"

// The winged species Quet, Ptera and Dimo: they walk, take off, fly, glide,
// hover and land.
//
// Declared with their state prefix and foot plan; their rows, cues, bends and
// fields are still to come, so until then they run the land step with no rows.
WILD_SPECIES_CLASS(Quet)
WILD_SPECIES_CLASS(Ptera)
WILD_SPECIES_CLASS(Dimo)
