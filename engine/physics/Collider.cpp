/*
 * Ties a collider to the physics world and does the geometry shared by the shapes. Enabling adds
 * it to the world and disabling or destruction removes it; in between, record_ marks it as known
 * there and lets changes be passed on. The measuring methods ask the derived class for its
 * unscaled Shape(), apply the object's scale and pose, and branch on the kind, with capsules first
 * reduced to a world-space segment and a radius.
 */
#include "engine/physics/Collider.h"

#include "engine/physics/PhysicsState.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/TypeRegistration.h"
#include "engine/terrain/TerrainData.h"

#include <algorithm>
#include <cmath>

namespace engine {

ENGINE_REGISTER(Collider)

void Collider::Reflect(TypeBuilder<Collider>& t) {
    t.Field("isTrigger", &Collider::isTrigger_);
}

Collider::Collider() = default;

Collider::~Collider() {
    // The derived part is already gone here, so nothing this removal reaches may call the pure
    // virtual Shape().
    if (record_)
        if (PhysicsWorld* w = PhysicsWorld::Find()) w->RemoveCollider(*this);
}

void Collider::OnEnable() {
    PhysicsWorld::Current().AddCollider(*this);
}

void Collider::OnDisable() {
    if (PhysicsWorld* w = PhysicsWorld::Find()) w->RemoveCollider(*this);
}

void Collider::SetIsTrigger(bool trigger) {
    if (isTrigger_ == trigger) return;
    isTrigger_ = trigger;
    ShapeChanged();
}

void Collider::ShapeChanged() {
    // Without a record there is no one to tell: the field is already stored, and Shape() reads it
    // when next asked.
    if (record_)
        if (PhysicsWorld* w = PhysicsWorld::Find()) w->ColliderChanged(*this);
}

Rigidbody* Collider::AttachedRigidbody() const {
    // The body recorded by the world wins; otherwise the parents are searched, starting at the own
    // object. A disabled body is passed over and the search goes on above it. Height fields never
    // take a body from that search.
    if (record_ && record_->body) return record_->body->rb;
    if (Shape().kind == ColliderShape::Heightfield) return nullptr;
    for (const SceneObject* o = &Object(); o; o = o->Parent())
        if (auto* rb = o->GetComponent<Rigidbody>())
            if (rb->IsActiveAndEnabled()) return rb;
    return nullptr;
}

void Collider::ShapeFrame(Vector3& position, Quaternion& rotation, Vector3& scale) const {
    const SceneObject& o = Object();
    const ColliderShape s = Shape();
    scale = o.LossyScale();
    rotation = o.Rotation();
    // The centre is scaled, then rotated, then moved: centre (1, 0, 0) at scale 2 on an unrotated
    // object at (10, 0, 0) lands at (12, 0, 0).
    position = o.Position() + rotation * Vector3::Scale(scale, s.center);
}

namespace {

struct Capsule {
    Vector3 a, b;
    float radius;
};

// Reduces a capsule to the segment between its cap centres. With radius 0.5, height 2, axis y and
// scale (1, 3, 2), the radius becomes 0.5 * 2 = 1 and the half segment 2 * 3 * 0.5 - 1 = 2, so it
// is 6 long end to end. A height below two radii gives a half segment of 0: a sphere.
Capsule WorldCapsule(const ColliderShape& s, const Vector3& center, const Quaternion& rot,
                     const Vector3& scale) {
    // Keeps the axis a valid index into abs and dir, whatever the shape carries.
    const int axis = std::clamp(s.direction, 0, 2);
    const Vector3 abs(std::fabs(scale.x), std::fabs(scale.y), std::fabs(scale.z));
    const float across =
        axis == 0 ? std::max(abs.y, abs.z) : (axis == 1 ? std::max(abs.x, abs.z) : std::max(abs.x, abs.y));
    const float r = std::fabs(s.radius) * across;
    const float half = std::max(0.0f, std::fabs(s.height) * abs[axis] * 0.5f - r);
    Vector3 dir;
    dir[axis] = 1.0f;
    dir = rot * dir;
    return {center - dir * half, center + dir * half, r};
}

} // namespace

float Collider::Volume() const {
    const ColliderShape s = Shape();
    const Vector3 scale = Object().LossyScale();
    switch (s.kind) {
    case ColliderShape::Box: {
        const Vector3 size = Vector3::Scale(s.size, scale);
        return std::fabs(size.x * size.y * size.z);
    }
    case ColliderShape::Sphere: {
        const float r =
            std::fabs(s.radius) * std::max({std::fabs(scale.x), std::fabs(scale.y), std::fabs(scale.z)});
        return 4.0f / 3.0f * Mathf::PI * r * r * r;
    }
    case ColliderShape::Capsule: {
        // Position and rotation don't affect volume, so the capsule is measured at the origin: a
        // cylinder plus two caps that make one sphere.
        const Capsule c = WorldCapsule(s, Vector3::Zero(), Quaternion::Identity(), scale);
        return Mathf::PI * c.radius * c.radius * (c.b - c.a).Magnitude() +
               4.0f / 3.0f * Mathf::PI * c.radius * c.radius * c.radius;
    }
    case ColliderShape::Heightfield:
        return 0;
    }
    return 0;
}

engine::Bounds Collider::Bounds() const {
    if (!IsActiveAndEnabled()) return {};
    const ColliderShape s = Shape();
    if (s.kind == ColliderShape::Heightfield) {
        if (!s.terrain) return {};
        engine::Bounds b;
        // Terrain spans from its object's position by its size; the object's rotation and scale
        // play no part.
        b.SetMinMax(Object().Position(), Object().Position() + s.terrain->Size());
        return b;
    }
    Vector3 center;
    Quaternion rot;
    Vector3 scale;
    ShapeFrame(center, rot, scale);
    if (s.kind == ColliderShape::Box) {
        const Vector3 e = Vector3::Scale(s.size, scale) * 0.5f;
        const Vector3 ax = rot * Vector3(e.x, 0, 0);
        const Vector3 ay = rot * Vector3(0, e.y, 0);
        const Vector3 az = rot * Vector3(0, 0, e.z);
        // Summing the absolute parts of the three rotated half edges gives the tightest
        // axis-aligned box: half edges of 1 turned 45 degrees about y reach 0.707 + 0.707 = 1.414
        // along x.
        const Vector3 half(std::fabs(ax.x) + std::fabs(ay.x) + std::fabs(az.x),
                           std::fabs(ax.y) + std::fabs(ay.y) + std::fabs(az.y),
                           std::fabs(ax.z) + std::fabs(ay.z) + std::fabs(az.z));
        return engine::Bounds(center, half * 2.0f);
    }
    if (s.kind == ColliderShape::Sphere) {
        const float r =
            std::fabs(s.radius) * std::max({std::fabs(scale.x), std::fabs(scale.y), std::fabs(scale.z)});
        return engine::Bounds(center, Vector3::One() * (2.0f * r));
    }
    const Capsule c = WorldCapsule(s, center, rot, scale);
    engine::Bounds b;
    const Vector3 r = Vector3::One() * c.radius;
    b.SetMinMax(Vector3::Min(c.a, c.b) - r, Vector3::Max(c.a, c.b) + r);
    return b;
}

Vector3 Collider::ClosestPoint(const Vector3& position) const {
    const ColliderShape s = Shape();
    if (s.kind == ColliderShape::Heightfield) return position;
    Vector3 center;
    Quaternion rot;
    Vector3 scale;
    ShapeFrame(center, rot, scale);
    switch (s.kind) {
    case ColliderShape::Box: {
        const Vector3 e = Vector3::Scale(s.size, scale) * 0.5f;
        // A mirrored scale makes half extents negative, which would swap the clamp's limits.
        const Vector3 ae(std::fabs(e.x), std::fabs(e.y), std::fabs(e.z));
        const Vector3 local = Quaternion::Inverse(rot) * (position - center);
        // Clamping in the box's own frame leaves inside points alone; with half extents of 1, (3,
        // 0.5, 0) becomes (1, 0.5, 0).
        const Vector3 clamped = Vector3::Max(-ae, Vector3::Min(local, ae));
        return center + rot * clamped;
    }
    case ColliderShape::Sphere: {
        const float r =
            std::fabs(s.radius) * std::max({std::fabs(scale.x), std::fabs(scale.y), std::fabs(scale.z)});
        const Vector3 d = position - center;
        // The inside test also catches a point exactly at the centre, which has no direction to
        // normalise.
        return d.SqrMagnitude() <= r * r ? position : center + d.Normalized() * r;
    }
    case ColliderShape::Capsule: {
        const Capsule c = WorldCapsule(s, center, rot, scale);
        const Vector3 ab = c.b - c.a;
        const float len2 = ab.SqrMagnitude();
        // Projects the point onto the segment, held between its ends; a capsule shrunk to a sphere
        // has length 0 and must not be divided by.
        const float t = len2 > 0 ? Mathf::Clamp01(Vector3::Dot(position - c.a, ab) / len2) : 0.0f;
        const Vector3 onAxis = c.a + ab * t;
        const Vector3 d = position - onAxis;
        return d.SqrMagnitude() <= c.radius * c.radius ? position : onAxis + d.Normalized() * c.radius;
    }
    default:
        return position;
    }
}

} // namespace engine
