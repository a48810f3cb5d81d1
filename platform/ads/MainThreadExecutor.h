#pragma once

#include <cstddef>
#include <functional>

namespace platform::ads {

// Hands work from any thread to the main thread. Work queued from any thread
// runs on the main thread at the start of a later frame (never within the
// frame or the callback that queued it), in the order it was queued. Work
// still queued when the world ends is dropped.
class MainThreadExecutor {
public:
    static void ExecuteInUpdate(std::function<void()> work);
    static std::size_t PendingCount();
    // Whether the calling thread is the thread of the running world.
    static bool IsMainThread();

    // Called by the ads system: at each frame start, and when the world ends.
    static void RunPending();
    static void Clear();
};

} // namespace platform::ads
