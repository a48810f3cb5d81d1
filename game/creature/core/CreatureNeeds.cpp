// Needs, health, death, rewards and removal.
#include "game/core/SeamLog.h"
#include "game/creature/core/Creature.h"

// Waits for the needs tick, death handling, kill reward and corpse countdown.
void Creature::UpdateHelath() {
    SeamLog::Record("Creature.UpdateHelath", Object().Name());
}

// Waits for the health display (the player's HUD and mirror, a wild creature's bar).
void Creature::SetBlood() {
    SeamLog::Record("Creature.SetBlood", Object().Name());
}

// Waits for the removal of a dead creature.
void Creature::RemovePlayer() {
    SeamLog::Record("Creature.RemovePlayer", Object().Name());
}
