#pragma once

#include "engine/core/math/Quaternion.h"
#include "engine/core/math/Vector3.h"
#include "engine/scene/Component.h"
#include "engine/scene/FieldTraits.h"

#include <utility>

namespace engine {

namespace physics_detail {
struct PhysicsState;
struct BodyRecord;
} // namespace physics_detail

// How AddForce and AddTorque change a body's motion at the next fixed step:
//   Force           a continuous force: v += F / mass * dt
//   Acceleration    a continuous acceleration, whatever the mass: v += a * dt
//   Impulse         an instant impulse: v += J / mass
//   VelocityChange  an instant change of velocity, whatever the mass: v += dv
// Torques use the inverse inertia tensor in place of 1 / mass (Acceleration and
// VelocityChange ignore it).
enum class ForceMode { Force, Acceleration, Impulse, VelocityChange };

// Axes of a body that the simulation keeps still, in world axes.
enum class RigidbodyConstraints : int {
    None = 0,
    FreezePositionX = 2,
    FreezePositionY = 4,
    FreezePositionZ = 8,
    FreezeRotationX = 16,
    FreezeRotationY = 32,
    FreezeRotationZ = 64,
    FreezePosition = 14,
    FreezeRotation = 112,
    FreezeAll = 126,
};

constexpr RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b) {
    return static_cast<RigidbodyConstraints>(static_cast<int>(a) | static_cast<int>(b));
}
constexpr RigidbodyConstraints operator&(RigidbodyConstraints a, RigidbodyConstraints b) {
    return static_cast<RigidbodyConstraints>(static_cast<int>(a) & static_cast<int>(b));
}
constexpr RigidbodyConstraints operator~(RigidbodyConstraints a) {
    return static_cast<RigidbodyConstraints>(~static_cast<int>(a) &
                                             static_cast<int>(RigidbodyConstraints::FreezeAll));
}
// True when every axis of `flags` is frozen in `set`.
constexpr bool HasConstraints(RigidbodyConstraints set, RigidbodyConstraints flags) {
    return (static_cast<int>(set) & static_cast<int>(flags)) == static_cast<int>(flags);
}

template <>
struct EnumNames<RigidbodyConstraints> {
    static constexpr std::pair<const char*, RigidbodyConstraints> values[] = {
        {"None", RigidbodyConstraints::None},
        {"FreezePositionX", RigidbodyConstraints::FreezePositionX},
        {"FreezePositionY", RigidbodyConstraints::FreezePositionY},
        {"FreezePositionZ", RigidbodyConstraints::FreezePositionZ},
        {"FreezeRotationX", RigidbodyConstraints::FreezeRotationX},
        {"FreezeRotationY", RigidbodyConstraints::FreezeRotationY},
        {"FreezeRotationZ", RigidbodyConstraints::FreezeRotationZ},
        {"FreezePosition", RigidbodyConstraints::FreezePosition},
        {"FreezeRotation", RigidbodyConstraints::FreezeRotation},
        {"FreezeAll", RigidbodyConstraints::FreezeAll},
    };
};

// A rigid body: the object (and the colliders on it and below it, up to the
// next rigid body) moves under forces, gravity and contacts.
//
// Each fixed step, after the scripts' FixedUpdate, the physics world:
//   1. takes the object's pose when something other than the simulation moved it;
//   2. adds gravity (when UseGravity) and the forces and torques added since the
//      last step to the velocities (see ForceMode);
//   3. applies drag: v = v * max(0, 1 - Drag() * dt), and the same for the angular
//      velocity with AngularDrag(); the simulation's own damping is 0;
//   4. zeroes the frozen axes of both velocities and limits the angular speed;
//   5. solves contacts and moves the body, pushing it out of other colliders at no
//      more than MaxDepenetrationVelocity();
//   6. writes the pose back to the object.
// A velocity written with SetVelocity replaces the body's velocity at once; forces
// added in the same step still add to it.
//
// Kinematic bodies are moved only by their object's transform (or MovePosition and
// MoveRotation); they push dynamic bodies but feel no forces.
//
// The centre of mass is by default the volume-weighted centre of the body's solid
// colliders, computed when its colliders change (not as bones move); it is given
// relative to the object's origin in the object's rotated frame, in world units.
class Rigidbody : public Component {
    ENGINE_TYPE(Rigidbody, Component)
public:
    static constexpr float kDefaultMaxDepenetrationVelocity = 10.0f;
    static constexpr float kDefaultMaxAngularVelocity = 7.0f;

    Rigidbody();
    ~Rigidbody() override;

