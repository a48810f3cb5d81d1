/*
 * Holds a capsule's fields and packs them, unscaled, into the ColliderShape that the base class
 * measures. Setters store the value before calling ShapeChanged, so whoever reads Shape() in
 * response sees the new one.
 */
#include "engine/physics/CapsuleCollider.h"

#include "engine/core/Log.h"
#include "engine/scene/TypeRegistration.h"

namespace engine {

ENGINE_REGISTER(CapsuleCollider)

void CapsuleCollider::Reflect(TypeBuilder<CapsuleCollider>& t) {
    t.Field("center", &CapsuleCollider::center_);
    t.Field("radius", &CapsuleCollider::radius_);
    t.Field("height", &CapsuleCollider::height_);
    t.Field("direction", &CapsuleCollider::direction_);
}

void CapsuleCollider::SetCenter(const Vector3& center) {
    center_ = center;
    ShapeChanged();
}

void CapsuleCollider::SetRadius(float radius) {
    radius_ = radius;
    ShapeChanged();
}

void CapsuleCollider::SetHeight(float height) {
    height_ = height;
    ShapeChanged();
}

void CapsuleCollider::SetDirection(int direction) {
    // A refused direction leaves the old axis in place and skips ShapeChanged: 3 is logged and the
    // capsule stays, say, along y.
    if (direction < 0 || direction > 2) {
        Log::Error("CapsuleCollider: direction must be 0 (x), 1 (y) or 2 (z), not " +
                   std::to_string(direction) + " on '" + Name() + "'");
        return;
    }
    direction_ = direction;
    ShapeChanged();
}

ColliderShape CapsuleCollider::Shape() const {
    ColliderShape s;
    s.kind = ColliderShape::Capsule;
    s.center = center_;
    s.radius = radius_;
    s.height = height_;
    s.direction = direction_;
    return s;
}

} // namespace engine
