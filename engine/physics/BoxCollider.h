#pragma once

#include "engine/physics/Collider.h"

namespace engine {

// A box around `center` (in its object's frame) of full size `size`.
class BoxCollider : public Collider {
    ENGINE_TYPE(BoxCollider, Collider)
public:
    const Vector3& Center() const { return center_; }
    void SetCenter(const Vector3& center);
    const Vector3& Size() const { return size_; }
    void SetSize(const Vector3& size);

    ColliderShape Shape() const override;
    static void Reflect(TypeBuilder<BoxCollider>& t);

private:
    Vector3 center_;
    Vector3 size_ = Vector3::One();
};

} // namespace engine
