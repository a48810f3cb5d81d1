#pragma once

#include "game/creature/wild/WildCreature.h"

// The small bipeds: light two-legged species that run, leap and snap. Troo is
// the reference; Rap, Ovi and Dilo patch its rows and cues, Comp and Galli
// (with Dryo, which plays the Galli states and gathers its audio sources) have
// chains of their own. All jump: a take-off lifts the body, the airborne
// states push along the heading captured on the ground, a jumping bite holds
// the body up and a landing stops its fall.
WILD_SPECIES_CLASS(Troo)
WILD_SPECIES_CLASS(Comp)
WILD_SPECIES_CLASS(Galli)
WILD_SPECIES_CLASS(Dryo)
WILD_SPECIES_CLASS(Dilo)
WILD_SPECIES_CLASS(Ovi)
WILD_SPECIES_CLASS(Rap)
