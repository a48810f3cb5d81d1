#pragma once

#include "engine/core/math/Vector2.h"
#include "engine/core/math/Vector3.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"

#include <vector>

namespace engine {

class Camera;
class EventSystem;
class GraphicRaycaster;

// What every user-interface event carries.
class BaseEventData {
public:
    explicit BaseEventData(EventSystem* system = nullptr) : eventSystem(system) {}
    virtual ~BaseEventData() = default;

    EventSystem* eventSystem = nullptr;
    // A handler may mark the event used; the event system does not read it.
    bool used = false;
    void Use() { used = true; }
};

// One hit of a user-interface raycast.
struct RaycastResult {
    Ref<SceneObject> gameObject;
    GraphicRaycaster* module = nullptr;
    float distance = 0.0f; // along the ray; 0 on screen-overlay canvases
    int index = 0;         // order in which the hit was found
    int depth = 0;         // drawing order within its canvas: higher is drawn later, on top
    int sortingOrder = 0;
    Vector3 worldPosition;
    Vector3 worldNormal;
    Vector2 screenPosition;

    bool IsValid() const { return gameObject.Get() != nullptr && module != nullptr; }
    void Clear() { *this = RaycastResult(); }
};

// The state of one pointer (the mouse with one of its buttons, a touch, or a
// scripted pointer) as the event system tracks it from frame to frame.
class PointerEventData : public BaseEventData {
public:
    enum class InputButton { Left = 0, Right = 1, Middle = 2 };

    using BaseEventData::BaseEventData;

    int pointerId = 0;
    InputButton button = InputButton::Left;
    Vector2 position;      // screen pixels
    Vector2 delta;         // since the last frame
    Vector2 pressPosition; // where the pointer went down
    Vector2 scrollDelta;

    Ref<SceneObject> pointerEnter;    // the object the pointer is over
    Ref<SceneObject> pointerPress;    // the object that received the press (or would receive the click)
    Ref<SceneObject> lastPress;       // the previous pointerPress
    Ref<SceneObject> rawPointerPress; // the object under the pointer at the press, handler or not
    Ref<SceneObject> pointerDrag;     // the object that receives the drag
    RaycastResult pointerCurrentRaycast;
    RaycastResult pointerPressRaycast;
    std::vector<Ref<SceneObject>> hovered; // every object that received an enter and no exit yet

    bool eligibleForClick = false;
    int clickCount = 0;
    float clickTime = 0.0f; // unscaled time of the last press
    bool useDragThreshold = true;
    bool dragging = false;

    // The cameras of the raycasts under the pointer now and at the press (none on overlays): the
    // cameras to convert this pointer's screen points into the rectangles it is over or pressed.
    Camera* EnterEventCamera() const;
    Camera* PressEventCamera() const;

    bool IsPointerMoving() const { return delta.SqrMagnitude() > 0.0f; }
    bool IsScrolling() const { return scrollDelta.SqrMagnitude() > 0.0f; }
};

} // namespace engine
