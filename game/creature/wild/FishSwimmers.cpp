#include "game/creature/wild/FishSwimmers.h"

#include "engine/scene/TypeRegistration.h"

using wild::Family;
using IkType = Creature::IkType;

namespace {

} // namespace

WILD_DEFINITION(Xena, wild::Declared("Xena", "Xena", Family::FishSwimmer, IkType::None))
WILD_DEFINITION(Leed, wild::Declared("Leed", "Leed", Family::FishSwimmer, IkType::None))
WILD_DEFINITION(Heli, wild::Declared("Heli", "Heli", Family::FishSwimmer, IkType::None))
WILD_DEFINITION(Dunk, wild::Declared("Dunk", "Dunk", Family::FishSwimmer, IkType::None))
WILD_DEFINITION(Arche, wild::Declared("Arche", "Arche", Family::FishSwimmer, IkType::None))

// Registered after the definitions they reflect.
ENGINE_REGISTER(Xena)
ENGINE_REGISTER(Leed)
ENGINE_REGISTER(Heli)
ENGINE_REGISTER(Dunk)
ENGINE_REGISTER(Arche)
