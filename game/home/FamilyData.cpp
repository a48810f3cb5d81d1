#include "game/home/FamilyData.h"

#include "engine/scene/TypeRegistration.h"

namespace Home {

ENGINE_REGISTER_NAMED(FamilyData, "Home::FamilyData")

void FamilyData::Reflect(engine::TypeBuilder<FamilyData>& t) {
    t.Field("ID", &FamilyData::ID);
}

} // namespace Home
