/*
 * Turns queued device events into input state that stays steady for a whole frame. The device
 * calls only append to pending_; OnFrameBegin first runs the timeline events that are due, then
 * clears last frame's edges and applies the queue through Apply. Key edges are recorded twice,
 * once for the frame and once as unseen edges that OnFixedStepBegin hands to the next fixed step.
 * Touches live in three parallel arrays, touches_, touchStart_ and touchChanged_, which must grow
 * and shrink together.
 */
#include "engine/input/InputSystem.h"

#include "engine/World.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

#include <algorithm>

namespace engine {

InputSystem& InputSystem::Current() {
    return World::Current().System<InputSystem>();
}

KeyCode InputSystem::MouseKey(int button) {
    return static_cast<KeyCode>(static_cast<int>(KeyCode::Mouse0) + std::clamp(button, 0, 6));
}

// Maps a key outside 1..kKeyCodeLimit - 1 to 0, the slot that Apply and the key queries treat as
// no key, so the result can index the bit sets.
int InputSystem::Index(KeyCode key) {
    const int i = static_cast<int>(key);
    return i > 0 && i < kKeyCodeLimit ? i : 0;
}

// ---------------------------------------------------------------- device events

void InputSystem::KeyDown(KeyCode key) {
    pending_.push_back({Raw::KeyDown, Index(key), {}, false});
}

void InputSystem::KeyUp(KeyCode key) {
    pending_.push_back({Raw::KeyUp, Index(key), {}, false});
}

// The release waits in deferred_ and joins the queue of the following frame, so the key reads as
// held for one frame instead of going down and up in the same one.
void InputSystem::PressKey(KeyCode key) {
    pending_.push_back({Raw::KeyDown, Index(key), {}, false});
    deferred_.push_back({Raw::KeyUp, Index(key), {}, false});
}

void InputSystem::MouseMove(const Vector2& position) {
    pending_.push_back({Raw::MouseMove, 0, position, true});
}

void InputSystem::Scroll(const Vector2& delta) {
    pending_.push_back({Raw::Scroll, 0, delta, true});
}

void InputSystem::TouchDown(int finger, const Vector2& position) {
    pending_.push_back({Raw::TouchDown, finger, position, true});
}

void InputSystem::TouchMove(int finger, const Vector2& position) {
    pending_.push_back({Raw::TouchMove, finger, position, true});
}

// Without a position the hasValue flag is false, and Apply leaves the touch where it last was.
void InputSystem::TouchUp(int finger, std::optional<Vector2> position) {
    pending_.push_back({Raw::TouchUp, finger, position.value_or(Vector2()), position.has_value()});
}

void InputSystem::TouchCancel(int finger) {
    pending_.push_back({Raw::TouchCancel, finger, {}, false});
}

// Merges new events with those not yet run; events before nextEvent_ are dropped, which is why the
// index restarts at 0.
void InputSystem::Play(std::vector<InputTimeline::Event> events) {
    std::vector<InputTimeline::Event> rest(std::make_move_iterator(timeline_.begin() + nextEvent_),
                                           std::make_move_iterator(timeline_.end()));
    for (auto& e : events) rest.push_back(std::move(e));
    // The sort must be stable: events with equal t keep their order, those already waiting ahead
    // of the new ones.
    std::stable_sort(rest.begin(), rest.end(), [](const auto& a, const auto& b) { return a.t < b.t; });
    timeline_ = std::move(rest);
    nextEvent_ = 0;
}

// ---------------------------------------------------------------- sampling

Touch* InputSystem::FindTouch(int finger) {
    for (Touch& t : touches_)
        if (t.fingerId == finger) return &t;
    return nullptr;
}

void InputSystem::Apply(const Raw& raw) {
    switch (raw.kind) {
    case Raw::KeyDown:
        // A repeated KeyDown for a held key makes no new edge. A down and an up in one batch set
        // both edges and leave held_ false, so a quick tap still shows in WentDown.
        if (raw.code && !held_[raw.code]) {
            held_[raw.code] = true;
            frameDown_[raw.code] = true;
            unseenDown_[raw.code] = true;
        }
        break;
    case Raw::KeyUp:
        if (raw.code && held_[raw.code]) {
            held_[raw.code] = false;
            frameUp_[raw.code] = true;
            unseenUp_[raw.code] = true;
        }
        break;
    case Raw::MouseMove:
        mouse_ = raw.value;
        break;
    case Raw::Scroll:
        // Adds up, since several scroll events can arrive in one frame; the mouse position just
        // takes the latest value.
        scroll_ = scroll_ + raw.value;
        break;
    case Raw::TouchDown:
        if (Touch* t = FindTouch(raw.code)) {
            t->position = raw.value;
        } else {
            Touch nt;
            nt.fingerId = raw.code;
            nt.position = raw.value;
            nt.phase = TouchPhase::Began;
            touches_.push_back(nt);
            touchStart_.push_back(raw.value);
            touchChanged_.push_back(Time::UnscaledTimeAsDouble());
        }
        break;
    case Raw::TouchMove:
        if (Touch* t = FindTouch(raw.code);
            t && t->phase != TouchPhase::Ended && t->phase != TouchPhase::Canceled)
            t->position = raw.value;
        break;
    case Raw::TouchUp:
    case Raw::TouchCancel:
        if (Touch* t = FindTouch(raw.code)) {
            if (raw.hasValue) t->position = raw.value;
            const TouchPhase end = raw.kind == Raw::TouchUp ? TouchPhase::Ended : TouchPhase::Canceled;
            // A touch that began in this batch keeps Began for the frame, and its end is shown on
            // the next one; otherwise a short tap would never be seen to begin.
            if (t->phase == TouchPhase::Began)
                endNextFrame_.push_back({raw.code, end});
            else
                t->phase = end;
        }
        break;
    }
}

void InputSystem::OnFrameBegin() {
    const double now = Time::UnscaledTimeAsDouble();
    // Events run before pending_ is taken below, so input that an action queues counts in this
    // same frame. The 1e-9 absorbs rounding when an event falls exactly on the frame time.
    while (nextEvent_ < timeline_.size() && timeline_[nextEvent_].t <= now + 1e-9) {
        const InputTimeline::Event& e = timeline_[nextEvent_++];
        try {
            if (e.action) e.action();
        } catch (const std::exception& ex) {
            // A standard exception from one event is logged and the loop goes on to the next.
            Log::Error(e.source + " line " + std::to_string(e.line) + ": " + ex.what());
        }
    }

    // Last frame's ends leave; the other touches stand still unless moved.
    for (std::size_t i = touches_.size(); i-- > 0;) {
        // Walking from the back keeps the indices still to be visited valid after an erase.
        if (touches_[i].phase == TouchPhase::Ended || touches_[i].phase == TouchPhase::Canceled) {
            touches_.erase(touches_.begin() + static_cast<std::ptrdiff_t>(i));
            touchStart_.erase(touchStart_.begin() + static_cast<std::ptrdiff_t>(i));
            touchChanged_.erase(touchChanged_.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }
    // Records where each touch stands before the new events, as the base for deltaPosition below.
    for (std::size_t i = 0; i < touches_.size(); ++i) {
        touches_[i].phase = TouchPhase::Stationary;
        touchStart_[i] = touches_[i].position;
    }
    // Must follow the reset to Stationary, which would overwrite the held-back end phase.
    for (const auto& [finger, phase] : endNextFrame_)
        if (Touch* t = FindTouch(finger)) t->phase = phase;
    endNextFrame_.clear();

    frameDown_.reset();
    frameUp_.reset();
    scroll_ = Vector2();
    // Taken before the new events apply, so mouse_ - lastMouse_ is the movement of this batch.
    lastMouse_ = mouse_;
    std::vector<Raw> raws = std::move(pending_);
    // Deferred releases become the start of the next frame's queue; raws already holds this
    // frame's events, so they are not applied now.
    pending_ = std::move(deferred_);
    deferred_.clear();
    for (const Raw& raw : raws) Apply(raw);

    for (std::size_t i = 0; i < touches_.size(); ++i) {
        Touch& t = touches_[i];
        // A touch that goes from (10, 10) to (13, 10) gets a delta of (3, 0) and turns from
        // Stationary to Moved. One that moves and returns within the batch has a zero delta and
        // stays Stationary.
        t.deltaPosition = t.phase == TouchPhase::Began ? Vector2() : t.position - touchStart_[i];
        if (t.phase == TouchPhase::Stationary && t.deltaPosition != Vector2()) t.phase = TouchPhase::Moved;
        // deltaTime spans the time since the touch last changed, not since the last frame; a
        // stationary touch keeps its old value.
        if (t.phase != TouchPhase::Stationary) {
            t.deltaTime = static_cast<float>(now - touchChanged_[i]);
            touchChanged_[i] = now;
        }
    }
}

// Hands over the edges gathered since the previous fixed step. If a frame has no fixed step, they
// wait for a later one; if it has two, only the first sees them.
void InputSystem::OnFixedStepBegin() {
    fixedDown_ = unseenDown_;
    fixedUp_ = unseenUp_;
    unseenDown_.reset();
    unseenUp_.reset();
}

// ---------------------------------------------------------------- state

bool InputSystem::IsHeld(KeyCode key) const {
    const int i = Index(key);
    return i && held_[i];
}

// The same call reads the fixed-step edges inside a fixed step and the frame edges elsewhere, so
// each loop sees a press once.
bool InputSystem::WentDown(KeyCode key) const {
    const int i = Index(key);
    return i && (Time::InFixedStep() ? fixedDown_[i] : frameDown_[i]);
}

bool InputSystem::WentUp(KeyCode key) const {
    const int i = Index(key);
    return i && (Time::InFixedStep() ? fixedUp_[i] : frameUp_[i]);
}

bool InputSystem::AnyWentDown() const {
    return Time::InFixedStep() ? fixedDown_.any() : frameDown_.any();
}

} // namespace engine
