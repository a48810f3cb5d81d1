#include "game/creature/wild/TentacledSwimmers.h"

#include "engine/scene/TypeRegistration.h"

using wild::Family;
using IkType = Creature::IkType;

namespace {

} // namespace

WILD_DEFINITION(Ammo, wild::Declared("Ammo", "Ammo", Family::TentacledSwimmer, IkType::None))
WILD_DEFINITION(Came, wild::Declared("Came", "Came", Family::TentacledSwimmer, IkType::None))

// Registered after the definitions they reflect.
ENGINE_REGISTER(Ammo)
ENGINE_REGISTER(Came)
