#include "platform/ads/MainThreadExecutor.h"

#include "engine/World.h"
#include "engine/core/Log.h"
#include "platform/ads/AdsSystem.h"

#include <deque>
#include <mutex>

namespace platform::ads {

namespace {
// The queue is reached from any thread, so it is not a member of the world's system.
std::mutex queueMutex;
std::deque<std::function<void()>> queue;
} // namespace

void MainThreadExecutor::ExecuteInUpdate(std::function<void()> work) {
    if (!work) return;
    {
        std::lock_guard lock(queueMutex);
        queue.push_back(std::move(work));
    }
    // On the main thread, make sure something will run the queue.
    if (engine::World::TryCurrent() && IsMainThread()) AdsSystem::Instance();
}

std::size_t MainThreadExecutor::PendingCount() {
    std::lock_guard lock(queueMutex);
    return queue.size();
}

bool MainThreadExecutor::IsMainThread() {
    engine::World* world = engine::World::TryCurrent();
    if (!world) return false;
    if (const AdsSystem* system = world->FindSystem<AdsSystem>())
        return system->MainThreadId() == std::this_thread::get_id();
    return true; // no worker of the stand-ins exists before its system does
}

void MainThreadExecutor::RunPending() {
    std::deque<std::function<void()>> due;
    {
        std::lock_guard lock(queueMutex);
        due.swap(queue);
    }
    for (auto& work : due) {
        try {
            work();
        } catch (const std::exception& e) {
            engine::Log::Error(std::string("main-thread executor: ") + e.what());
        }
    }
}

void MainThreadExecutor::Clear() {
    std::lock_guard lock(queueMutex);
    queue.clear();
}

} // namespace platform::ads
