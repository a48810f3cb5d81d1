// Foot placement of flyers and bipeds.
#include "game/core/SeamLog.h"
#include "game/creature/core/Creature.h"

// Waits for the flyers' foot placement.
void Creature::Flying(const Bone& RLeg1, const Bone& RLeg2, const Bone& RLeg3, const Bone& LLeg1,
                      const Bone& LLeg2, const Bone& LLeg3, const Bone& RArm1, const Bone& RArm2,
                      const Bone& RArm3, const Bone& LArm1, const Bone& LArm2, const Bone& LArm3) {
    SeamLog::Record("Creature.Flying", Object().Name());
}

// Waits for the small-biped foot placement.
void Creature::SmBiped(const Bone& RLeg1, const Bone& RLeg2, const Bone& RLeg3, const Bone& LLeg1,
                       const Bone& LLeg2, const Bone& LLeg3) {
    SeamLog::Record("Creature.SmBiped", Object().Name());
}

// Waits for the large-biped foot placement.
void Creature::LgBiped(const Bone& RLeg1, const Bone& RLeg2, const Bone& RLeg3, const Bone& LLeg1,
                       const Bone& LLeg2, const Bone& LLeg3) {
    SeamLog::Record("Creature.LgBiped", Object().Name());
}
