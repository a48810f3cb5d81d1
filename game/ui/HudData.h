#pragma once

#include <string_view>

// The names the hubs' UpdateData takes: the game scene's and the home scene's
// hub show the same four values of the player's record.
struct HudData {
    static constexpr std::string_view Level = "Level";
    static constexpr std::string_view Health = "Health";
    static constexpr std::string_view LevelExp = "LevelExp";
    static constexpr std::string_view Mana = "Mana";
};
