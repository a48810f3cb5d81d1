/*
 * Turns a scene name into a JSON file under the content folder's Scenes, builds its root objects
 * and puts them in place of the active scene. LoadScene and LoadSceneAsync only record a request,
 * which ProcessFrameEnd carries out, while LoadNow does the whole load within the call. All three
 * routes meet in Build, which makes objects that are in no scene yet, and Activate, which hands
 * them to the world and raises the events. Build runs before Activate, so content that fails to
 * build leaves the active scene as it was.
 */
#include "engine/scene/SceneManager.h"

#include "engine/World.h"
#include "engine/core/Error.h"
#include "engine/core/Log.h"
#include "engine/scene/ContentLoader.h"
#include "engine/scene/LoadContext.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SceneObject.h"

#include <filesystem>
#include <nlohmann/json.hpp>

namespace engine {
namespace {
// An empty path means the name is refused: separators and ".." are rejected so that a name stays
// directly inside Scenes.
std::filesystem::path SceneFile(std::string_view name) {
    if (name.empty() || name.find('/') != std::string_view::npos ||
        name.find('\\') != std::string_view::npos || name.find("..") != std::string_view::npos)
        return {};
    return Resources::ContentFolder() / "Scenes" / (std::string(name) + ".json");
}

// The scene file as it is named in messages: its real path under the content folder.
std::string ShownFile(std::string_view name) {
    return (Resources::ContentFolder() / "Scenes" / (std::string(name) + ".json")).string();
}

// Why the scene `name` cannot be loaded.
std::string WhyMissing(std::string_view name) {
    std::error_code error;
    if (!std::filesystem::is_directory(Resources::ContentFolder(), error))
        return "the content folder " + Resources::ContentFolder().string() + " does not exist";
    return "there is no " + ShownFile(name);
}
} // namespace

SceneManager::SceneManager(World& world) : world_(world) {}

// Staged roots belong to their operation until Activate adopts them, so loads still waiting at
// shutdown free them here.
SceneManager::~SceneManager() {
    for (auto& op : operations_)
        for (SceneObject* o : op->staged_) delete o;
}

SceneManager& SceneManager::Instance() {
    return World::Current().Scenes();
}

bool SceneManager::Exists(std::string_view name) {
    const std::filesystem::path f = SceneFile(name);
    return !f.empty() && std::filesystem::is_regular_file(f);
}

Scene& SceneManager::GetActiveScene() {
    return World::Current().ActiveScene();
}

void SceneManager::LoadScene(std::string_view name) {
    if (!Exists(name)) {
        Log::Error("Scene '" + std::string(name) + "' couldn't be loaded: " + WhyMissing(name));
        return;
    }
    // There is one slot, so a second LoadScene before the frame ends replaces the first.
    Instance().pendingSync_ = std::string(name);
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(std::string_view name) {
    if (!Exists(name)) {
        Log::Error("Scene '" + std::string(name) + "' couldn't be loaded: " + WhyMissing(name));
        return nullptr;
    }
    auto op = std::make_shared<AsyncOperation>();
    op->scene_ = std::string(name);
    Instance().operations_.push_back(op);
    return op;
}

std::vector<SceneObject*> SceneManager::Build(const std::string& name) {
    const std::string shown = ShownFile(name);
    nlohmann::json json = ContentLoader::ReadJsonFile(SceneFile(name), shown);
    LoadContext ctx(shown);
    return ContentLoader::BuildScene(json, ctx);
}

void SceneManager::Activate(const std::string& name, std::vector<SceneObject*> roots) {
    // Copied, not referenced, because the scene holding the name is replaced on the next line
    // while the event still needs it.
    const std::string old = world_.ActiveScene().Name();
    Scene& scene = world_.ReplaceActiveScene(name);
    for (SceneObject* root : roots) world_.Adopt(*root, &scene, nullptr);
    world_.NotifySceneChanged();
    activeSceneChanged.Invoke(old, name);
    sceneLoaded.Invoke(name);
}

void SceneManager::LoadNow(std::string_view name) {
    if (!Exists(name)) throw ContentError("Scene '" + std::string(name) + "' couldn't be loaded: " + WhyMissing(name));
    Activate(std::string(name), Build(std::string(name)));
}

void SceneManager::ProcessFrameEnd() {
    if (!pendingSync_.empty()) {
        // The slot is emptied before activating, so a LoadScene called from an event handler is
        // kept for the next frame end.
        const std::string name = std::move(pendingSync_);
        pendingSync_.clear();
        try {
            Activate(name, Build(name));
        } catch (const ContentError& e) {
            Log::Error(e.what());
        }
    }
    // Async loads: build once the progress reaches 0.9, activate when allowed.
    std::vector<std::shared_ptr<AsyncOperation>> ops = operations_;
    for (auto& op : ops) {
        if (op->done_) continue;
        if (op->progress_ < 0.9f) {
            ++op->framesLoading_;
            // With kFramesToLoad at 3 the first two calls give about 0.3 and 0.6, and the min
            // holds the value at 0.9 until activation.
            op->progress_ = std::min(0.9f, 0.9f * op->framesLoading_ / kFramesToLoad);
            if (op->progress_ >= 0.9f) {
                try {
                    op->staged_ = Build(op->scene_);
                } catch (const ContentError& e) {
                    Log::Error(e.what());
                    op->failed_ = true;
                }
            }
            continue;
        }
        if (!op->allowActivation_) continue;
        std::vector<SceneObject*> roots = std::move(op->staged_);
        op->staged_.clear();
        // A failed load skips activation but still finishes, so completed handlers should check
        // Failed().
        if (!op->failed_) Activate(op->scene_, std::move(roots));
        op->progress_ = 1.0f;
        op->done_ = true;
        op->completed.Invoke();
    }
    std::erase_if(operations_, [](const std::shared_ptr<AsyncOperation>& op) { return op->done_; });
}

} // namespace engine
