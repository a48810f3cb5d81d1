#pragma once

#include "engine/render/Material.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Asset.h"
#include "engine/scene/FieldTraits.h"

#include <memory>
#include <string>
#include <string_view>

namespace Home {

// A member of the player's family, as a data asset: its id is the suffix of
// every key that holds the member's state; its skin is a material under
// "HomeMaterials/".
//   {"asset": "Home::FamilyData", "ID": "Partner", "SkinMaterialName": "Partner", "icon": "UI/Sprites/Partner"}
class FamilyData : public engine::Asset {
    ENGINE_TYPE(FamilyData, engine::Asset)
public:
    // "Follow_" + ID, default 1.
    static constexpr std::string_view kFollowKey = "Follow_";
    // The partner's name: one key, whichever record reads it.
    static constexpr std::string_view kPartnerNameKey = "Home_PartnerName";
    static constexpr std::string_view kDefaultPartnerName = "Partner";
    static constexpr std::string_view kMaterialFolder = "HomeMaterials/";

    std::string ID;
    engine::AssetRef<engine::Sprite> icon;
    std::string SkinMaterialName;

    // Whether the member follows the player into the open world.
    bool IsFollow() const;
    void SetIsFollow(bool follow);
    std::string PartnerName() const;
    void SetPartnerName(std::string_view name);
    // The material "HomeMaterials/" + SkinMaterialName: the one shared object of
    // that name, so colouring it colours every creature that wears it. Null
    // without a name, and (with the loader's warning) when there is none.
    std::shared_ptr<engine::Material> SkinMaterial() const;

    static void Reflect(engine::TypeBuilder<FamilyData>& t);
};

} // namespace Home
