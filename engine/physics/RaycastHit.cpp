/*
 * Both lookups start from the collider reference on every call and give null when it is empty; a
 * body's object wins over the collider's own.
 */
#include "engine/physics/RaycastHit.h"

#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/SceneObject.h"

namespace engine {

engine::Rigidbody* RaycastHit::Rigidbody() const {
    Collider* c = collider.Get();
    return c ? c->AttachedRigidbody() : nullptr;
}

SceneObject* RaycastHit::Object() const {
    if (engine::Rigidbody* body = Rigidbody()) return &body->Object();
    Collider* c = collider.Get();
    return c ? &c->Object() : nullptr;
}

} // namespace engine
