#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Application-wide settings and requests of the running game.
class Application {
public:
    // Frames per second the game asks for; 0 or less means the platform default.
    static int TargetFrameRate();
    static void SetTargetFrameRate(int rate);

    // The persistent data folder of the running world.
    static std::string PersistentDataPath();

    // Opens a link. Only http, https and the store's "market" scheme are
    // accepted; headless, an accepted link is logged and recorded, never run.
    // Returns whether the link was accepted.
    static bool OpenURL(std::string_view url);
    static const std::vector<std::string>& OpenedURLs();

    // Asks the application to quit; the headless runner stops at the end of the frame.
    static void Quit();
    static bool QuitRequested();

    // Restores the defaults (called when a world starts).
    static void Reset();
};

} // namespace engine
