#pragma once

#include "game/creature/wild/WildSpecies.h"

// The shelled, tentacled swimmers Ammo and Came, which swim tentacles first
// while they hunt, look for food or fight.
//
// Declared with their state prefix and foot plan; their rows, cues, bends and
// fields are still to come, so until then they run the land step with no rows.
WILD_SPECIES_CLASS(Ammo)
WILD_SPECIES_CLASS(Came)
