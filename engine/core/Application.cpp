/*
 * Holds application settings and requests in one process-wide state, created on first use and kept
 * until Reset replaces all of it. Quit only raises a flag for others to poll, and OpenURL checks
 * and records a link without opening it.
 */
#include "engine/core/Application.h"

#include "engine/World.h"
#include "engine/core/Log.h"

namespace engine {
namespace {
struct AppState {
    int targetFrameRate = -1;
    bool quit = false;
    std::vector<std::string> opened;
};
AppState& State() {
    static AppState s;
    return s;
}

// Only the text is lowered, so the prefix must be given in lower case: "HTTPS" matches "https",
// not the reverse.
bool StartsWith(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        char c = text[i];
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c != prefix[i]) return false;
    }
    return true;
}
} // namespace

int Application::TargetFrameRate() {
    return State().targetFrameRate;
}
void Application::SetTargetFrameRate(int rate) {
    State().targetFrameRate = rate;
}

std::string Application::PersistentDataPath() {
    World* w = World::TryCurrent();
    return w ? w->DataFolder().string() : std::string();
}

bool Application::OpenURL(std::string_view url) {
    const bool allowed =
        StartsWith(url, "http://") || StartsWith(url, "https://") || StartsWith(url, "market://");
    bool clean = true;
    for (char c : url)
        if (static_cast<unsigned char>(c) < 0x20 || c == ' ') clean = false;
    if (!allowed || !clean) {
        Log::Warning("OpenURL refused: " + std::string(url));
        return false;
    }
    State().opened.emplace_back(url);
    Log::Info("OpenURL: " + std::string(url));
    return true;
}

const std::vector<std::string>& Application::OpenedURLs() {
    return State().opened;
}

void Application::Quit() {
    State().quit = true;
}
bool Application::QuitRequested() {
    return State().quit;
}

void Application::Reset() {
    State() = AppState{};
}

} // namespace engine
