/*
 * Connects a component to the current World: enabled changes are reported to it, and delayed calls
 * and coroutines go to its scheduler with this component as their owner. CallMethod instead runs a
 * registered method at once, found through reflection.
 */
#include "engine/scene/Component.h"

#include "engine/World.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/TypeRegistration.h"

namespace engine {

ENGINE_REGISTER(Component)

void Component::Reflect(TypeBuilder<Component>&) {}

Component::Component() = default;
Component::~Component() = default;

// Needs an attached component, as object_ is null until then.
const std::string& Component::Name() const {
    return object_->Name();
}

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    // The flag is stored first, so World sees the new value. Unattached components and those in
    // templates change without notice.
    if (object_ && !object_->IsTemplate()) World::Current().OnComponentEnabledChanged(*this);
}

void Component::Invoke(std::string_view method, float delay) {
    World::Current().GetScheduler().Invoke(*this, method, delay);
}

void Component::InvokeRepeating(std::string_view method, float delay, float period) {
    // A period of 0 or less is refused here too; the error is logged and nothing is scheduled.
    if (period <= 0.00001f) {
        Log::Error("InvokeRepeating: the repeat rate of " + std::string(method) + " must be above 0.00001");
        return;
    }
    World::Current().GetScheduler().Invoke(*this, method, delay, period);
}

bool Component::IsInvoking(std::string_view method) const {
    return World::Current().GetScheduler().IsInvoking(*this, method);
}
bool Component::IsInvoking() const {
    return World::Current().GetScheduler().IsInvoking(*this);
}
void Component::CancelInvoke(std::string_view method) {
    World::Current().GetScheduler().CancelInvoke(*this, method);
}
void Component::CancelInvoke() {
    World::Current().GetScheduler().CancelInvoke(*this);
}

CoroutineHandle Component::StartCoroutine(Coroutine routine) {
    // Only the object's state counts: a disabled component on an active object can still start a
    // coroutine. A refused one yields an empty handle.
    if (!object_ || !object_->ActiveInHierarchy()) {
        Log::Error("Coroutine couldn't be started because the game object '" +
                   (object_ ? object_->Name() : std::string("?")) + "' is inactive!");
        return {};
    }
    return World::Current().GetScheduler().Start(*this, std::move(routine));
}

void Component::StopCoroutine(const CoroutineHandle& handle) {
    World::Current().GetScheduler().Stop(handle);
}
void Component::StopAllCoroutines() {
    World::Current().GetScheduler().StopAll(*this);
}

bool Component::CallMethod(std::string_view method, const MessageArg& arg) {
    const MethodInfo* m = GetType().FindMethod(method);
    if (!m) return false;
    std::string error;
    // The method may have been registered by a base type, so the pointer is cast to the type that
    // owns it.
    if (!m->call(m->owner->Cast(this), arg, error)) {
        Log::Error(GetType().Name() + "." + std::string(method) + " on '" + Name() + "': " + error);
    }
    // True means the method exists, even if the call failed and was logged.
    return true;
}

} // namespace engine
