#pragma once

#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Component.h"
#include "engine/scene/FieldTraits.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Text.h"
#include "game/home/FamilyData.h"

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

// The colour loader on every colourable creature: the player's creature takes
// the player's stored colours on start; a family member (the partner, a child)
// wears its record's skin material with the member's stored colours, and shows
// its name on its label.
class PlayerSkin : public engine::Component {
    ENGINE_TYPE(PlayerSkin, engine::Component)
public:
    // One colourable region: the player's key (a member's is the key + its ID)
    // and the material's colour property.
    struct Region {
        std::string_view key;
        std::string_view property;
    };
    // Belly, body 1, body 2, detail, in index order.
    static constexpr std::array<Region, 4> Regions{{{"PlayerSkin_Belly", "_Color1"},
                                                    {"PlayerSkin_Body1", "_Color2"},
                                                    {"PlayerSkin_Body2", "_Color3"},
                                                    {"PlayerSkin_Detail", "_Color4"}}};
    // The stored key of a region for a member's id ("" for the player).
    static std::string RegionKey(std::size_t index, std::string_view id);
    // Sets the colour property of every region whose key (+ id) is stored; the
    // others keep the material's own colour.
    static void ApplyStoredColors(engine::Material& material, std::string_view id);
    // Material slot 0 of every renderer becomes `skin`.
    static void WearSkin(const std::vector<engine::Ref<engine::Renderer>>& renderers,
                         const std::shared_ptr<engine::Material>& skin);

    // Set false on the partner's and the children's templates, else the
    // player's colours would replace theirs on start.
    bool IsPlayer = true;
    std::shared_ptr<engine::Material> PlayerMate;
    std::vector<engine::Ref<engine::Renderer>> renders;
    engine::AssetRef<Home::FamilyData> familyData;
    engine::Ref<engine::Text> familyNameText;

    void Start() override;

    // The player's stored colours onto PlayerMate.
    void LoadPlayerColor();
    // The member's skin material into slot 0 of every renderer (and PlayerMate),
    // then its stored colours. A record without a material name keeps the
    // template's material.
    void LoadFamilyColor(const engine::AssetRef<Home::FamilyData>& data);
    // A child's label shows its name; anything else changes nothing.
    void UpdateName();

    static void Reflect(engine::TypeBuilder<PlayerSkin>& t);
};
