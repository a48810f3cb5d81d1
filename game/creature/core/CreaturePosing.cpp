// Bone posing: the pose angles, speed factor and hit crouch.
#include "engine/core/NumberText.h"
#include "game/core/SeamLog.h"
#include "game/creature/core/Creature.h"

#include <string>

// Waits for the bone posing.
void Creature::RotateBone(IkType ikType, float maxX, float maxY, bool CanMoveHead, float t) {
    SeamLog::Record("Creature.RotateBone", std::to_string(static_cast<int>(ikType)) + ", " +
                                               engine::FormatFloat(maxX) + ", " + engine::FormatFloat(maxY) +
                                               ", " + (CanMoveHead ? "true" : "false") + ", " +
                                               engine::FormatFloat(t));
}
