#pragma once

#include <string_view>

// Resource paths of the one-off effects the game creates at a point.
struct EffectPaths {
    static constexpr std::string_view LevelUp = "Effect/LevelUpEffect";
    static constexpr std::string_view Interact = "Effect/InteractEffect";
    static constexpr std::string_view Money = "Effect/MoneyEffect";
};
