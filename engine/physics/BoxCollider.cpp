/*
 * Holds a box's centre and full size and hands them out unscaled as a ColliderShape; each setter
 * stores first and then calls ShapeChanged, so the world reads the new value.
 */
#include "engine/physics/BoxCollider.h"

#include "engine/scene/TypeRegistration.h"

namespace engine {

ENGINE_REGISTER(BoxCollider)

void BoxCollider::Reflect(TypeBuilder<BoxCollider>& t) {
    t.Field("center", &BoxCollider::center_);
    t.Field("size", &BoxCollider::size_);
}

void BoxCollider::SetCenter(const Vector3& center) {
    center_ = center;
    ShapeChanged();
}

void BoxCollider::SetSize(const Vector3& size) {
    size_ = size;
    ShapeChanged();
}

ColliderShape BoxCollider::Shape() const {
    ColliderShape s;
    s.kind = ColliderShape::Box;
    s.center = center_;
    s.size = size_;
    return s;
}

} // namespace engine
