/*
 * Turns pointer positions and held flags into calls on the handlers of scene objects.
 * ProcessPointer drives it: it compares the held flag with the stored one, raycasts, then runs
 * press, release, hover and drag in that order. These steps share one PointerEventData, kept in
 * pointers_ until EndPointer, which carries the pressed, dragged and hovered objects from frame to
 * frame and is also what handlers receive. RaycastAll collects the hits of the active raycasters
 * and sorts them, and the first becomes the pointer's target. The selection is held apart from the
 * pointers, but a press can clear it.
 */
#include "engine/ui/EventSystem.h"

#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/TypeRegistration.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ExecuteEvents.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/UISystem.h"

#include <algorithm>
#include <unordered_map>

namespace engine {

ENGINE_REGISTER(EventSystem)

namespace {
// Two presses of the same object closer than this count as one double click.
constexpr float kMultiClickSeconds = 0.3f;

// Finds the nearest object that is an ancestor of both, counting the objects themselves. The
// result is null when either is null or they sit in separate hierarchies.
SceneObject* FindCommonRoot(SceneObject* a, SceneObject* b) {
    for (SceneObject* x = a; x; x = x->Parent())
        for (SceneObject* y = b; y; y = y->Parent())
            if (x == y) return x;
    return nullptr;
}
} // namespace

void EventSystem::Reflect(TypeBuilder<EventSystem>& t) {
    t.Field("pixelDragThreshold", &EventSystem::pixelDragThreshold_);
}

// Returns null when there is no world or no UI system yet, so callers must check the result.
EventSystem* EventSystem::Current() {
    World* world = World::TryCurrent();
    if (!world) return nullptr;
    UISystem* ui = world->FindSystem<UISystem>();
    return ui ? ui->CurrentEventSystem() : nullptr;
}

void EventSystem::OnEnable() {
    UISystem::Get().AddEventSystem(*this);
}

void EventSystem::OnDisable() {
    UISystem::Get().RemoveEventSystem(*this);
}

// ---------------------------------------------------------------- selection

void EventSystem::SetSelectedGameObject(SceneObject* selected) {
    BaseEventData data(this);
    SetSelectedGameObject(selected, data);
}

void EventSystem::SetSelectedGameObject(SceneObject* selected, BaseEventData& eventData) {
    if (selecting_) return; // a select or deselect handler may not select again
    if (selected_.Get() == selected) return;
    selecting_ = true;
    ExecuteEvents::Execute<IDeselectHandler>(selected_.Get(), eventData);
    // Changed between the two calls: deselect handlers still see the old object as selected,
    // select handlers already see the new one.
    selected_ = Ref<SceneObject>(selected);
    ExecuteEvents::Execute<ISelectHandler>(selected, eventData);
    selecting_ = false;
}

void EventSystem::DeselectIfSelectionChanged(SceneObject* over, BaseEventData& data) {
    // The handler is looked up from the object hit, so pressing a child of the selected object
    // keeps the selection, while pressing something without a select handler clears it. The newly
    // pressed object is not selected here.
    SceneObject* handler = ExecuteEvents::GetEventHandler<ISelectHandler>(over);
    if (handler != selected_.Get()) SetSelectedGameObject(nullptr, data);
}

// ---------------------------------------------------------------- raycasts

void EventSystem::RaycastAll(const PointerEventData& eventData, std::vector<RaycastResult>& results) const {
    results.clear();
    const auto& raycasters = UISystem::Get().Raycasters();
    // Overlay canvases of equal sort order draw in hierarchy order: the later one is on top.
    std::vector<GraphicRaycaster*> overlays;
    struct Module {
        bool overlay = false;
        const Camera* camera = nullptr;
        int renderOrder = 0;
    };
    // What the sort needs to know of each raycaster, gathered once so that the comparisons need
    // not ask the raycasters again.
    std::unordered_map<const GraphicRaycaster*, Module> modules;
    for (GraphicRaycaster* r : raycasters) {
        if (!r->IsActiveAndEnabled()) continue;
        r->Raycast(eventData, results);
        Module& m = modules[r];
        m.overlay = r->IsOverlay();
        // An overlay gets a null camera, which limits the depth test in the sort to pairs of
        // canvases that both have one.
        m.camera = m.overlay ? nullptr : r->EventCamera();
        if (m.overlay) overlays.push_back(r);
    }
    std::sort(overlays.begin(), overlays.end(), [](GraphicRaycaster* a, GraphicRaycaster* b) {
        const Canvas& ca = a->GetCanvas()->RootCanvas();
        const Canvas& cb = b->GetCanvas()->RootCanvas();
        if (ca.SortingOrder() != cb.SortingOrder()) return ca.SortingOrder() < cb.SortingOrder();
        return UISystem::HierarchyBefore(ca.Object(), cb.Object());
    });
    // The position in back-to-front order becomes the rank: overlays with sort orders 0, 0 and 5
    // get 0, 1 and 2, and the highest rank is on top.
    for (std::size_t i = 0; i < overlays.size(); ++i) modules[overlays[i]].renderOrder = static_cast<int>(i);

    std::stable_sort(results.begin(), results.end(), [&](const RaycastResult& a, const RaycastResult& b) {
        if (a.module != b.module) {
            const Module& ma = modules[a.module];
            const Module& mb = modules[b.module];
            // A camera drawn later (higher depth) draws over the earlier ones.
            if (ma.camera && mb.camera && ma.camera->Depth() != mb.camera->Depth())
                return ma.camera->Depth() > mb.camera->Depth();
            if (ma.overlay != mb.overlay) return ma.overlay; // overlays above everything drawn in the scene
            if (ma.overlay) {
                if (a.sortingOrder != b.sortingOrder) return a.sortingOrder > b.sortingOrder;
                return ma.renderOrder > mb.renderOrder;
            }
        }
        if (a.sortingOrder != b.sortingOrder) return a.sortingOrder > b.sortingOrder;
        // Depth is compared only within one raycaster. Two hits in the same canvas with equal sort
        // order and depths 7 and 3 put the 7 first; hits from different raycasters go on to
        // distance.
        if (a.module == b.module && a.depth != b.depth) return a.depth > b.depth;
        if (a.distance != b.distance) return a.distance < b.distance;
        return a.index < b.index;
    });
}

// Reads the target recorded by the last hover update and casts no new ray. A pointer processed
// with hover off is not given one, so its id answers false.
bool EventSystem::IsPointerOverGameObject(int pointerId) const {
    const PointerEventData* data = GetPointerData(pointerId);
    return data && data->pointerEnter.Get() != nullptr;
}

void EventSystem::Raycast(PointerEventData& data) const {
    std::vector<RaycastResult> results;
    RaycastAll(data, results);
    // With no hit, an empty result replaces the one from the previous frame, so an old target does
    // not linger.
    data.pointerCurrentRaycast = results.empty() ? RaycastResult() : results.front();
}

// ---------------------------------------------------------------- pointers

bool EventSystem::IsPointerHeld(int pointerId) const {
    auto it = pointers_.find(pointerId);
    return it != pointers_.end() && it->second.held;
}

PointerEventData* EventSystem::GetPointerData(int pointerId) const {
    auto it = pointers_.find(pointerId);
    return it == pointers_.end() ? nullptr : it->second.data.get();
}

EventSystem::Pointer& EventSystem::PointerFor(int pointerId, const Vector2& position) {
    // References into a std::map survive the insertion of other pointers, so the caller can keep
    // this one while handlers add more.
    Pointer& p = pointers_[pointerId];
    if (!p.data) {
        p.data = std::make_unique<PointerEventData>(this);
        p.data->pointerId = pointerId;
        // Starting at the first reported position makes the first delta zero instead of a jump
        // from the origin.
        p.data->position = position;
    }
    return p;
}

void EventSystem::ProcessPointer(int pointerId, const Vector2& position, bool held,
                                 PointerEventData::InputButton button, bool hover) {
    Pointer& p = PointerFor(pointerId, position);
    PointerEventData& data = *p.data;
    const bool pressed = held && !p.held;
    const bool released = !held && p.held;
    // Stored before any handler runs, so IsPointerHeld called from a pointer down handler already
    // answers true, and from a pointer up handler false.
    p.held = held;
    data.delta = position - data.position;
    data.position = position;
    data.button = button;
    data.scrollDelta = Vector2::Zero();
    Raycast(data);
    SceneObject* over = data.pointerCurrentRaycast.gameObject.Get();
    if (pressed) Press(data, over, hover);
    if (released) Release(data, over, hover);
    if (hover) HandlePointerExitAndEnter(data, over);
    if (held) Drag(data);
}

void EventSystem::EndPointer(int pointerId, const Vector2& position) {
    auto it = pointers_.find(pointerId);
    if (it == pointers_.end()) return;
    // Passing held as false makes this the release of a pointer that was down, with the button it
    // last had; otherwise it just updates the hover.
    ProcessPointer(pointerId, position, false, it->second.data->button, true);
    it = pointers_.find(pointerId); // a handler may have ended it already
    if (it == pointers_.end()) return;
    HandlePointerExitAndEnter(*it->second.data, nullptr);
    // Erased by id rather than through the iterator, because an exit handler may have removed the
    // entry, and erasing an absent id does nothing.
    pointers_.erase(pointerId);
}

void EventSystem::Press(PointerEventData& data, SceneObject* over, bool hover) {
    data.eligibleForClick = true;
    // Drops the movement that led up to the press, so Drag, which runs later in the same
    // ProcessPointer call, sees a zero delta.
    data.delta = Vector2::Zero();
    data.dragging = false;
    data.useDragThreshold = true;
    data.pressPosition = data.position;
    data.pointerPressRaycast = data.pointerCurrentRaycast;
    DeselectIfSelectionChanged(over, data);
    // Brings the hover up to date first, so an object gets its pointer enter before its pointer
    // down.
    if (hover && data.pointerEnter.Get() != over) HandlePointerExitAndEnter(data, over);

    SceneObject* pressed = ExecuteEvents::ExecuteHierarchy<IPointerDownHandler>(over, data);
    if (!pressed) pressed = ExecuteEvents::GetEventHandler<IPointerClickHandler>(over);
    const float now = Time::UnscaledTime();
    // The interval runs from press to press, and lastPress was left by Release. Presses of one
    // object at 1.0, 1.2 and 1.4 seconds count 1, 2 and 3; another at 1.8 starts again at 1.
    // Presses that find no handler never add up.
    if (pressed && pressed == data.lastPress.Get() && now - data.clickTime < kMultiClickSeconds)
        ++data.clickCount;
    else
        data.clickCount = 1;
    data.clickTime = now;
    data.pointerPress = Ref<SceneObject>(pressed);
    data.rawPointerPress = Ref<SceneObject>(over);
    data.pointerDrag = Ref<SceneObject>(ExecuteEvents::GetEventHandler<IDragHandler>(over));
    // Sent on the press, before any movement. useDragThreshold was set to true above, so a handler
    // can clear it here and let the drag begin with the first movement.
    if (SceneObject* drag = data.pointerDrag.Get())
        ExecuteEvents::Execute<IInitializePotentialDragHandler>(drag, data);
}

void EventSystem::Release(PointerEventData& data, SceneObject* over, bool hover) {
    ExecuteEvents::Execute<IPointerUpHandler>(data.pointerPress.Get(), data);
    SceneObject* clickHandler = ExecuteEvents::GetEventHandler<IPointerClickHandler>(over);
    // Drag clears eligibleForClick only when the pressed and dragged objects differ. An object
    // that is both, released over itself, therefore gets a click and no drop.
    if (data.pointerPress.Get() == clickHandler && data.eligibleForClick)
        ExecuteEvents::Execute<IPointerClickHandler>(data.pointerPress.Get(), data);
    else if (data.pointerDrag.Get() && data.dragging)
        ExecuteEvents::ExecuteHierarchy<IDropHandler>(over, data);
    data.eligibleForClick = false;
    // Kept for the click count of the next press, so it must be copied before pointerPress is
    // reset.
    if (data.pointerPress.Get()) data.lastPress = data.pointerPress;
    data.pointerPress.Reset();
    data.rawPointerPress.Reset();
    if (data.pointerDrag.Get() && data.dragging)
        ExecuteEvents::Execute<IEndDragHandler>(data.pointerDrag.Get(), data);
    data.dragging = false;
    data.pointerDrag.Reset();
    // Passing null first leaves the whole old hierarchy, so parents shared by the old and new
    // objects get an exit and an enter too, unlike in an ordinary move.
    if (hover && over != data.pointerEnter.Get()) {
        HandlePointerExitAndEnter(data, nullptr);
        HandlePointerExitAndEnter(data, over);
    }
}

void EventSystem::Drag(PointerEventData& data) {
    if (!data.IsPointerMoving() || !data.pointerDrag.Get()) return;
    if (!data.dragging) {
        const float threshold = static_cast<float>(pixelDragThreshold_);
        // Squared lengths avoid a root, and reaching the threshold exactly is enough: with 10
        // pixels, a move of (6, 8) gives 36 + 64 = 100 and starts the drag.
        const bool far = (data.pressPosition - data.position).SqrMagnitude() >= threshold * threshold;
        if (data.useDragThreshold && !far) return;
        ExecuteEvents::Execute<IBeginDragHandler>(data.pointerDrag.Get(), data);
        // Set after the begin drag call, whose handler still sees false. From here on the distance
        // is not tested again, so returning to the press point does not stop the drag.
        data.dragging = true;
    }
    // A drag cancels the press of another object: it gets its pointer up and no click.
    if (data.pointerPress.Get() != data.pointerDrag.Get()) {
        ExecuteEvents::Execute<IPointerUpHandler>(data.pointerPress.Get(), data);
        data.eligibleForClick = false;
        data.pointerPress.Reset();
        data.rawPointerPress.Reset();
    }
    // Also reached in the call that began the drag, so begin drag is followed at once by the first
    // drag event.
    ExecuteEvents::Execute<IDragHandler>(data.pointerDrag.Get(), data);
}

void EventSystem::HandlePointerExitAndEnter(PointerEventData& data, SceneObject* newEnter) {
    SceneObject* oldEnter = data.pointerEnter.Get();
    if (!newEnter || !oldEnter) {
        // Nothing under the pointer now, or the last object is gone: everything hovered is left.
        std::vector<Ref<SceneObject>> hovered = std::move(data.hovered);
        data.hovered.clear();
        // The list was moved out beforehand, so a handler that changes data.hovered cannot disturb
        // this loop.
        for (const Ref<SceneObject>& h : hovered) ExecuteEvents::Execute<IPointerExitHandler>(h.Get(), data);
        if (!newEnter) {
            data.pointerEnter.Reset();
            return;
        }
        oldEnter = nullptr;
    }
    if (oldEnter == newEnter) return;
    // Objects from the common ancestor upward stay hovered and get no event. Moving between two
    // children of one panel sends exit to the first and enter to the second; moving from a child
    // to its parent sends only the child's exit.
    SceneObject* common = FindCommonRoot(oldEnter, newEnter);
    for (SceneObject* t = oldEnter; t && t != common; t = t->Parent()) {
        ExecuteEvents::Execute<IPointerExitHandler>(t, data);
        // Entries whose object no longer exists are removed along with this one.
        std::erase_if(data.hovered, [t](const Ref<SceneObject>& h) { return h.Get() == t || !h.Get(); });
    }
    // Changed between the two loops: exit handlers still see the old object here, enter handlers
    // the new one.
    data.pointerEnter = Ref<SceneObject>(newEnter);
    for (SceneObject* t = newEnter; t && t != common; t = t->Parent()) {
        ExecuteEvents::Execute<IPointerEnterHandler>(t, data);
        data.hovered.emplace_back(t);
    }
}

} // namespace engine
