#pragma once

#include "game/creature/wild/WildCreature.h"

// The plant-eaters that rise on their hind legs: Igua, Oura, Para and
// Olorotitan (which plays the Para states and gathers its audio sources), and
// the sauropods Arge and Brach. None attacks.
// They rise on the rise code 4 and run the plain land step.
WILD_SPECIES_CLASS(Igua)
WILD_SPECIES_CLASS(Oura)
WILD_SPECIES_CLASS(Olorotitan)
WILD_SPECIES_CLASS(Para)
WILD_SPECIES_CLASS(Arge)
WILD_SPECIES_CLASS(Brach)
