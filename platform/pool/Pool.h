#pragma once

#include "engine/scene/Asset.h"
#include "engine/scene/Component.h"
#include "engine/scene/FieldTraits.h"
#include "engine/scene/Ref.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace engine {
class SceneObject;
struct Quaternion;
struct Vector3;
} // namespace engine

namespace platform::pool {

// One kind of object a pool hands out: the template it copies and the key it is spawned by.
struct PoolItem {
    ENGINE_STRUCT(PoolItem)
    std::string key; // empty: the template's name
    engine::AssetRef<engine::Template> prefab;
    int preloadAmount = 0; // instances made when the pool wakes
    int limitAmount = 0;   // most instances the item may have; 0 for no limit
    static void Reflect(engine::TypeBuilder<PoolItem>& t);
};

// A named pool of reusable objects. Objects not in use wait inactive under the
// pool's own object; Spawn hands one out (activating it, so its enable callback
// runs each time) and Despawn takes it back (deactivating it under the pool).
// Each instance is named after its key followed by a three-digit number
// ("Coin001"), so its name contains its key.
//
// A delayed despawn belongs to the hand-out it was asked for: when the
// instance has come back and gone out again before the delay ends, it does
// nothing. Delays run on the game clock.
class Pool : public engine::Component {
    ENGINE_TYPE(Pool, engine::Component)
public:
    std::string poolName = "Pool";
    std::vector<PoolItem> items;

    void Awake() override;
    void OnDestroy() override;
    void Update() override;

    const std::string& PoolName() const { return poolName; }
    bool HasKey(std::string_view key) const;

    // Adds an item at run time. Answers false (and changes nothing) when the key
    // is taken or the template is missing.
    bool CreateItem(std::string key, std::shared_ptr<engine::Template> prefab, int preloadAmount = 0,
                    int limitAmount = 0);

    // An instance of the item, active. Without a pose it takes the template's local
    // pose under `parent` (or at the scene root); its scale is the template's every
    // time. Null (with an error in the log) for an unknown key, or a warning when
    // the item's limit is reached.
    engine::SceneObject* Spawn(std::string_view key, engine::SceneObject* parent = nullptr);
    engine::SceneObject* Spawn(std::string_view key, const engine::Vector3& position,
                               const engine::Quaternion& rotation, engine::SceneObject* parent = nullptr);
    // By template: the item made from it, created on first use under the template's name.
    engine::SceneObject* Spawn(const std::shared_ptr<engine::Template>& prefab,
                               const engine::Vector3& position, const engine::Quaternion& rotation,
                               engine::SceneObject* parent = nullptr);

    // Takes an instance back at once: deactivated, under the pool's object. An
    // instance already back does nothing; an object of no pool of this one logs a warning.
    void Despawn(engine::SceneObject* instance);
    // Takes it back `delay` seconds later, unless it was taken back and handed out again meanwhile.
    void Despawn(engine::SceneObject* instance, float delay);

    // Whether the object is an instance of this pool handed out now.
    bool IsSpawned(const engine::SceneObject* instance) const;
    // Instances of the key: handed out, waiting, and both.
    int SpawnedCount(std::string_view key) const;
    int DespawnedCount(std::string_view key) const;
    int InstanceCount(std::string_view key) const;

    static void Reflect(engine::TypeBuilder<Pool>& t);

private:
    struct Instance {
        engine::Ref<engine::SceneObject> object;
        std::size_t item = 0;
        std::uint64_t handOut = 0; // counts hand-outs; a delayed despawn names the one it belongs to
        bool spawned = false;
    };
    struct PendingDespawn {
        engine::Ref<engine::SceneObject> object;
        std::uint64_t handOut;
        double due;
    };
    struct ItemState {
        std::vector<std::uint64_t> instances; // keys into instances_, oldest first
        int made = 0;                         // numbers the instance names
    };

    static std::uint64_t KeyOf(const engine::SceneObject& object);
    void EnsureItemStates();
    std::size_t FindItem(std::string_view key) const;
    Instance* Find(const engine::SceneObject* object);
    const Instance* Find(const engine::SceneObject* object) const;
    engine::SceneObject* MakeInstance(std::size_t item);
    engine::SceneObject* HandOut(std::size_t item, engine::SceneObject* parent,
                                 const engine::Vector3* position, const engine::Quaternion* rotation);
    int Count(std::string_view key, int spawned) const;

    std::vector<ItemState> itemStates_;
    std::unordered_map<std::uint64_t, Instance> instances_;
    std::vector<PendingDespawn> pending_;
    bool registered_ = false;
};

} // namespace platform::pool
