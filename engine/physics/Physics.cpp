/*
 * Static front for the physics world: each call looks up PhysicsWorld::Current() afresh and
 * forwards to it, so no state is held here and a call acts on whichever world is current at that
 * moment. The overloads differ mainly in how results travel: a hit is passed on by pointer, null
 * when the caller wants only yes or no, and lists are either returned or filled in place. Gravity,
 * the trigger setting and the ignored pairs live in that world too, not in this class.
 */
#include "engine/physics/Physics.h"

#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit, float maxDistance,
                      int layerMask, QueryTriggerInteraction triggers) {
    return PhysicsWorld::Current().Raycast(origin, direction, &hit, maxDistance, layerMask, triggers);
}

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, int layerMask,
                      QueryTriggerInteraction triggers) {
    // Null for the hit: only the yes or no is wanted.
    return PhysicsWorld::Current().Raycast(origin, direction, nullptr, maxDistance, layerMask, triggers);
}

bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, int layerMask,
                      QueryTriggerInteraction triggers) {
    return PhysicsWorld::Current().Raycast(ray.origin, ray.direction, &hit, maxDistance, layerMask, triggers);
}

std::vector<RaycastHit> Physics::RaycastAll(const Vector3& origin, const Vector3& direction,
                                            float maxDistance, int layerMask,
                                            QueryTriggerInteraction triggers) {
    std::vector<RaycastHit> hits;
    PhysicsWorld::Current().RaycastAll(origin, direction, maxDistance, layerMask, triggers, hits);
    // An empty vector means nothing was met; there is no separate success flag.
    return hits;
}

bool Physics::Linecast(const Vector3& start, const Vector3& end, RaycastHit& hit, int layerMask,
                       QueryTriggerInteraction triggers) {
    const Vector3 d = end - start;
    // The segment becomes a ray whose reach is its own length: from (0, 0, 0) to (3, 0, 4) the
    // distance limit is 5. The direction goes in unnormalised, which is fine because the ray query
    // normalises it; the limit must therefore be taken from d itself.
    return PhysicsWorld::Current().Raycast(start, d, &hit, d.Magnitude(), layerMask, triggers);
}

bool Physics::Linecast(const Vector3& start, const Vector3& end, int layerMask,
                       QueryTriggerInteraction triggers) {
    const Vector3 d = end - start;
    return PhysicsWorld::Current().Raycast(start, d, nullptr, d.Magnitude(), layerMask, triggers);
}

bool Physics::SphereCast(const Vector3& origin, float radius, const Vector3& direction, RaycastHit& hit,
                         float maxDistance, int layerMask, QueryTriggerInteraction triggers) {
    return PhysicsWorld::Current().SphereCast(origin, radius, direction, &hit, maxDistance, layerMask,
                                              triggers);
}

bool Physics::CheckSphere(const Vector3& position, float radius, int layerMask,
                          QueryTriggerInteraction triggers) {
    // Without a result list the world only reports the count, and one overlap is enough.
    return PhysicsWorld::Current().OverlapSphere(position, radius, layerMask, triggers, nullptr) > 0;
}

std::vector<Ref<Collider>> Physics::OverlapSphere(const Vector3& position, float radius, int layerMask,
                                                  QueryTriggerInteraction triggers) {
    std::vector<Ref<Collider>> out;
    PhysicsWorld::Current().OverlapSphere(position, radius, layerMask, triggers, &out);
    return out;
}

int Physics::OverlapSphere(const Vector3& position, float radius, std::vector<Ref<Collider>>& results,
                           int layerMask, QueryTriggerInteraction triggers) {
    // Lets a caller that queries often reuse one vector's storage instead of getting a new one per
    // call.
    return PhysicsWorld::Current().OverlapSphere(position, radius, layerMask, triggers, &results);
}

Vector3 Physics::Gravity() {
    return PhysicsWorld::Current().Gravity();
}

void Physics::SetGravity(const Vector3& gravity) {
    PhysicsWorld::Current().SetGravity(gravity);
}

bool Physics::QueriesHitTriggers() {
    return PhysicsWorld::Current().QueriesHitTriggers();
}

void Physics::SetQueriesHitTriggers(bool hit) {
    // Affects only queries made with UseGlobal; those passing Ignore or Collide decide for
    // themselves.
    PhysicsWorld::Current().SetQueriesHitTriggers(hit);
}

void Physics::IgnoreCollision(Collider& a, Collider& b, bool ignore) {
    PhysicsWorld::Current().IgnoreCollision(a, b, ignore);
}

bool Physics::GetIgnoreCollision(const Collider& a, const Collider& b) {
    return PhysicsWorld::Current().GetIgnoreCollision(a, b);
}

void Physics::IgnoreLayerCollision(int layer1, int layer2, bool ignore) {
    PhysicsWorld::Current().IgnoreLayerCollision(layer1, layer2, ignore);
}

bool Physics::GetIgnoreLayerCollision(int layer1, int layer2) {
    return PhysicsWorld::Current().GetIgnoreLayerCollision(layer1, layer2);
}

void Physics::SyncTransforms() {
    // Needed between moving an object and querying it within the same step; otherwise the query
    // still sees the pose of the last fixed step.
    PhysicsWorld::Current().Prepare(true);
}

} // namespace engine
