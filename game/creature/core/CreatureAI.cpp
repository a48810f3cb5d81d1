// AI goals and target searches. Every search waits for the AI goals and, until
// then, finds nothing.
#include "game/core/SeamLog.h"
#include "game/creature/core/Creature.h"

#include <string>

// Waits for the AI's choice of goal, which ends in ExecuteBehavior.
void Creature::AICore(int idle1, int idle2, int idle3, int idle4, int eat, int drink, int sleep) {
    SeamLog::Record("Creature.AICore", std::to_string(idle1) + ", " + std::to_string(idle2) + ", " +
                                           std::to_string(idle3) + ", " + std::to_string(idle4) + ", " +
                                           std::to_string(eat) + ", " + std::to_string(drink) + ", " +
                                           std::to_string(sleep));
}

bool Creature::FindPlayer() {
    SeamLog::Record("Creature.FindPlayer");
    return false;
}
bool Creature::FindWater() {
    SeamLog::Record("Creature.FindWater");
    return false;
}
bool Creature::FindFood() {
    SeamLog::Record("Creature.FindFood");
    return false;
}
bool Creature::FindPrey() {
    SeamLog::Record("Creature.FindPrey");
    return false;
}
bool Creature::FindPath(bool invert) {
    SeamLog::Record("Creature.FindPath", invert ? "true" : "false");
    return false;
}
bool Creature::FindFriend() {
    SeamLog::Record("Creature.FindFriend");
    return false;
}
bool Creature::FindCustomTarget() {
    SeamLog::Record("Creature.FindCustomTarget");
    return false;
}
bool Creature::FindEnemy() {
    SeamLog::Record("Creature.FindEnemy");
    return false;
}
