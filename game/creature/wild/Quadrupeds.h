#pragma once

#include "game/creature/wild/WildCreature.h"

// The four-legged armoured and horned species: the tail-swipers Kent, Anky and
// Steg, the chargers Styra, Tric and Proto, and the sprawling Dime.
// The swipers turn on the spot while they swing the tail and tell the animator
// the side of their target ("Delta"); the others run the plain land step.
WILD_SPECIES_CLASS(Kent)
WILD_SPECIES_CLASS(Anky)
WILD_SPECIES_CLASS(Steg)
WILD_SPECIES_CLASS(Styra)
WILD_SPECIES_CLASS(Tric)
WILD_SPECIES_CLASS(Proto)
WILD_SPECIES_CLASS(Dime)
