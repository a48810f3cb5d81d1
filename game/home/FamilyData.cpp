/*
 * Keeps a family member's changeable state in the preferences and not in the asset, so records
 * with the same ID share one follow flag.
 */
#include "game/home/FamilyData.h"

#include "engine/scene/Resources.h"
#include "engine/scene/TypeRegistration.h"
#include "engine/storage/Prefs.h"

namespace Home {

ENGINE_REGISTER_NAMED(FamilyData, "Home::FamilyData")

void FamilyData::Reflect(engine::TypeBuilder<FamilyData>& t) {
    t.Field("ID", &FamilyData::ID);
    t.Field("icon", &FamilyData::icon);
    t.Field("SkinMaterialName", &FamilyData::SkinMaterialName);
}

bool FamilyData::IsFollow() const {
    // For the ID "Partner" the key is "Follow_Partner". A missing key reads as 1, so a member
    // follows until SetIsFollow(false) stores 0.
    return engine::Prefs::GetInt(std::string(kFollowKey) + ID, 1) != 0;
}
void FamilyData::SetIsFollow(bool follow) {
    engine::Prefs::SetInt(std::string(kFollowKey) + ID, follow ? 1 : 0);
}

std::string FamilyData::PartnerName() const {
    return engine::Prefs::GetString(kPartnerNameKey, kDefaultPartnerName);
}
void FamilyData::SetPartnerName(std::string_view name) {
    engine::Prefs::SetString(kPartnerNameKey, name);
}

std::shared_ptr<engine::Material> FamilyData::SkinMaterial() const {
    if (SkinMaterialName.empty()) return nullptr;
    return engine::Resources::Load<engine::Material>(std::string(kMaterialFolder) + SkinMaterialName);
}

} // namespace Home
