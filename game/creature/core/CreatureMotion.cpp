// The medium step and movement forces.
#include "engine/core/NumberText.h"
#include "game/core/SeamLog.h"
#include "game/creature/core/Creature.h"

// Waits for the gravity of the medium step.
void Creature::ApplyGravity(float multiplier) {
    SeamLog::Record("Creature.ApplyGravity", engine::FormatFloat(multiplier));
}

// Waits for the slope slide and the hold on the ground or water line.
void Creature::ApplyYPos() {
    SeamLog::Record("Creature.ApplyYPos", Object().Name());
}

// Waits for the pushes and the turn toward normAng.
void Creature::Move(const engine::Vector3& dir, float force, bool jump) {
    SeamLog::Record("Creature.Move", engine::FormatFloat(force) + (jump ? ", jump" : ""));
}
