#include "game/home/FamilyData.h"

#include "engine/scene/TypeRegistration.h"
#include "engine/storage/Prefs.h"

namespace Home {

ENGINE_REGISTER_NAMED(FamilyData, "Home::FamilyData")

void FamilyData::Reflect(engine::TypeBuilder<FamilyData>& t) {
    t.Field("ID", &FamilyData::ID);
}

bool FamilyData::IsFollow() const {
    return engine::Prefs::GetInt(kFollowKey + ID, 1) != 0;
}
void FamilyData::SetIsFollow(bool follow) {
    engine::Prefs::SetInt(kFollowKey + ID, follow ? 1 : 0);
}

} // namespace Home
