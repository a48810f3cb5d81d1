// The queries of the physics world: rays, sphere casts and sphere overlaps.
#include "engine/physics/PhysicsState.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/SceneObject.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {

using namespace physics_detail;

namespace {

// Every query callback below holds one of these. Accepts judges a single collider; MayAccept works
// on a broadphase object before its shapes are tested, so it may let through a body whose
// individual hits Accepts then refuses.
struct Filter {
    int layerMask;
    bool triggers;
    bool Accepts(const ColliderRecord* r) const {
        if (!r || !r->collider) return false;
        if (r->trigger && !triggers) return false;
        // Bit n of the mask stands for layer n: for a collider on layer 3 the tested bit is 8, so
        // a mask of 12 (layers 2 and 3) accepts it and a mask of 4 does not.
        return (layerMask & (1 << r->collider->Object().Layer())) != 0;
    }
    // A quick test on a whole object.
    bool MayAccept(const btCollisionObject* o) const {
        if (o->getUserIndex() == kColliderObject)
            return Accepts(static_cast<const ColliderRecord*>(o->getUserPointer()));
        // A body passes when one of its solid colliders could (its hits are then tested
        // per collider), so that a query on other layers never tests the body's shapes.
        if (o->getUserIndex() != kBodyObject) return false;
        // A body's children list holds just its solid colliders. Its triggers have collision
        // objects of their own and come through the first branch instead.
        for (const ColliderRecord* r : static_cast<const BodyRecord*>(o->getUserPointer())->children)
            if (Accepts(r)) return true;
        return false;
    }
};

// An explicit Collide wins over the world's setting, which is read for UseGlobal alone; any other
// value leaves triggers out.
bool HitTriggers(const PhysicsWorld& w, QueryTriggerInteraction q) {
    return q == QueryTriggerInteraction::Collide ||
           (q == QueryTriggerInteraction::UseGlobal && w.QueriesHitTriggers());
}

// For a compound shape Bullet passes the child's index in m_triangleIndex. Without shape info the
// index is -1, which finds no record on a body but does not matter for an object that is one
// collider, as RecordOf ignores the index there.
ColliderRecord* RecordOfHit(const btCollisionObject* o, const btCollisionWorld::LocalShapeInfo* info) {
    return PhysicsState::RecordOf(o, info ? info->m_triangleIndex : -1);
}

// Keeps the nearest accepted hit. The value returned to Bullet is the new end of the ray as a
// fraction, so later tests can skip what lies beyond it.
struct ClosestRay : btCollisionWorld::RayResultCallback {
    Filter filter;
    ColliderRecord* record = nullptr;
    btVector3 normal;
    explicit ClosestRay(Filter f) : filter(f) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return filter.MayAccept(static_cast<const btCollisionObject*>(proxy->m_clientObject));
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        ColliderRecord* rec = RecordOfHit(r.m_collisionObject, r.m_localShapeInfo);
        // A refused hit must return the unchanged fraction; returning its own would cut the ray
        // short at a collider the caller asked to ignore. At equal fractions the later report
        // replaces the earlier one.
        if (!filter.Accepts(rec) || r.m_hitFraction > m_closestHitFraction) return m_closestHitFraction;
        m_closestHitFraction = r.m_hitFraction;
        m_collisionObject = r.m_collisionObject;
        record = rec;
        // A normal given in the object's frame is turned by the object's rotation. FillHit
        // normalizes it later.
        normal = normalInWorldSpace
                     ? r.m_hitNormalLocal
                     : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        return r.m_hitFraction;
    }
};

// Gathers one hit per collider, the nearest. The query's stamp, written into the collider's
// record, tells whether that record's queryIndex belongs to this query, so no lookup table and no
// clearing between queries is needed.
struct AllRays : btCollisionWorld::RayResultCallback {
    struct Hit {
        ColliderRecord* record;
        float fraction;
        btVector3 normal;
    };
    Filter filter;
    std::uint64_t stamp;
    std::vector<Hit> hits;
    AllRays(Filter f, std::uint64_t s) : filter(f), stamp(s) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return filter.MayAccept(static_cast<const btCollisionObject*>(proxy->m_clientObject));
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        ColliderRecord* rec = RecordOfHit(r.m_collisionObject, r.m_localShapeInfo);
        if (!filter.Accepts(rec)) return m_closestHitFraction;
        const btVector3 n = normalInWorldSpace
                                ? r.m_hitNormalLocal
                                : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        // A collider can be reported more than once, as when a ray crosses two slopes of a
        // terrain: hits at 0.6 and then 0.3 leave one entry with 0.3.
        if (rec->queryStamp == stamp) {
            Hit& h = hits[rec->queryIndex];
            if (r.m_hitFraction < h.fraction) h = {rec, r.m_hitFraction, n};
        } else {
            rec->queryStamp = stamp;
            rec->queryIndex = static_cast<int>(hits.size());
            hits.push_back({rec, r.m_hitFraction, n});
        }
        m_collisionObject = r.m_collisionObject;
        return m_closestHitFraction; // go on: every hit counts
    }
};

