#include "engine/ui/UISystem.h"

#include "engine/World.h"
#include "engine/core/Log.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>

namespace engine {

namespace {
template <class T>
void AddOnce(std::vector<T*>& list, T& item) {
    if (std::find(list.begin(), list.end(), &item) == list.end()) list.push_back(&item);
}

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
    UpdateCanvases();
    RunScript();
}

void UISystem::OnFrameEnd() {
    RebuildGraphics();
}

void UISystem::UpdateCanvases() {
    std::vector<Ref<Canvas>> canvases(canvases_.begin(), canvases_.end());
    for (const Ref<Canvas>& r : canvases)
        if (Canvas* c = r.Get(); c && c->IsActiveAndEnabled()) c->UpdateLayout();
}

void UISystem::RebuildGraphics() {
    std::vector<Ref<Graphic>> list = std::move(rebuild_);
    rebuild_.clear();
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

std::optional<Vector2> UISystem::ScreenPointOf(SceneObject& object) {
    auto* rt = object.GetComponent<RectTransform>();
    if (!rt || !object.GetComponentInParent<Canvas>()) return std::nullopt;
    const Vector3 world = object.TransformPoint(Vector3(rt->GetRect().center()));
    return Vector2(world);
}

void UISystem::Click(std::string path) {
    Action a;
    a.kind = Action::Kind::Click;
    a.path = std::move(path);
    script_.push_back(std::move(a));
}

void UISystem::Drag(std::string from, std::string to, int steps) {
    Action a;
    a.kind = Action::Kind::Drag;
    a.path = std::move(from);
    a.to = std::move(to);
    a.steps = std::max(1, steps);
    script_.push_back(std::move(a));
}

void UISystem::Type(std::string path, std::string text, bool submit) {
    Action a;
    a.kind = Action::Kind::Type;
    a.path = std::move(path);
    a.text = std::move(text);
    a.submit = submit;
    script_.push_back(std::move(a));
}

void UISystem::RunScript() {
    if (script_.empty()) return;
    EventSystem* events = CurrentEventSystem();
    if (!events) {
        Log::Warning("UI action on '" + script_.front().path + "' skipped: no event system in the scene");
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
    std::optional<Vector2> p = UISystem::ScreenPointOf(*object);
    if (!p) {
        Log::Warning(std::string("UI ") + action + ": '" + path + "' is not an element of a canvas");
        return false;
    }
    point = *p;
    return true;
}
} // namespace

bool UISystem::Step(Action& a, EventSystem& events) {
    constexpr int id = kScriptedPointerId;
    SceneObject* object = nullptr;
    switch (a.kind) {
    case Action::Kind::Click:
        if (a.frame++ == 0) {
            if (!Locate(a.path, "click", object, a.from)) return true;
            events.ProcessPointer(id, a.from, true);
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
            if (!Locate(a.path, "drag", object, a.from) || !Locate(a.to, "drag", target, a.toPoint))
                return true;
            events.ProcessPointer(id, a.from, true);
        } else if (a.frame <= a.steps) {
            const float t = static_cast<float>(a.frame) / static_cast<float>(a.steps);
            events.ProcessPointer(id, Vector2::LerpUnclamped(a.from, a.toPoint, t), true);
        } else {
            events.EndPointer(id, a.toPoint);
            return true;
        }
        ++a.frame;
        return false;
    case Action::Kind::Type: {
        Vector2 unused;
        if (!Locate(a.path, "type", object, unused)) return true;
        auto* field = object->GetComponent<InputField>();
        if (!field) {
            Log::Warning("UI type: '" + a.path + "' has no input field");
            return true;
        }
        events.SetSelectedGameObject(object);
        field->ActivateInputField();
        field->TypeText(a.text);
        if (a.submit) field->DeactivateInputField();
        return true;
    }
    }
    return true;
}

} // namespace engine
