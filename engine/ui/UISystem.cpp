/*
 * Feeds the user interface from devices and scripts and keeps canvases and graphics up to date.
 * Before the update it lays out canvases, turns touches and mouse buttons into pointer calls on
 * the current event system, and advances a queue of scripted actions; at frame end it lays out
 * again and rebuilds queued graphics. Canvases, raycasters and selectables are registered as raw
 * pointers, so each must be removed before it is destroyed. Scripted actions come from code or
 * from input timeline lines, and Step plays the front one over as many frames as it needs.
 */
#include "engine/ui/UISystem.h"

#include "engine/World.h"
#include "engine/core/Log.h"
#include "engine/input/InputSystem.h"
#include "engine/input/InputTimeline.h"
#include "engine/input/TimelineFields.h"
#include "engine/render/Camera.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <climits>
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string_view>

namespace engine {

namespace {
// Compares addresses, so registering the same item twice leaves one entry and a single
// erase-by-value undoes it.
template <class T>
void AddOnce(std::vector<T*>& list, T& item) {
    if (std::find(list.begin(), list.end(), &item) == list.end()) list.push_back(&item);
}

// Builds a sort key from the scene's index down to the object's own sibling index: in the first
// loaded scene, child 1 of root 2 gives 0, 2, 1. Compared as vectors, a parent comes before its
// children, being a prefix of their keys. An object whose scene is not in the loaded list gets the
// list's size as its index and sorts after the loaded ones.
std::vector<int> HierarchyPath(const SceneObject& o) {
    std::vector<int> path;
    for (const SceneObject* x = &o; x; x = x->Parent()) path.push_back(x->SiblingIndex());
    const std::vector<Scene*> scenes = World::Current().LoadedScenes();
    const auto scene = std::find(scenes.begin(), scenes.end(), o.GetScene());
    path.push_back(static_cast<int>(scene - scenes.begin()));
    std::reverse(path.begin(), path.end());
    return path;
}
} // namespace

UISystem& UISystem::Get() {
    return World::Current().System<UISystem>();
}

void UISystem::OnBeforeUpdate() {
    // Layout goes first, so that pointers and scripted actions meet this frame's rectangles.
    UpdateCanvases();
    if (EventSystem* events = CurrentEventSystem()) ProcessDevicePointers(*events);
    RunScript();
}

void UISystem::OnFrameEnd() {
    // Updates may have changed the layout since the frame began, and the meshes are to be built
    // from the final rectangles.
    UpdateCanvases();
    RebuildGraphics();
}

void UISystem::UpdateCanvases() {
    // Works on a copy, so a layout that adds or removes canvases cannot upset the loop; each
    // reference is checked again just before use.
    std::vector<Ref<Canvas>> canvases(canvases_.begin(), canvases_.end());
    for (const Ref<Canvas>& r : canvases)
        if (Canvas* c = r.Get(); c && c->IsActiveAndEnabled()) c->UpdateLayout();
}

// ---------------------------------------------------------------- device pointers

void UISystem::ProcessDevicePointers(EventSystem& events) {
    // Found, not created: a system made during the frame's hooks would shift the ones after it. Without
    // an input system nothing was ever pressed.
    const InputSystem* input = World::Current().FindSystem<InputSystem>();
    if (!input) return;
    const std::vector<Touch> touches = input->Touches(); // handlers may feed the input more events
    for (const Touch& t : touches) {
        if (t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled) {
            // Ends the pointer instead of sending it as not pressed, since a lifted finger leaves
            // nothing to hover with.
            events.EndPointer(t.fingerId, t.position);
            continue;
        }
        // A touch that went down before this event system saw it (another scene's) presses nothing.
        if (t.phase != TouchPhase::Began && !events.IsPointerHeld(t.fingerId)) continue;
        events.ProcessPointer(t.fingerId, t.position, true);
    }
    // While there are touches the mouse is left out, so the two do not act in the same frame.
    if (!touches.empty()) return;

    // Stays set once a button or a movement has been seen. Until then the mouse is ignored, so its
    // initial position does not hover over anything.
    for (int button = 0; button < 3 && !mouseUsed_; ++button) {
        const KeyCode key = InputSystem::MouseKey(button);
        mouseUsed_ = input->IsHeld(key) || input->WentUp(key);
    }
    mouseUsed_ = mouseUsed_ || input->MouseDelta() != Vector2::Zero();
    if (!mouseUsed_) return;
    const Vector2 position(input->MousePosition());
    for (int button = 0; button < 3; ++button) ProcessMouseButton(events, *input, button, position);
}

void UISystem::ProcessMouseButton(EventSystem& events, const InputSystem& input, int button,
                                  const Vector2& position) {
    // Indexed by button number, 0 left, 1 right, 2 middle; the cast to InputButton below relies on
    // the same order.
    static constexpr int ids[] = {EventSystem::kMouseLeftId, EventSystem::kMouseRightId,
                                  EventSystem::kMouseMiddleId};
    const int id = ids[button];
    const auto which = static_cast<PointerEventData::InputButton>(button);
    const bool hover = button == 0; // the left button's pointer sends enter and exit for the mouse
    const KeyCode key = InputSystem::MouseKey(button);
    const bool down = input.WentDown(key);
    const bool up = input.WentUp(key);
    const bool held = input.IsHeld(key);
    // The left button's pointer goes on even when idle, to keep hover up to date; the others have
    // work only around a press.
    if (!hover && !held && !down && !up) return;
    const bool wasHeld = events.IsPointerHeld(id);
    if (down && up) {
        // Both edges in one frame: replay them in the order they must have come.
        if (held) {
            // Still held at the end of the frame, so the release came first: the old press ends
            // before the new one starts.
            if (wasHeld) events.ProcessPointer(id, position, false, which, hover);
            events.ProcessPointer(id, position, true, which, hover);
        } else {
            // No longer held, so a whole click fitted into the frame; both calls are needed for it
            // not to be lost.
            events.ProcessPointer(id, position, true, which, hover);
            events.ProcessPointer(id, position, false, which, hover);
        }
        return;
    }
    // A button held since before this event system saw it press nothing.
    events.ProcessPointer(id, position, held && (wasHeld || down), which, hover);
}

void UISystem::RebuildGraphics() {
    // Takes the queue away before the loop, so a graphic queued during a rebuild waits for the
    // next call instead of growing the list being walked.
    std::vector<Ref<Graphic>> list = std::move(rebuild_);
    rebuild_.clear();
    // The queue accepts duplicates and may outlive its graphics, so existence and dirtiness are
    // checked at the time of the rebuild.
    for (const Ref<Graphic>& r : list)
        if (Graphic* g = r.Get(); g && g->IsVerticesDirty()) g->RebuildMesh();
}

bool UISystem::HierarchyBefore(const SceneObject& a, const SceneObject& b) {
    return HierarchyPath(a) < HierarchyPath(b);
}

// ---------------------------------------------------------------- registries

void UISystem::AddCanvas(Canvas& c) {
    AddOnce(canvases_, c);
}

void UISystem::RemoveCanvas(Canvas& c) {
    std::erase(canvases_, &c);
}

void UISystem::AddRaycaster(GraphicRaycaster& r) {
    AddOnce(raycasters_, r);
}

void UISystem::RemoveRaycaster(GraphicRaycaster& r) {
    std::erase(raycasters_, &r);
}

void UISystem::AddSelectable(Selectable& s) {
    AddOnce(selectables_, s);
}

void UISystem::RemoveSelectable(Selectable& s) {
    std::erase(selectables_, &s);
}

void UISystem::AddEventSystem(EventSystem& e) {
    // Unlike the other registries, adding again moves the entry to the back, so the list is
    // ordered by latest addition.
    std::erase(eventSystems_, &e);
    eventSystems_.push_back(&e);
}

void UISystem::RemoveEventSystem(EventSystem& e) {
    std::erase(eventSystems_, &e);
}

void UISystem::QueueRebuild(Graphic& g) {
    rebuild_.emplace_back(&g);
}

// ---------------------------------------------------------------- scripted pointer

namespace {
// Tells the two failures apart so that Locate can name the right one; ScreenPointOf turns both
// into an empty result.
enum class Placement { OnScreen, NotOnCanvas, BehindCamera };

// Finds the screen point of the centre of the object's rectangle. Writes to `point` only when it
// returns OnScreen. That value means a point could be computed, as the point is not compared with
// the screen's bounds.
Placement ScreenPlacement(SceneObject& object, Vector2& point) {
    auto* rt = object.GetComponent<RectTransform>();
    Canvas* canvas = object.GetComponentInParent<Canvas>();
    if (!rt || !canvas) return Placement::NotOnCanvas;
    const Vector3 world = object.TransformPoint(Vector3(rt->GetRect().center()));
    const Camera* camera = canvas->IsDrawnAsOverlay() ? nullptr : canvas->EventCamera();
    // With no camera, for an overlay or a canvas that has none, world x and y are taken as screen
    // coordinates directly.
    if (!camera) {
        point = Vector2(world);
        return Placement::OnScreen;
    }
    const Vector3 screen = camera->WorldToScreenPoint(world);
    // A point at or behind the camera has no usable projection; the negated test rejects NaN as
    // well.
    if (!(screen.z > 0.0f)) return Placement::BehindCamera;
    point = Vector2(screen);
    return Placement::OnScreen;
}
} // namespace

std::optional<Vector2> UISystem::ScreenPointOf(SceneObject& object) {
    Vector2 point;
    if (ScreenPlacement(object, point) != Placement::OnScreen) return std::nullopt;
    return point;
}

void UISystem::Click(std::string path, bool optional) {
    Action a;
    a.kind = Action::Kind::Click;
    a.path = std::move(path);
    a.optional = optional;
    script_.push_back(std::move(a));
}

void UISystem::Drag(std::string from, std::string to, int steps, bool optional) {
    Action a;
    a.optional = optional;
    a.kind = Action::Kind::Drag;
    a.path = std::move(from);
    a.to = std::move(to);
    // At least one step, because Step divides by this number.
    a.steps = std::max(1, steps);
    script_.push_back(std::move(a));
}

void UISystem::Type(std::string path, std::string text, bool submit, bool optional) {
    Action a;
    a.optional = optional;
    a.kind = Action::Kind::Type;
    a.path = std::move(path);
    a.text = std::move(text);
    a.submit = submit;
    script_.push_back(std::move(a));
}

// Advances the front action by one step per call, so queued actions run strictly one after
// another. It leaves the queue when Step reports that it is finished, whether it succeeded or was
// given up.
void UISystem::RunScript() {
    if (script_.empty()) return;
    EventSystem* events = CurrentEventSystem();
    if (!events) {
        Log::Warning("UI action on '" + script_.front().path + "' skipped: no event system in the scene");
        // Dropped rather than kept waiting, so the script moves on; each call without an event
        // system drops one action.
        script_.pop_front();
        return;
    }
    if (Step(script_.front(), *events)) script_.pop_front();
}

namespace {
// The element at `path` and its screen point, or a warning naming what is missing.
bool Locate(const std::string& path, const char* action, SceneObject*& object, Vector2& point) {
    object = SceneObject::FindByPath(path);
    if (!object) {
        Log::Warning(std::string("UI ") + action + ": no active object at '" + path + "'");
        return false;
    }
    switch (ScreenPlacement(*object, point)) {
    case Placement::OnScreen:
        return true;
    case Placement::NotOnCanvas:
        Log::Warning(std::string("UI ") + action + ": '" + path + "' is not an element of a canvas");
        return false;
    case Placement::BehindCamera:
        Log::Warning(std::string("UI ") + action + ": '" + path + "' is behind its canvas's camera");
        return false;
    }
    return false;
}
} // namespace

// Plays one frame's part of an action and returns true when the action is over. Progress lives in
// the action itself: `frame` counts the steps done, and the points found in the first frame are
// kept for the later ones.
bool UISystem::Step(Action& a, EventSystem& events) {
    constexpr int id = kScriptedPointerId;
    SceneObject* object = nullptr;
    // Tested before the first step alone, so an action already under way is still finished and its
    // pointer released. It covers `path` only: a missing drag target still gives a warning.
    if (a.optional && a.frame == 0 && !SceneObject::FindByPath(a.path)) {
        // Indexed by the action's kind, so the order has to match that enum.
        static constexpr const char* kNames[] = {"click", "drag", "type"};
        Log::Info(std::string("UI ") + kNames[static_cast<int>(a.kind)] + " on '" + a.path +
                  "' skipped: the optional object is absent or inactive");
        return true;
    }
    switch (a.kind) {
    case Action::Kind::Click:
        // A click takes two frames, the press now and the release in the next, so the interface
        // passes through a pressed state in between.
        if (a.frame++ == 0) {
            if (!Locate(a.path, "click", object, a.from)) return true;
            events.ProcessPointer(id, a.from, true);
            // Read after the press, which has updated the raycast. A hit on a child counts, such
            // as the label inside a button; anything else is a warning, and the click still goes
            // on.
            SceneObject* hit = events.GetPointerData(id)->pointerCurrentRaycast.gameObject.Get();
            if (!hit || !hit->IsChildOf(*object))
                Log::Warning("UI click on '" + a.path + "' lands on " +
                             (hit ? "'" + hit->Path() + "'" : std::string("nothing")));
            return false;
        }
        events.EndPointer(id, a.from);
        return true;
    case Action::Kind::Drag:
        if (a.frame == 0) {
            SceneObject* target = nullptr;
            // Both ends are measured once, before the press, so a missing target leaves no pointer
            // down and objects that move later are not followed.
            if (!Locate(a.path, "drag", object, a.from) || !Locate(a.to, "drag", target, a.toPoint))
                return true;
            events.ProcessPointer(id, a.from, true);
        } else if (a.frame <= a.steps) {
            // With 5 steps, frame 0 presses, frames 1 to 5 move to 0.2, 0.4 and so on up to 1.0,
            // and frame 6 releases at the target.
            const float t = static_cast<float>(a.frame) / static_cast<float>(a.steps);
            events.ProcessPointer(id, Vector2::LerpUnclamped(a.from, a.toPoint, t), true);
        } else {
            events.EndPointer(id, a.toPoint);
            return true;
        }
        ++a.frame;
        return false;
    case Action::Kind::Type: {
        // Typing needs no position; Locate is called for its checks and warnings.
        Vector2 unused;
        if (!Locate(a.path, "type", object, unused)) return true;
        auto* field = object->GetComponent<InputField>();
        if (!field) {
            Log::Warning("UI type: '" + a.path + "' has no input field");
            return true;
        }
        // All in one frame and in this order: the field is selected and active before the text
        // arrives, and is deactivated last, if the text is to be submitted.
        events.SetSelectedGameObject(object);
        field->ActivateInputField();
        field->TypeText(a.text);
        if (a.submit) field->DeactivateInputField();
        return true;
    }
    }
    return true;
}

// ---------------------------------------------------------------- input timeline

namespace {
using Json = nlohmann::json;

using timeline::Refuse;
using timeline::WholeNumberIn;

// The fields a "ui" line may have besides "t", "kind" and "comment", by action.
void ActionFields(const Json& e, const std::string& action, std::initializer_list<std::string_view> allowed) {
    // Starts with the fields common to all actions and adds the caller's own, so that a misspelt
    // field is refused instead of silently ignored.
    std::vector<std::string_view> all{"action", "path", "optional"};
    all.insert(all.end(), allowed.begin(), allowed.end());
    for (auto it = e.begin(); it != e.end(); ++it) {
        const std::string& key = it.key();
        bool known = key == "t" || key == "kind" || key == "comment";
        for (std::string_view a : all) known = known || key == a;
        if (!known) Refuse("unknown field '" + key + "' for a " + action);
    }
}

// Checks a line completely when it is parsed and returns a function that queues the action later.
// The function captures copies, as the JSON element need not live that long, and looks up the
// UISystem when it runs, so it reaches the world current at that moment.
InputTimeline::Action ParseTimelineAction(const Json& e) {
    const std::string action = timeline::Text(e, "action", false);
    if (action != "click" && action != "drag" && action != "type")
        Refuse("field 'action' must be click, drag or type, not '" + action + "'");
    const std::string path = timeline::Text(e, "path", false);
    bool optional = false;
    if (e.contains("optional")) {
        if (!e["optional"].is_boolean()) Refuse("field 'optional' must be true or false");
        optional = e["optional"].get<bool>();
    }
    if (action == "click") {
        ActionFields(e, action, {});
        return [path, optional] { UISystem::Get().Click(path, optional); };
    }
    if (action == "drag") {
        ActionFields(e, action, {"to", "steps"});
        const std::string to = timeline::Text(e, "to", false);
        int steps = 5;
        // The lower bound of 1 agrees with the minimum that Drag enforces.
        if (e.contains("steps")) steps = WholeNumberIn(e, "steps", 1, INT_MAX);
        return [path, to, steps, optional] { UISystem::Get().Drag(path, to, steps, optional); };
    }
    ActionFields(e, action, {"text", "submit"});
    const std::string text = timeline::Text(e, "text");
    bool submit = true;
    if (e.contains("submit")) {
        if (!e["submit"].is_boolean()) Refuse("field 'submit' must be true or false");
        submit = e["submit"].get<bool>();
    }
    return [path, text, submit, optional] { UISystem::Get().Type(path, text, submit, optional); };
}

// Registers the parser during static initialization. The comma expression yields true just to give
// the constant a value; the call is what matters.
[[maybe_unused]] const bool timelineKindRegistered =
    (InputTimeline::RegisterKind(UISystem::kTimelineKind, ParseTimelineAction), true);
} // namespace

} // namespace engine
