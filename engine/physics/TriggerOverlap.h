#pragma once

// The narrowphase of a pair with a trigger. A trigger only asks whether it
// overlaps the other collider, never where or how deep, so the contact
// algorithms Bullet would run for it (box clipping, GJK with EPA's penetration
// search) do work nobody reads: this algorithm answers the overlap alone and
// leaves one point in the pair's manifold while the shapes overlap.
//
// It takes over from Bullet's own algorithm only for the convex pairs whose
// algorithm is Bullet's box-box, sphere-sphere, sphere-box or convex-convex one,
// and it gets and gives back its contact manifold at the very moments that one
// would. The dispatcher's list of manifolds, and with it the order in which the
// solver meets every other contact, is therefore the same step by step, so the
// simulation of the bodies does not change. A trigger's manifold is never solved.
#include <btBulletCollisionCommon.h>

namespace engine::physics_detail {

// What the overlap algorithm stands in for: the kind of Bullet's own algorithm
// for a pair, which decides when that one takes its contact manifold.
enum class TriggerOverlapKind : signed char {
    None,         // not a default it stands in for: the pair keeps Bullet's own
    BoxBox,       // manifold on construction, when the pair needs collision then
    SphereSphere, // manifold on construction
    SphereBox,    // manifold on construction as for box-box, the sphere's object first
    BoxSphere,    // the same, the sphere second in the pair
    ConvexConvex, // manifold on the first pass
};
TriggerOverlapKind ClassifyForTriggers(btCollisionAlgorithmCreateFunc* defaultFunc);

// The overlap algorithm for the pair, or null for `None` or when a shared
// manifold is given (the caller then makes Bullet's own).
btCollisionAlgorithm* MakeTriggerOverlap(btDispatcher& dispatcher, TriggerOverlapKind kind,
                                         const btCollisionObjectWrapper* a, const btCollisionObjectWrapper* b,
                                         btPersistentManifold* shared);

// Whether two convex shapes at these world poses overlap, touching included.
// Boxes and spheres are tested exactly on their full extents; any other pair
// through GJK on the shapes with their margins, as Bullet's convex contact does.
bool ConvexShapesOverlap(const btCollisionShape& a, const btTransform& ta, const btCollisionShape& b,
                         const btTransform& tb);

} // namespace engine::physics_detail
