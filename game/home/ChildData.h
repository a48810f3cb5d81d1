#pragma once

#include "game/home/FamilyData.h"

#include <string>
#include <string_view>
#include <vector>

namespace Home {

// A child of the family, as a data asset: what its purchase needs and costs,
// its experience table, and its saved state (keys = prefix + ID): level,
// experience within the level, bought, still an egg, the egg's laying time
// and the name the player gave.
//   {"asset": "Home::ChildData", "ID": "Baby1", "RequireLevel": 2, "BreedPrice": 500,
//    "LevelExp": [100, 200, ...]}
class ChildData : public FamilyData {
    ENGINE_TYPE(ChildData, FamilyData)
public:
    struct Keys {
        static constexpr std::string_view Level = "Home_ChildLevel_"; // + ID
        static constexpr std::string_view Exp = "Home_ChildExp_";     // + ID
        static constexpr std::string_view Bought = "Home_ChildID_";   // + ID
        static constexpr std::string_view Egg = "Home_ChildEgg_";     // + ID
        static constexpr std::string_view Name = "Home_ChildName_";   // + ID
        static constexpr std::string_view EggTime = "Home_ChildEggTime_"; // + ID
    };

    // The player level the purchase needs, and its price in coins.
    int RequireLevel = 0;
    int BreedPrice = 500;

    // Experience needed to leave level 1, 2, ... at index level - 1.
    std::vector<int> LevelExp{100, 200, 400, 600, 1000, 1500, 2000, 3000, 4000, 5000, 5000};

    // The child's stored level (1 when none is stored) and experience within it (0).
    int Level() const;
    void SetLevel(int level);
    float Exp() const;
    void SetExp(float exp);
    // Bought (the setter always stores 1), still an egg, and the name the player gave.
    bool IsBought() const;
    void SetIsBought(bool bought);
    bool IsEgg() const;
    void SetIsEgg(bool egg);
    std::string ChildName() const;
    void SetChildName(std::string_view name);
    // When the egg was laid, as engine::DateTime text (empty when never laid).
    std::string EggTime() const;
    void SetEggTime(std::string_view time);

    static void Reflect(engine::TypeBuilder<ChildData>& t);
};

} // namespace Home
