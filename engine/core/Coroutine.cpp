/*
 * Builds the waits that coroutines await and links nested coroutines. Each wait is stamped with
 * the current frame; awaiting it stores it in the coroutine's task together with the handle to
 * resume.
 */
#include "engine/core/Coroutine.h"

#include "engine/core/Scheduler.h"
#include "engine/core/Time.h"

namespace engine {

std::coroutine_handle<> Coroutine::await_suspend(Handle parent) noexcept {
    // The child shares the parent's task, so its waits suspend the whole chain, and its
    // continuation brings control back at its end. Returning the handle starts the child at once.
    handle_.promise().task = parent.promise().task;
    handle_.promise().continuation = parent;
    return handle_;
}

void WaitAwaiter::await_suspend(Coroutine::Handle h) {
    CoroutineTask* task = h.promise().task;
    if (!task) return; // a coroutine that was never started by a scheduler does not resume
    task->current = h;
    task->wait = std::move(wait);
}

namespace {
WaitAwaiter Make(WaitKind kind) {
    WaitAwaiter a;
    a.wait.kind = kind;
    a.wait.afterFrame = Time::FrameCount();
    return a;
}
} // namespace

WaitAwaiter NextFrame() {
    return Make(WaitKind::NextFrame);
}

WaitAwaiter WaitFrames(int frames) {
    WaitAwaiter a = Make(WaitKind::Frames);
    // Make has already stored the current frame. At frame 10, WaitFrames(3) gives 12 and so
    // resumes in frame 13; counts of 1 or less resume in frame 11.
    a.wait.afterFrame += (frames > 1 ? frames - 1 : 0);
    return a;
}

WaitAwaiter WaitForSeconds(float seconds) {
    WaitAwaiter a = Make(WaitKind::Seconds);
    a.wait.until = Time::GameTimeAsDouble() + seconds;
    return a;
}

WaitAwaiter WaitForSecondsRealtime(float seconds) {
    WaitAwaiter a = Make(WaitKind::RealtimeSeconds);
    a.wait.until = Time::UnscaledTimeAsDouble() + seconds;
    return a;
}

WaitAwaiter WaitForFixedUpdate() {
    return Make(WaitKind::FixedUpdate);
}
WaitAwaiter WaitForEndOfFrame() {
    return Make(WaitKind::EndOfFrame);
}

WaitAwaiter WaitUntil(std::function<bool()> predicate) {
    WaitAwaiter a = Make(WaitKind::Until);
    a.wait.predicate = std::move(predicate);
    return a;
}

WaitAwaiter WaitWhile(std::function<bool()> predicate) {
    return WaitUntil([p = std::move(predicate)] { return !p(); });
}

} // namespace engine
