#pragma once

#include "engine/physics/Collider.h"

namespace engine {

// A sphere around `center` (in its object's frame); the radius scales by the
// largest axis of the object's scale.
class SphereCollider : public Collider {
    ENGINE_TYPE(SphereCollider, Collider)
public:
    const Vector3& Center() const { return center_; }
    void SetCenter(const Vector3& center);
    float Radius() const { return radius_; }
    void SetRadius(float radius);

    ColliderShape Shape() const override;
    static void Reflect(TypeBuilder<SphereCollider>& t);

private:
    Vector3 center_;
    float radius_ = 0.5f;
};

} // namespace engine
