// Foot placement of sprawling and four-legged bodies.
#include "engine/core/NumberText.h"
#include "game/core/SeamLog.h"
#include "game/creature/core/Creature.h"

// Waits for the sprawling foot placement.
void Creature::Convex(const Bone& RLeg1, const Bone& RLeg2, const Bone& RLeg3, const Bone& LLeg1,
                      const Bone& LLeg2, const Bone& LLeg3, const Bone& RArm1, const Bone& RArm2,
                      const Bone& RArm3, const Bone& LArm1, const Bone& LArm2, const Bone& LArm3) {
    SeamLog::Record("Creature.Convex", Object().Name());
}

// Waits for the four-legged foot placement.
void Creature::Quad(const Bone& RLeg1, const Bone& RLeg2, const Bone& RLeg3, const Bone& LLeg1,
                    const Bone& LLeg2, const Bone& LLeg3, const Bone& RArm1, const Bone& RArm2,
                    const Bone& RArm3, const Bone& LArm1, const Bone& LArm2, const Bone& LArm3,
                    float FeetOffset) {
    SeamLog::Record("Creature.Quad", engine::FormatFloat(FeetOffset));
}
