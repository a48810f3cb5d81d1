#pragma once

#include "engine/WorldSystem.h"
#include "engine/core/math/Vector2.h"
#include "engine/scene/Ref.h"

#include <deque>
#include <optional>
#include <string>
#include <vector>

namespace engine {

class Canvas;
class EventSystem;
class Graphic;
class GraphicRaycaster;
class InputSystem;
class SceneObject;
class Selectable;

// The frame work of the user interface. Before each frame's updates it lays
// the root canvases out for the screen and their cameras, feeds the device
// pointers of Input to the current event system (every touch; the mouse only
// while there are no touches, and only once it has moved or a button was
// used, so a mouse nobody touched does not hover over the interface), then
// runs the scripted pointer actions. At the end of the frame it lays the
// canvases out again (a camera may have moved) and rebuilds the meshes of the
// elements that changed. It also keeps the lists of live canvases,
// raycasters, selectables and event systems.
//
// The input timeline drives the scripted pointer with lines of the kind "ui";
// each queues its action when it falls due, and the actions run one after the
// other, a frame at a time (see Click, Drag and Type):
//   {"t": 1.0, "kind": "ui", "action": "click", "path": "Canvas/Panel/StartButton"}
//   {"t": 2.0, "kind": "ui", "action": "drag", "path": "Canvas/Bag/Slot1", "to": "Canvas/Slot3", "steps": 5}
//   {"t": 3.0, "kind": "ui", "action": "type", "path": "Canvas/NameInput", "text": "Rex", "submit": true}
// "path" and "to" are object paths from a scene root; "steps" (frames of
// moving, 1 or more) is 5 when absent, "submit" (end the edit after typing)
// true. With "optional": true the step is skipped, with an info line, when
// its object is absent or inactive at its turn (a name entry that a stored
// name has made unnecessary). A line with another action, an unknown field, or a missing or
// mistyped one is refused with a message naming the field.
class UISystem final : public WorldSystem {
public:
    // The scripted pointer (path actions) has its own pointer id.
    static constexpr int kScriptedPointerId = -10;
    // The input timeline's kind of line for the scripted pointer.
    static constexpr const char* kTimelineKind = "ui";

    static UISystem& Get();

    void OnBeforeUpdate() override;
    void OnFrameEnd() override;

    // ---- scripted pointer actions, one after the other, a frame at a time
    // Presses the object at `path` ("Canvas/Panel/StartButton") at its centre and releases it a frame later.
    // An `optional` action is skipped with an info line when its object is absent or inactive.
    void Click(std::string path, bool optional = false);
    // Presses the object at `from`, moves to the object at `to` over `steps` frames, and releases there.
    void Drag(std::string from, std::string to, int steps = 5, bool optional = false);
    // Selects the input field at `path`, types `text` into it and, with `submit`, ends the edit.
    void Type(std::string path, std::string text, bool submit = true, bool optional = false);
    bool ScriptIdle() const { return script_.empty(); }
    // The screen point of an element's centre (through its canvas's event camera), or none when it is
    // not on a canvas or lies behind that camera.
    static std::optional<Vector2> ScreenPointOf(SceneObject& object);

    // ---- the frame's work, also callable directly
    void UpdateCanvases();
    // Feeds the touches, or else the mouse, of Input to the event system.
    void ProcessDevicePointers(EventSystem& events);
    void RebuildGraphics();

    // ---- registries, kept by the components themselves
    void AddCanvas(Canvas& c);
    void RemoveCanvas(Canvas& c);
    const std::vector<Canvas*>& Canvases() const { return canvases_; }
    void AddRaycaster(GraphicRaycaster& r);
    void RemoveRaycaster(GraphicRaycaster& r);
    const std::vector<GraphicRaycaster*>& Raycasters() const { return raycasters_; }
    void AddSelectable(Selectable& s);
    void RemoveSelectable(Selectable& s);
    const std::vector<Selectable*>& Selectables() const { return selectables_; }
    void AddEventSystem(EventSystem& e);
    void RemoveEventSystem(EventSystem& e);
    EventSystem* CurrentEventSystem() const { return eventSystems_.empty() ? nullptr : eventSystems_.back(); }
    void QueueRebuild(Graphic& g);

    // Orders objects as the hierarchy lists them (scenes, roots, children), for drawing order.
    static bool HierarchyBefore(const SceneObject& a, const SceneObject& b);

private:
    struct Action {
        enum class Kind { Click, Drag, Type } kind = Kind::Click;
        std::string path;
        std::string to;
        std::string text;
        int steps = 1;
        bool submit = true;
        bool optional = false;
        int frame = 0;
        Vector2 from;
        Vector2 toPoint;
    };
    void ProcessMouseButton(EventSystem& events, const InputSystem& input, int button,
                            const Vector2& position);
    void RunScript();
    // Runs the current action's step for this frame; true when the action is over.
    bool Step(Action& a, EventSystem& events);

    bool mouseUsed_ = false;
    std::vector<Canvas*> canvases_;
    std::vector<GraphicRaycaster*> raycasters_;
    std::vector<Selectable*> selectables_;
    std::vector<EventSystem*> eventSystems_;
    std::vector<Ref<Graphic>> rebuild_;
    std::deque<Action> script_;
};

} // namespace engine
