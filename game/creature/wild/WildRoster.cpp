/*
 * Pairs the name of each listed class, as text, with the function that returns its definition, and
 * finds definitions by that text. Roster builds the table on its first call and hands the same one
 * to later callers, and FindDefinition walks it from the front. A new class needs both its include
 * above and an entry in the table before it can be found.
 */
#include "game/creature/wild/WildRoster.h"

#include "game/creature/wild/Amphibians.h"
#include "game/creature/wild/FishSwimmers.h"
#include "game/creature/wild/Flyers.h"
#include "game/creature/wild/LargeBipeds.h"
#include "game/creature/wild/Quadrupeds.h"
#include "game/creature/wild/RearingQuadrupeds.h"
#include "game/creature/wild/ReptileSwimmers.h"
#include "game/creature/wild/SmallBipeds.h"
#include "game/creature/wild/TentacledSwimmers.h"

namespace wild {

const std::vector<RosterEntry>& Roster() {
// The # operator makes the code string from the class name itself, so the two cannot drift apart:
// ROSTER_ENTRY(Rex) becomes {"Rex", &Rex::Definition}. Renaming a class therefore changes the code
// it is found by.
#define ROSTER_ENTRY(Name) RosterEntry{#Name, &Name::Definition}
    // Initialised once, on first use, so a caller that runs during static initialisation still
    // gets a full table. Only function addresses are stored; no Definition is called here.
    static const std::vector<RosterEntry> roster = {
        ROSTER_ENTRY(Troo),   ROSTER_ENTRY(Comp),         ROSTER_ENTRY(Galli),  ROSTER_ENTRY(Dryo),
        ROSTER_ENTRY(Dilo),   ROSTER_ENTRY(Ovi),          ROSTER_ENTRY(Rap),    ROSTER_ENTRY(Carn),
        ROSTER_ENTRY(Spino_NoSwim), ROSTER_ENTRY(Gigano), ROSTER_ENTRY(Rex),    ROSTER_ENTRY(Bary),
        ROSTER_ENTRY(Pachy),  ROSTER_ENTRY(Spino),        ROSTER_ENTRY(Kent),   ROSTER_ENTRY(Anky),
        ROSTER_ENTRY(Steg),   ROSTER_ENTRY(Styra),        ROSTER_ENTRY(Tric),   ROSTER_ENTRY(Proto),
        ROSTER_ENTRY(Dime),   ROSTER_ENTRY(Igua),         ROSTER_ENTRY(Oura),   ROSTER_ENTRY(Olorotitan),
        ROSTER_ENTRY(Para),   ROSTER_ENTRY(Arge),         ROSTER_ENTRY(Brach),  ROSTER_ENTRY(Quet),
        ROSTER_ENTRY(Ptera),  ROSTER_ENTRY(Dimo),         ROSTER_ENTRY(Xena),   ROSTER_ENTRY(Leed),
        ROSTER_ENTRY(Heli),   ROSTER_ENTRY(Dunk),         ROSTER_ENTRY(Arche),  ROSTER_ENTRY(Mosa),
        ROSTER_ENTRY(Mega),   ROSTER_ENTRY(Ichthy),       ROSTER_ENTRY(Oncho),  ROSTER_ENTRY(Plesio),
        ROSTER_ENTRY(Anom),   ROSTER_ENTRY(Ammo),         ROSTER_ENTRY(Came),   ROSTER_ENTRY(Sarco),
    };
#undef ROSTER_ENTRY
    return roster;
}

const SpeciesDef* FindDefinition(std::string_view code) {
    // The comparison is by exact text, case included, so "Rex" matches and "rex" does not.
    for (const RosterEntry& e : Roster())
        if (code == e.code) return &e.definition();
    return nullptr;
}

} // namespace wild
