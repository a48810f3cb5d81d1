// The player's input and the player's food search.
#include "game/core/SeamLog.h"
#include "game/creature/core/Creature.h"

#include <string>

// Waits for the player's input (stick and buttons to animator parameters, needs).
void Creature::GetUserInputs(int idle1, int idle2, int idle3, int idle4, int eat, int drink, int sleep,
                             int rise) {
    SeamLog::Record("Creature.GetUserInputs", std::to_string(idle1) + ", " + std::to_string(idle2) + ", " +
                                                  std::to_string(idle3) + ", " + std::to_string(idle4) +
                                                  ", " + std::to_string(eat) + ", " + std::to_string(drink) +
                                                  ", " + std::to_string(sleep) + ", " + std::to_string(rise));
}

// Waits for the player's food search; until then no food is found.
bool Creature::FindPlayerFood(bool isEat) {
    SeamLog::Record("Creature.FindPlayerFood", isEat ? "true" : "false");
    return false;
}
