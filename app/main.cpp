#include "app/CommandLine.h"
#include "engine/World.h"
#include "engine/core/Application.h"
#include "engine/core/DeviceClock.h"
#include "engine/core/Error.h"
#include "engine/core/Log.h"
#include "engine/core/SystemInfo.h"
#include "engine/core/Time.h"
#include "engine/input/InputSystem.h"
#include "engine/input/InputTimeline.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/UISystem.h"
#include "game/core/SceneNames.h"
#include "engine/storage/PreferenceStore.h"
#include "engine/storage/Prefs.h"
#include "game/player/save/PrefsKey.h"

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

constexpr double kDefaultSeconds = 30.0;
// The main job: the scene chain plays the shipped timeline and must be back in
// the preparation hub by this much game time.
constexpr const char* kDefaultTimeline = "Input/main.jsonl";
constexpr double kChainLimitSeconds = 600.0;

// The signal that asked the run to end (SIGINT or SIGTERM), 0 while none has. Lock-free,
// so the handler may use it; taken by exchange, so of two signals handled at the same time
// on two threads exactly one is the first.
std::atomic<int> interrupted{0};
static_assert(std::atomic<int>::is_always_lock_free);

// The first signal ends the run after the current frame, through the normal end of the run;
// a second one ends the process at once.
extern "C" void OnInterrupt(int signal) {
    int none = 0;
    if (!interrupted.compare_exchange_strong(none, signal)) _exit(128 + signal);
}

void CatchInterrupts() {
    struct sigaction action {};
    action.sa_handler = OnInterrupt;
    sigemptyset(&action.sa_mask);
    for (int signal : {SIGINT, SIGTERM}) sigaction(signal, &action, nullptr);
}

// The content installed beside this executable (<prefix>/share/primeval/content for
// <prefix>/bin/primeval), or nothing for a build-tree executable, whose default is the
// source tree's content.
std::filesystem::path InstalledContentFolder() {
    std::error_code error;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) return {};
    const std::filesystem::path content = self.parent_path().parent_path() / "share" / "primeval" / "content";
    return std::filesystem::is_directory(content, error) ? content : std::filesystem::path();
}

std::string DefaultDataFolder() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::string(xdg) + "/primeval";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::string(home) + "/.local/share/primeval";
    return "primeval-data";
}

} // namespace

