// Ground and water sensing, and where a ray meets the creature's body.
#include "engine/core/NumberText.h"
#include "game/core/SeamLog.h"
#include "game/creature/core/Creature.h"

#include <string>

// Waits for the ground and water sensing (ground height and normal, medium
// flags, water line, body constraints, normAng, foot placement).
void Creature::GetGroundPos(IkType ikType, const Bone& RLeg1, const Bone& RLeg2, const Bone& RLeg3,
                            const Bone& LLeg1, const Bone& LLeg2, const Bone& LLeg3, const Bone& RArm1,
                            const Bone& RArm2, const Bone& RArm3, const Bone& LArm1, const Bone& LArm2,
                            const Bone& LArm3, float FeetOffset) {
    SeamLog::Record("Creature.GetGroundPos",
                    std::to_string(static_cast<int>(ikType)) + ", " + engine::FormatFloat(FeetOffset));
}

// Waits for the hit-point search; until then the ray meets nothing and the
// answer is the point above the creature's origin at the withers' height.
engine::Vector3 Creature::GetHitPoint(const engine::Vector3& startPos, const engine::Vector3& dire) {
    SeamLog::Record("Creature.GetHitPoint", Object().Name());
    return Object().Position() + engine::Vector3::Up() * withersSize;
}
