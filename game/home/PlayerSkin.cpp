/*
 * Paints a creature's material with colours kept in Prefs, one key per region. The player's object
 * reads the bare keys from Start, while a family member goes through LoadFamilyColor, which first
 * dresses the renderers in the record's skin and then reads the keys that end in the record's ID.
 * Both ways meet in ApplyStoredColors, which writes into the shared material object itself.
 */
#include "game/home/PlayerSkin.h"

#include "engine/scene/TypeRegistration.h"
#include "engine/storage/Prefs.h"
#include "game/home/ChildData.h"
#include "game/player/save/PrefsKey.h"

ENGINE_REGISTER(PlayerSkin)

void PlayerSkin::Reflect(engine::TypeBuilder<PlayerSkin>& t) {
    t.Field("IsPlayer", &PlayerSkin::IsPlayer);
    t.Field("PlayerMate", &PlayerSkin::PlayerMate);
    t.Field("renders", &PlayerSkin::renders);
    t.Field("familyData", &PlayerSkin::familyData);
    t.Field("familyNameText", &PlayerSkin::familyNameText);
    t.Method("LoadPlayerColor", &PlayerSkin::LoadPlayerColor);
    t.Method("UpdateName", &PlayerSkin::UpdateName);
}

// Nothing separates key and id: region 0 with id "A1" gives "PlayerSkin_BellyA1". The index is not
// checked, so it must be below Regions.size().
std::string PlayerSkin::RegionKey(std::size_t index, std::string_view id) {
    return std::string(Regions[index].key) + std::string(id);
}

void PlayerSkin::ApplyStoredColors(engine::Material& material, std::string_view id) {
    for (std::size_t i = 0; i < Regions.size(); ++i) {
        const std::string key = RegionKey(i, id);
        if (engine::Prefs::HasKey(key))
            material.SetColor(Regions[i].property, PrefsKey::GetColor(engine::Prefs::GetString(key)));
    }
}

void PlayerSkin::WearSkin(const std::vector<engine::Ref<engine::Renderer>>& renderers,
                          const std::shared_ptr<engine::Material>& skin) {
    for (const engine::Ref<engine::Renderer>& render : renderers) {
        // This list is a local copy, so the change takes effect through SetSharedMaterials; slots
        // after 0 keep their materials.
        std::vector<std::shared_ptr<engine::Material>> materials = render->SharedMaterials();
        if (materials.empty())
            materials.push_back(skin);
        else
            materials[0] = skin;
        render->SetSharedMaterials(std::move(materials));
    }
}

void PlayerSkin::Start() {
    if (IsPlayer) LoadPlayerColor();
}

void PlayerSkin::LoadPlayerColor() {
    ApplyStoredColors(engine::Require(PlayerMate.get(), "PlayerSkin.PlayerMate"), "");
}

void PlayerSkin::LoadFamilyColor(const engine::AssetRef<Home::FamilyData>& data) {
    const Home::FamilyData& record = engine::Require(data.get(), "PlayerSkin: the family record");
    // The skin replaces PlayerMate before the colours are applied, or they would land on the
    // template's material.
    if (std::shared_ptr<engine::Material> skin = record.SkinMaterial()) {
        WearSkin(renders, skin);
        PlayerMate = skin;
    }
    if (PlayerMate) ApplyStoredColors(*PlayerMate, record.ID);
}

void PlayerSkin::UpdateName() {
    if (!familyNameText) return;
    if (const auto* child = dynamic_cast<const Home::ChildData*>(familyData.get()))
        familyNameText->SetText(child->ChildName());
}
