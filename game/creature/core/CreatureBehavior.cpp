// AI behaviour execution: every routine waits for the behaviour execution and,
// until then, writes no animator parameter.
#include "game/core/SeamLog.h"
#include "game/creature/core/Creature.h"

#include <string>

void Creature::ExecuteBehavior(int idle1, int idle2, int idle3, int idle4, int eat, int drink, int sleep) {
    SeamLog::Record("Creature.ExecuteBehavior", behavior);
}
void Creature::anmStop() {
    SeamLog::Record("Creature.anmStop");
}
void Creature::AnmRun(int rndMove) {
    SeamLog::Record("Creature.AnmRun", std::to_string(rndMove));
}
void Creature::anmWalk(int rndMove, int rndIdle, int idle1, int idle2, int idle3, int idle4) {
    SeamLog::Record("Creature.anmWalk", std::to_string(rndMove));
}
void Creature::AnmSleep(int sleep) {
    SeamLog::Record("Creature.AnmSleep", std::to_string(sleep));
}
void Creature::AnmEat(int rndMove, int eat, int rndIdle, int idle1, int idle2, int idle3, int idle4) {
    SeamLog::Record("Creature.AnmEat", std::to_string(eat));
}
void Creature::AnmDrink(int drink) {
    SeamLog::Record("Creature.AnmDrink", std::to_string(drink));
}
void Creature::AnmBattle(int rndMove, int idle1, int idle2, int idle3, int idle4, Creature* other) {
    SeamLog::Record("Creature.AnmBattle", std::to_string(rndMove));
}
void Creature::AnmHunt(int rndMove, Creature* other) {
    SeamLog::Record("Creature.AnmHunt", std::to_string(rndMove));
}
void Creature::AnmTurn(Vect type) {
    SeamLog::Record("Creature.AnmTurn", std::to_string(static_cast<int>(type)));
}
void Creature::AnmIdles(int rndIdle, int idle1, int idle2, int idle3, int idle4) {
    SeamLog::Record("Creature.AnmIdles", std::to_string(rndIdle));
}
