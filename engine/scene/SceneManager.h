#pragma once

#include "engine/core/Event.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class World;
class Scene;
class SceneObject;

// A scene load in progress. Loading moves Progress() up to 0.9 over a few
// frames; there it stops until activation is allowed, and the scene becomes
// active at the end of the frame in which both hold (Progress() 1, IsDone()).
class AsyncOperation {
public:
    float Progress() const { return progress_; }
    bool IsDone() const { return done_; }
    // The scene's content could not be built: the load ends (IsDone) without
    // activating anything. Known once Progress() has reached 0.9.
    bool Failed() const { return failed_; }
    bool AllowSceneActivation() const { return allowActivation_; }
    void SetAllowSceneActivation(bool allow) { allowActivation_ = allow; }
    const std::string& SceneName() const { return scene_; }
    // Called when the load has completed.
    Event<> completed;

private:
    friend class SceneManager;
    std::string scene_;
    float progress_ = 0;
    bool done_ = false;
    bool allowActivation_ = true;
    int framesLoading_ = 0;
    bool failed_ = false;
    std::vector<SceneObject*> staged_;
};

// Loads scenes by name from content/Scenes/<name>.json. Loading a scene
// replaces the active scene; objects kept with DontDestroyOnLoad stay.
class SceneManager {
public:
    static constexpr int kFramesToLoad = 3;

    explicit SceneManager(World& world);
    ~SceneManager();

    // Queues a load that happens at the end of the current frame.
    static void LoadScene(std::string_view name);
    // Starts a load in the background; null (and an error logged) when no such scene exists.
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view name);
    static Scene& GetActiveScene();
    static bool Exists(std::string_view name);
    static SceneManager& Instance();

    // Loads and activates a scene at once; ContentError when its content is bad.
    void LoadNow(std::string_view name);

    // Raised with the old and the new scene name when the active scene changes.
    Event<std::string, std::string> activeSceneChanged;
    // Raised with the scene name after a scene has loaded and its objects have woken.
    Event<std::string> sceneLoaded;

    // Driven by the world at the end of each frame.
    void ProcessFrameEnd();

private:
    std::vector<SceneObject*> Build(const std::string& name);
    void Activate(const std::string& name, std::vector<SceneObject*> roots);

    World& world_;
    std::vector<std::shared_ptr<AsyncOperation>> operations_;
    std::string pendingSync_;
};

} // namespace engine
