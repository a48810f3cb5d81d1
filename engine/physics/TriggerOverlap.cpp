/*
 * Decides whether two convex colliders overlap and reports a hit as one placeholder contact.
 * ClassifyForTriggers maps a Bullet create function to a kind, and MakeTriggerOverlap builds the
 * algorithm for that kind in dispatcher memory. On each pass processCollision empties the
 * manifold, runs ConvexShapesOverlap and adds a point if it holds. The kind fixes when the
 * manifold is taken; the algorithm then keeps it until its destructor gives it back.
 */
#include "engine/physics/TriggerOverlap.h"

#include <BulletCollision/CollisionDispatch/btBoxBoxCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btConvexConvexAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btSphereBoxCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btSphereSphereCollisionAlgorithm.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkEpa2.h>

#include <algorithm>
#include <cmath>
#include <new>
#include <utility>

namespace engine::physics_detail {

namespace {

// Whether two boxes (world poses, full half extents) overlap: no separating axis
// among the fifteen candidates. The edge-by-edge axes get a small allowance, so
// that edges lying parallel (a cross product near zero) never make a separating
// axis out of rounding; the face axes are exact.
bool BoxesOverlap(const btTransform& ta, const btVector3& ea, const btTransform& tb, const btVector3& eb) {
    const btMatrix3x3 r = ta.getBasis().transposeTimes(tb.getBasis()); // b's axes in a's frame
    // Multiplying with the vector on the left projects it onto a's axes, which undoes a's
    // rotation.
    const btVector3 t = (tb.getOrigin() - ta.getOrigin()) * ta.getBasis(); // b's centre in a's frame
    btScalar abs[3][3];
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) abs[i][j] = std::fabs(r[i][j]);
    for (int i = 0; i < 3; ++i) {
        // b's reach along a's axis i. A b with half extents 1, turned 45 degrees about z, reaches
        // 0.707 + 0.707 = 1.414 along x, so an a of half extent 1 is clear of it only beyond
        // 2.414. The strict comparison makes touching boxes overlap.
        const btScalar rb = eb[0] * abs[i][0] + eb[1] * abs[i][1] + eb[2] * abs[i][2];
        if (std::fabs(t[i]) > ea[i] + rb) return false;
    }
    for (int j = 0; j < 3; ++j) {
        const btScalar ra = ea[0] * abs[0][j] + ea[1] * abs[1][j] + ea[2] * abs[2][j];
        const btScalar d = t[0] * r[0][j] + t[1] * r[1][j] + t[2] * r[2][j];
        if (std::fabs(d) > ra + eb[j]) return false;
    }
    // Added only now because the face tests above read the same table and need it unpadded.
    constexpr btScalar kParallel = btScalar(1e-6);
    for (auto& row : abs)
        for (btScalar& v : row) v += kParallel;
    for (int i = 0; i < 3; ++i) {
        const int i1 = (i + 1) % 3, i2 = (i + 2) % 3;
        for (int j = 0; j < 3; ++j) {
            const int j1 = (j + 1) % 3, j2 = (j + 2) % 3;
            // The axis is the cross product of a's axis i and b's axis j. Each box's own axis in
            // that product is perpendicular to it and adds no reach, so two extents per box
            // remain. The axis isn't normalised: distance and reaches scale by the same length.
            const btScalar ra = ea[i1] * abs[i2][j] + ea[i2] * abs[i1][j];
            const btScalar rb = eb[j1] * abs[i][j2] + eb[j2] * abs[i][j1];
            const btScalar d = t[i2] * r[i1][j] - t[i1] * r[i2][j];
            if (std::fabs(d) > ra + rb) return false;
        }
    }
    return true;
}

bool SphereBoxOverlap(const btVector3& centre, btScalar radius, const btTransform& tb, const btVector3& eb) {
    const btVector3 local = tb.invXform(centre);
    btVector3 outside(0, 0, 0);
    // What is left after clamping to the box is the offset from its nearest point, zero on an axis
    // where the centre lies within. For half extents 1 and a local centre (2, 0.5, -3) it is (1,
    // 0, -2), squared length 5: a radius of 2 misses and 2.5 hits. A centre inside the box gives
    // zero and overlaps.
    for (int i = 0; i < 3; ++i) outside[i] = local[i] - std::clamp(local[i], -eb[i], eb[i]);
    return outside.length2() <= radius * radius;
}

// Owns at most one manifold, reused on every pass.
class TriggerOverlapAlgorithm final : public btCollisionAlgorithm {
public:
    TriggerOverlapAlgorithm(const btCollisionAlgorithmConstructionInfo& ci, const btCollisionObjectWrapper* a,
                            const btCollisionObjectWrapper* b, TriggerOverlapKind kind)
        : btCollisionAlgorithm(ci), lazy_(kind == TriggerOverlapKind::ConvexConvex) {
        if (lazy_) return;
        const btCollisionObject* o0 = a->getCollisionObject();
        const btCollisionObject* o1 = b->getCollisionObject();
        // Puts the sphere's object first in the manifold. The overlap test itself still gets the
        // pair in its given order.
        if (kind == TriggerOverlapKind::BoxSphere) std::swap(o0, o1);
        // A box pair refused here stays without a manifold, and processCollision then skips it for
        // the algorithm's whole life. Sphere-sphere takes one without asking.
        if (kind == TriggerOverlapKind::SphereSphere || m_dispatcher->needsCollision(o0, o1))
            manifold_ = m_dispatcher->getNewManifold(o0, o1);
    }
    ~TriggerOverlapAlgorithm() override {
        if (manifold_) m_dispatcher->releaseManifold(manifold_);
    }
    TriggerOverlapAlgorithm(const TriggerOverlapAlgorithm&) = delete;
    TriggerOverlapAlgorithm& operator=(const TriggerOverlapAlgorithm&) = delete;

