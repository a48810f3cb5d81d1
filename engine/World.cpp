/*
 * Runs the engine's world: it claims a data folder, binds the global services to its own members,
 * steps frames, moves components through their lifecycle and takes everything down in a fixed
 * order. A component is awoken when its object becomes active, enabled, started at the next flush,
 * and then joins the callback lists that Step walks. Callbacks may add, disable or destroy things
 * while a pass is running, so lists are walked by index, emptied slots stay until the pass ends,
 * and deferred work is held by id. Standard exceptions from callbacks are logged and the frame
 * goes on.
 */
#include "engine/World.h"

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/RunValues.h"
#include "engine/scene/Component.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/core/BuildPaths.h"
#include "engine/storage/DataFiles.h"
#include "engine/storage/DataFolderLock.h"
#include "engine/storage/PreferenceStore.h"
#include "engine/storage/Prefs.h"

#include <algorithm>
#include <cstdlib>

namespace engine {
namespace {
World* current = nullptr;

std::filesystem::path MakeTemporaryFolder() {
    // mkdtemp overwrites the six X characters in place, so it needs a writable buffer, and the
    // same string then holds the real path.
    std::string pattern = (std::filesystem::temp_directory_path() / "primeval-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot create a temporary data folder");
    return pattern;
}
} // namespace

World::World(WorldSettings settings) : settings_(std::move(settings)) {
    if (current) throw std::logic_error("only one World can run at a time");
    if (settings_.contentFolder.empty()) settings_.contentFolder = BuildPaths::ContentFolder();
    if (settings_.dataFolder.empty()) {
        dataFolder_ = MakeTemporaryFolder();
        ownsDataFolder_ = true;
    } else {
        dataFolder_ = settings_.dataFolder;
    }
    // The data folder and its store are claimed before anything else starts, so a folder that
    // cannot be used stops the world with nothing written.
    try {
        dataLock_ = DataFolderLock::Claim(dataFolder_);
        prefs_ = PreferenceStore::Open(dataFolder_);
    } catch (...) {
        // The destructor does not run when a constructor throws, so the clean-up happens here. The
        // store closes before the lock is released, and the error code keeps a failed removal from
        // replacing the exception that is rethrown.
        prefs_.reset();
        dataLock_.reset();
        if (ownsDataFolder_) {
            std::error_code ec;
            std::filesystem::remove_all(dataFolder_, ec);
        }
        throw;
    }
    // Set after the folder is held, so a failed claim leaves no current world and another can be
    // constructed.
    current = this;
    Time::Bind(&time_);
    Scheduler::Bind(&scheduler_);
    Random::Reset();
    Random::InitState(settings_.seed);
    Application::Reset();
    RunValues::ResetAll();
    Prefs::Bind(prefs_.get());
    files_ = std::make_unique<DataFiles>(dataFolder_);
    DataFiles::Bind(files_.get());
    Resources::Reset(settings_.contentFolder);
    persistent_ = std::make_unique<Scene>("DontDestroyOnLoad");
    persistent_->persistent_ = true;
    active_ = std::make_unique<Scene>("Untitled");
    sceneManager_ = std::make_unique<SceneManager>(*this);
    Resources::LoadProjectSettings();
}

World::~World() {
    tearingDown_ = true;
    // Objects go while the systems, scheduler and stores still exist, so OnDestroy callbacks can
    // use them.
    UnloadScene(*active_);
    UnloadScene(*persistent_);
    scheduler_.Clear();
    // Systems go after the objects whose components they serve, last created first. Each leaves the
    // lookup table before it is destroyed, so a system's destructor never finds one already gone.
    while (!systemOrder_.empty()) {
        // The list is sorted by Order(), so the back is the system with the highest order and,
        // among equals, the one added last.
        std::unique_ptr<WorldSystem> last = std::move(systemOrder_.back());
        systemOrder_.pop_back();
        std::erase_if(systems_, [&](const auto& entry) { return entry.second == last.get(); });
    }
    systems_.clear();
    sceneManager_.reset();
    Resources::Reset({});
    // Adopt and DestroyImmediate take a root off this list when it changes hands or dies, so none
    // is deleted twice.
    for (SceneObject* root : templateRoots_) delete root;
    templateRoots_.clear();
    // The global bindings are cleared before the objects behind them are freed. The lock goes
    // after both stores, so the folder stays claimed until they are closed.
    Prefs::Bind(nullptr);
    DataFiles::Bind(nullptr);
    files_.reset();
    prefs_.reset();
    dataLock_.reset();
    Scheduler::Bind(nullptr);
    Time::Bind(nullptr);
    if (ownsDataFolder_) {
        std::error_code ec;
        std::filesystem::remove_all(dataFolder_, ec);
    }
    // Cleared last, so World::Current() still works in callbacks and destructors that run during
    // teardown.
    current = nullptr;
}

World& World::Current() {
    if (!current) throw std::logic_error("no World is running");
    return *current;
}

World* World::TryCurrent() {
    return current;
}

// Gives lines such as "Door.Update on 'Gate': bad index", or "Update: bad index" when there is no
// component.
void World::LogCallbackError(const Component* component, const char* callback, const char* message) {
    std::string line;
    if (component) {
        line = component->GetType().Name() + "." + callback + " on '" + component->Name() + "': " + message;
    } else {
        line = std::string(callback) + ": " + message;
    }
    Log::Error(line);
}

// ---------------------------------------------------------------- systems

void World::AddSystem(std::type_index type, std::unique_ptr<WorldSystem> system) {
    // The table keeps a plain pointer and systemOrder_ owns the system, so the pointer is taken
    // before the move. upper_bound places a system after those of equal order: adding order 10 to
    // 0, 10, 20 puts it at index 2.
    systems_[type] = system.get();
    auto at =
        std::upper_bound(systemOrder_.begin(), systemOrder_.end(), system->Order(),
                         [](int order, const std::unique_ptr<WorldSystem>& s) { return order < s->Order(); });
    systemOrder_.insert(at, std::move(system));
}

void World::ForSystems(void (WorldSystem::*hook)()) {
    // A hook may create a system on first use. One ordered after the running
    // system still runs in this pass; one ordered before it joins from the next
    // pass. Either way no hook runs twice in a pass.
    for (std::size_t i = 0; i < systemOrder_.size(); ++i) {
        WorldSystem* s = systemOrder_[i].get();
        try {
            (s->*hook)();
        } catch (const std::exception& e) {
            Log::Error(std::string("engine system: ") + e.what());
        }
        // An insertion ahead of the running system has shifted it, so its new index is looked up.
        // If it stood at 2 and is now at 3, the pass goes on at 4; otherwise it would run again.
        if (systemOrder_[i].get() != s) {
            for (std::size_t j = 0; j < systemOrder_.size(); ++j)
                if (systemOrder_[j].get() == s) i = j;
        }
    }
}

// ---------------------------------------------------------------- frame loop

double World::FrameTime() const {
    if (settings_.frameTime > 0) return settings_.frameTime;
    const int rate = Application::TargetFrameRate();
    return rate > 0 ? 1.0 / rate : 1.0 / 60.0;
}

void World::Step() {
    const double frameDt = FrameTime();
    ++time_.frameCount;
    time_.unscaledDeltaTime = frameDt;
    time_.unscaledTime += frameDt;
    // The cap and the scale apply to game time alone. With a cap of 0.1 and a scale of 2, a frame
    // of 0.5 seconds advances the game by 0.2 and the unscaled clock by 0.5.
    time_.deltaTime = std::min(frameDt, time_.maximumDeltaTime) * time_.timeScale;
    time_.gameTime += time_.deltaTime;

    ForSystems(&WorldSystem::OnFrameBegin);
    FlushStarts();

    // Fixed steps catch up with game time, so a frame may run none or several. With steps of 0.02
    // and frames of 1/60, the first frame runs none and the second and third one each. The small
    // tolerance keeps rounding from delaying a step that is due.
    while (time_.fixedTime + time_.fixedDeltaTime <= time_.gameTime + 1e-9) {
        time_.fixedTime += time_.fixedDeltaTime;
        ++time_.fixedStepCount;
        time_.inFixedStep = true;
        ForSystems(&WorldSystem::OnFixedStepBegin);
        // Components created by the hook or by an earlier step get their Start before this step's
        // FixedUpdate.
        FlushStarts();
        RunList(kFixedList, &Component::FixedUpdate, "FixedUpdate");
        ForSystems(&WorldSystem::OnFixedStepPhysics);
        scheduler_.ResumeFixedUpdateCoroutines();
        time_.inFixedStep = false;
    }

    ForSystems(&WorldSystem::OnBeforeUpdate);
    FlushStarts();
    RunList(kUpdateList, &Component::Update, "Update");
    scheduler_.RunDueInvokes();
    scheduler_.ResumeFrameCoroutines();
    ForSystems(&WorldSystem::OnAnimate);
    RunList(kLateList, &Component::LateUpdate, "LateUpdate");
    RunList(kGuiList, &Component::OnGUI, "OnGUI");
    ForSystems(&WorldSystem::OnFrameEnd);
    scheduler_.ResumeEndOfFrameCoroutines();
    // Queued objects stay in memory until this point, so callbacks earlier in the frame can still
    // reach them.
    ProcessDestroyQueue();
    sceneManager_->ProcessFrameEnd();
}

void World::StepFrames(int frames) {
    for (int i = 0; i < frames; ++i) Step();
}

void World::StepSeconds(double seconds) {
    // The tolerance avoids an extra frame when summed frame times fall just short: one second at
    // 1/60 takes 60 frames. The unscaled clock moves even at time scale 0, so a paused game does
    // not block the loop.
    const double end = time_.unscaledTime + seconds - 1e-9;
    while (time_.unscaledTime < end) Step();
}

void World::RunList(ListKind kind, void (Component::*callback)(), const char* name) {
    CallbackList& list = lists_[kind];
    const std::size_t count = list.items.size(); // components added during the pass wait for the next one
    for (std::size_t i = 0; i < count; ++i) {
        // Read through the list each time, as a component registered by a callback can make the
        // vector reallocate.
        Component* c = list.items[i];
        if (!c) continue;
        try {
            (c->*callback)();
        } catch (const std::exception& e) {
            LogCallbackError(c, name, e.what());
        }
    }
    // Gaps are closed after the walk so that indices hold during it. From A, null, C the last
    // moves to slot 1 and its stored index becomes 1, which Unregister relies on.
    if (list.dirty) {
        std::size_t w = 0;
        for (std::size_t r = 0; r < list.items.size(); ++r) {
            Component* c = list.items[r];
            if (!c) continue;
            c->listIndex_[kind] = static_cast<int>(w);
            list.items[w++] = c;
        }
        list.items.resize(w);
        list.dirty = false;
    }
}

// ---------------------------------------------------------------- lifecycle

void World::Register(Component& c) {
    const unsigned flags = c.GetType().Callbacks();
    // The flags must stand in the order of ListKind, since k selects both the flag and the list.
    static constexpr unsigned kFlag[kListCount] = {kCallsFixedUpdate, kCallsUpdate, kCallsLateUpdate,
                                                   kCallsGui};
    for (int k = 0; k < kListCount; ++k) {
        if (!(flags & kFlag[k]) || c.listIndex_[k] >= 0) continue;
        c.listIndex_[k] = static_cast<int>(lists_[k].items.size());
        lists_[k].items.push_back(&c);
    }
}

void World::Unregister(Component& c) {
    for (int k = 0; k < kListCount; ++k) {
        if (c.listIndex_[k] < 0) continue;
        // The slot is emptied rather than erased, because RunList may be walking this list and
        // other components store their positions in it.
        lists_[k].items[c.listIndex_[k]] = nullptr;
        lists_[k].dirty = true;
        c.listIndex_[k] = -1;
    }
}

void World::Enable(Component& c) {
    if (c.enableCalled_ || c.destroyed_) return;
    // Set before the callback, so a nested Enable returns at once and a nested Disable can be
    // noticed afterwards.
    c.enableCalled_ = true;
    Guard(&c, "OnEnable", [&] { c.OnEnable(); });
    if (!c.enableCalled_) return; // disabled again inside OnEnable
    if (c.started_) {
        Register(c);
    } else if (!c.pendingStart_) {
        c.pendingStart_ = true;
        // Queued by id, so a component freed before the flush resolves to null and is skipped.
        pendingStart_.push_back(c.Id());
    }
}

void World::Disable(Component& c) {
    if (!c.enableCalled_) return;
    c.enableCalled_ = false;
    Unregister(c);
    Guard(&c, "OnDisable", [&] { c.OnDisable(); });
}

void World::FlushStarts() {
    // A Start may enable further components. They go into the emptied queue and the loop takes
    // them in the same flush, while the batch being walked stays unchanged.
    while (!pendingStart_.empty()) {
        std::vector<ObjectId> batch = std::move(pendingStart_);
        pendingStart_.clear();
        for (ObjectId id : batch) {
            auto* c = static_cast<Component*>(EngineObject::Resolve(id));
            if (!c) continue;
            c->pendingStart_ = false;
            if (!c->enableCalled_ || c->started_ || c->destroyed_) continue;
            c->started_ = true;
            Guard(c, "Start", [&] { c->Start(); });
            // This also runs when Start threw, since Guard logs the exception. Register ignores
            // lists the component is already in, so being enabled again inside Start adds no
            // duplicate.
            if (c->enableCalled_) Register(*c);
        }
    }
}

void World::ActivateTree(SceneObject& object, bool parentActive) {
    const bool active = parentActive && object.activeSelf_ && !object.IsTemplate();
    if (active != object.activeInHierarchy_) {
        object.activeInHierarchy_ = active;
        // Callbacks may add components: walk by index over a stable count.
        const std::size_t count = object.components_.size();
        for (std::size_t i = 0; i < count && i < object.components_.size(); ++i) {
            Component* c = object.components_[i].get();
            if (!c || c->destroyed_) continue;
            if (active) {
                if (!c->awoken_) {
                    c->awoken_ = true;
                    Guard(c, "Awake", [&] { c->Awake(); });
                }
                // Awake may have deactivated the object, so its state is read again before
                // enabling.
                if (c->enabled_ && object.activeInHierarchy_) Enable(*c);
            } else {
                Disable(*c);
                // Deactivating an object calls StopAll as well; switching off a single component
                // does not. CancelInvoke is left to destruction.
                scheduler_.StopAll(*c);
            }
        }
    }
    // Callbacks may destroy or move children, so the walk uses a copy of references: destroyed
    // ones give null and those with another parent are skipped.
    std::vector<Ref<SceneObject>> children(object.children_.begin(), object.children_.end());
    for (Ref<SceneObject>& child : children)
        if (SceneObject* ch = child.Get(); ch && ch->parent_ == &object)
            ActivateTree(*ch, object.activeInHierarchy_);
}

void World::OnActiveChanged(SceneObject& object) {
    const bool parentActive = object.parent_ ? object.parent_->activeInHierarchy_ : true;
    ActivateTree(object, parentActive);
}

void World::OnLayerChanged(SceneObject& object) {
    for (const auto& s : systemOrder_) s->OnLayerChanged(object);
}

void World::OnComponentAdded(Component& c) {
    SceneObject& o = c.Object();
    // On an inactive object Awake waits until ActivateTree first activates it.
    if (!o.activeInHierarchy_) return;
    c.awoken_ = true;
    Guard(&c, "Awake", [&] { c.Awake(); });
    if (c.enabled_ && o.activeInHierarchy_) Enable(c);
}

void World::OnComponentEnabledChanged(Component& c) {
    if (!c.object_->activeInHierarchy_) return;
    if (c.enabled_)
        Enable(c);
    else
        Disable(c);
}

void World::Adopt(SceneObject& root, Scene* scene, SceneObject* parent) {
    std::erase(templateRoots_, &root);
    // A parent's scene wins over the scene argument, and with neither given the object joins the
    // active scene.
    Scene* target = parent ? parent->scene_ : (scene ? scene : active_.get());
    auto setScene = [](auto& self, SceneObject& o, Scene* s) -> void {
        o.scene_ = s;
        // Starting from inactive makes ActivateTree see a change and run Awake and OnEnable. It
        // comes last, so those callbacks find the parent and scene already set.
        o.activeInHierarchy_ = false;
        for (SceneObject* c : o.children_) self(self, *c, s);
    };
    setScene(setScene, root, target);
    root.parent_ = parent;
    root.LocalTransformChanged(); // a new parent: every pose below it is computed afresh
    if (parent)
        parent->children_.push_back(&root);
    else
        target->roots_.push_back(&root);
    ActivateTree(root, parent ? parent->activeInHierarchy_ : true);
}

void World::KeepTemplateObject(SceneObject& root) {
    templateRoots_.push_back(&root);
}

void World::DontDestroyOnLoad(SceneObject& object) {
    // The whole tree moves, even when the call names a child. Its active state is untouched, so no
    // lifecycle callback runs.
    SceneObject& root = *object.Root();
    if (root.IsTemplate() || root.scene_ == persistent_.get()) return;
    std::erase(root.scene_->roots_, &root);
    auto setScene = [](auto& self, SceneObject& o, Scene* s) -> void {
        o.scene_ = s;
        for (SceneObject* c : o.children_) self(self, *c, s);
    };
    setScene(setScene, root, persistent_.get());
    persistent_->roots_.push_back(&root);
}

std::vector<Scene*> World::LoadedScenes() {
    return {active_.get(), persistent_.get()};
}

Scene& World::ReplaceActiveScene(std::string name) {
    UnloadScene(*active_);
    active_ = std::make_unique<Scene>(std::move(name));
    return *active_;
}

std::size_t World::ObjectCount() const {
    std::size_t n = 0;
    auto count = [&](auto& self, const SceneObject& o) -> void {
        ++n;
        for (const SceneObject* c : o.children_) self(self, *c);
    };
    for (const Scene* s : {active_.get(), persistent_.get()})
        for (const SceneObject* r : s->roots_) count(count, *r);
    return n;
}

// ---------------------------------------------------------------- destruction

void World::Destroy(SceneObject& object, double delay) {
    if (object.IsTemplate()) {
        Log::Error("Destroying a template object is not permitted: '" + object.Name() + "'");
        return;
    }
    if (delay <= 0) object.destroying_ = true;
    // The delay counts in game time: 2 seconds asked for at time 5 fall due at 7, later in real
    // time if the game is slowed. Negative delays count as zero.
    destroyQueue_.push_back({object.Id(), time_.gameTime + std::max(0.0, delay)});
}

void World::Destroy(Component& component, double delay) {
    destroyQueue_.push_back({component.Id(), time_.gameTime + std::max(0.0, delay)});
}

void World::ProcessDestroyQueue() {
    if (destroyQueue_.empty()) return;
    std::vector<PendingDestroy> due;
    std::vector<PendingDestroy> later;
    for (const PendingDestroy& p : destroyQueue_) (p.due <= time_.gameTime + 1e-9 ? due : later).push_back(p);
    // The queue is replaced before anything is destroyed, so requests made inside OnDestroy are
    // kept for the next call.
    destroyQueue_ = std::move(later);
    for (const PendingDestroy& p : due) {
        EngineObject* o = EngineObject::Resolve(p.id);
        // An object queued twice, or already gone with its parent, no longer resolves and is
        // skipped.
        if (!o) continue;
        if (auto* so = dynamic_cast<SceneObject*>(o))
            DestroyNow(*so);
        else if (auto* c = dynamic_cast<Component*>(o))
            DestroyComponentNow(*c);
    }
}

void World::DestroyImmediate(SceneObject& object) {
    // Templates are not activated, so they are unlinked and deleted without lifecycle callbacks.
    if (object.IsTemplate()) {
        SceneObject* root = object.Root();
        if (root == &object) {
            std::erase(templateRoots_, &object);
            delete &object;
        } else {
            std::erase(object.parent_->children_, &object);
            delete &object;
        }
        return;
    }
    DestroyNow(object);
}

void World::DestroyImmediate(Component& component) {
    DestroyComponentNow(component);
}

void World::DestroyComponentNow(Component& c) {
    if (c.destroyed_) return;
    Disable(c);
    if (c.awoken_) Guard(&c, "OnDestroy", [&] { c.OnDestroy(); });
    c.destroyed_ = true;
    // Repeated after Disable because OnDestroy could have enabled the component again and put it
    // back in the lists.
    Unregister(c);
    scheduler_.StopAll(c);
    scheduler_.CancelInvoke(c);
    auto& comps = c.object_->components_;
    // Searched after the callbacks, which may have changed the vector. Erasing the entry frees the
    // component, so c must not be used afterwards.
    auto it = std::find_if(comps.begin(), comps.end(), [&](const auto& p) { return p.get() == &c; });
    if (it != comps.end()) comps.erase(it);
}

void World::DestroyNow(SceneObject& object) {
    // Disable the whole subtree first, then tell every component it goes.
    object.destroying_ = true;
    std::vector<SceneObject*> order;
    auto collect = [&](auto& self, SceneObject& o) -> void {
        order.push_back(&o);
        for (SceneObject* c : o.children_) self(self, *c);
    };
    collect(collect, object);
    for (SceneObject* o : order) {
        o->destroying_ = true;
        for (auto& c : o->components_)
            if (c) Disable(*c);
    }
    for (SceneObject* o : order) {
        o->activeInHierarchy_ = false;
        for (auto& c : o->components_) {
            if (!c || c->destroyed_) continue;
            if (c->awoken_) Guard(c.get(), "OnDestroy", [&] { c->OnDestroy(); });
            c->destroyed_ = true;
            Unregister(*c);
            scheduler_.StopAll(*c);
            scheduler_.CancelInvoke(*c);
        }
    }
    // OnDestroy may have destroyed this object's parent already; it is still in memory until here.
    if (EngineObject::Resolve(object.Id()) != &object) return;
    object.DetachFromParentOrScene();
    delete &object;
}

void World::UnloadScene(Scene& scene) {
    // DestroyNow detaches each root from the scene and may take others with it, so the loop walks
    // a copy that yields null for those already gone.
    std::vector<Ref<SceneObject>> roots(scene.roots_.begin(), scene.roots_.end());
    for (Ref<SceneObject>& r : roots)
        if (SceneObject* o = r.Get()) DestroyNow(*o);
    scene.roots_.clear();
}

} // namespace engine
