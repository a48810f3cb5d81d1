#pragma once

#include <string_view>

// The names of the scenes whose code tells them apart.
struct SceneNames {
    static constexpr std::string_view StartScene = "StartScene";
    // The preparation hub between runs of play.
    static constexpr std::string_view PrepareScene = "PrepareScene";
    // The loading screens into the open world and into the home.
    static constexpr std::string_view LoadingScene = "LoadingScene";
    static constexpr std::string_view LoadingSceneHome = "LoadingSceneHome";
    static constexpr std::string_view GameScene = "GameScene";
    static constexpr std::string_view HomeScene = "HomeScene";
    // Loaded when the game or the home scene is left.
    static constexpr std::string_view LoadingSceneBack = "LoadingSceneBack";
};