// The sphere's counterpart of ClosestRay: it also keeps the contact point, since that point lies
// on the sphere's surface and cannot be derived from the ray.
struct ClosestSweep : btCollisionWorld::ConvexResultCallback {
    Filter filter;
    ColliderRecord* record = nullptr;
    btVector3 point;
    btVector3 normal;
    explicit ClosestSweep(Filter f) : filter(f) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return filter.MayAccept(static_cast<const btCollisionObject*>(proxy->m_clientObject));
    }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
        ColliderRecord* rec = RecordOfHit(r.m_hitCollisionObject, r.m_localShapeInfo);
        // Colliders the sphere overlaps where it starts are not hits.
        if (!filter.Accepts(rec) || r.m_hitFraction <= 0 || r.m_hitFraction > m_closestHitFraction)
            return m_closestHitFraction;
        m_closestHitFraction = r.m_hitFraction;
        record = rec;
        point = r.m_hitPointLocal;
        normal = normalInWorldSpace
                     ? r.m_hitNormalLocal
                     : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        return r.m_hitFraction;
    }
};

// Counts colliders touching the query object and, when out is given, lists them. Without a list
// the search turns down further objects after the first hit, so found then tells none from some
// and is no full count.
struct Overlaps : btCollisionWorld::ContactResultCallback {
    Filter filter;
    const btCollisionObject* self;
    std::uint64_t stamp;
    std::vector<Ref<Collider>>* out;
    int found = 0;
    Overlaps(Filter f, const btCollisionObject* s, std::uint64_t st, std::vector<Ref<Collider>>* o)
        : filter(f), self(s), stamp(st), out(o) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        if (!out && found > 0) return false;
        return filter.MayAccept(static_cast<const btCollisionObject*>(proxy->m_clientObject));
    }
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int index0,
                             const btCollisionObjectWrapper* w1, int, int index1) override {
        // Bullet also reports points where the surfaces are still apart; a positive distance is
        // such a gap and does not count as overlap.
        if (cp.getDistance() > 0) return 0;
        // Bullet may hand over the query object on either side, so the other side and its index
        // are picked together.
        const bool firstIsSelf = w0->getCollisionObject() == self;
        const btCollisionObjectWrapper* other = firstIsSelf ? w1 : w0;
        // In a compound the wrapper holds the child shape, whose user pointer leads straight to
        // the record. A shape that carries no record falls back on the object and the reported
        // index.
        ColliderRecord* rec = PhysicsState::RecordOf(other->getCollisionShape());
        if (!rec) rec = PhysicsState::RecordOf(other->getCollisionObject(), firstIsSelf ? index1 : index0);
        // Several contact points may come from one collider; the stamp lets it count once.
        if (!filter.Accepts(rec) || rec->queryStamp == stamp) return 0;
        rec->queryStamp = stamp;
        ++found;
        if (out) out->emplace_back(rec->collider);
        return 0;
    }
};

// How far along a unit ray there is anything at all; negative when it misses everything.
float ReachWithinWorld(btCollisionWorld& world, const btVector3& from, const btVector3& dir) {
    // Clips the ray against the broadphase's box, axis by axis: t0 is the latest entry and t1 the
    // earliest exit. From x = -5 along +x through a box from -10 to 20, with y and z inside, a =
    // -5 and b = 25, so t0 stays 0, t1 becomes 25 and the result is 26.
    btVector3 lo, hi;
    world.getBroadphase()->getBroadphaseAabb(lo, hi);
    float t0 = 0;
    float t1 = std::numeric_limits<float>::infinity();
    for (int k = 0; k < 3; ++k) {
        const float d = dir[k];
        // Dividing by a direction this small would give infinities or NaN. A ray parallel to the
        // slab is either within it all the way or never.
        if (std::fabs(d) < 1e-12f) {
            if (from[k] < lo[k] || from[k] > hi[k]) return -1;
            continue;
        }
        float a = (lo[k] - from[k]) / d;
        float b = (hi[k] - from[k]) / d;
        // With a negative direction the far side is reached first.
        if (a > b) std::swap(a, b);
        t0 = std::max(t0, a);
        t1 = std::min(t1, b);
        if (t0 > t1) return -1;
    }
    // The extra unit puts the ray's end past the box, so that a surface lying on its border is not
    // right at the end.
    return t1 + 1.0f;
}

// The ray's length within the world, or false when it can hit nothing.
bool RayLength(btCollisionWorld& world, const Vector3& origin, const Vector3& direction, float maxDistance,
               float extra, Vector3& unit, float& length) {
    unit = direction.Normalized();
    // Written as a negated comparison so that a NaN distance is refused too.
    if (unit == Vector3::Zero() || !(maxDistance > 0)) return false;
    length = maxDistance;
    // Bullet needs a finite end point, so an infinite distance is replaced by the reach of the
    // world. The sphere cast passes its radius as extra: a reach of 26 and a radius of 0.5 give
    // 26.5.
    if (!std::isfinite(length)) {
        const float reach = ReachWithinWorld(world, ToBt(origin), ToBt(unit));
        if (reach < 0) return false;
        length = reach + extra;
    }
    return true;
}

