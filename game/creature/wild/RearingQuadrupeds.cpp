#include "game/creature/wild/RearingQuadrupeds.h"

#include "engine/scene/TypeRegistration.h"

using wild::Family;
using IkType = Creature::IkType;

namespace {

wild::SpeciesDef MakeIgua() {
    wild::SpeciesDef d = wild::Declared("Igua", "Igua", Family::RearingQuadruped, IkType::Quad);
    d.plan.attackOffAtDeath = false;
    return d;
}

wild::SpeciesDef MakeOura() {
    wild::SpeciesDef d = wild::Declared("Oura", "Oura", Family::RearingQuadruped, IkType::Quad);
    d.plan.attackOffAtDeath = false;
    return d;
}

wild::SpeciesDef MakeOlorotitan() {
    wild::SpeciesDef d = wild::Declared("Olorotitan", "Para", Family::RearingQuadruped, IkType::Quad);
    d.plan.attackOffAtDeath = false;
    d.gather = wild::GatherSources::Always;
    return d;
}

wild::SpeciesDef MakePara() {
    wild::SpeciesDef d = wild::Declared("Para", "Para", Family::RearingQuadruped, IkType::Quad);
    d.plan.attackOffAtDeath = false;
    return d;
}

wild::SpeciesDef MakeArge() {
    wild::SpeciesDef d = wild::Declared("Arge", "Arge", Family::Sauropod, IkType::Quad);
    d.plan.attackOffAtDeath = false;
    return d;
}

wild::SpeciesDef MakeBrach() {
    wild::SpeciesDef d = wild::Declared("Brach", "Brach", Family::Sauropod, IkType::Quad);
    d.plan.attackOffAtDeath = false;
    return d;
}

} // namespace

WILD_DEFINITION(Igua, MakeIgua())
WILD_DEFINITION(Oura, MakeOura())
WILD_DEFINITION(Olorotitan, MakeOlorotitan())
WILD_DEFINITION(Para, MakePara())
WILD_DEFINITION(Arge, MakeArge())
WILD_DEFINITION(Brach, MakeBrach())

// Registered after the definitions they reflect.
ENGINE_REGISTER(Igua)
ENGINE_REGISTER(Oura)
ENGINE_REGISTER(Olorotitan)
ENGINE_REGISTER(Para)
ENGINE_REGISTER(Arge)
ENGINE_REGISTER(Brach)
