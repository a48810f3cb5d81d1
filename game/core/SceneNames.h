#pragma once

#include <string_view>

// The names of the scenes whose code tells them apart.
struct SceneNames {
    static constexpr std::string_view GameScene = "GameScene";
    static constexpr std::string_view HomeScene = "HomeScene";
    // Loaded when the game or the home scene is left.
    static constexpr std::string_view LoadingSceneBack = "LoadingSceneBack";
};
