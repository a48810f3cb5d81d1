/*
 * Reuses copies of templates: an item pairs a key with a template, and its copies wait as inactive
 * children of the pool until a Spawn hands them out. The Spawn overloads find or create the item
 * and meet in HandOut, which takes a waiting copy or has MakeInstance clone one. Despawn takes the
 * copy back at once, or queues it for Update to do later. instances_ holds each copy's state by
 * object id, while itemStates_ runs parallel to items and lists the ids of an item's copies in the
 * order they were made.
 */
#include "platform/pool/Pool.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/scene/ContentLoader.h"
#include "engine/scene/Objects.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/TypeRegistration.h"
#include "platform/pool/PoolManager.h"

#include <algorithm>
#include <cstdio>

namespace platform::pool {

using engine::Log;
using engine::Quaternion;
using engine::SceneObject;
using engine::Vector3;

void PoolItem::Reflect(engine::TypeBuilder<PoolItem>& t) {
    t.Field("key", &PoolItem::key);
    t.Field("prefab", &PoolItem::prefab);
    t.Field("preloadAmount", &PoolItem::preloadAmount);
    t.Field("limitAmount", &PoolItem::limitAmount);
}

void Pool::Reflect(engine::TypeBuilder<Pool>& t) {
    t.Field("poolName", &Pool::poolName);
    t.Field("items", &Pool::items);
}

ENGINE_REGISTER(Pool)

std::uint64_t Pool::KeyOf(const SceneObject& object) {
    // Index in the upper half, generation in the lower: index 5 with generation 2 gives
    // 0x0000000500000002. The same index with another generation is thus a different key.
    return (std::uint64_t(object.Id().index) << 32) | object.Id().generation;
}

void Pool::Awake() {
    registered_ = PoolManager::Register(*this);
    EnsureItemStates();
    for (std::size_t i = 0; i < items.size(); ++i) {
        PoolItem& item = items[i];
        if (item.key.empty() && item.prefab) item.key = item.prefab->Name();
        // Stops at the first copy that cannot be made: a preloadAmount of 10 with a limitAmount of
        // 4 makes four.
        for (int n = 0; n < item.preloadAmount; ++n)
            if (!MakeInstance(i)) break;
    }
}

void Pool::OnDestroy() {
    // Only a pool whose Register call answered true is taken out again.
    if (registered_) PoolManager::Unregister(*this);
    registered_ = false;
}

void Pool::EnsureItemStates() {
    // Grows but never shrinks, so the copies of existing items stay listed. It has to run before
    // itemStates_ is indexed, because items may have gained entries.
    if (itemStates_.size() < items.size()) itemStates_.resize(items.size());
}

bool Pool::HasKey(std::string_view key) const {
    return FindItem(key) != items.size();
}

// The first match wins, and items.size() means there is none. An item with an empty key goes by
// its template's name, which covers searches made before Awake has filled the key in.
std::size_t Pool::FindItem(std::string_view key) const {
    for (std::size_t i = 0; i < items.size(); ++i) {
        const PoolItem& item = items[i];
        if (item.key == key || (item.key.empty() && item.prefab && item.prefab->Name() == key)) return i;
    }
    return items.size();
}

bool Pool::CreateItem(std::string key, std::shared_ptr<engine::Template> prefab, int preloadAmount,
                      int limitAmount) {
    if (!prefab) {
        Log::Error("Pool '" + poolName + "': no template for the new item '" + key + "'");
        return false;
    }
    if (key.empty()) key = prefab->Name();
    // Keys must be unique here, since FindItem would never reach a second item with the same key.
    if (HasKey(key)) {
        Log::Warning("Pool '" + poolName + "' already has an item '" + key + "'");
        return false;
    }
    items.push_back({std::move(key), std::move(prefab), preloadAmount, limitAmount});
    EnsureItemStates();
    // Preloading that stops early at the limit does not undo the item; the answer is still true.
    for (int n = 0; n < preloadAmount; ++n)
        if (!MakeInstance(items.size() - 1)) break;
    return true;
}

Pool::Instance* Pool::Find(const SceneObject* object) {
    if (!object) return nullptr;
    auto it = instances_.find(KeyOf(*object));
    return it == instances_.end() ? nullptr : &it->second;
}

const Pool::Instance* Pool::Find(const SceneObject* object) const {
    return const_cast<Pool*>(this)->Find(object);
}

SceneObject* Pool::MakeInstance(std::size_t index) {
    EnsureItemStates();
    PoolItem& item = items[index];
    ItemState& state = itemStates_[index];
    if (!item.prefab || !item.prefab->Root()) {
        Log::Error("Pool '" + poolName + "': item '" + item.key + "' has no template");
        return nullptr;
    }
    // The limit covers waiting and spawned copies together; zero or less means no limit. HandOut
    // drops the ids of destroyed copies before it comes here, so those free their places.
    if (item.limitAmount > 0 && static_cast<int>(state.instances.size()) >= item.limitAmount) return nullptr;
    // Copied in template state and adopted inactive, so no callback runs until it is handed out.
    SceneObject* copy = engine::ContentLoader::Clone(*item.prefab->Root());
    char number[16];
    // The counter only goes up, so a number is not used again after its copy is destroyed. The
    // third copy of "Rex" is "Rex003"; from 1000 on the number simply gets longer.
    std::snprintf(number, sizeof number, "%03d", ++state.made);
    copy->SetName(item.key + number);
    copy->SetActive(false);
    copy->SetParent(&Object(), false);
    const std::uint64_t key = KeyOf(*copy);
    instances_[key] = Instance{copy, index, 0, false};
    state.instances.push_back(key);
    return copy;
}

SceneObject* Pool::HandOut(std::size_t index, SceneObject* parent, const Vector3* position,
                           const Quaternion* rotation) {
    EnsureItemStates();
    ItemState& state = itemStates_[index];
    SceneObject* object = nullptr;
    // The oldest instance waiting; instances destroyed by someone else are forgotten on the way.
    for (auto it = state.instances.begin(); it != state.instances.end();) {
        auto found = instances_.find(*it);
        SceneObject* o = found == instances_.end() ? nullptr : found->second.object.Get();
        if (!o) {
            if (found != instances_.end()) instances_.erase(found);
            it = state.instances.erase(it);
            continue;
        }
        if (!found->second.spawned) {
            object = o;
            break;
        }
        ++it;
    }
    // Reached only when no live copy is waiting.
    if (!object) object = MakeInstance(index);
    if (!object) {
        Log::Warning("Pool '" + poolName + "': item '" + items[index].key + "' is at its limit of " +
                     std::to_string(items[index].limitAmount));
        return nullptr;
    }
    // Recorded before SetActive, so an enable callback already sees the copy as spawned and may
    // despawn it. The raised handOut number makes delayed despawns from earlier uses void.
    Instance& instance = *Find(object);
    instance.spawned = true;
    ++instance.handOut;

    const SceneObject& root = *items[index].prefab->Root();
    // The last user may have moved or scaled the copy, so its transform is set anew from the
    // template, or from the caller's position and rotation, which come as a pair or not at all.
    // This precedes activation, so enable callbacks see the final placement.
    object->SetParent(parent, false);
    object->SetLocalScale(root.LocalScale());
    if (position) {
        object->SetPositionAndRotation(*position, *rotation);
    } else {
        object->SetLocalPositionAndRotation(root.LocalPosition(), root.LocalRotation());
    }
    const engine::Ref<SceneObject> handle(object);
    object->SetActive(true);
    return handle.Get(); // an enable callback may have destroyed it
}

SceneObject* Pool::Spawn(std::string_view key, SceneObject* parent) {
    const std::size_t index = FindItem(key);
    if (index == items.size()) {
        Log::Error("Pool '" + poolName + "' has no item '" + std::string(key) + "'");
        return nullptr;
    }
    return HandOut(index, parent, nullptr, nullptr);
}

SceneObject* Pool::Spawn(std::string_view key, const Vector3& position, const Quaternion& rotation,
                         SceneObject* parent) {
    const std::size_t index = FindItem(key);
    if (index == items.size()) {
        Log::Error("Pool '" + poolName + "' has no item '" + std::string(key) + "'");
        return nullptr;
    }
    return HandOut(index, parent, &position, &rotation);
}

SceneObject* Pool::Spawn(const std::shared_ptr<engine::Template>& prefab, const Vector3& position,
                         const Quaternion& rotation, SceneObject* parent) {
    if (!prefab) {
        Log::Error("Pool '" + poolName + "': spawn of a missing template");
        return nullptr;
    }
    // Matches the template itself, not its name. An unknown one becomes a new item under its own
    // name; if another item already has that key, CreateItem refuses and nothing is spawned.
    auto it = std::find_if(items.begin(), items.end(), [&](const PoolItem& i) { return i.prefab == prefab; });
    std::size_t index = static_cast<std::size_t>(it - items.begin());
    if (it == items.end()) {
        if (!CreateItem(prefab->Name(), prefab)) return nullptr;
        index = items.size() - 1;
    }
    return HandOut(index, parent, &position, &rotation);
}

void Pool::Despawn(SceneObject* object) {
    if (!object) return;
    Instance* instance = Find(object);
    if (!instance) {
        Log::Warning("Pool '" + poolName + "': '" + object->Name() + "' is not one of its instances");
        return;
    }
    if (!instance->spawned) return;
    // Cleared before SetActive, so a disable callback that despawns the same object again returns
    // at the check above.
    instance->spawned = false;
    object->SetActive(false);
    object->SetParent(&Object(), false);
}

void Pool::Despawn(SceneObject* object, float delay) {
    if (!object) return;
    const Instance* instance = Find(object);
    if (!instance) {
        Log::Warning("Pool '" + poolName + "': '" + object->Name() + "' is not one of its instances");
        return;
    }
    if (delay <= 0) {
        Despawn(object);
        return;
    }
    // Stores which hand-out the request belongs to. If a copy on hand-out 1 is queued, despawned
    // early and spawned again as hand-out 2, Update finds 1 against 2 and leaves the new use
    // alone.
    pending_.push_back({object, instance->handOut, engine::Time::GameTimeAsDouble() + delay});
}

void Pool::Update() {
    if (pending_.empty()) return;
    // The small margin absorbs rounding: at a clock of 5.0, an entry due at 5.0000000001 goes now
    // and not an update later.
    const double now = engine::Time::GameTimeAsDouble() + 1e-9;
    // Due entries leave pending_ before the first Despawn, because its disable callbacks may queue
    // further despawns and change that vector.
    std::vector<PendingDespawn> due;
    std::erase_if(pending_, [&](const PendingDespawn& p) {
        if (p.due > now) return false;
        due.push_back(p);
        return true;
    });
    for (const PendingDespawn& p : due) {
        SceneObject* object = p.object.Get();
        const Instance* instance = Find(object);
        if (!instance || instance->handOut != p.handOut) continue; // gone, or handed out again since
        Despawn(object);
    }
}

bool Pool::IsSpawned(const SceneObject* object) const {
    const Instance* instance = Find(object);
    return instance && instance->spawned;
}

// `spawned` selects what is counted: 1 the copies handed out, 0 those waiting, a negative value
// both. Destroyed copies still listed are passed over.
int Pool::Count(std::string_view key, int spawned) const {
    const std::size_t index = FindItem(key);
    // Covers an unknown key, for which FindItem answers items.size(), and an item that has no
    // state yet.
    if (index >= itemStates_.size()) return 0;
    int n = 0;
    for (std::uint64_t k : itemStates_[index].instances) {
        auto it = instances_.find(k);
        if (it == instances_.end() || !it->second.object) continue;
        if (spawned < 0 || it->second.spawned == (spawned == 1)) ++n;
    }
    return n;
}

int Pool::SpawnedCount(std::string_view key) const {
    return Count(key, 1);
}
int Pool::DespawnedCount(std::string_view key) const {
    return Count(key, 0);
}
int Pool::InstanceCount(std::string_view key) const {
    return Count(key, -1);
}

} // namespace platform::pool
