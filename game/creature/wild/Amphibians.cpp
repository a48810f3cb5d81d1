#include "game/creature/wild/Amphibians.h"

#include "engine/scene/TypeRegistration.h"

using wild::Family;
using IkType = Creature::IkType;

namespace {

} // namespace

WILD_DEFINITION(Sarco, wild::Declared("Sarco", "Sarco", Family::Amphibian, IkType::Convex))

// Registered after the definitions they reflect.
ENGINE_REGISTER(Sarco)
