/*
 * Holds a sphere's centre and radius, calls the base collider's ShapeChanged after a setter writes
 * either one, and hands both out unscaled as a ColliderShape.
 */
#include "engine/physics/SphereCollider.h"

#include "engine/scene/TypeRegistration.h"

namespace engine {

ENGINE_REGISTER(SphereCollider)

void SphereCollider::Reflect(TypeBuilder<SphereCollider>& t) {
    t.Field("center", &SphereCollider::center_);
    t.Field("radius", &SphereCollider::radius_);
}

void SphereCollider::SetCenter(const Vector3& center) {
    center_ = center;
    // Comes after the store, so a Shape call made from here reads the new centre.
    ShapeChanged();
}

void SphereCollider::SetRadius(float radius) {
    radius_ = radius;
    ShapeChanged();
}

ColliderShape SphereCollider::Shape() const {
    ColliderShape s;
    s.kind = ColliderShape::Sphere;
    s.center = center_;
    s.radius = radius_;
    return s;
}

} // namespace engine