    float Mass() const { return mass_; }
    void SetMass(float mass);
    // Sets the mass from a density and the volume of the body's solid colliders.
    void SetDensity(float density);
    float Drag() const { return drag_; }
    void SetDrag(float drag) { drag_ = drag < 0 ? 0 : drag; }
    float AngularDrag() const { return angularDrag_; }
    void SetAngularDrag(float drag) { angularDrag_ = drag < 0 ? 0 : drag; }
    bool UseGravity() const { return useGravity_; }
    void SetUseGravity(bool use) { useGravity_ = use; }
    bool IsKinematic() const { return isKinematic_; }
    void SetIsKinematic(bool kinematic);
    RigidbodyConstraints Constraints() const { return constraints_; }
    void SetConstraints(RigidbodyConstraints constraints);
    // The highest speed at which contacts push this body out of other colliders; 0: never.
    float MaxDepenetrationVelocity() const { return maxDepenetrationVelocity_; }
    void SetMaxDepenetrationVelocity(float speed) { maxDepenetrationVelocity_ = speed < 0 ? 0 : speed; }
    // Radians per second.
    float MaxAngularVelocity() const { return maxAngularVelocity_; }
    void SetMaxAngularVelocity(float speed) { maxAngularVelocity_ = speed < 0 ? 0 : speed; }

    Vector3 Velocity() const;
    void SetVelocity(const Vector3& velocity);
    // Radians per second about each world axis.
    Vector3 AngularVelocity() const;
    void SetAngularVelocity(const Vector3& velocity);
    // Velocity of a world point moving with the body.
    Vector3 GetPointVelocity(const Vector3& worldPoint) const;

    Vector3 CenterOfMass() const;
    void SetCenterOfMass(const Vector3& local);
    // Back to the centre computed from the colliders.
    void ResetCenterOfMass();
    Vector3 WorldCenterOfMass() const;
    // Diagonal of the inertia tensor in the body's frame.
    Vector3 InertiaTensor() const;

    // Pose of the body (the object's origin and rotation). Setting it moves the body
    // and its object at once, without sweeping; the velocity is kept.
    Vector3 Position() const;
    void SetPosition(const Vector3& position);
    Quaternion Rotation() const;
    void SetRotation(const Quaternion& rotation);
    // Moves the body to the pose at the next fixed step: a kinematic body travels
    // there (and pushes what it meets), a dynamic one is placed there.
    void MovePosition(const Vector3& position);
    void MoveRotation(const Quaternion& rotation);

    // Puts the body to sleep (no motion until a force, a velocity, a pose change or
    // a contact with a moving body wakes it); its velocities become zero.
    void Sleep();
    void WakeUp();
    bool IsSleeping() const;

    void AddForce(const Vector3& force, ForceMode mode = ForceMode::Force);
    void AddRelativeForce(const Vector3& force, ForceMode mode = ForceMode::Force);
    void AddTorque(const Vector3& torque, ForceMode mode = ForceMode::Force);
    void AddRelativeTorque(const Vector3& torque, ForceMode mode = ForceMode::Force);
    // A force at a world point: the force, plus the torque it makes about the centre of mass.
    void AddForceAtPosition(const Vector3& force, const Vector3& position, ForceMode mode = ForceMode::Force);

    void OnEnable() override;
    void OnDisable() override;

    static void Reflect(TypeBuilder<Rigidbody>& t);

    // Forces and torques added since the last fixed step, by mode (world axes).
    struct Motion {
        Vector3 force;          // world, by mass, over time
        Vector3 acceleration;   // world, over time
        Vector3 impulse;        // world, by mass, at once
        Vector3 velocityChange; // world, at once
        Vector3 torque;
        Vector3 angularAcceleration;
        Vector3 angularImpulse;
        Vector3 angularVelocityChange;
        bool any = false;
    };
    // For the physics world: takes (and clears) what was added since the last step.
    bool TakePending(Motion& out);
    bool HasMoveTarget() const { return hasMovePosition_ || hasMoveRotation_; }
    void TakeMoveTarget(Vector3& position, Quaternion& rotation);

private:
    friend class PhysicsWorld;
    friend struct physics_detail::PhysicsState;
    void Wake();
    bool Simulated() const;

    float mass_ = 1.0f;
    float drag_ = 0.0f;
    float angularDrag_ = 0.05f;
    bool useGravity_ = true;
    bool isKinematic_ = false;
    RigidbodyConstraints constraints_ = RigidbodyConstraints::None;
    float maxDepenetrationVelocity_ = kDefaultMaxDepenetrationVelocity;
    float maxAngularVelocity_ = kDefaultMaxAngularVelocity;

    Motion pending_;
    bool hasMovePosition_ = false;
    bool hasMoveRotation_ = false;
    Vector3 movePosition_;
    Quaternion moveRotation_;
    // Kept while the body is not in the simulation (not yet built, or its object inactive).
    Vector3 velocity_;
    Vector3 angularVelocity_;
    bool explicitCenterOfMass_ = false;
    Vector3 centerOfMass_;
    physics_detail::BodyRecord* record_ = nullptr;
};

} // namespace engine
