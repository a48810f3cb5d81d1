#pragma once

#include "game/creature/wild/WildCreature.h"

// The reptile-bodied swimmers Mosa, Mega (which plays the Mosa states, gathers
// its audio sources while it has none and has no trigger contact), Ichthy,
// Oncho, Plesio and Anom.
WILD_SPECIES_CLASS(Mosa)
WILD_SPECIES_CLASS(Mega)
WILD_SPECIES_CLASS(Ichthy)
WILD_SPECIES_CLASS(Oncho)
WILD_SPECIES_CLASS(Plesio)
WILD_SPECIES_CLASS(Anom)
