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
class SceneObject;
class Selectable;

// The frame work of the user interface: before each frame's updates it sizes
// the root canvases to the screen, feeds the pointers to the current event
// system and runs the scripted pointer actions; at the end of the frame it
// rebuilds the meshes of the elements that changed. It also keeps the lists
// of live canvases, raycasters, selectables and event systems.
class UISystem final : public WorldSystem {
public:
    // The scripted pointer (path actions) has its own pointer id.
    static constexpr int kScriptedPointerId = -10;

    static UISystem& Get();

    void OnBeforeUpdate() override;
    void OnFrameEnd() override;

    // ---- the screen, in pixels
    Vector2 ScreenSize() const { return screenSize_; }
    void SetScreenSize(const Vector2& size) { screenSize_ = size; }
    // Dots per inch; 0 when the screen does not report it.
    float ScreenDpi() const { return screenDpi_; }
    void SetScreenDpi(float dpi) { screenDpi_ = dpi; }

    // ---- scripted pointer actions, one after the other, a frame at a time
    // Presses the object at `path` ("Canvas/Panel/StartButton") at its centre and releases it a frame later.
    void Click(std::string path);
    // Presses the object at `from`, moves to the object at `to` over `steps` frames, and releases there.
    void Drag(std::string from, std::string to, int steps = 5);
    // Selects the input field at `path`, types `text` into it and, with `submit`, ends the edit.
    void Type(std::string path, std::string text, bool submit = true);
    bool ScriptIdle() const { return script_.empty(); }
    // The screen point of an element's centre, or none when it is not on a canvas.
    static std::optional<Vector2> ScreenPointOf(SceneObject& object);

    // ---- the frame's work, also callable directly
    void UpdateCanvases();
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
        int frame = 0;
        Vector2 from;
        Vector2 toPoint;
    };
    void RunScript();
    // Runs the current action's step for this frame; true when the action is over.
    bool Step(Action& a, EventSystem& events);

    Vector2 screenSize_{1280.0f, 720.0f};
    float screenDpi_ = 0.0f;
    std::vector<Canvas*> canvases_;
    std::vector<GraphicRaycaster*> raycasters_;
    std::vector<Selectable*> selectables_;
    std::vector<EventSystem*> eventSystems_;
    std::vector<Ref<Graphic>> rebuild_;
    std::deque<Action> script_;
};

} // namespace engine
