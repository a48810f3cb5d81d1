#pragma once

#include "engine/WorldSystem.h"
#include "engine/core/math/Vector3.h"
#include "engine/physics/Physics.h"

#include <cstddef>
#include <memory>
#include <vector>

namespace engine {

class Collider;
class Rigidbody;

namespace physics_detail {
struct PhysicsState;
}

// The physics world of the running World (a WorldSystem, created on first use):
// rigid bodies and colliders on Bullet. Each fixed step (OnFixedStepPhysics, after
// FixedUpdate) it takes the poses of objects that something else moved (and of
// bones carrying colliders), applies forces and drag, steps the simulation once,
// writes the bodies' poses back to their objects, and then delivers the contact
// and trigger callbacks (enter, stay every step while touching, exit) to the
// components on both sides: on the collider's object and, for a collider below
// its rigid body, on the rigid body's object too. Components receive them even
// while disabled, as long as their object is active. A collider that was
// destroyed gives no exit; one that was disabled or deactivated does.
class PhysicsWorld : public WorldSystem {
public:
    PhysicsWorld();
    ~PhysicsWorld() override;

    // The current world's physics (created when needed).
    static PhysicsWorld& Current();
    // The current world's physics if it has been created, else null.
    static PhysicsWorld* Find();

    int Order() const override { return 100; }
    void OnFixedStepPhysics() override;
    // The collision filter keeps each collider's layer beside its shape.
    void OnLayerChanged(SceneObject& object) override;
    // Seconds of this thread's processor time spent inside Bullet's own step so far (for
    // benchmarks and profiles; processor time, so a busy machine does not count).
    double SimulationSeconds() const { return simulationSeconds_; }

    // ---- registration by the components
    void AddCollider(Collider& collider);
    void RemoveCollider(Collider& collider);
    void ColliderChanged(Collider& collider);
    void AddBody(Rigidbody& body);
    void RemoveBody(Rigidbody& body);
    void BodyChanged(Rigidbody& body);

    // ---- queries (see Physics)
    bool Raycast(const Vector3& origin, const Vector3& direction, RaycastHit* hit, float maxDistance,
                 int layerMask, QueryTriggerInteraction triggers);
    void RaycastAll(const Vector3& origin, const Vector3& direction, float maxDistance, int layerMask,
                    QueryTriggerInteraction triggers, std::vector<RaycastHit>& out);
    bool SphereCast(const Vector3& origin, float radius, const Vector3& direction, RaycastHit* hit,
                    float maxDistance, int layerMask, QueryTriggerInteraction triggers);
    // Colliders overlapping the sphere into `out` (when not null); stops at the first when `out` is null.
    int OverlapSphere(const Vector3& position, float radius, int layerMask, QueryTriggerInteraction triggers,
                      std::vector<Ref<Collider>>* out);

    const Vector3& Gravity() const { return gravity_; }
    void SetGravity(const Vector3& gravity) { gravity_ = gravity; }
    bool QueriesHitTriggers() const { return queriesHitTriggers_; }
    void SetQueriesHitTriggers(bool hit) { queriesHitTriggers_ = hit; }
    void IgnoreCollision(Collider& a, Collider& b, bool ignore);
    bool GetIgnoreCollision(const Collider& a, const Collider& b) const;
    void IgnoreLayerCollision(int layer1, int layer2, bool ignore);
    bool GetIgnoreLayerCollision(int layer1, int layer2) const;
    // Brings the simulation up to date with the scene: colliders and bodies added or
    // changed, terrain edits, and (with `transforms`) objects moved since the last step.
    void Prepare(bool transforms = false);

    // Counts, for tests and benchmarks.
    std::size_t BodyCount() const;
    std::size_t ColliderCount() const;

    physics_detail::PhysicsState& State() { return *state_; }

private:
    void ReportContacts();

    std::unique_ptr<physics_detail::PhysicsState> state_;
    Vector3 gravity_{0.0f, -9.81f, 0.0f};
    bool queriesHitTriggers_ = true;
    double simulationSeconds_ = 0;
};

} // namespace engine
