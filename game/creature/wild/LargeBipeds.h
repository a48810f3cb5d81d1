#pragma once

#include "game/creature/wild/WildCreature.h"

// The large bipeds: heavy two-legged hunters whose turning and step states
// push only in their first half and sound one footfall in the second. Carn is
// the reference; Spino_NoSwim, Bary, Rex and Gigano patch it, Pachy (the
// head-butter) has a chain of its own, and Spino walks like Carn and swims
// along its Root bone.
WILD_SPECIES_CLASS(Carn)
WILD_SPECIES_CLASS(Spino_NoSwim)
WILD_SPECIES_CLASS(Rex)
WILD_SPECIES_CLASS(Bary)
WILD_SPECIES_CLASS(Pachy)
WILD_SPECIES_CLASS(Spino)

// Gigano plays the Rex states on a rig whose toes lie two levels below the
// feet: its foot placement is the core's Gigano variant.
class Gigano : public WildSpecies {
    ENGINE_TYPE(Gigano, WildSpecies)
public:
    Gigano() : WildSpecies(Definition()) {}
    static const wild::SpeciesDef& Definition();
    static void Reflect(engine::TypeBuilder<Gigano>& t) { ReflectSpecies(t, Definition()); }

    void LgBiped(const Bone& RLeg1, const Bone& RLeg2, const Bone& RLeg3, const Bone& LLeg1, const Bone& LLeg2,
                 const Bone& LLeg3) override;
};
