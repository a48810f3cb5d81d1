// Status update, culling, the frame clock and freezing.
#include "game/core/SeamLog.h"
#include "game/creature/core/Creature.h"

// Waits for the status update: visibility and culling, the animator state and
// frame clock, then UpdateHelath and the health bar. Until then the creature
// keeps its IsActive and IsVisible as they are.
void Creature::StatusUpdate() {
    SeamLog::Record("Creature.StatusUpdate", Object().Name());
}

// Waits for the freeze rules; until then a creature is never held frozen.
bool Creature::FrozenJudge() {
    SeamLog::Record("Creature.FrozenJudge", Object().Name());
    return false;
}

// Waits for the freeze rules.
void Creature::Frozen(bool _Frozen) {
    SeamLog::Record("Creature.Frozen", _Frozen ? "true" : "false");
}
