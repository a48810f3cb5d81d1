#pragma once

#include "game/creature/wild/WildCreature.h"

// The shelled, tentacled swimmers Ammo and Came, which swim tentacles first
// while they hunt, look for food or fight.
WILD_SPECIES_CLASS(Ammo)
WILD_SPECIES_CLASS(Came)
