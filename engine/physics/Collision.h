#pragma once

#include "engine/core/math/Vector3.h"
#include "engine/scene/Ref.h"

#include <span>

namespace engine {

class Collider;
class Rigidbody;
class SceneObject;

// One point of a contact, as seen from one side: `normal` points from the other
// collider into this one; `separation` is the distance between the surfaces
// (negative while they overlap).
struct ContactPoint {
    Vector3 point;
    Vector3 normal;
    Ref<engine::Collider> thisCollider;
    Ref<engine::Collider> otherCollider;
    float separation = 0;
};

// A contact between two colliders as one side's OnCollisionEnter, OnCollisionStay
// and OnCollisionExit receive it: `collider` is the other collider. The contact
// points live only during the callback (copy what must be kept); an exit has none.
struct Collision {
    // The other collider.
    Ref<engine::Collider> collider;
    // The other collider's rigid body, or empty for a static collider.
    Ref<engine::Rigidbody> rigidbody;
    // Velocity of the other body relative to this one, before the step's contacts were solved.
    Vector3 relativeVelocity;
    // Total impulse the contact applied to this side in the step.
    Vector3 impulse;

    engine::Rigidbody* Rigidbody() const { return rigidbody.Get(); }
    // The other collider's object (or its rigid body's object when it has one), or null.
    SceneObject* Object() const;
    std::span<const ContactPoint> Contacts() const { return contacts_; }
    int ContactCount() const { return static_cast<int>(contacts_.size()); }
    // The contact point at `index` (MissingReferenceError when out of range).
    const ContactPoint& GetContact(int index) const;

    void SetContacts(std::span<const ContactPoint> contacts) { contacts_ = contacts; }

private:
    std::span<const ContactPoint> contacts_;
};

} // namespace engine
