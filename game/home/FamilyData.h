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

    static void Reflect(engine::TypeBuilder<FamilyData>& t);
};

} // namespace Home
