#pragma once

#include "engine/core/Coroutine.h"
#include "engine/scene/EngineObject.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Component;

// A running coroutine: its root frame, the innermost frame to resume, and what it waits for.
class CoroutineTask {
public:
    std::uint64_t id = 0;
    ObjectId owner;
    Coroutine root;
    std::coroutine_handle<> current;
    WaitState wait;
    bool stopped = false;
    bool running = false;
};

// Delayed and repeating calls by method name, and coroutines, on the game clock.
// Both are tied to a component: a call whose component is gone is dropped; a
// coroutine stops with its object's deactivation or destruction.
class Scheduler {
public:
    Scheduler();
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    // ---- delayed calls
    void Invoke(Component& owner, std::string_view method, double delay, double period = -1);
    bool IsInvoking(const Component& owner, std::string_view method) const;
    bool IsInvoking(const Component& owner) const;
    void CancelInvoke(const Component& owner, std::string_view method);
    void CancelInvoke(const Component& owner);

    // ---- coroutines
    CoroutineHandle Start(Component& owner, Coroutine routine);
    void Stop(CoroutineHandle handle);
    void StopAll(const Component& owner);
    bool IsRunning(CoroutineHandle handle) const;
    std::size_t CoroutineCount() const;

    // ---- driven by the frame loop
    void RunDueInvokes();               // after Update
    void ResumeFrameCoroutines();       // after Update: next frame, frames, seconds, until
    void ResumeFixedUpdateCoroutines(); // after each fixed step's physics
    void ResumeEndOfFrameCoroutines();  // at the end of the frame
    void Clear();

    static Scheduler* Current();
    static void Bind(Scheduler* scheduler);

private:
    struct PendingInvoke {
        ObjectId owner;
        std::string method;
        double due;
        double period;
        std::uint64_t order;
        bool cancelled = false;
    };
    void Resume(CoroutineTask& task);
    bool Ready(const CoroutineTask& task, bool fixedPhase, bool endOfFramePhase) const;
    void ResumeWhere(bool fixedPhase, bool endOfFramePhase);
    void Collect();

    std::vector<PendingInvoke> invokes_;
    std::vector<std::unique_ptr<CoroutineTask>> tasks_;
    std::uint64_t nextOrder_ = 1;
    std::uint64_t nextTaskId_ = 1;
    int depth_ = 0;
};

} // namespace engine
