#pragma once

#include "engine/WorldSystem.h"
#include "platform/ads/AdTypes.h"
#include "platform/ads/VideoAdsTypes.h"

#include <cstdint>
#include <functional>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace platform::ads {

// The state of both advertising stand-ins for the running world, and the clock
// that drives them. SDK calls schedule their callbacks here; each frame, at
// its start, the system first runs the main-thread executor's queued work,
// then raises the callbacks that have come due (on the unscaled clock), in the
// order they were scheduled. A callback for the worker thread runs on a worker
// thread while the main thread waits for it to finish.
class AdsSystem : public engine::WorldSystem {
public:
    AdsSystem();
    ~AdsSystem() override;

    // The running world's system, made on first use; call on the main thread.
    static AdsSystem& Instance();

    int Order() const override { return -100; } // before input and the rest of the frame
    void OnFrameBegin() override;

    // Runs `callback` at the first frame start at least `delay` seconds from now.
    void Schedule(double delay, CallbackThread thread, std::function<void()> callback);
    std::size_t PendingCount() const;
    std::thread::id MainThreadId() const { return mainThread_; }

    // Mobile ads.
    MobileAdsScript mobileScript;
    RequestConfiguration requestConfiguration;
    bool mobileInitialized = false;

    // Video ads.
    VideoAdsScript videoScript;
    bool videoInitialized = false;
    bool videoInitializing = false;
    std::string gameId;
    bool testMode = false;
    std::set<std::string> loadedPlacements;

private:
    struct Pending {
        double due;
        std::uint64_t order;
        CallbackThread thread;
        std::function<void()> callback;
    };
    void Run(Pending& pending);

    mutable std::mutex mutex_;
    std::vector<Pending> pending_;
    std::uint64_t nextOrder_ = 1;
    std::thread::id mainThread_;
};

} // namespace platform::ads
