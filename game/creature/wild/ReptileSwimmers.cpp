#include "game/creature/wild/ReptileSwimmers.h"

#include "engine/scene/TypeRegistration.h"

using wild::Family;
using IkType = Creature::IkType;

namespace {

wild::SpeciesDef MakeMega() {
    wild::SpeciesDef d = wild::Declared("Mega", "Mosa", Family::ReptileSwimmer, IkType::None);
    d.gather = wild::GatherSources::WhenEmpty;
    d.hasTrigger = false;
    return d;
}

} // namespace

WILD_DEFINITION(Mosa, wild::Declared("Mosa", "Mosa", Family::ReptileSwimmer, IkType::None))
WILD_DEFINITION(Mega, MakeMega())
WILD_DEFINITION(Ichthy, wild::Declared("Ichthy", "Ichthy", Family::ReptileSwimmer, IkType::None))
WILD_DEFINITION(Oncho, wild::Declared("Oncho", "Oncho", Family::ReptileSwimmer, IkType::None))
WILD_DEFINITION(Plesio, wild::Declared("Plesio", "Plesio", Family::ReptileSwimmer, IkType::None))
WILD_DEFINITION(Anom, wild::Declared("Anom", "Anom", Family::ReptileSwimmer, IkType::None))

// Registered after the definitions they reflect.
ENGINE_REGISTER(Mosa)
ENGINE_REGISTER(Mega)
ENGINE_REGISTER(Ichthy)
ENGINE_REGISTER(Oncho)
ENGINE_REGISTER(Plesio)
ENGINE_REGISTER(Anom)
