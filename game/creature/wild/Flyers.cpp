#include "game/creature/wild/Flyers.h"

#include "engine/scene/TypeRegistration.h"

using wild::Family;
using IkType = Creature::IkType;

namespace {

wild::SpeciesDef MakeQuet() {
    wild::SpeciesDef d = wild::Declared("Quet", "Quet", Family::Flyer, IkType::Flying);
    d.sourceCount = 3; // voice, body and the wind loop
    return d;
}

wild::SpeciesDef MakePtera() {
    wild::SpeciesDef d = wild::Declared("Ptera", "Ptera", Family::Flyer, IkType::Flying);
    d.sourceCount = 3; // voice, body and the wind loop
    return d;
}

} // namespace

WILD_DEFINITION(Quet, MakeQuet())
WILD_DEFINITION(Ptera, MakePtera())
WILD_DEFINITION(Dimo, wild::Declared("Dimo", "Dimo", Family::Flyer, IkType::Flying))

// Registered after the definitions they reflect.
ENGINE_REGISTER(Quet)
ENGINE_REGISTER(Ptera)
ENGINE_REGISTER(Dimo)
