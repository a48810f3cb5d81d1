#include "game/home/PlayerSkin.h"

#include "engine/scene/TypeRegistration.h"
#include "game/core/SeamLog.h"

ENGINE_REGISTER(PlayerSkin)

void PlayerSkin::Reflect(engine::TypeBuilder<PlayerSkin>& t) {
    t.Field("IsPlayer", &PlayerSkin::IsPlayer);
    t.Field("familyData", &PlayerSkin::familyData);
}

void PlayerSkin::LoadFamilyColor(const engine::AssetRef<Home::FamilyData>& data) {
    SeamLog::Record("PlayerSkin.LoadFamilyColor", data ? data->ID : std::string("none"));
}
