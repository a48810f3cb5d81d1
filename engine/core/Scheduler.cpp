/*
 * Runs method calls by name, and coroutines, when their time comes. Both are stored with the
 * owner's id, which is resolved again before each run, so a component that is gone gets no call.
 * Invoke only queues, and RunDueInvokes makes the calls; Start runs a coroutine to its first wait
 * at once, and ResumeWhere continues it in the phase its wait names. Cancelling and stopping first
 * set flags; RunDueInvokes and Collect do the erasing.
 */
#include "engine/core/Scheduler.h"

#include "engine/World.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"

#include <algorithm>

namespace engine {
namespace {
Scheduler* current = nullptr;
// Delays are given in float seconds: a call due at 0.1f comes due on the frame
// whose clock reads 0.1, not one frame later because 0.1f is a hair above 0.1.
constexpr double kTimeTolerance = 1e-6;
} // namespace

Scheduler::Scheduler() = default;
Scheduler::~Scheduler() {
    Clear();
}

// Null until Bind is given a scheduler.
Scheduler* Scheduler::Current() {
    return current;
}
void Scheduler::Bind(Scheduler* scheduler) {
    current = scheduler;
}

// A negative delay counts as 0, and even then the call waits for RunDueInvokes. A period of 0 or
// less means a single call. At clock 2.0 a delay of 1.5 gives a due time of 3.5.
void Scheduler::Invoke(Component& owner, std::string_view method, double delay, double period) {
    invokes_.push_back({owner.Id(), std::string(method), Time::GameTimeAsDouble() + std::max(0.0, delay),
                        period, nextOrder_++});
}

bool Scheduler::IsInvoking(const Component& owner, std::string_view method) const {
    return std::any_of(invokes_.begin(), invokes_.end(), [&](const PendingInvoke& p) {
        return !p.cancelled && p.owner == owner.Id() && p.method == method;
    });
}

bool Scheduler::IsInvoking(const Component& owner) const {
    return std::any_of(invokes_.begin(), invokes_.end(),
                       [&](const PendingInvoke& p) { return !p.cancelled && p.owner == owner.Id(); });
}

// Only marks the calls; the next RunDueInvokes erases them, and IsInvoking ignores them until
// then.
void Scheduler::CancelInvoke(const Component& owner, std::string_view method) {
    for (PendingInvoke& p : invokes_)
        if (p.owner == owner.Id() && p.method == method) p.cancelled = true;
}

void Scheduler::CancelInvoke(const Component& owner) {
    for (PendingInvoke& p : invokes_)
        if (p.owner == owner.Id()) p.cancelled = true;
}

void Scheduler::RunDueInvokes() {
    const double now = Time::GameTimeAsDouble();
    // Calls come due in time order, then in the order they were made. A call
    // made by a called method waits for the next pass.
    std::vector<std::size_t> due;
    for (std::size_t i = 0; i < invokes_.size(); ++i)
        if (!invokes_[i].cancelled && invokes_[i].due <= now + kTimeTolerance) due.push_back(i);
    std::sort(due.begin(), due.end(), [&](std::size_t a, std::size_t b) {
        if (invokes_[a].due != invokes_[b].due) return invokes_[a].due < invokes_[b].due;
        return invokes_[a].order < invokes_[b].order;
    });
    // The due calls are copied out first: the erase below shifts the indices, and a called method
    // may Invoke, which can reallocate invokes_.
    std::vector<PendingInvoke> calls;
    for (std::size_t i : due) {
        PendingInvoke& p = invokes_[i];
        calls.push_back(p);
        if (p.period > 0) {
            p.due += p.period;
            // Repeats missed in a long frame are dropped, not made up. With due 1.0 and period
            // 0.5, now 1.2 gives 1.5; now 3.0 would leave 1.5 in the past, so the next is 3.5.
            if (p.due <= now) p.due = now + p.period;
            // A new order number puts the repeat behind calls already queued for the same time.
            p.order = nextOrder_++;
        } else {
            // A single call leaves the list before it runs, so its own method can queue it afresh.
            p.cancelled = true;
        }
    }
    invokes_.erase(
        std::remove_if(invokes_.begin(), invokes_.end(), [](const PendingInvoke& p) { return p.cancelled; }),
        invokes_.end());
    for (PendingInvoke& call : calls) {
        auto* owner = static_cast<Component*>(EngineObject::Resolve(call.owner));
        if (!owner) { // its component is gone: drop its repeating calls too
            for (PendingInvoke& p : invokes_)
                if (p.owner == call.owner) p.cancelled = true;
            continue;
        }
        // A repeating call cancelled by an earlier call of this pass does not run.
        if (call.period > 0 && !IsInvoking(*owner, call.method)) continue;
        // The name is looked up only now. An unknown one gives a warning, and a repeating call
        // stays queued and warns each time it comes due.
        if (!owner->GetType().FindMethod(call.method)) {
            Log::Warning("Trying to Invoke method: " + owner->GetType().Name() + "." + call.method +
                         " couldn't be called.");
            continue;
        }
        World::Guard(owner, call.method.c_str(), [&] { owner->CallMethod(call.method); });
    }
}

CoroutineHandle Scheduler::Start(Component& owner, Coroutine routine) {
    if (!routine.Valid()) return {};
    auto task = std::make_unique<CoroutineTask>();
    task->id = nextTaskId_++;
    task->owner = owner.Id();
    task->root = std::move(routine);
    Coroutine::Handle root = task->root.Release();
    task->root = Coroutine(root);
    // Set before the first resume, so the coroutine's promise can reach its task from the start.
    root.promise().task = task.get();
    task->current = root;
    task->wait.kind = WaitKind::None;
    // The task lives on the heap, so this pointer holds even if the coroutine starts others and
    // tasks_ reallocates.
    CoroutineTask* raw = task.get();
    tasks_.push_back(std::move(task));
    Resume(*raw); // runs to the first wait
    return {raw->id};
}

// Called from inside a coroutine, this only marks the task, since Collect frees nothing until
// depth_ is back to 0. A coroutine can therefore stop itself.
void Scheduler::Stop(CoroutineHandle handle) {
    for (auto& t : tasks_)
        if (t->id == handle.id) t->stopped = true;
    Collect();
}

void Scheduler::StopAll(const Component& owner) {
    for (auto& t : tasks_)
        if (t->owner == owner.Id()) t->stopped = true;
    Collect();
}

// A handle whose task was already collected is not found and reads as not running.
bool Scheduler::IsRunning(CoroutineHandle handle) const {
    for (const auto& t : tasks_)
        if (t->id == handle.id) return !t->stopped && !t->root.Done();
    return false;
}

std::size_t Scheduler::CoroutineCount() const {
    std::size_t n = 0;
    for (const auto& t : tasks_)
        if (!t->stopped && !t->root.Done()) ++n;
    return n;
}

void Scheduler::Resume(CoroutineTask& task) {
    auto* owner = static_cast<Component*>(EngineObject::Resolve(task.owner));
    if (!owner) {
        task.stopped = true;
        return;
    }
    // The old wait is cleared first, so the one present after the resume belongs to this step.
    task.wait = {};
    task.running = true;
    // A count and not a flag, because a coroutine can start another: the inner resume must not let
    // Collect free the outer frame.
    ++depth_;
    task.current.resume();
    --depth_;
    task.running = false;
    if (task.root.Done()) {
        Coroutine::Handle root = task.root.Release();
        // A stored exception has to be rethrown to read its message.
        if (root.promise().error) {
            try {
                std::rethrow_exception(root.promise().error);
            } catch (const std::exception& e) {
                World::LogCallbackError(owner, "coroutine", e.what());
            }
        }
        root.destroy();
        task.stopped = true;
    }
}

// The fixed-step and end-of-frame passes accept just their own wait kind. In the frame pass the
// frame count must also be past afterFrame: with afterFrame 12, frame 13 is the earliest, even if
// the time is already up.
bool Scheduler::Ready(const CoroutineTask& task, bool fixedPhase, bool endOfFramePhase) const {
    const WaitState& w = task.wait;
    if (fixedPhase) return w.kind == WaitKind::FixedUpdate;
    if (endOfFramePhase) return w.kind == WaitKind::EndOfFrame;
    const std::int64_t frame = Time::FrameCount();
    switch (w.kind) {
    case WaitKind::NextFrame:
    case WaitKind::Frames:
        return frame > w.afterFrame;
    case WaitKind::Seconds:
        return frame > w.afterFrame && Time::GameTimeAsDouble() >= w.until - kTimeTolerance;
    case WaitKind::RealtimeSeconds:
        return frame > w.afterFrame && Time::UnscaledTimeAsDouble() >= w.until - kTimeTolerance;
    case WaitKind::Until:
        // The frame test comes first, so the predicate is not called before a later frame. A wait
        // without a predicate is met by the frame test alone.
        return frame > w.afterFrame && (!w.predicate || w.predicate());
    default:
        return false;
    }
}

void Scheduler::ResumeWhere(bool fixedPhase, bool endOfFramePhase) {
    // Coroutines started during this pass wait for the next one.
    const std::size_t count = tasks_.size();
    // Indexed up to a saved count, because a resumed coroutine may start others and reallocate
    // tasks_, which would break iterators.
    for (std::size_t i = 0; i < count; ++i) {
        CoroutineTask* task = tasks_[i].get();
        if (task->stopped || task->running) continue;
        bool ready = false;
        World::Guard(static_cast<Component*>(EngineObject::Resolve(task->owner)), "coroutine wait",
                     [&] { ready = Ready(*task, fixedPhase, endOfFramePhase); });
        if (ready) Resume(*task);
    }
    Collect();
}

void Scheduler::ResumeFrameCoroutines() {
    ResumeWhere(false, false);
}
void Scheduler::ResumeFixedUpdateCoroutines() {
    ResumeWhere(true, false);
}
void Scheduler::ResumeEndOfFrameCoroutines() {
    ResumeWhere(false, true);
}

void Scheduler::Collect() {
    if (depth_ > 0) return; // never free a frame while a coroutine is running
    tasks_.erase(std::remove_if(tasks_.begin(), tasks_.end(),
                                [](const std::unique_ptr<CoroutineTask>& t) { return t->stopped; }),
                 tasks_.end());
}

// When called from inside a coroutine, the tasks are only marked here, and a later Collect frees
// them.
void Scheduler::Clear() {
    invokes_.clear();
    for (auto& t : tasks_) t->stopped = true;
    Collect();
    if (depth_ == 0) tasks_.clear();
}

} // namespace engine
