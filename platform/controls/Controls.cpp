/*
 * Queues controller and touch events as they arrive and applies them together at the start of a
 * frame, so button state does not change halfway through one. Applying an event updates a
 * per-source hold, and the button's state and edges are then derived from both sources combined.
 * Edges are stored twice, once for the frame and once until a fixed step collects them. The stick
 * is sampled last, from the finger that holds it or else from the controller.
 */
#include "platform/controls/Controls.h"

#include "engine/World.h"
#include "engine/core/math/Mathf.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/input/InputTimeline.h"
#include "engine/input/TimelineFields.h"
#include "engine/system/Screen.h"

#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>

namespace platform::controls {
namespace {

using Json = nlohmann::json;

using namespace engine::timeline;

engine::InputTimeline::Action StickEvent(const Json& e) {
    OnlyFields(e, {"x", "y"});
    // Values are checked while the event is being parsed; the returned action finds the current
    // controls only when it runs.
    const engine::Vector2 value(NumberIn(e, "x", -1.0f, 1.0f), NumberIn(e, "y", -1.0f, 1.0f));
    return [value] { Controls::Current().SetStick(value); };
}

engine::InputTimeline::Action ButtonEvent(const Json& e) {
    OnlyFields(e, {"button", "action"});
    const int button = WholeNumberIn(e, "button", 1, InputDevice::kButtonCount);
    switch (EdgeOf(e)) {
    case Edge::Down:
        return [button] { Controls::Current().ButtonDown(button); };
    case Edge::Up:
        return [button] { Controls::Current().ButtonUp(button); };
    case Edge::Press:
        break;
    }
    return [button] { Controls::Current().PressButton(button); };
}

// This constant exists for its initialiser, which registers both event kinds during static
// initialisation.
const bool kindsRegistered = [] {
    engine::InputTimeline::RegisterKind("stick", StickEvent);
    engine::InputTimeline::RegisterKind("button", ButtonEvent);
    return true;
}();

} // namespace

Controls& Controls::Current() {
    engine::World& world = engine::World::Current();
    if (Controls* controls = world.FindSystem<Controls>()) return *controls;
    // The engine input first: made later, in the middle of a frame hook, it would run this one's hooks twice.
    engine::InputSystem::Current();
    return world.System<Controls>();
}

void Controls::SetTouchControlsEnabled(bool enabled) {
    Controls& c = Current();
    if (c.touchEnabled_ == enabled) return;
    c.touchEnabled_ = enabled;
    if (enabled) return;
    // The epoch moves at once while the release waits in the queue, so a button that lets go in
    // between is recognised as already ended.
    ++c.touchEpoch_;
    c.pending_.push_back({Raw::TouchRelease, 0, {}});
}

int Controls::Checked(int number) {
    if (number < 1 || number > InputDevice::kButtonCount)
        throw std::out_of_range("there is no action button " + std::to_string(number) +
                                " (buttons are 1..10)");
    return number;
}

void Controls::SetStick(const engine::Vector2& value) {
    pending_.push_back(
        {Raw::Stick,
         0,
         {engine::Mathf::Clamp(value.x, -1.0f, 1.0f), engine::Mathf::Clamp(value.y, -1.0f, 1.0f)}});
}

void Controls::ButtonDown(int number) {
    pending_.push_back({Raw::Down, Checked(number), {}});
}

void Controls::ButtonUp(int number) {
    pending_.push_back({Raw::Up, Checked(number), {}});
}

void Controls::PressButton(int number) {
    pending_.push_back({Raw::Down, Checked(number), {}});
    // The release waits in a second list that becomes pending at the next sampling. Queued
    // together, both would be applied in one frame and the button would never read as held.
    deferred_.push_back({Raw::Up, number, {}});
}

bool Controls::TouchButtonDown(int number) {
    if (!touchEnabled_) return false;
    pending_.push_back({Raw::TouchDown, Checked(number), {}});
    return true;
}

void Controls::TouchButtonUp(int number, int epoch) {
    if (epoch == touchEpoch_) pending_.push_back({Raw::TouchUp, Checked(number), {}});
}

void Controls::Refresh(int index) {
    const auto i = static_cast<std::size_t>(index);
    ButtonControl& b = device_.buttons_[i];
    // Either source keeps the button down, so letting go on the controller while a finger still
    // holds it produces no release edge.
    const bool held = controllerHeld_[i] || touchHolds_[i] > 0;
    if (held == b.held_) return;
    b.held_ = held;
    if (held) {
        // The frame flag is cleared at the next frame, but the unseen one lasts until a fixed step
        // takes it.
        b.frameDown_ = b.unseenDown_ = true;
    } else {
        b.frameUp_ = b.unseenUp_ = true;
    }
}

void Controls::Apply(const Raw& raw) {
    const int index = raw.button - 1;
    // Stick and release-all events carry button 0, which gives index -1. Clamping keeps the array
    // index valid, and both kinds return before the final refresh.
    const auto i = static_cast<std::size_t>(index < 0 ? 0 : index);
    switch (raw.kind) {
    case Raw::Stick:
        controllerStick_ = raw.value;
        return;
    case Raw::Down:
        controllerHeld_[i] = true;
        break;
    case Raw::Up:
        controllerHeld_[i] = false;
        break;
    case Raw::TouchDown:
        // A touch queued just before touch controls were switched off is dropped here. If they
        // were switched back on before sampling, it is counted and then cleared by the queued
        // release.
        if (!touchEnabled_) return;
        ++touchHolds_[i];
        break;
    case Raw::TouchUp:
        // The matching down may have been dropped or cleared, so the count must not fall below
        // zero.
        if (touchHolds_[i] > 0) --touchHolds_[i];
        break;
    case Raw::TouchRelease:
        touchHolds_.fill(0);
        for (int b = 0; b < InputDevice::kButtonCount; ++b) Refresh(b);
        return;
    }
    Refresh(index);
}

void Controls::FollowStickFinger() {
    if (!touchEnabled_) {
        stickFinger_ = -1;
        touchStick_ = {};
        return;
    }
    const std::vector<engine::Touch> touches = engine::Input::Touches();
    if (stickFinger_ >= 0) {
        const engine::Touch* mine = nullptr;
        for (const engine::Touch& t : touches)
            if (t.fingerId == stickFinger_) mine = &t;
        if (!mine || mine->phase == engine::TouchPhase::Ended ||
            mine->phase == engine::TouchPhase::Canceled) {
            stickFinger_ = -1;
            touchStick_ = {};
        } else {
            // With a radius of 100 pixels, a finger 50 pixels to the right gives x = 0.5, and one
            // 200 pixels away is scaled back to length 1. With the dead zone at 0.05, anything
            // within 5 pixels reads as zero.
            engine::Vector2 v = (mine->position - stickOrigin_) / stickRadius_;
            const float length = v.Magnitude();
            if (length > 1.0f) v = v / length;
            touchStick_ = length <= deadZone_ ? engine::Vector2() : v;
        }
    }
    // This is a separate test rather than an else, so a finger that lands in the frame the old one
    // lifts can take the stick at once.
    if (stickFinger_ < 0) {
        const float third = static_cast<float>(engine::Screen::Width()) / 3.0f;
        for (const engine::Touch& t : touches)
            if (t.phase == engine::TouchPhase::Began && t.position.x <= third) {
                stickFinger_ = t.fingerId;
                stickOrigin_ = t.position;
                touchStick_ = {};
                break;
            }
    }
}

void Controls::OnFrameBegin() {
    for (ButtonControl& b : device_.buttons_) b.frameDown_ = b.frameUp_ = false;
    // The deferred releases move up before this batch is applied, so they act one frame after
    // their presses. A down and an up in the same batch set both edges, so a quick tap still
    // registers as a press although the button ends up not held.
    std::vector<Raw> raws = std::move(pending_);
    pending_ = std::move(deferred_);
    deferred_.clear();
    for (const Raw& raw : raws) Apply(raw);
    FollowStickFinger();
    device_.leftStick_.value_ = stickFinger_ >= 0 ? touchStick_ : controllerStick_;
}

void Controls::OnFixedStepBegin() {
    for (ButtonControl& b : device_.buttons_) {
        // Moving the flags over shows each edge to one step only: if a frame runs two steps, the
        // second sees it cleared.
        b.fixedDown_ = b.unseenDown_;
        b.fixedUp_ = b.unseenUp_;
        b.unseenDown_ = b.unseenUp_ = false;
    }
}

} // namespace platform::controls
