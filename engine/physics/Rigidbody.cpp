/*
 * Keeps a body's settings and queued motion, and links them to its Bullet body through record_.
 * While the body is simulated, velocity and pose are read from Bullet; otherwise they come from
 * the stored fields and the object's transform. Changes to mass, kinematic state, constraints or
 * centre of mass are announced to the physics world with BodyChanged. Forces and move targets only
 * gather here until TakePending and TakeMoveTarget hand them over and clear them.
 */
#include "engine/physics/Rigidbody.h"

#include "engine/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsState.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/TypeRegistration.h"

#include <algorithm>

namespace engine {

using namespace physics_detail;

ENGINE_REGISTER(Rigidbody)

void Rigidbody::Reflect(TypeBuilder<Rigidbody>& t) {
    // Velocities, the explicit centre of mass, queued forces and move targets are left
    // unregistered.
    t.Field("mass", &Rigidbody::mass_);
    t.Field("drag", &Rigidbody::drag_);
    t.Field("angularDrag", &Rigidbody::angularDrag_);
    t.Field("useGravity", &Rigidbody::useGravity_);
    t.Field("isKinematic", &Rigidbody::isKinematic_);
    t.Field("constraints", &Rigidbody::constraints_);
    t.Field("maxDepenetrationVelocity", &Rigidbody::maxDepenetrationVelocity_);
    t.Field("maxAngularVelocity", &Rigidbody::maxAngularVelocity_);
}

Rigidbody::Rigidbody() = default;

Rigidbody::~Rigidbody() {
    if (record_)
        if (PhysicsWorld* w = PhysicsWorld::Find()) w->RemoveBody(*this);
}

void Rigidbody::OnEnable() {
    PhysicsWorld::Current().AddBody(*this);
}

void Rigidbody::OnDisable() {
    // Find rather than Current, so that disabling a body never creates a physics world.
    if (PhysicsWorld* w = PhysicsWorld::Find()) w->RemoveBody(*this);
}

// A record alone is not enough: its Bullet body must exist and be in the world before Bullet's
// state replaces the stored fields.
bool Rigidbody::Simulated() const {
    return record_ && record_->body && record_->inWorld;
}

void Rigidbody::Wake() {
    if (Simulated() && !isKinematic_) record_->body->activate();
}

void Rigidbody::SetMass(float mass) {
    // Keeps the mass above zero, since Bullet treats a mass of zero as a static body; SetMass(0)
    // stores 1e-7.
    mass_ = std::max(mass, 1e-7f);
    if (auto* w = PhysicsWorld::Find()) w->BodyChanged(*this);
}

void Rigidbody::SetDensity(float density) {
    float volume = 0;
    // Colliders under a nested rigid body are attached to that one, so they add nothing here.
    for (Collider* c : Object().GetComponentsInChildren<Collider>())
        if (!c->IsTrigger() && c->AttachedRigidbody() == this) volume += c->Volume();
    // Without solid volume the old mass stays. Density 2 and volume 3 give mass 6.
    if (volume > 0) SetMass(density * volume);
}

void Rigidbody::SetIsKinematic(bool kinematic) {
    if (isKinematic_ == kinematic) return;
    isKinematic_ = kinematic;
    if (auto* w = PhysicsWorld::Find()) w->BodyChanged(*this);
}

void Rigidbody::SetConstraints(RigidbodyConstraints constraints) {
    if (constraints_ == constraints) return;
    constraints_ = constraints;
    if (auto* w = PhysicsWorld::Find()) w->BodyChanged(*this);
}

Vector3 Rigidbody::Velocity() const {
    return Simulated() ? FromBt(record_->body->getLinearVelocity()) : velocity_;
}

void Rigidbody::SetVelocity(const Vector3& velocity) {
    velocity_ = velocity;
    if (!Simulated()) return;
    record_->body->setLinearVelocity(ToBt(velocity));
    Wake();
}

Vector3 Rigidbody::AngularVelocity() const {
    return Simulated() ? FromBt(record_->body->getAngularVelocity()) : angularVelocity_;
}

void Rigidbody::SetAngularVelocity(const Vector3& velocity) {
    angularVelocity_ = velocity;
    if (!Simulated()) return;
    record_->body->setAngularVelocity(ToBt(velocity));
    Wake();
}

Vector3 Rigidbody::GetPointVelocity(const Vector3& worldPoint) const {
    // Adds the spin's share to the centre's velocity: spin (0, 0, 2) at offset (1, 0, 0) adds (0,
    // 2, 0).
    return Velocity() + Vector3::Cross(AngularVelocity(), worldPoint - WorldCenterOfMass());
}

Vector3 Rigidbody::CenterOfMass() const {
    if (record_ && record_->body) return record_->com;
    return explicitCenterOfMass_ ? centerOfMass_ : Vector3::Zero();
}

void Rigidbody::SetCenterOfMass(const Vector3& local) {
    explicitCenterOfMass_ = true;
    centerOfMass_ = local;
    if (auto* w = PhysicsWorld::Find()) w->BodyChanged(*this);
}

void Rigidbody::ResetCenterOfMass() {
    if (!explicitCenterOfMass_) return;
    explicitCenterOfMass_ = false;
    if (record_) {
        record_->dirty = true;
        if (auto* w = PhysicsWorld::Find()) w->BodyChanged(*this);
    }
}

Vector3 Rigidbody::WorldCenterOfMass() const {
    if (Simulated()) return FromBt(record_->body->getCenterOfMassPosition());
    return Object().Position() + Object().Rotation() * CenterOfMass();
}

Vector3 Rigidbody::InertiaTensor() const {
    if (!Simulated()) return Vector3::One() * mass_;
    const btVector3 inv = record_->body->getInvInertiaDiagLocal();
    // Bullet keeps the inverse diagonal, so 0.5 becomes 2; a zero entry stays 0 instead of
    // dividing by zero.
    auto f = [](float x) { return x > 0 ? 1.0f / x : 0.0f; };
    return {f(inv.x()), f(inv.y()), f(inv.z())};
}

Vector3 Rigidbody::Position() const {
    if (!Simulated()) return Object().Position();
    const btTransform& t = record_->body->getWorldTransform();
    // Bullet's origin is the centre of mass, so the rotated offset is taken off to reach the
    // object's origin. Unrotated, a centre at (0, 5, 0) with com (0, 1, 0) gives (0, 4, 0).
    return FromBt(t.getOrigin()) - FromBt(t.getRotation()) * record_->com;
}

Quaternion Rigidbody::Rotation() const {
    if (!Simulated()) return Object().Rotation();
    return FromBt(record_->body->getWorldTransform().getRotation()).Normalized();
}

namespace {
void Place(BodyRecord& b, const Vector3& position, const Quaternion& rotation, bool kinematic) {
    const btTransform pose(ToBt(rotation), ToBt(position + rotation * b.com));
    b.body->setWorldTransform(pose);
    // Bullet derives a kinematic body's velocity from the gap between this transform and the world
    // transform, so leaving it behind would turn the jump into speed.
    b.body->setInterpolationWorldTransform(pose);
    if (!kinematic) b.body->activate();
    SceneObject& o = b.rb->Object();
    o.SetPositionAndRotation(position, rotation);
    // Read after the object has moved, so the record holds the version this write produced rather
    // than one already out of date.
    b.version = o.TransformVersion();
}
} // namespace

void Rigidbody::SetPosition(const Vector3& position) {
    if (!Simulated()) {
        Object().SetPosition(position);
        return;
    }
    Place(*record_, position, Rotation(), isKinematic_);
}

void Rigidbody::SetRotation(const Quaternion& rotation) {
    if (!Simulated()) {
        Object().SetRotation(rotation);
        return;
    }
    // Passing the current origin makes the body turn about its object's origin, not its centre of
    // mass.
    Place(*record_, Position(), rotation.Normalized(), isKinematic_);
}

void Rigidbody::MovePosition(const Vector3& position) {
    movePosition_ = position;
    hasMovePosition_ = true;
    Wake();
}

void Rigidbody::MoveRotation(const Quaternion& rotation) {
    moveRotation_ = rotation.Normalized();
    hasMoveRotation_ = true;
    Wake();
}

void Rigidbody::TakeMoveTarget(Vector3& position, Quaternion& rotation) {
    // A part without a target falls back to the current pose, so MovePosition alone keeps the
    // rotation. The flags are cleared only after both have been read.
    position = hasMovePosition_ ? movePosition_ : Position();
    rotation = hasMoveRotation_ ? moveRotation_ : Rotation();
    hasMovePosition_ = hasMoveRotation_ = false;
}

void Rigidbody::Sleep() {
    // Drops forces queued before the call, even for a kinematic or unsimulated body; left in
    // place, they would still be handed over at the next step.
    pending_ = Motion();
    velocity_ = angularVelocity_ = Vector3::Zero();
    if (!Simulated() || isKinematic_) return;
    btRigidBody& body = *record_->body;
    body.setLinearVelocity(btVector3(0, 0, 0));
    body.setAngularVelocity(btVector3(0, 0, 0));
    body.setActivationState(ISLAND_SLEEPING);
}

void Rigidbody::WakeUp() {
    if (Simulated() && !isKinematic_) record_->body->activate(true);
}

bool Rigidbody::IsSleeping() const {
    return Simulated() && !isKinematic_ && !record_->body->isActive();
}

// Sums each mode separately, because mass and step time enter only when the sums are applied: two
// Force calls of (1, 0, 0) leave (2, 0, 0). Calls on a kinematic body are discarded, not saved for
// later.
void Rigidbody::AddForce(const Vector3& force, ForceMode mode) {
    if (isKinematic_) return;
    switch (mode) {
    case ForceMode::Force:
        pending_.force += force;
        break;
    case ForceMode::Acceleration:
        pending_.acceleration += force;
        break;
    case ForceMode::Impulse:
        pending_.impulse += force;
        break;
    case ForceMode::VelocityChange:
        pending_.velocityChange += force;
        break;
    }
    pending_.any = true;
    Wake();
}

void Rigidbody::AddRelativeForce(const Vector3& force, ForceMode mode) {
    // Turned to world axes with the rotation at the time of the call; later turning does not
    // redirect it.
    AddForce(Rotation() * force, mode);
}

void Rigidbody::AddTorque(const Vector3& torque, ForceMode mode) {
    if (isKinematic_) return;
    switch (mode) {
    case ForceMode::Force:
        pending_.torque += torque;
        break;
    case ForceMode::Acceleration:
        pending_.angularAcceleration += torque;
        break;
    case ForceMode::Impulse:
        pending_.angularImpulse += torque;
        break;
    case ForceMode::VelocityChange:
        pending_.angularVelocityChange += torque;
        break;
    }
    pending_.any = true;
    Wake();
}

void Rigidbody::AddRelativeTorque(const Vector3& torque, ForceMode mode) {
    AddTorque(Rotation() * torque, mode);
}

void Rigidbody::AddForceAtPosition(const Vector3& force, const Vector3& position, ForceMode mode) {
    AddForce(force, mode);
    // The lever arm uses the centre of mass as it is now. Force (0, 0, 1) at offset (1, 0, 0)
    // gives torque (0, -1, 0).
    AddTorque(Vector3::Cross(position - WorldCenterOfMass(), force), mode);
}

bool Rigidbody::TakePending(Motion& out) {
    // Leaves the output untouched when nothing was added, so the caller must check the result.
    // Otherwise the reset makes each force count once.
    if (!pending_.any) return false;
    out = pending_;
    pending_ = Motion();
    return true;
}

} // namespace engine
