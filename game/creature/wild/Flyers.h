#pragma once

#include "game/creature/wild/WildCreature.h"

// The winged species Quet, Ptera and Dimo: they walk, take off, fly, glide,
// hover and land.
// They run the flyer step (wild::WildBehavior::Flyer): no gravity while alive
// in the air, the thrust along the body in flight, the hover lift by "Pitch",
// and Quet's and Ptera's wind sound on their third audio source.
WILD_SPECIES_CLASS(Quet)
WILD_SPECIES_CLASS(Ptera)
WILD_SPECIES_CLASS(Dimo)
