#pragma once

#include "engine/WorldSystem.h"
#include "engine/core/math/Vector2.h"
#include "engine/core/math/Vector3.h"
#include "engine/input/Input.h"
#include "engine/input/InputTimeline.h"
#include "engine/input/KeyCode.h"
#include "engine/input/Touch.h"

#include <bitset>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

namespace engine {

// The device input of the world. Device events (from tests, the input
// timeline or other engine code) are sampled at the start of each frame,
// before its fixed steps; what a frame samples is the state that frame's
// updates read. Key and button edges (down, up) are seen by the frame that
// sampled them and by exactly one fixed step: the first fixed step from that
// frame on (a frame without fixed steps passes them to the next frame's
// first). Inside a fixed step GetKeyDown/GetKeyUp answer for that step.
// Touches: a touch begins in the frame it is sampled, is moved when its
// position changed since the last frame and stationary otherwise, and ends
// (or is canceled) in a frame of its own, after which it is gone.
class InputSystem : public WorldSystem {
public:
    static InputSystem& Current();

    int Order() const override { return -100; }
    void OnFrameBegin() override;
    void OnFixedStepBegin() override;

    // ---- device events, seen from the next frame's sampling on
    void KeyDown(KeyCode key);
    void KeyUp(KeyCode key);
    // Down at the next sampling, up at the one after.
    void PressKey(KeyCode key);
    void MouseMove(const Vector2& position);
    void MouseButtonDown(int button) { KeyDown(MouseKey(button)); }
    void MouseButtonUp(int button) { KeyUp(MouseKey(button)); }
    void PressMouseButton(int button) { PressKey(MouseKey(button)); }
    void Scroll(const Vector2& delta);
    void TouchDown(int finger, const Vector2& position);
    void TouchMove(int finger, const Vector2& position);
    void TouchUp(int finger, std::optional<Vector2> position = std::nullopt);
    void TouchCancel(int finger);
    static KeyCode MouseKey(int button);

    // ---- replay
    void Play(std::vector<InputTimeline::Event> events);
    std::size_t PendingTimelineEvents() const { return timeline_.size() - nextEvent_; }

    // ---- the sampled state (Input reads these)
    bool IsHeld(KeyCode key) const;
    bool WentDown(KeyCode key) const;
    bool WentUp(KeyCode key) const;
    bool AnyHeld() const { return held_.any(); }
    bool AnyWentDown() const;
    Vector3 MousePosition() const { return Vector3(mouse_); }
    Vector2 MouseDelta() const { return mouse_ - lastMouse_; }
    Vector2 ScrollDelta() const { return scroll_; }
    const std::vector<Touch>& Touches() const { return touches_; }

    // ---- the pointer lock (Cursor), unlocked until set
    CursorLockMode CursorLock() const { return cursorLock_; }
    void SetCursorLock(CursorLockMode mode) { cursorLock_ = mode; }

private:
    struct Raw {
        enum Kind { KeyDown, KeyUp, MouseMove, Scroll, TouchDown, TouchMove, TouchUp, TouchCancel } kind;
        int code = 0;
        Vector2 value;
        bool hasValue = true;
    };
    static int Index(KeyCode key);
    void Apply(const Raw& raw);
    Touch* FindTouch(int finger);

    std::vector<Raw> pending_;  // sampled at the next frame
    std::vector<Raw> deferred_; // sampled at the frame after that
    std::bitset<kKeyCodeLimit> held_, frameDown_, frameUp_, fixedDown_, fixedUp_, unseenDown_, unseenUp_;
    Vector2 mouse_, lastMouse_, scroll_;
    std::vector<Touch> touches_;
    std::vector<Vector2> touchStart_;  // each touch's position when the frame's sampling began
    std::vector<double> touchChanged_; // unscaled time of each touch's last change
    std::vector<std::pair<int, TouchPhase>> endNextFrame_; // ends that wait for a frame of their own

    std::vector<InputTimeline::Event> timeline_;
    std::size_t nextEvent_ = 0;
    CursorLockMode cursorLock_ = CursorLockMode::None;
};

} // namespace engine
