#include "game/creature/wild/Quadrupeds.h"

#include "engine/scene/TypeRegistration.h"

using wild::Family;
using IkType = Creature::IkType;

namespace {

} // namespace

WILD_DEFINITION(Kent, wild::Declared("Kent", "Kent", Family::TailSwipeQuadruped, IkType::Quad))
WILD_DEFINITION(Anky, wild::Declared("Anky", "Anky", Family::TailSwipeQuadruped, IkType::Quad))
WILD_DEFINITION(Steg, wild::Declared("Steg", "Steg", Family::TailSwipeQuadruped, IkType::Quad))
WILD_DEFINITION(Styra, wild::Declared("Styra", "Styra", Family::ChargingQuadruped, IkType::Quad))
WILD_DEFINITION(Tric, wild::Declared("Tric", "Tric", Family::ChargingQuadruped, IkType::Quad))
WILD_DEFINITION(Proto, wild::Declared("Proto", "Proto", Family::ChargingQuadruped, IkType::Quad))
WILD_DEFINITION(Dime, wild::Declared("Dime", "Dime", Family::SprawlingQuadruped, IkType::Convex))

// Registered after the definitions they reflect.
ENGINE_REGISTER(Kent)
ENGINE_REGISTER(Anky)
ENGINE_REGISTER(Steg)
ENGINE_REGISTER(Styra)
ENGINE_REGISTER(Tric)
ENGINE_REGISTER(Proto)
ENGINE_REGISTER(Dime)