    void processCollision(const btCollisionObjectWrapper* a, const btCollisionObjectWrapper* b,
                          const btDispatcherInfo&, btManifoldResult* out) override {
        if (!manifold_) {
            // Without a manifold, only the convex-convex kind may still take one; for the others
            // the constructor has already decided.
            if (!lazy_) return;
            manifold_ = m_dispatcher->getNewManifold(a->getCollisionObject(), b->getCollisionObject());
        }
        out->setPersistentManifold(manifold_);
        // Drops the point of the previous pass, so that none remains once the shapes have
        // separated.
        manifold_->clearManifold();
        const btTransform& ta = a->getWorldTransform();
        const btTransform& tb = b->getWorldTransform();
        // Only the presence of the point carries meaning: its normal is fixed, its position is
        // midway between the two origins and its depth is 0.
        if (ConvexShapesOverlap(*a->getCollisionShape(), ta, *b->getCollisionShape(), tb))
            out->addContactPoint(btVector3(0, 1, 0), (ta.getOrigin() + tb.getOrigin()) * btScalar(0.5), 0);
    }

    btScalar calculateTimeOfImpact(btCollisionObject*, btCollisionObject*, const btDispatcherInfo&,
                                   btManifoldResult*) override {
        // A fraction of 1 means no hit before the end of the step.
        return 1;
    }

    void getAllContactManifolds(btManifoldArray& manifolds) override {
        if (manifold_) manifolds.push_back(manifold_);
    }

private:
    btPersistentManifold* manifold_ = nullptr;
    bool lazy_;
};

} // namespace

