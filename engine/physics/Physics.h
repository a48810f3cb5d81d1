#pragma once

#include "engine/core/math/Mathf.h"
#include "engine/core/math/Ray.h"
#include "engine/core/math/Vector3.h"
#include "engine/physics/RaycastHit.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Ref.h"

#include <vector>

namespace engine {

class Collider;

// Whether a query sees trigger colliders: as Physics::QueriesHitTriggers() says,
// never, or always.
enum class QueryTriggerInteraction { UseGlobal, Ignore, Collide };

// The physics of the current world: queries, gravity and the collision matrix.
// Queries see the colliders as of the last fixed step, with colliders added,
// removed or resized since then and terrain edits already applied; call
// SyncTransforms to have them see objects moved since the last step.
//
// Layer masks: a query sees a collider when its object's layer is in the mask.
// The default mask is every layer but "Ignore Raycast".
class Physics {
public:
    static constexpr int kAllLayers = ~0;
    static constexpr int kDefaultRaycastLayers = ~(1 << Layers::kIgnoreRaycast);
    static constexpr float kInfinity = Mathf::Infinity;

    // The first collider along the ray from `origin` along `direction` (normalised
    // here) within maxDistance.
    static bool Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit,
                        float maxDistance = kInfinity, int layerMask = kDefaultRaycastLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static bool Raycast(const Vector3& origin, const Vector3& direction, float maxDistance = kInfinity,
                        int layerMask = kDefaultRaycastLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = kInfinity,
                        int layerMask = kDefaultRaycastLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    // Every collider along the ray, once each, nearest first.
    static std::vector<RaycastHit>
    RaycastAll(const Vector3& origin, const Vector3& direction, float maxDistance = kInfinity,
               int layerMask = kDefaultRaycastLayers,
               QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    // The first collider on the segment from `start` to `end`.
    static bool Linecast(const Vector3& start, const Vector3& end, RaycastHit& hit,
                         int layerMask = kDefaultRaycastLayers,
                         QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static bool Linecast(const Vector3& start, const Vector3& end, int layerMask = kDefaultRaycastLayers,
                         QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    // A sphere swept along the ray: the first collider it meets (colliders it
    // overlaps at the start are not reported); `distance` is how far it travelled.
    static bool SphereCast(const Vector3& origin, float radius, const Vector3& direction, RaycastHit& hit,
                           float maxDistance = kInfinity, int layerMask = kDefaultRaycastLayers,
                           QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    // Whether any collider overlaps the sphere.
    static bool CheckSphere(const Vector3& position, float radius, int layerMask = kDefaultRaycastLayers,
                            QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    // Every collider that overlaps the sphere, once each.
    static std::vector<Ref<Collider>>
    OverlapSphere(const Vector3& position, float radius, int layerMask = kAllLayers,
                  QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    // The same into `results` (cleared first); returns the count.
    static int OverlapSphere(const Vector3& position, float radius, std::vector<Ref<Collider>>& results,
                             int layerMask = kAllLayers,
                             QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

    // World gravity, (0, -9.81, 0) unless set.
    static Vector3 Gravity();
    static void SetGravity(const Vector3& gravity);
    // Whether queries with QueryTriggerInteraction::UseGlobal see triggers (true unless set).
    static bool QueriesHitTriggers();
    static void SetQueriesHitTriggers(bool hit);

    // Switches contacts and trigger events between two colliders off (or on again).
    static void IgnoreCollision(Collider& a, Collider& b, bool ignore = true);
    static bool GetIgnoreCollision(const Collider& a, const Collider& b);
    // The collision matrix: every pair of layers collides unless the project settings
    // ("ignoredLayerCollisions", see Layers) or a call here switch it off.
    static void IgnoreLayerCollision(int layer1, int layer2, bool ignore = true);
    static bool GetIgnoreLayerCollision(int layer1, int layer2);

    // Applies the poses of objects moved since the last fixed step to the physics world.
    static void SyncTransforms();
};

} // namespace engine
