#pragma once

#include "engine/WorldSystem.h"
#include "engine/core/Scheduler.h"
#include "engine/core/Time.h"
#include "engine/scene/Scene.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace engine {

class Component;
class SceneObject;
class SceneManager;
class PreferenceStore;
class DataFiles;
class DataFolderLock;

struct WorldSettings {
    // The persistent data folder (preference store and data files). Empty: a
    // fresh temporary folder that is removed with the world.
    std::filesystem::path dataFolder;
    // Where content is loaded from. Empty: the project's content/ folder.
    std::filesystem::path contentFolder;
    // Seed of the engine's random generator.
    std::uint64_t seed = 1;
    // Headless frame time in seconds; 0 uses 1 / target frame rate, else 1/60.
    // A value set here wins over the game's target frame rate.
    double frameTime = 0;
};

// The running world: clocks, scenes and their objects, the lifecycle of every
// component, the frame loop, and the engine systems. One world exists at a
// time; World::Current() reaches it. The world holds its data folder locked for
// its whole life; a data folder that cannot be used throws DataFolderError from
// the constructor, before anything is written.
class World {
public:
    explicit World(WorldSettings settings = {});
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    static World& Current();
    static World* TryCurrent();

    const WorldSettings& Settings() const { return settings_; }
    const std::filesystem::path& DataFolder() const { return dataFolder_; }
    const std::filesystem::path& ContentFolder() const { return settings_.contentFolder; }

    // ---- frame loop
    void Step();                      // one frame
    void StepFrames(int frames);      // that many frames
    void StepSeconds(double seconds); // frames until the unscaled clock has advanced this far
    double FrameTime() const;         // seconds per headless frame
    void SetFrameTime(double seconds) { settings_.frameTime = seconds; }

    // ---- scenes
    Scene& ActiveScene() { return *active_; }
    Scene& PersistentScene() { return *persistent_; }
    // Every loaded scene, the persistent one last.
    std::vector<Scene*> LoadedScenes();
    // Replaces the active scene by a new empty one (or one built by `build`), at once.
    Scene& ReplaceActiveScene(std::string name);
    SceneManager& Scenes() { return *sceneManager_; }
    // Tells every system that a scene load replaced the active scene.
    void NotifySceneChanged() { ForSystems(&WorldSystem::OnSceneChanged); }

    // ---- systems
    template <class T>
    T& System() {
        auto it = systems_.find(typeid(T));
        if (it != systems_.end()) return static_cast<T&>(*it->second);
        auto owned = std::make_unique<T>();
        T& ref = *owned;
        AddSystem(typeid(T), std::move(owned));
        return ref;
    }
    template <class T>
    T* FindSystem() {
        auto it = systems_.find(typeid(T));
        return it == systems_.end() ? nullptr : static_cast<T*>(it->second);
    }

    Scheduler& GetScheduler() { return scheduler_; }
    TimeState& GetTime() { return time_; }
    PreferenceStore* Prefs() { return prefs_.get(); }
    DataFiles* Files() { return files_.get(); }

    // ---- objects (used by SceneObject, Component and the free functions of Objects.h)
    // Attaches a built hierarchy (template state) to `scene` or under `parent`, then runs its lifecycle.
    void Adopt(SceneObject& root, Scene* scene, SceneObject* parent);
    void OnActiveChanged(SceneObject& object);
    void OnLayerChanged(SceneObject& object);
    void OnComponentAdded(Component& component);
    void OnComponentEnabledChanged(Component& component);
    void Destroy(SceneObject& object, double delay);
    void Destroy(Component& component, double delay);
    void DestroyImmediate(SceneObject& object);
    void DestroyImmediate(Component& component);
    void DontDestroyOnLoad(SceneObject& object);
    // Objects that belong to no scene (templates of loaded assets) are freed with the world.
    void KeepTemplateObject(SceneObject& root);

    // Runs `fn`, catching and logging what escapes it with the component's type and object name.
    template <class F>
    static void Guard(const Component* component, const char* callback, F&& fn) {
        try {
            fn();
        } catch (const std::exception& e) {
            LogCallbackError(component, callback, e.what());
        }
    }
    static void LogCallbackError(const Component* component, const char* callback, const char* message);

    // Counts for the run summary and benchmarks.
    std::size_t ObjectCount() const;
    std::int64_t FixedStepsRun() const { return time_.fixedStepCount; }

private:
    enum ListKind { kFixedList, kUpdateList, kLateList, kGuiList, kListCount };
    struct CallbackList {
        std::vector<Component*> items;
        bool dirty = false;
    };

    void AddSystem(std::type_index type, std::unique_ptr<WorldSystem> system);
    void ForSystems(void (WorldSystem::*hook)());
    void RunList(ListKind kind, void (Component::*callback)(), const char* name);
    void Register(Component& c);
    void Unregister(Component& c);
    void Enable(Component& c);
    void Disable(Component& c);
    void ActivateTree(SceneObject& object, bool parentActive);
    void FlushStarts();
    void ProcessDestroyQueue();
    void DestroyNow(SceneObject& object);
    void DestroyComponentNow(Component& component);
    void UnloadScene(Scene& scene);

    WorldSettings settings_;
    std::filesystem::path dataFolder_;
    bool ownsDataFolder_ = false;
    std::unique_ptr<DataFolderLock> dataLock_;
    TimeState time_;
    Scheduler scheduler_;
    std::unique_ptr<PreferenceStore> prefs_;
    std::unique_ptr<DataFiles> files_;
    std::unique_ptr<Scene> active_;
    std::unique_ptr<Scene> persistent_;
    std::unique_ptr<SceneManager> sceneManager_;
    std::vector<SceneObject*> templateRoots_;

    std::unordered_map<std::type_index, WorldSystem*> systems_;
    std::vector<std::unique_ptr<WorldSystem>> systemOrder_;

    CallbackList lists_[kListCount];
    std::vector<ObjectId> pendingStart_;
    struct PendingDestroy {
        ObjectId id;
        double due;
    };
    std::vector<PendingDestroy> destroyQueue_;
    bool tearingDown_ = false;

    friend class SceneManager;
};

} // namespace engine
