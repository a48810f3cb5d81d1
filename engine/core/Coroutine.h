#pragma once

// Coroutines on the game clock, written as C++20 coroutines returning Coroutine:
//
//   engine::Coroutine Banner::ShowThenHide() {
//       Show();
//       co_await engine::WaitForSeconds(1.0f);   // game clock (scaled)
//       Hide();
//       co_await engine::NextFrame();            // resumes after the next frame's Update
//       co_await FadeOut();                      // a nested coroutine runs to its end
//   }
//   ...
//   StartCoroutine(ShowThenHide());
//
// StartCoroutine runs the body at once up to its first wait. A coroutine stops
// when it finishes, is stopped, or its component's object is deactivated or
// destroyed. Write coroutines as member functions (or free functions taking
// their arguments by value): a lambda's captures do not outlive the lambda.

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

namespace engine {

class CoroutineTask;

enum class WaitKind { None, NextFrame, Frames, Seconds, RealtimeSeconds, FixedUpdate, EndOfFrame, Until };

struct WaitState {
    WaitKind kind = WaitKind::None;
    double until = 0;            // Seconds / RealtimeSeconds
    std::int64_t afterFrame = 0; // NextFrame / Frames: resume in the first frame > afterFrame
    std::function<bool()> predicate;
};

class Coroutine {
public:
    struct promise_type {
        CoroutineTask* task = nullptr;
        std::coroutine_handle<> continuation;
        std::exception_ptr error;

        Coroutine get_return_object() {
            return Coroutine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept {
                auto next = h.promise().continuation;
                return next ? next : std::noop_coroutine();
            }
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Coroutine() = default;
    explicit Coroutine(Handle h) : handle_(h) {}
    Coroutine(Coroutine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Coroutine& operator=(Coroutine&& o) noexcept {
        if (this != &o) {
            Reset();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    ~Coroutine() { Reset(); }

    bool Valid() const { return static_cast<bool>(handle_); }
    bool Done() const { return !handle_ || handle_.done(); }
    Handle Release() { return std::exchange(handle_, {}); }

    // Awaiting a coroutine from another runs it to its end before the caller goes on.
    bool await_ready() const noexcept { return !handle_ || handle_.done(); }
    std::coroutine_handle<> await_suspend(Handle parent) noexcept;
    void await_resume() const {
        if (handle_ && handle_.promise().error) std::rethrow_exception(handle_.promise().error);
    }

private:
    void Reset() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }
    Handle handle_;
};

// Awaitables. Each suspends the running coroutine until its condition holds.
struct WaitAwaiter {
    WaitState wait;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Coroutine::Handle h);
    void await_resume() const noexcept {}
};

WaitAwaiter NextFrame();
WaitAwaiter WaitFrames(int frames);
WaitAwaiter WaitForSeconds(float seconds);
WaitAwaiter WaitForSecondsRealtime(float seconds);
WaitAwaiter WaitForFixedUpdate();
WaitAwaiter WaitForEndOfFrame();
WaitAwaiter WaitUntil(std::function<bool()> predicate);
WaitAwaiter WaitWhile(std::function<bool()> predicate);

// A started coroutine, for StopCoroutine. Reads as finished once it has ended.
struct CoroutineHandle {
    std::uint64_t id = 0;
    bool IsValid() const { return id != 0; }
};

} // namespace engine
