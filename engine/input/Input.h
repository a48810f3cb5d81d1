#pragma once

#include "engine/core/math/Vector2.h"
#include "engine/core/math/Vector3.h"
#include "engine/input/KeyCode.h"
#include "engine/input/Touch.h"

#include <string_view>
#include <vector>

namespace engine {

// Whether the pointer is held to the screen: free, locked to its centre, or confined to the window.
enum class CursorLockMode { None = 0, Locked = 1, Confined = 2 };

// The device input as game code reads it (the running world's InputSystem;
// without a world, nothing is pressed). Edges (GetKeyDown, GetKeyUp and the
// mouse-button and button equivalents) hold for one frame and for one fixed
// step each; see InputSystem.
//
// Axes: "Mouse X" and "Mouse Y" are the pointer's movement since the last
// frame in pixels times 0.1; "Mouse ScrollWheel" the scroll of this frame
// times 0.1; "Horizontal" and "Vertical" -1, 0 or 1 from the arrow keys and
// A/D, S/W. Buttons: "Fire1" mouse 0 or left Control, "Fire2" mouse 1 or left
// Alt, "Fire3" mouse 2 or left Shift, "Jump" Space, "Submit" Return, "Cancel"
// Escape. An axis or button name not listed raises NotFoundError.
class Input {
public:
    static bool GetKey(KeyCode key);
    static bool GetKeyDown(KeyCode key);
    static bool GetKeyUp(KeyCode key);
    static bool AnyKey();
    static bool AnyKeyDown();

    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    // Pixels from the bottom left of the screen, z 0.
    static Vector3 MousePosition();
    static Vector2 MouseScrollDelta();
    static bool MousePresent() { return true; }

    static float GetAxis(std::string_view name);
    static float GetAxisRaw(std::string_view name);
    static bool GetButton(std::string_view name);
    static bool GetButtonDown(std::string_view name);
    static bool GetButtonUp(std::string_view name);

    static int TouchCount();
    // std::out_of_range for an index not below TouchCount().
    static Touch GetTouch(int index);
    static std::vector<Touch> Touches();
    static bool TouchSupported() { return true; }
    static bool MultiTouchEnabled() { return true; }
};

// The pointer lock of the running world; free until set (without a world it
// reads free and a setting is dropped).
class Cursor {
public:
    static CursorLockMode LockState();
    static void SetLockState(CursorLockMode mode);
};

} // namespace engine
