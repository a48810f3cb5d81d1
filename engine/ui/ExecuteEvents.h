#pragma once

// Sending one user-interface event to the handlers of an object:
//   ExecuteEvents::Execute<IPointerClickHandler>(object, eventData);
// calls every active and enabled component of `object` that derives from the
// handler (a throwing handler is logged and the next one still runs);
// ExecuteHierarchy sends it to the nearest object, from `object` up through
// its parents, that has such a handler.

#include "engine/World.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/EventInterfaces.h"

#include <vector>

namespace engine::ExecuteEvents {

template <class H>
bool CanHandle(const SceneObject& object) {
    for (const auto& c : object.Components())
        if (c && c->IsActiveAndEnabled() && dynamic_cast<H*>(c.get())) return true;
    return false;
}

// True when some handler received the event.
template <class H, class D>
bool Execute(SceneObject* target, D& eventData) {
    if (!target) return false;
    // A handler may add or destroy components: walk a snapshot of handles.
    std::vector<Ref<Component>> handlers;
    for (const auto& c : target->Components())
        if (c && dynamic_cast<H*>(c.get())) handlers.emplace_back(c.get());
    bool handled = false;
    for (const Ref<Component>& r : handlers) {
        Component* c = r.Get();
        if (!c || !c->IsActiveAndEnabled()) continue;
        handled = true;
        World::Guard(c, H::kCallback, [&] { H::Call(*dynamic_cast<H*>(c), eventData); });
    }
    return handled;
}

// The nearest object from `object` up to its root with an active handler, or null.
template <class H>
SceneObject* GetEventHandler(SceneObject* object) {
    for (SceneObject* o = object; o; o = o->Parent())
        if (CanHandle<H>(*o)) return o;
    return nullptr;
}

// Sends the event to GetEventHandler's object; answers that object (null when none).
template <class H, class D>
SceneObject* ExecuteHierarchy(SceneObject* object, D& eventData) {
    SceneObject* handler = GetEventHandler<H>(object);
    Execute<H>(handler, eventData);
    return handler;
}

} // namespace engine::ExecuteEvents