bool ConvexShapesOverlap(const btCollisionShape& a, const btTransform& ta, const btCollisionShape& b,
                         const btTransform& tb) {
    const int kindA = a.getShapeType(), kindB = b.getShapeType();
    // The extents with margin give the box's full size, as Bullet keeps its inner box shrunk by
    // the margin.
    if (kindA == BOX_SHAPE_PROXYTYPE && kindB == BOX_SHAPE_PROXYTYPE)
        return BoxesOverlap(ta, static_cast<const btBoxShape&>(a).getHalfExtentsWithMargin(), tb,
                            static_cast<const btBoxShape&>(b).getHalfExtentsWithMargin());
    if (kindA == SPHERE_SHAPE_PROXYTYPE && kindB == SPHERE_SHAPE_PROXYTYPE) {
        // Compared squared to avoid a root: radii 0.5 and 1 overlap up to a squared distance of
        // 2.25.
        const btScalar reach = static_cast<const btSphereShape&>(a).getRadius() +
                               static_cast<const btSphereShape&>(b).getRadius();
        return (ta.getOrigin() - tb.getOrigin()).length2() <= reach * reach;
    }
    if (kindA == SPHERE_SHAPE_PROXYTYPE && kindB == BOX_SHAPE_PROXYTYPE)
        return SphereBoxOverlap(ta.getOrigin(), static_cast<const btSphereShape&>(a).getRadius(), tb,
                                static_cast<const btBoxShape&>(b).getHalfExtentsWithMargin());
    // The helper wants the sphere first, so the arguments trade places.
    if (kindA == BOX_SHAPE_PROXYTYPE && kindB == SPHERE_SHAPE_PROXYTYPE)
        return SphereBoxOverlap(tb.getOrigin(), static_cast<const btSphereShape&>(b).getRadius(), ta,
                                static_cast<const btBoxShape&>(a).getHalfExtentsWithMargin());
    // Any other convex pair: the distance of the shapes' cores against their margins. GJK
    // finding the cores inside each other, or failing on shapes that just touch, is an overlap.
    const auto& ca = static_cast<const btConvexShape&>(a);
    // These casts are valid only for convex shapes, which the caller must ensure.
    const auto& cb = static_cast<const btConvexShape&>(b);
    btGjkEpaSolver2::sResults result;
    if (!btGjkEpaSolver2::Distance(&ca, ta, &cb, tb, tb.getOrigin() - ta.getOrigin(), result)) return true;
    // Cores 0.06 apart with margins of 0.04 each overlap, since 0.06 is within 0.08.
    return result.distance <= ca.getMargin() + cb.getMargin();
}

TriggerOverlapKind ClassifyForTriggers(btCollisionAlgorithmCreateFunc* f) {
    using K = TriggerOverlapKind;
    if (!f) return K::None;
    if (dynamic_cast<btBoxBoxCollisionAlgorithm::CreateFunc*>(f)) return K::BoxBox;
    if (dynamic_cast<btSphereSphereCollisionAlgorithm::CreateFunc*>(f)) return K::SphereSphere;
    // The sphere-box function serves both orders, and its swapped flag tells which one this is.
    if (dynamic_cast<btSphereBoxCollisionAlgorithm::CreateFunc*>(f)) return f->m_swapped ? K::BoxSphere : K::SphereBox;
    if (dynamic_cast<btConvexConvexAlgorithm::CreateFunc*>(f)) return K::ConvexConvex;
    return K::None;
}

btCollisionAlgorithm* MakeTriggerOverlap(btDispatcher& dispatcher, TriggerOverlapKind kind,
                                         const btCollisionObjectWrapper* a, const btCollisionObjectWrapper* b,
                                         btPersistentManifold* shared) {
    if (shared || kind == TriggerOverlapKind::None) return nullptr;
    btCollisionAlgorithmConstructionInfo ci;
    // Must be set before construction: the base class copies the dispatcher, and the constructor
    // may take a manifold from it.
    ci.m_dispatcher1 = &dispatcher;
    // The memory belongs to the dispatcher, so the algorithm is ended by a destructor call and
    // freeCollisionAlgorithm, not by delete.
    void* memory = dispatcher.allocateCollisionAlgorithm(static_cast<int>(sizeof(TriggerOverlapAlgorithm)));
    return new (memory) TriggerOverlapAlgorithm(ci, a, b, kind);
}

} // namespace engine::physics_detail
