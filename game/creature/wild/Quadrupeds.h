#pragma once

#include "game/creature/wild/WildSpecies.h"

// The four-legged armoured and horned species: the tail-swipers Kent, Anky and
// Steg, the chargers Styra, Tric and Proto, and the sprawling Dime.
//
// Declared with their state prefix and foot plan; their rows, cues, bends and
// fields are still to come, so until then they run the land step with no rows.
WILD_SPECIES_CLASS(Kent)
WILD_SPECIES_CLASS(Anky)
WILD_SPECIES_CLASS(Steg)
WILD_SPECIES_CLASS(Styra)
WILD_SPECIES_CLASS(Tric)
WILD_SPECIES_CLASS(Proto)
WILD_SPECIES_CLASS(Dime)