int main(int argc, char** argv) {
    primeval::CommandLine cl;
    std::string error;
    if (!cl.Parse(std::vector<std::string>(argv + 1, argv + argc), error)) {
        std::fprintf(stderr, "primeval: %s\n", error.c_str());
        return 2;
    }
    if (cl.help) {
        std::fputs(primeval::CommandLine::HelpText(), stdout);
        return 0;
    }
    engine::LogLevel level;
    if (!engine::Log::ParseLevel(cl.logLevel, level)) {
        std::fprintf(stderr, "primeval: --log must be info, warning, error or off\n");
        return 2;
    }
    engine::Log::SetEchoLevel(level);

    if (!cl.date.empty()) {
        engine::DateTime t;
        engine::DateTime::FromText(cl.date, t);
        engine::DeviceClock::Set(t);
    }
    if (cl.memoryMb) engine::SystemInfo::SetSystemMemorySize(cl.memoryMb);
    if (cl.graphicsMemoryMb) engine::SystemInfo::SetGraphicsMemorySize(cl.graphicsMemoryMb);
    if (cl.shaderLevel) engine::SystemInfo::SetGraphicsShaderLevel(cl.shaderLevel);

    engine::WorldSettings settings;
    settings.dataFolder = cl.dataFolder.empty() ? DefaultDataFolder() : cl.dataFolder;
    settings.contentFolder =
        cl.contentFolder.empty() ? InstalledContentFolder() : std::filesystem::path(cl.contentFolder);
    settings.seed = cl.seed;
    settings.frameTime = cl.frameTime;
    std::error_code folderError;
    if (!cl.contentFolder.empty() && !std::filesystem::is_directory(cl.contentFolder, folderError)) {
        std::fprintf(stderr, "primeval: content folder %s %s\n", cl.contentFolder.c_str(),
                     std::filesystem::exists(cl.contentFolder, folderError) ? "is not a folder" : "does not exist");
        return 1;
    }

    CatchInterrupts();
    try {
        // The timeline is read before the world starts, so an unreadable one stops the run untouched.
        std::optional<engine::InputTimeline> input;
        if (!cl.inputFile.empty()) input = engine::InputTimeline::Load(cl.inputFile);
        engine::World world(settings);
        // The scenes in the order they became active, with the game time of each.
        std::vector<std::pair<std::string, double>> chain;
        world.Scenes().activeSceneChanged.AddListener([&chain](const std::string&, const std::string& to) {
            chain.emplace_back(to, engine::Time::GameTimeAsDouble());
        });
        const std::string scene = cl.scene.empty() ? engine::Resources::FirstScene() : cl.scene;
        if (scene.empty())
            throw engine::ContentError((world.ContentFolder() / "ProjectSettings.json").string() +
                                       ": no firstScene, and no --scene given");
        world.Scenes().LoadNow(scene);
        // Without a scene or a timeline of its own the run is the main job: the
        // whole chain, driven by the shipped timeline, back to the hub.
        const bool mainJob = cl.scene.empty() && !cl.seconds && !cl.frames;
        if (input)
            std::move(*input).Play();
        else if (cl.scene.empty())
            engine::InputTimeline::Load(world.ContentFolder() / kDefaultTimeline).Play();

        const auto start = std::chrono::steady_clock::now();
        const double seconds =
            mainJob ? kChainLimitSeconds : cl.seconds.value_or(cl.frames ? 0.0 : kDefaultSeconds);
        auto chainDone = [&world] {
            return engine::InputSystem::Current().PendingTimelineEvents() == 0 && engine::UISystem::Get().ScriptIdle() &&
                   world.ActiveScene().Name() == SceneNames::PrepareScene;
        };
        long frames = 0;
        bool returned = false;
        while (!engine::Application::QuitRequested() && interrupted == 0) {
            if (mainJob && chainDone()) {
                returned = true;
                break;
            }
            if (cl.frames && frames >= *cl.frames) break;
            if (!cl.frames && engine::Time::GameTimeAsDouble() >= seconds - 1e-9) break;
            if (cl.frames && cl.seconds && engine::Time::GameTimeAsDouble() >= *cl.seconds - 1e-9) break;
            world.Step();
            ++frames;
        }
        if (mainJob && !returned && interrupted == 0) engine::Log::Error("the scene chain did not return to PrepareScene");
        const double real = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        const double simulated = engine::Time::GameTimeAsDouble();
        std::printf("Primeval headless run\n");
        std::printf("  scene            %s\n", world.ActiveScene().Name().c_str());
        std::printf("  scenes          ");
        for (const auto& [name, at] : chain) std::printf(" %s (%.2f s)", name.c_str(), at);
        std::printf("\n");
        std::printf("  simulated        %.2f s in %ld frames, %lld fixed steps\n", simulated, frames,
                    static_cast<long long>(world.FixedStepsRun()));
        std::printf("  real time        %.3f s (%.0fx real time)\n", real, real > 0 ? simulated / real : 0.0);
        std::printf("  objects          %zu\n", world.ObjectCount());
        int kills = 0;
        if (engine::PreferenceStore* prefs = world.Prefs())
            for (const std::string& key : prefs->Keys())
                if (key.rfind(PrefsKey::Keys::GameKill, 0) == 0) kills += prefs->GetInt(key, 0);
        std::printf("  player           level %d, %d coins, %d kills\n",
                    engine::Prefs::GetInt(PrefsKey::Keys::PlayerLevel, PrefsKey::Defaults::PlayerLevel),
                    PrefsKey::GameCoins(), kills);
        std::printf("  player name      %s\n", PrefsKey::PlayerName().empty() ? "(none)" : PrefsKey::PlayerName().c_str());
        std::printf("  saved keys       %zu\n", world.Prefs() ? world.Prefs()->Count() : 0);
        std::printf("  data folder      %s\n", settings.dataFolder.c_str());
        std::printf("  log              %zu warnings, %zu errors\n",
                    engine::Log::Count(engine::LogLevel::Warning),
                    engine::Log::Count(engine::LogLevel::Error));
        if (interrupted != 0)
            std::printf("  interrupted      by %s\n", interrupted == SIGINT ? "SIGINT" : "SIGTERM");
        std::fflush(stdout);
    } catch (const engine::DataFolderError& e) {
        std::fprintf(stderr, "primeval: %s\n", e.what());
        return 1;
    } catch (const engine::ContentError& e) {
        std::fprintf(stderr, "primeval: bad content: %s\n", e.what());
        return 1;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "primeval: %s\n", e.what());
        return 1;
    }
    // The world has ended (its store closed) before an interrupted run reports the signal.
    return interrupted != 0 ? 128 + interrupted : 0;
}
