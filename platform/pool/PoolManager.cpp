/*
 * Keeps the current world's list of pools and looks them up by name. Lookups and Unregister reach
 * the manager through Current(), which may give null, while Register asks the world for the system
 * directly. Entries are references that can stop resolving, so lookups skip dead ones and both
 * list-changing functions drop them.
 */
#include "platform/pool/PoolManager.h"

#include "engine/World.h"
#include "engine/core/Error.h"
#include "engine/core/Log.h"
#include "platform/pool/Pool.h"

#include <algorithm>

namespace platform::pool {

namespace {
PoolManager* Current() {
    engine::World* world = engine::World::TryCurrent();
    return world ? world->FindSystem<PoolManager>() : nullptr;
}
} // namespace

Pool* PoolManager::Find(std::string_view poolName) {
    PoolManager* manager = Current();
    if (!manager) return nullptr;
    for (const engine::Ref<Pool>& ref : manager->pools_)
        if (Pool* pool = ref.Get(); pool && pool->PoolName() == poolName) return pool;
    return nullptr;
}

Pool& PoolManager::Get(std::string_view poolName) {
    Pool* pool = Find(poolName);
    // For callers that can't go on without the pool; Find is the form that answers null instead.
    if (!pool) throw engine::MissingReferenceError("there is no pool named '" + std::string(poolName) + "'");
    return *pool;
}

std::vector<Pool*> PoolManager::Pools() {
    std::vector<Pool*> out;
    if (PoolManager* manager = Current())
        for (const engine::Ref<Pool>& ref : manager->pools_)
            if (Pool* pool = ref.Get()) out.push_back(pool);
    return out;
}

bool PoolManager::Register(Pool& pool) {
    PoolManager& manager = engine::World::Current().System<PoolManager>();
    // Dead references go first, so they don't pile up in a long-lived world.
    std::erase_if(manager.pools_, [](const engine::Ref<Pool>& r) { return !r; });
    if (Pool* other = Find(pool.PoolName()); other && other != &pool) {
        engine::Log::Warning("A pool named '" + pool.PoolName() + "' exists already; '" + pool.Name() +
                             "' is not registered");
        return false;
    }
    // A pool that registers twice keeps a single entry and still gets true.
    if (!Find(pool.PoolName())) manager.pools_.emplace_back(&pool);
    return true;
}

void PoolManager::Unregister(Pool& pool) {
    // With no world or no manager there is no list to leave, so this does nothing.
    if (PoolManager* manager = Current())
        std::erase_if(manager->pools_, [&](const engine::Ref<Pool>& r) { return !r || r.Get() == &pool; });
}

} // namespace platform::pool
