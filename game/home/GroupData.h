#pragma once

#include "engine/render/Sprite.h"
#include "engine/scene/Asset.h"
#include "engine/scene/FieldTraits.h"

#include <string>

namespace Home {

// A building category as a data asset: the category name the building
// pieces carry, how many of its pieces may stand in the home, and what its
// slot in the catalogue shows.
//   {"asset": "Home::GroupData", "group_id": "Tree", "max_number": 20, "title": "Trees", "icon": "UI/Sprites/..."}
class GroupData : public engine::Asset {
    ENGINE_TYPE(GroupData, engine::Asset)
public:
    int max_number = 20;
    std::string group_id;
    std::string title;
    engine::AssetRef<engine::Sprite> icon;

    static void Reflect(engine::TypeBuilder<GroupData>& t);
};

} // namespace Home
