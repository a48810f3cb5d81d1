#pragma once

#include "engine/core/math/Vector2.h"
#include "engine/scene/Component.h"
#include "engine/ui/PointerEventData.h"

#include <map>
#include <memory>
#include <vector>

namespace engine {

// The scene's user-interface event system: it turns pointer states into
// events for the elements under the pointers, keeps the selected object, and
// answers user-interface raycasts. The last enabled one is Current(); without
// one in the scene no pointer events are delivered.
//
// Each frame, before the updates, the UI feeds it every touch of Input (its
// finger id), or, while there are none, the mouse (ids -1, -2, -3 for the
// left, right and middle buttons), then the scripted pointer. For one
// pointer, in a frame:
//   a press sends pointer down to the nearest handler above the object hit
//   (or, without one, makes the nearest click handler the pressed object) and
//   finds the drag handler;
//   a release sends pointer up to the pressed object, then a click when the
//   pointer is still over the pressed object and no drag began, or else a
//   drop to the nearest drop handler under the pointer, then end drag to the
//   dragged object: the receiving slot's drop comes before the dragged slot's
//   end drag;
//   moving sends exit and enter along the hierarchy, and once the pointer has
//   moved PixelDragThreshold() pixels from the press, begin drag and then drag
//   every frame it moves (a drag cancels the press of another object).
class EventSystem final : public Component {
    ENGINE_TYPE(EventSystem, Component)
public:
    static constexpr int kMouseLeftId = -1;
    static constexpr int kMouseRightId = -2;
    static constexpr int kMouseMiddleId = -3;

    static EventSystem* Current();

    int PixelDragThreshold() const { return pixelDragThreshold_; }
    void SetPixelDragThreshold(int pixels) { pixelDragThreshold_ = pixels; }

    // ---- selection
    SceneObject* CurrentSelectedGameObject() const { return selected_.Get(); }
    // Deselects the old object (its deselect handlers), then selects the new one (its select handlers).
    void SetSelectedGameObject(SceneObject* selected);
    void SetSelectedGameObject(SceneObject* selected, BaseEventData& eventData);
    bool AlreadySelecting() const { return selecting_; }

    // ---- raycasts
    // Every user-interface hit at eventData.position, topmost first: between canvases seen through two
    // cameras of different depths, the deeper camera's first (it draws later); canvases drawn as
    // overlays before those drawn by cameras, among them higher sort order, then later in the hierarchy;
    // then higher sort order, later drawing within a canvas, and nearer along the ray.
    void RaycastAll(const PointerEventData& eventData, std::vector<RaycastResult>& results) const;
    // Whether the pointer with this id is over a user-interface element.
    bool IsPointerOverGameObject(int pointerId = kMouseLeftId) const;

    // ---- pointers
    // A pointer that is held or not this frame at `position`; press and release follow from the
    // state it had last frame. `hover` sends enter and exit (the mouse's right and middle buttons
    // leave that to the left one).
    void ProcessPointer(int pointerId, const Vector2& position, bool held,
                        PointerEventData::InputButton button = PointerEventData::InputButton::Left,
                        bool hover = true);
    // A pointer that ends (a touch lifted): released if it was held, exits, and is forgotten.
    void EndPointer(int pointerId, const Vector2& position);
    // Whether the pointer is down (pressed, and not yet released or ended).
    bool IsPointerHeld(int pointerId) const;
    // The tracked state of a pointer, or null.
    PointerEventData* GetPointerData(int pointerId) const;

    void OnEnable() override;
    void OnDisable() override;
    static void Reflect(TypeBuilder<EventSystem>& t);

private:
    struct Pointer {
        std::unique_ptr<PointerEventData> data;
        bool held = false;
    };
    Pointer& PointerFor(int pointerId, const Vector2& position);
    void Raycast(PointerEventData& data) const;
    void Press(PointerEventData& data, SceneObject* over, bool hover);
    void Release(PointerEventData& data, SceneObject* over, bool hover);
    void Drag(PointerEventData& data);
    void HandlePointerExitAndEnter(PointerEventData& data, SceneObject* newEnter);
    void DeselectIfSelectionChanged(SceneObject* over, BaseEventData& data);

    int pixelDragThreshold_ = 10;
    Ref<SceneObject> selected_;
    bool selecting_ = false;
    std::map<int, Pointer> pointers_;
};

} // namespace engine
