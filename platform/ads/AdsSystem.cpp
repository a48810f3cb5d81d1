/*
 * Keeps callbacks with their due times in a list under a mutex and, at each frame start, moves the
 * due ones to a local list and runs them one after another. No lock is held while a callback runs,
 * so it may call Schedule itself. A std::exception from a callback is logged and the ones after it
 * still run.
 */
#include "platform/ads/AdsSystem.h"

#include "engine/World.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "platform/ads/MainThreadExecutor.h"

#include <algorithm>
#include <exception>

namespace platform::ads {

AdsSystem::AdsSystem() : mainThread_(std::this_thread::get_id()) {}

AdsSystem::~AdsSystem() {
    MainThreadExecutor::Clear();
}

AdsSystem& AdsSystem::Instance() {
    return engine::World::Current().System<AdsSystem>();
}

void AdsSystem::Schedule(double delay, CallbackThread thread, std::function<void()> callback) {
    std::lock_guard lock(mutex_);
    // A negative delay counts as zero. With the clock at 10.0, a delay of 0.5 gives a due time of
    // 10.5.
    pending_.push_back({engine::Time::UnscaledTimeAsDouble() + std::max(0.0, delay), nextOrder_++, thread,
                        std::move(callback)});
}

std::size_t AdsSystem::PendingCount() const {
    std::lock_guard lock(mutex_);
    return pending_.size();
}

void AdsSystem::OnFrameBegin() {
    // Comes before the due callbacks, so work they hand to the executor waits for the next frame.
    MainThreadExecutor::RunPending();
    // Only what was scheduled before this frame and has come due: callbacks scheduled by
    // these callbacks wait for a later frame.
    const double now = engine::Time::UnscaledTimeAsDouble() + 1e-9;
    std::vector<Pending> due;
    {
        std::lock_guard lock(mutex_);
        std::erase_if(pending_, [&](Pending& p) {
            if (p.due > now) return false;
            due.push_back(std::move(p));
            return true;
        });
    }
    // Earliest due time first; equal due times fall back to the scheduling order.
    std::sort(due.begin(), due.end(), [](const Pending& a, const Pending& b) {
        return a.due != b.due ? a.due < b.due : a.order < b.order;
    });
    for (Pending& p : due) Run(p);
}

void AdsSystem::Run(Pending& p) {
    if (p.thread == CallbackThread::Main) {
        try {
            p.callback();
        } catch (const std::exception& e) {
            engine::Log::Error(std::string("ads callback: ") + e.what());
        }
        return;
    }
    std::string error;
    std::thread worker([&] {
        try {
            p.callback();
        } catch (const std::exception& e) {
            error = e.what();
        } catch (...) {
            error = "unknown error";
        }
    });
    // The worker uses p and error by reference, so it must end before either goes away; after the
    // join, error needs no lock.
    worker.join();
    if (!error.empty()) engine::Log::Error("ads callback on a worker thread: " + error);
}

} // namespace platform::ads
