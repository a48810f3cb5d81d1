#pragma once

#include "engine/core/math/Bounds.h"
#include "engine/core/math/Quaternion.h"
#include "engine/core/math/Vector3.h"
#include "engine/scene/Component.h"

namespace engine {

class Rigidbody;
class TerrainData;

namespace physics_detail {
struct PhysicsState;
struct ColliderRecord;
} // namespace physics_detail

// The shape of a collider in its object's frame, before the object's scale.
struct ColliderShape {
    enum Kind { Box, Sphere, Capsule, Heightfield };
    Kind kind = Box;
    Vector3 center;
    Vector3 size;      // box: full size
    float radius = 0;  // sphere and capsule
    float height = 0;  // capsule: end to end, both caps included
    int direction = 1; // capsule: axis 0 x, 1 y, 2 z
    const TerrainData* terrain = nullptr;
};

// Base of the colliders. A collider is a solid or (IsTrigger) a trigger volume
// with its object's name and layer. It belongs to the nearest rigid body on its
// object or above it, and moves with its own object; without a rigid body above
// it is static. Shapes scale with the object's lossy scale.
class Collider : public Component {
    ENGINE_TYPE(Collider, Component)
public:
    Collider();
    ~Collider() override;

    bool IsTrigger() const { return isTrigger_; }
    void SetIsTrigger(bool trigger);
    // World-space box around the collider; empty while the collider is disabled or inactive.
    engine::Bounds Bounds() const;
    // The rigid body this collider belongs to, or null for a static collider.
    engine::Rigidbody* AttachedRigidbody() const;
    // The point of the collider nearest to `position` (the position itself when inside).
    Vector3 ClosestPoint(const Vector3& position) const;

    // Volume of the shape at its object's scale.
    float Volume() const;

    // The shape as the fields describe it.
    virtual ColliderShape Shape() const = 0;

    void OnEnable() override;
    void OnDisable() override;

    static void Reflect(TypeBuilder<Collider>& t);

protected:
    // Call after a shape field changed at run time.
    void ShapeChanged();
    // The world pose of the shape's frame (center applied) and the scale of its object.
    void ShapeFrame(Vector3& position, Quaternion& rotation, Vector3& scale) const;

    bool isTrigger_ = false;

private:
    friend class PhysicsWorld;
    friend struct physics_detail::PhysicsState;
    physics_detail::ColliderRecord* record_ = nullptr;
    int ignoreCount_ = 0;
};

} // namespace engine
