#pragma once

#include "engine/core/math/Vector3.h"
#include "engine/scene/Ref.h"

namespace engine {

class Collider;
class Rigidbody;
class SceneObject;

// Where a ray or a cast met a collider: the point on its surface, the surface
// normal there, the distance travelled from the origin, and the collider.
struct RaycastHit {
    Vector3 point;
    Vector3 normal;
    float distance = 0;
    Ref<engine::Collider> collider;

    // The collider's rigid body, or null.
    engine::Rigidbody* Rigidbody() const;
    // The collider's object (its rigid body's object when it has one), or null.
    SceneObject* Object() const;
};

} // namespace engine
