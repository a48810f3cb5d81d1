#pragma once

#include "engine/WorldSystem.h"
#include "engine/core/math/Vector2.h"
#include "platform/controls/InputDevice.h"

#include <array>
#include <vector>

namespace platform::controls {

// The player's controls for the running world: one active input device (the
// left stick and the action buttons 1 to 10) fed by a connected controller
// (code, tests and the input timeline) and by the on-screen touch controls.
//
// Sampling follows the engine's input: events are taken at the start of each
// frame, before its fixed steps (after the engine input, so a timeline's events
// act in the frame they fall due). A button's press or release is seen by that
// frame and by exactly one fixed step, the first from that frame on (a frame
// without fixed steps hands it to the next frame's first step).
//
// On-screen controls, while touch controls are enabled: a finger that comes
// down in the left third of the screen takes the stick, which follows it
// (offset from where it came down over StickRadius pixels, at most 1 long,
// nothing inside the dead zone) until it lifts; TouchButton components are the
// on-screen buttons. Switching touch controls off releases them both; the
// connected controller is not affected. A stick held by a finger wins over the
// controller's.
//
// Input timeline kinds (engine/input/InputTimeline.h):
//   {"t": 0.5, "kind": "stick", "x": 0.3, "y": 1}                   // the controller's stick, each -1..1,
//   kept until the next
//   {"t": 0.5, "kind": "button", "button": 4, "action": "down"}     // action button 1..10: down, up, or
//   press (up a frame later)
class Controls : public engine::WorldSystem {
public:
    static constexpr float kDefaultStickRadius = 100.0f;
    static constexpr float kDefaultStickDeadZone = 0.05f;

    // The running world's controls, made on first use.
    static Controls& Current();
    static InputDevice& ActiveDevice() { return Current().device_; }
    static bool TouchControlsEnabled() { return Current().touchEnabled_; }
    static void SetTouchControlsEnabled(bool enabled);

    int Order() const override { return -90; }
    void OnFrameBegin() override;
    void OnFixedStepBegin() override;

    // ---- the connected controller; seen from the next frame's sampling on
    // The stick's deflection, each axis clamped to -1..1.
    void SetStick(const engine::Vector2& value);
    // std::out_of_range for a button number outside 1..10.
    void ButtonDown(int number);
    void ButtonUp(int number);
    // Down at the next sampling, up at the one after.
    void PressButton(int number);

    // ---- the on-screen buttons (TouchButton)
    // A hold of the button; false (and nothing held) while touch controls are off.
    bool TouchButtonDown(int number);
    // Ends a hold; a hold that switching touch controls off has already ended is left alone.
    void TouchButtonUp(int number, int epoch);
    // Counts the times touch controls were switched off: holds taken before then are over.
    int TouchEpoch() const { return touchEpoch_; }

    // ---- the on-screen stick
    float StickRadius() const { return stickRadius_; }
    void SetStickRadius(float pixels) { stickRadius_ = pixels > 0.0f ? pixels : kDefaultStickRadius; }
    float StickDeadZone() const { return deadZone_; }
    void SetStickDeadZone(float fraction) { deadZone_ = fraction < 0.0f ? 0.0f : fraction; }
    // The finger holding the stick, or -1.
    int StickFinger() const { return stickFinger_; }

private:
    struct Raw {
        enum Kind { Stick, Down, Up, TouchDown, TouchUp, TouchRelease } kind;
        int button = 0;
        engine::Vector2 value;
    };
    static int Checked(int number);
    void Apply(const Raw& raw);
    void Refresh(int index);
    void FollowStickFinger();

    InputDevice device_;
    bool touchEnabled_ = true;
    int touchEpoch_ = 0;
    std::vector<Raw> pending_, deferred_;
    std::array<bool, InputDevice::kButtonCount> controllerHeld_{};
    std::array<int, InputDevice::kButtonCount> touchHolds_{};
    engine::Vector2 controllerStick_;
    engine::Vector2 touchStick_;
    int stickFinger_ = -1;
    engine::Vector2 stickOrigin_;
    float stickRadius_ = kDefaultStickRadius;
    float deadZone_ = kDefaultStickDeadZone;
};

} // namespace platform::controls