// A normal too short to normalize becomes straight up, so callers get a unit vector in any case.
void FillHit(RaycastHit& hit, ColliderRecord* rec, const Vector3& point, const btVector3& normal,
             float distance) {
    hit.point = point;
    hit.normal = FromBt(normal.fuzzyZero() ? btVector3(0, 1, 0) : normal.normalized());
    hit.distance = distance;
    hit.collider = Ref<Collider>(rec->collider);
}

} // namespace

// The hit may be null when the caller wants a yes or no alone. Fractions refer to the length
// RayLength settled on, so 0.25 of a length of 40 is a distance of 10.
bool PhysicsWorld::Raycast(const Vector3& origin, const Vector3& direction, RaycastHit* hit,
                           float maxDistance, int layerMask, QueryTriggerInteraction triggers) {
    PhysicsState& s = *state_;
    PhysicsState::current = &s;
    // Places waiting colliders and rebuilds changed bodies first, so that a collider added this
    // frame can be hit. Moves of objects that are already placed are not followed here; the fixed
    // step does that.
    Prepare(false);
    Vector3 unit;
    float length;
    if (!RayLength(s.world, origin, direction, maxDistance, 0, unit, length)) return false;
    const btVector3 from = ToBt(origin);
    const btVector3 to = ToBt(origin + unit * length);
    ClosestRay cb(Filter{layerMask, HitTriggers(*this, triggers)});
    s.world.rayTest(from, to, cb);
    if (!cb.record) return false;
    if (hit) {
        const float distance = cb.m_closestHitFraction * length;
        FillHit(*hit, cb.record, origin + unit * distance, cb.normal, distance);
    }
    return true;
}

// The list is emptied before the early return, so a ray that can hit nothing leaves no old results
// behind.
void PhysicsWorld::RaycastAll(const Vector3& origin, const Vector3& direction, float maxDistance,
                              int layerMask, QueryTriggerInteraction triggers, std::vector<RaycastHit>& out) {
    out.clear();
    PhysicsState& s = *state_;
    PhysicsState::current = &s;
    Prepare(false);
    Vector3 unit;
    float length;
    if (!RayLength(s.world, origin, direction, maxDistance, 0, unit, length)) return;
    // The stamp is raised before use, so it is at least 1 and cannot match a record that no query
    // has touched.
    AllRays cb(Filter{layerMask, HitTriggers(*this, triggers)}, ++s.queryStamp);
    s.world.rayTest(ToBt(origin), ToBt(origin + unit * length), cb);
    // Bullet reports hits in the order it walks its tree, not by distance.
    std::sort(cb.hits.begin(), cb.hits.end(),
              [](const AllRays::Hit& a, const AllRays::Hit& b) { return a.fraction < b.fraction; });
    out.resize(cb.hits.size());
    for (std::size_t i = 0; i < cb.hits.size(); ++i) {
        const float distance = cb.hits[i].fraction * length;
        FillHit(out[i], cb.hits[i].record, origin + unit * distance, cb.hits[i].normal, distance);
    }
}

// The distance reported is how far the sphere's centre travels, while the point is where its
// surface touches, so the two do not measure the same length from the origin.
bool PhysicsWorld::SphereCast(const Vector3& origin, float radius, const Vector3& direction, RaycastHit* hit,
                              float maxDistance, int layerMask, QueryTriggerInteraction triggers) {
    PhysicsState& s = *state_;
    PhysicsState::current = &s;
    Prepare(false);
    Vector3 unit;
    float length;
    if (!(radius > 0) || !RayLength(s.world, origin, direction, maxDistance, radius, unit, length))
        return false;
    btSphereShape sphere(radius);
    const btTransform from(btQuaternion::getIdentity(), ToBt(origin));
    const btTransform to(btQuaternion::getIdentity(), ToBt(origin + unit * length));
    ClosestSweep cb(Filter{layerMask, HitTriggers(*this, triggers)});
    s.world.convexSweepTest(&sphere, from, to, cb);
    if (!cb.record) return false;
    if (hit) FillHit(*hit, cb.record, FromBt(cb.point), cb.normal, cb.m_closestHitFraction * length);
    return true;
}

// Tests the shared query object, which is not itself in the world, against the broadphase. The
// result list is cleared even when the radius is refused.
int PhysicsWorld::OverlapSphere(const Vector3& position, float radius, int layerMask,
                                QueryTriggerInteraction triggers, std::vector<Ref<Collider>>* out) {
    PhysicsState& s = *state_;
    PhysicsState::current = &s;
    Prepare(false);
    if (out) out->clear();
    // Refuses a negative or NaN radius. Zero is allowed and acts as a tiny sphere, so a single
    // point can be tested.
    if (!(radius >= 0)) return 0;
    s.querySphere.setUnscaledRadius(std::max(radius, 1e-4f));
    s.queryObject.setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(position)));
    Overlaps cb(Filter{layerMask, HitTriggers(*this, triggers)}, &s.queryObject, ++s.queryStamp, out);
    s.world.contactTest(&s.queryObject, cb);
    return cb.found;
}

} // namespace engine
