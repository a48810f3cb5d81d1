#pragma once

#include "engine/physics/Collider.h"

namespace engine {

// A capsule around `center` along axis `direction` (0 x, 1 y, 2 z of its object):
// `height` end to end, caps included (never less than two radii). The radius
// scales by the larger of the two other axes of the object's scale.
class CapsuleCollider : public Collider {
    ENGINE_TYPE(CapsuleCollider, Collider)
public:
    const Vector3& Center() const { return center_; }
    void SetCenter(const Vector3& center);
    float Radius() const { return radius_; }
    void SetRadius(float radius);
    float Height() const { return height_; }
    void SetHeight(float height);
    int Direction() const { return direction_; }
    void SetDirection(int direction);

    ColliderShape Shape() const override;
    static void Reflect(TypeBuilder<CapsuleCollider>& t);

private:
    Vector3 center_;
    float radius_ = 0.5f;
    float height_ = 2.0f;
    int direction_ = 1;
};

} // namespace engine
