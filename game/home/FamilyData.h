#pragma once

#include "engine/scene/Asset.h"

#include <string>

namespace Home {

// A member of the player's family, as a data asset: its id is the suffix of
// every key that holds the member's state.
//   {"asset": "Home::FamilyData", "ID": "Partner"}
class FamilyData : public engine::Asset {
    ENGINE_TYPE(FamilyData, engine::Asset)
public:
    std::string ID;

    // "Follow_" + ID, default 1: the member follows the player into the open world.
    static constexpr const char* kFollowKey = "Follow_";
    bool IsFollow() const;
    void SetIsFollow(bool follow);

    static void Reflect(engine::TypeBuilder<FamilyData>& t);
};

} // namespace Home
