/*
 * Runs a Bullet simulation for the scene's rigid bodies and colliders and reports their contacts
 * to components. Adding, changing or removing a part mostly just queues its record or marks its
 * body dirty; Prepare later turns that into Bullet shapes and objects. A fixed step goes through
 * Prepare, ApplyMotion, Bullet's step, WriteBack and ReportContacts in that order. All of it
 * shares one PhysicsState, whose records Bullet's user pointers refer to, so a record must leave
 * the Bullet world before it is freed. Bullet's global callbacks carry no world and reach the
 * state through PhysicsState::current.
 */
#include "engine/physics/PhysicsWorld.h"

#include "engine/World.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/HeightFieldShape.h"
#include "engine/physics/PhysicsState.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/TerrainCollider.h"
#include "engine/scene/Layers.h"
#include "engine/scene/SceneObject.h"
#include "engine/terrain/TerrainData.h"

#include <BulletCollision/CollisionDispatch/btCollisionObjectWrapper.h>
#include <BulletCollision/CollisionDispatch/btCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCompoundCompoundCollisionAlgorithm.h>
#include <algorithm>
#include <cmath>
#include <ctime>
#include <limits>

namespace engine {

using namespace physics_detail;

namespace {

// Contacts closer than this count as touching (the surfaces may be this far apart).
constexpr float kContactOffset = 0.01f;
// Friction of every collider; Bullet multiplies the two sides, so this gives 0.6 for a pair.
constexpr float kFriction = 0.7745967f;
// Bodies below these speeds for a while fall asleep.
constexpr float kSleepLinear = 0.1f;
constexpr float kSleepAngular = 0.1f;
// Goes into Bullet's global deactivation time, so it holds for the whole process and not per
// world.
constexpr float kSleepTime = 0.4f;
// Child poses that moved less than this are left alone.
constexpr float kPoseEpsilon = 1e-6f;

// Bullet calls this plain function for pairs of child shapes, with no context, hence the static
// pointer. With no current state nothing is filtered.
bool ShapesMayCollide(const btCollisionShape* a, const btCollisionShape* b) {
    PhysicsState* s = PhysicsState::current;
    return !s || s->MayCollide(a, b);
}

Vector3 Abs(const Vector3& v) {
    return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)};
}

bool NearlyEqual(const Vector3& a, const Vector3& b, float eps) {
    return std::fabs(a.x - b.x) <= eps && std::fabs(a.y - b.y) <= eps && std::fabs(a.z - b.z) <= eps;
}

// The absolute value makes q and -q, which are the same rotation, compare equal. The tolerance is
// not an angle: the dot product is the cosine of half the angle between them, so 1e-6 lets through
// about 0.0028 radians.
bool NearlyEqual(const Quaternion& a, const Quaternion& b, float eps) {
    return std::fabs(Quaternion::Dot(a, b)) >= 1.0f - eps;
}

// Bakes the scale into the shape's dimensions, because the poses given to Bullet carry none. The
// volume serves RebuildBody as the weight of the collider in the centre of mass. A terrain without
// usable data gives null, which callers must expect.
std::unique_ptr<btCollisionShape> MakeShape(const ColliderShape& d, const Vector3& scaleIn, float& volume) {
    // A mirrored object has negative scale; for the size of a shape its amount alone counts.
    const Vector3 scale = Abs(scaleIn);
    constexpr float kMin = 1e-4f;
    switch (d.kind) {
    case ColliderShape::Box: {
        const Vector3 size = Abs(Vector3::Scale(d.size, scale));
        const Vector3 half = Vector3::Max(size * 0.5f, Vector3(kMin, kMin, kMin));
        // Taken from the unclamped size, so a box flattened to nothing has no volume and does not
        // pull the centre of mass.
        volume = size.x * size.y * size.z;
        auto box = std::make_unique<btBoxShape>(ToBt(half));
        // Keeps the collision margin to at most a fifth of the smallest half size, so that it does
        // not swallow a thin box: a plate 0.1 thick has a half size of 0.05 and a margin of 0.01
        // or less.
        box->setMargin(std::min(box->getMargin(), 0.2f * std::min({half.x, half.y, half.z})));
        return box;
    }
    case ColliderShape::Sphere: {
        // A sphere cannot be stretched, so the largest axis scale applies to the whole of it.
        const float r = std::max(kMin, std::fabs(d.radius) * std::max({scale.x, scale.y, scale.z}));
        volume = 4.0f / 3.0f * Mathf::PI * r * r * r;
        return std::make_unique<btSphereShape>(r);
    }
    case ColliderShape::Capsule: {
        const int axis = std::clamp(d.direction, 0, 2);
        // The radius follows the larger scale of the two axes across the capsule, the height the
        // scale along it.
        const float across = axis == 0
                                 ? std::max(scale.y, scale.z)
                                 : (axis == 1 ? std::max(scale.x, scale.z) : std::max(scale.x, scale.y));
        const float r = std::max(kMin, std::fabs(d.radius) * across);
        // Bullet wants the length between the two cap centres, not the full height. Height 2 and
        // radius 0.5 give 1; a height below the diameter gives 0, which is a plain sphere.
        const float length = std::max(0.0f, std::fabs(d.height) * scale[axis] - 2.0f * r);
        volume = Mathf::PI * r * r * length + 4.0f / 3.0f * Mathf::PI * r * r * r;
        if (axis == 0) return std::make_unique<btCapsuleShapeX>(r, length);
        if (axis == 2) return std::make_unique<btCapsuleShapeZ>(r, length);
        return std::make_unique<btCapsuleShape>(r, length);
    }
    case ColliderShape::Heightfield: {
        volume = 0;
        const TerrainData* t = d.terrain;
        // One cell needs two samples a side, and the spacing below divides by res - 1.
        if (!t || t->HeightmapResolution() < 2) return nullptr;
        const int res = t->HeightmapResolution();
        const Vector3 size = t->Size();
        auto field = std::make_unique<HeightFieldShape>(res, res, t->HeightData(), 0.0f, 1.0f);
        // The samples range over 0 to 1 and are stretched to the terrain's height. Along the
        // ground the spacing is size / (res - 1): 5 samples over 100 units lie 25 apart.
        field->setLocalScaling(btVector3(size.x / (res - 1), size.y, size.z / (res - 1)));
        return field;
    }
    }
    return nullptr;
}

// The world pose of a static collider's shape, or of a terrain's height field.
btTransform StaticTransform(const ColliderRecord& r) {
    // For a terrain the object's rotation and scale are left out. Bullet centres a height field on
    // its bounds while the object's position is the terrain's corner, hence the shift by half the
    // size.
    const SceneObject& o = *r.sceneObject;
    if (r.terrain) {
        const Vector3 size = r.terrainSize;
        return btTransform(btQuaternion::getIdentity(), ToBt(o.Position() + size * 0.5f));
    }
    const Quaternion rot = o.Rotation();
    // The centre is scaled before it is turned, as it is given in the object's own frame: a centre
    // of (0, 1, 0) at scale 2 lies 2 units along the object's up axis.
    const Vector3 pos = o.Position() + rot * Vector3::Scale(r.scale, r.desc.center);
    return btTransform(ToBt(rot), ToBt(pos));
}

// The pose of an attached collider's shape in its body's object frame.
btTransform AttachedTransform(const ColliderRecord& r) {
    // The same as for a static collider, but starting from the pose relative to the body, so it
    // stays valid while the body moves.
    const Vector3 pos = r.relPosition + r.relRotation * Vector3::Scale(r.scale, r.desc.center);
    return btTransform(ToBt(r.relRotation), ToBt(pos));
}

btTransform BodyObjectTransform(const BodyRecord& b) {
    const SceneObject& o = *b.sceneObject;
    return btTransform(ToBt(o.Rotation()), ToBt(o.Position()));
}

// Bullet puts a body's origin at its centre of mass. Object pose times this offset gives Bullet's
// pose, and multiplying by its inverse leads back; WriteBack and the child transforms rely on
// that.
btTransform ComOffset(const BodyRecord& b) {
    return btTransform(btQuaternion::getIdentity(), ToBt(b.com));
}

// The collider's pose in its body's object frame, with `stamp` its object's LocalStampBelow the
// body's object as it now stands.
void ComputeRelative(ColliderRecord& r, const SceneObject& bodyObject, std::uint64_t stamp) {
    const SceneObject& o = *r.sceneObject;
    // Stored before the early return below, so that a collider on the body's own object has a
    // current stamp too.
    r.stamp = stamp;
    if (&o == &bodyObject) {
        r.relPosition = Vector3::Zero();
        r.relRotation = Quaternion::Identity();
        return;
    }
    // Undoes the body's rotation. With an unturned body at (10, 0, 0), a collider object at (12,
    // 1, 0) gets the relative position (2, 1, 0).
    const Quaternion inv = Quaternion::Inverse(bodyObject.Rotation());
    r.relPosition = inv * (o.Position() - bodyObject.Position());
    r.relRotation = (inv * o.Rotation()).Normalized();
}

// Copies stamps out of the records, so ComputeRelative has to have run for the children first;
// otherwise old stamps would be taken for current ones.
void MakePoses(BodyRecord& b) {
    b.poses.clear();
    for (const ColliderRecord* r : b.children) b.poses.push_back({r->sceneObject, r->stamp});
}

void ComputeRelative(ColliderRecord& r, const SceneObject& bodyObject) {
    ComputeRelative(r, bodyObject, r.sceneObject->LocalStampBelow(bodyObject));
}

} // namespace

// ---------------------------------------------------------------- Bullet hooks

PhysicsState* PhysicsState::current = nullptr;

// Puts the index in the upper half and the generation in the lower, so ids that share an index but
// differ in generation give different keys. Index 3 with generation 2 becomes 3 * 2^32 + 2.
std::uint64_t physics_detail::PackId(ObjectId id) {
    return (std::uint64_t(id.index) << 32) | id.generation;
}

// A body's compound shape is given no user pointer, so it yields null here, while its child shapes
// yield their colliders.
ColliderRecord* PhysicsState::RecordOf(const btCollisionShape* shape) {
    return shape ? static_cast<ColliderRecord*>(shape->getUserPointer()) : nullptr;
}

// The child index matters for a body alone. It is valid as long as the children list and the
// compound keep the same order, which RebuildBody and Unplace see to. An index outside the list
// gives null.
ColliderRecord* PhysicsState::RecordOf(const btCollisionObject* object, int childIndex) {
    if (!object) return nullptr;
    if (object->getUserIndex() == kColliderObject)
        return static_cast<ColliderRecord*>(object->getUserPointer());
    if (object->getUserIndex() == kBodyObject) {
        auto* b = static_cast<BodyRecord*>(object->getUserPointer());
        if (childIndex >= 0 && childIndex < static_cast<int>(b->children.size()))
            return b->children[childIndex];
    }
    return nullptr;
}

bool PhysicsState::MayCollide(const btCollisionShape* a, const btCollisionShape* b) const {
    // With nothing ignored anywhere, the common case ends here without touching the shapes.
    if (!anyIgnored || !a || !b) return true;
    const int ia = a->getUserIndex();
    const int ib = b->getUserIndex();
    // Bullet's default of -1 would otherwise read as layer 31 with the pair flag set.
    if (ia < 0 || ib < 0) return true;
    // Called for every pair of child shapes: the second layer is read only when the first has a pair.
    if (const std::uint32_t ignored = layerIgnore[ia & kShapeLayerMask];
        ignored != 0 && (ignored & (1u << (ib & kShapeLayerMask))) != 0)
        return false;
    // Both sides must carry the flag before the set is searched. The flag just says that a
    // collider is in some ignored pair, so the lookup still has to find this very pair.
    if (!ignoredPairs.empty() && (ia & kInIgnoredPair) != 0 && (ib & kInIgnoredPair) != 0) {
        std::uint64_t ka = PackId(RecordOf(a)->collider->Id());
        std::uint64_t kb = PackId(RecordOf(b)->collider->Id());
        // Pairs are stored with the smaller key first, so either order of the arguments finds the
        // same entry.
        if (ka > kb) std::swap(ka, kb);
        if (ignoredPairs.count({ka, kb})) return false;
    }
    return true;
}

// Layer 5 with an ignored pair gives 5 | 32 = 37, and masking with 31 brings back 5. It must run
// again after a change of shape, layer or ignoreCount_, since MayCollide trusts the stored number.
// Without a shape there is nothing to do; MakeShapeFor calls it once there is one.
void PhysicsState::RefreshShapeIndex(ColliderRecord& r) {
    if (r.shape)
        r.shape->setUserIndex(r.sceneObject->Layer() | (r.collider->ignoreCount_ > 0 ? kInIgnoredPair : 0));
}

namespace {
// What the pairing rules need to know of one object, filled by SideOf. It stays unknown for
// objects that are neither a body nor a collider, such as the query sphere.
struct PairSide {
    const BodyRecord* owner = nullptr;
    bool hasBody = false;
    bool dynamic = false;
    bool trigger = false;
    bool known = false;
};

PairSide SideOf(const btCollisionObject* o) {
    PairSide s;
    if (o->getUserIndex() == kBodyObject) {
        auto* b = static_cast<const BodyRecord*>(o->getUserPointer());
        s = {b, true, !b->kinematic, false, true};
    } else if (o->getUserIndex() == kColliderObject) {
        // A trigger attached to a body takes over that body as its owner and counts as dynamic
        // when the body does.
        auto* r = static_cast<const ColliderRecord*>(o->getUserPointer());
        s = {r->body, r->body != nullptr, r->body && !r->body->kinematic, r->trigger, true};
    }
    return s;
}
} // namespace

bool PhysicsState::ObjectsMayPair(const btCollisionObject* a, const btCollisionObject* b) {
    const PairSide sa = SideOf(a);
    const PairSide sb = SideOf(b);
    // An object without a known tag pairs with anything, so the rules below restrict bodies and
    // colliders alone.
    if (!sa.known || !sb.known) return true;
    if (sa.owner && sa.owner == sb.owner) return false;                         // parts of one body
    if (!sa.hasBody && !sb.hasBody) return false;                               // two static colliders
    // Two kinematic bodies, or a kinematic body and a static collider, produce no pair unless one
    // side is a trigger, which has to be reported even though nothing is pushed.
    if (!sa.dynamic && !sb.dynamic && !sa.trigger && !sb.trigger) return false; // nothing would react
    return true;
}

// Layers and ignored pairs are deliberately not asked here. The pair stays in the cache while they
// keep it apart, so a later change of the matrix takes effect without the objects having to move
// first.
bool PairFilter::needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const {
    return PhysicsState::ObjectsMayPair(static_cast<const btCollisionObject*>(a->m_clientObject),
                                        static_cast<const btCollisionObject*>(b->m_clientObject));
}

bool Dispatcher::needsCollision(const btCollisionObject* a, const btCollisionObject* b) {
    // Bullet's own refusal comes first; this override can turn down more pairs but not bring one
    // back.
    if (!btCollisionDispatcher::needsCollision(a, b)) return false;
    // Pairs with a body are filtered per child shape; two single objects here.
    if (a->getUserIndex() == kColliderObject && b->getUserIndex() == kColliderObject && PhysicsState::current)
        return PhysicsState::current->MayCollide(a->getCollisionShape(), b->getCollisionShape());
    return true;
}

btCollisionAlgorithm* Dispatcher::findAlgorithm(const btCollisionObjectWrapper* a, const btCollisionObjectWrapper* b,
                                               btPersistentManifold* shared, ebtDispatcherQueryType type) {
    // An object without contact response is a trigger here. It needs no contact points for the
    // solver, so a plain overlap test can stand in for the full algorithm.
    if (quickTriggers && type == BT_CONTACT_POINT_ALGORITHMS &&
        (!a->getCollisionObject()->hasContactResponse() || !b->getCollisionObject()->hasContactResponse())) {
        const int ta = a->getCollisionShape()->getShapeType(), tb = b->getCollisionShape()->getShapeType();
        // The answer depends on the two shape types alone, so it is worked out once per ordered
        // pair of types and then read from the table.
        std::optional<TriggerOverlapKind>& kind = triggerKinds_[ta][tb];
        if (!kind) kind = ClassifyForTriggers(m_doubleDispatchContactPoints[ta][tb]);
        // A null result means there is no quick test for this combination, and Bullet's algorithm
        // below takes over.
        if (btCollisionAlgorithm* overlap = MakeTriggerOverlap(*this, *kind, a, b, shared)) return overlap;
    }
    return btCollisionDispatcher::findAlgorithm(a, b, shared, type);
}

// Two objects that the collision matrix or an ignored pair keeps apart are never tested. They
// still get the contact algorithm (and with it the empty contact manifold) a tested pair gets, so
// the simulation keeps and solves every other pair's contacts in the order it would if they were
// tested: keeping a pair apart changes nothing else in the simulation.
void Dispatcher::NearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher,
                              const btDispatcherInfo& info) {
    auto* a = static_cast<btCollisionObject*>(pair.m_pProxy0->m_clientObject);
    auto* b = static_cast<btCollisionObject*>(pair.m_pProxy1->m_clientObject);
    // This covers pairs of two single objects; in pairs with a body the child shape callbacks do
    // the filtering. The last call names the base class, so the matrix is left out of it and a
    // pair that Bullet itself refuses gets no algorithm.
    if (!pair.m_algorithm && a->getUserIndex() == kColliderObject && b->getUserIndex() == kColliderObject &&
        PhysicsState::current &&
        !PhysicsState::current->MayCollide(a->getCollisionShape(), b->getCollisionShape()) &&
        dispatcher.btCollisionDispatcher::needsCollision(a, b)) {
        const btCollisionObjectWrapper wrapA(nullptr, a->getCollisionShape(), a, a->getWorldTransform(), -1, -1);
        const btCollisionObjectWrapper wrapB(nullptr, b->getCollisionShape(), b, b->getWorldTransform(), -1, -1);
        pair.m_algorithm = dispatcher.findAlgorithm(&wrapA, &wrapB, nullptr, BT_CONTACT_POINT_ALGORITHMS);
    }
    // For a pair kept apart, Bullet's callback asks the overridden needsCollision and stops there,
    // so the algorithm just made is held but not run.
    btCollisionDispatcher::defaultNearCallback(pair, dispatcher, info);
}

// This is the point between finding the contacts and solving them: the manifolds are current and
// the solver has not yet read the inertia or the error reduction that the two calls adjust.
void DynamicsWorld::solveConstraints(btContactSolverInfo& info) {
    if (PhysicsState::current) {
        PhysicsState::current->HoldFrozenInertia();
        PhysicsState::current->LimitDepenetration(info);
    }
    btDiscreteDynamicsWorld::solveConstraints(info);
}

// Bullet keeps a body's world inverse inertia private, with no setter; an
// explicit instantiation may name a private member, and this one hands its
// address to the one function below.
namespace {
template <btMatrix3x3 btRigidBody::*Member>
struct InvInertiaWorldAccess {
    friend btMatrix3x3& InvInertiaTensorWorld(btRigidBody& body) { return body.*Member; }
};
// Declares the friend at namespace scope, without which an ordinary call would not find it.
btMatrix3x3& InvInertiaTensorWorld(btRigidBody& body);
// Instantiating the template is what defines the function; without this line the call in
// HoldFrozenInertia would not link.
template struct InvInertiaWorldAccess<&btRigidBody::m_invInertiaTensorWorld>;
} // namespace

// Frozen rotation axes. Bullet masks the turn an impulse gives with the angular
// factor after the world inverse inertia, so a contact's effective inverse mass
// holds (I^-1 t) masked, dotted with t: on a body turned away from its principal
// axes, with an uneven inertia, that can be zero or negative, and the solver's
// impulses then grow without bound. The solver instead gets the exact inverse
// inertia of a body held on those axes: the inverse of the free block of the
// world inertia, zero on the frozen rows and columns. It is symmetric and never
// negative, and lies in the free axes, so the mask leaves it as it is. Bullet
// recomputes its own at the end of each step.
void PhysicsState::HoldFrozenInertia() {
    for (auto& b : bodies) {
        // A kinematic body has no mass for the solver, so its inertia needs no change.
        if (!b->inWorld || b->kinematic) continue;
        const btVector3 factor = b->body->getAngularFactor();
        int free[3], count = 0;
        // Collects the indices of the world axes the body may turn about. With X frozen, free
        // holds 1 and 2 and count is 2.
        for (int i = 0; i < 3; ++i)
            if (factor[i] != 0) free[count++] = i;
        if (count == 3) continue;
        // Stays zero when all axes are frozen, or when a local inverse inertia is zero; the body
        // then does not turn under any impulse.
        btMatrix3x3 inverse(0, 0, 0, 0, 0, 0, 0, 0, 0);
        const btVector3 invDiag = b->body->getInvInertiaDiagLocal();
        if (count > 0 && invDiag.x() > 0 && invDiag.y() > 0 && invDiag.z() > 0) {
            const btMatrix3x3& r = b->body->getWorldTransform().getBasis();
            const btVector3 diag(1 / invDiag.x(), 1 / invDiag.y(), 1 / invDiag.z());
            // One entry of the world inertia R D R^T; the free block needs three at most.
            auto inertia = [&](int i, int j) { return r[i].dot(r[j] * diag); };
            if (count == 1) {
                const int i = free[0];
                // With one free axis the block is a single number, and its inverse is the
                // reciprocal.
                inverse[i][i] = 1 / inertia(i, i);
            } else {
                const int i = free[0], j = free[1];
                const btScalar a = inertia(i, i), c = inertia(i, j), d = inertia(j, j);
                // The inverse of a symmetric 2 by 2 block: a = 2, d = 3 and c = 1 give a
                // determinant of 5 and the entries 0.6, 0.4 and -0.2. A determinant that rounding
                // has brought to zero or below leaves the matrix zero instead of dividing by it.
                const btScalar det = a * d - c * c;
                if (det > 0) {
                    inverse[i][i] = d / det;
                    inverse[j][j] = a / det;
                    inverse[i][j] = inverse[j][i] = -c / det;
                }
            }
        }
        InvInertiaTensorWorld(*b->body) = inverse;
    }
}

// Caps the speed at which each contact pushes its bodies apart: the error
// reduction of a point becomes at most limit * dt / depth.
void PhysicsState::LimitDepenetration(btContactSolverInfo& info) {
    // A contact's correction speed is its error reduction times depth / dt. With a limit of 1, a
    // step of 0.02 and a depth of 0.5, the cap is 1 * 0.02 / 0.5 = 0.04, and 0.04 * 0.5 / 0.02 is
    // again a speed of 1.
    const float dt = info.m_timeStep;
    auto limitOf = [](const btCollisionObject* o) {
        // Whatever is not a dynamic body sets no limit, so in a contact with the ground the body's
        // own value decides.
        if (o->getUserIndex() != kBodyObject) return std::numeric_limits<float>::infinity();
        const auto* b = static_cast<const BodyRecord*>(o->getUserPointer());
        return b->kinematic ? std::numeric_limits<float>::infinity() : b->rb->MaxDepenetrationVelocity();
    };
    const int count = dispatcher.getNumManifolds();
    for (int i = 0; i < count; ++i) {
        btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
        const int points = m->getNumContacts();
        if (points == 0) continue;
        const float limit = std::min(limitOf(m->getBody0()), limitOf(m->getBody1()));
        if (!(limit < std::numeric_limits<float>::infinity())) continue;
        for (int p = 0; p < points; ++p) {
            btManifoldPoint& pt = m->getContactPoint(p);
            const float depth = pt.getDistance();
            // Contact points live on from step to step. Last step's cap is taken off first, since
            // the point may have become shallower and need none now.
            pt.m_contactPointFlags &= ~BT_CONTACT_FLAG_HAS_CONTACT_ERP;
            if (depth >= 0) continue;
            // Picks the value Bullet would use for this depth, so the cap can lower the correction
            // but not raise it.
            const float erp = (info.m_splitImpulse && depth <= info.m_splitImpulsePenetrationThreshold)
                                  ? info.m_erp2
                                  : info.m_erp;
            const float capped = limit * dt / -depth;
            if (capped < erp) {
                pt.m_contactERP = capped;
                pt.m_contactPointFlags |= BT_CONTACT_FLAG_HAS_CONTACT_ERP;
            }
        }
    }
}

// Recomputed from scratch, because lifting one ignored pair does not tell whether others remain.
void PhysicsState::UpdateAnyIgnored() {
    anyIgnored = !ignoredPairs.empty();
    for (std::uint32_t m : layerIgnore) anyIgnored = anyIgnored || m != 0;
}

// A record waits at most once; a second call changes nothing. Its position is remembered so that
// Dequeue needs no search, and the dirty flag makes the next Prepare look at the list.
void PhysicsState::Queue(ColliderRecord& r) {
    if (r.queueIndex >= 0) return;
    r.queueIndex = static_cast<int>(unplaced.size());
    unplaced.push_back(&r);
    structureDirty = true;
}

// Fills the gap with the last entry, so the order of the list is not kept. The record's own index
// is cleared at the end, because it may itself be the last entry, which is renumbered just before.
void PhysicsState::Dequeue(ColliderRecord& r) {
    if (r.queueIndex < 0) return;
    ColliderRecord* last = unplaced.back();
    unplaced[r.queueIndex] = last;
    last->queueIndex = r.queueIndex;
    unplaced.pop_back();
    r.queueIndex = -1;
}

PhysicsState::PhysicsState(PhysicsWorld& w) : owner(w) {
    // Gravity is added by ApplyMotion, so Bullet's own must be zero or bodies would fall twice as
    // fast.
    world.setGravity(btVector3(0, 0, 0));
    // The step then refreshes the bounding boxes of active objects alone. Code that moves a static
    // or sleeping object has to call updateSingleAabb itself.
    world.setForceUpdateAllAabbs(false);
    world.getPairCache()->setOverlapFilterCallback(&filter);
    queryObject.setCollisionShape(&querySphere);
    // The unknown tag keeps the query sphere from being taken for a collider or a body.
    queryObject.setUserIndex(kUnknownObject);
    current = this;
    // These hooks are global to Bullet. Both kinds of compound test need one: compound against a
    // single shape and compound against compound.
    gCompoundChildShapePairCallback = &ShapesMayCollide;
    gCompoundCompoundChildShapePairCallback = &ShapesMayCollide;
    gDeactivationTime = kSleepTime;
    dispatcher.setNearCallback(&Dispatcher::NearCallback);
    // Starts from the project's matrix; IgnoreLayerCollision then changes this copy.
    for (int layer = 0; layer < Layers::kCount; ++layer) layerIgnore[layer] = Layers::IgnoredCollisions(layer);
    UpdateAnyIgnored();
}

PhysicsState::~PhysicsState() {
    // Objects leave the Bullet world before the records that own them are destroyed. The record
    // pointers in the components are cleared, so that a later RemoveBody or RemoveCollider finds
    // nothing to do.
    for (auto& b : bodies) {
        for (ColliderRecord* t : b->triggers)
            if (t->object) world.removeCollisionObject(t->object.get());
        if (b->inWorld) world.removeRigidBody(b->body.get());
        if (b->rb) b->rb->record_ = nullptr;
    }
    for (auto& r : colliders) {
        // Triggers of bodies were removed in the loop above and no longer have a broadphase
        // handle, which keeps them from being removed twice.
        if (r->object && r->object->getBroadphaseHandle()) world.removeCollisionObject(r->object.get());
        if (r->collider) r->collider->record_ = nullptr;
    }
    // Another world may have become the current one in the meantime; its hooks must then stay in
    // place.
    if (current == this) {
        current = nullptr;
        gCompoundChildShapePairCallback = nullptr;
        gCompoundCompoundChildShapePairCallback = nullptr;
    }
}

// ---------------------------------------------------------------- the system

PhysicsWorld::PhysicsWorld() : state_(std::make_unique<PhysicsState>(*this)) {}

// Stands here because deleting the state needs its complete type.
PhysicsWorld::~PhysicsWorld() = default;

PhysicsWorld& PhysicsWorld::Current() {
    return World::Current().System<PhysicsWorld>();
}

// Unlike Current, this gives null when there is no world or the world has no physics system.
PhysicsWorld* PhysicsWorld::Find() {
    World* w = World::TryCurrent();
    return w ? w->FindSystem<PhysicsWorld>() : nullptr;
}

std::size_t PhysicsWorld::BodyCount() const {
    return state_->bodies.size();
}

std::size_t PhysicsWorld::ColliderCount() const {
    return state_->colliders.size();
}

namespace {

// All colliders get the same group and the full mask, which leaves the choice of pairs to
// PairFilter.
void AddObject(PhysicsState& s, btCollisionObject& o) {
    s.world.addCollisionObject(&o, btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
}

// Drops the contact algorithm and manifold cached for the object's pairs but not the pairs
// themselves, so the next step begins them afresh under the current rules. Null and objects
// outside the world are passed over.
void ResetPairsOf(PhysicsState& s, btCollisionObject* o) {
    if (o && o->getBroadphaseHandle())
        s.broadphase.getOverlappingPairCache()->cleanProxyFromPairs(o->getBroadphaseHandle(), &s.dispatcher);
}

void MarkBodyDirty(PhysicsState& s, BodyRecord& b) {
    b.dirty = true;
    s.structureDirty = true;
}

// Takes a collider out of the simulation (it waits to be placed again).
void Unplace(PhysicsState& s, ColliderRecord& r) {
    if (r.placed) {
        if (BodyRecord* b = r.body) {
            // A trigger has its own object in the world, so removing it leaves the body's compound
            // alone.
            if (r.trigger) {
                if (r.object && r.object->getBroadphaseHandle())
                    s.world.removeCollisionObject(r.object.get());
                std::erase(b->triggers, &r);
            } else if (r.childIndex >= 0 && b->compound) {
                // Bullet fills the gap in the compound with its last child, and the list has to do
                // the same to keep the indices matching. Removing index 0 from A, B, C leaves C,
                // B, with C's childIndex now 0.
                const int i = r.childIndex;
                b->compound->removeChildShapeByIndex(i);
                b->children[i] = b->children.back();
                b->children[i]->childIndex = i;
                b->children.pop_back();
                b->compound->recalculateLocalAabb();
            } else {
                // A child that no rebuild has put into a compound yet has no shape to take out
                // there.
                std::erase(b->children, &r);
            }
            // Mass centre and inertia depended on this collider, so the body is rebuilt.
            MarkBodyDirty(s, *b);
        } else {
            if (r.object && r.object->getBroadphaseHandle()) s.world.removeCollisionObject(r.object.get());
            std::erase(s.statics, &r);
        }
    }
    // Freed after it has left the world above, since Bullet keeps a plain pointer to it.
    r.object.reset();
    r.placed = false;
    r.body = nullptr;
    r.childIndex = -1;
    // Queued even if it was not placed. RemoveCollider therefore has to dequeue the record again
    // before freeing it.
    s.Queue(r);
}

// Takes the collider's current description and makes the shape for the given scale. The shape is
// replaced before terrainData is, so the old height field is gone before its data may be released.
void MakeShapeFor(ColliderRecord& r, const Vector3& scale) {
    r.desc = r.collider->Shape();
    r.scale = scale;
    r.shape = MakeShape(r.desc, scale, r.volume);
    if (r.shape) r.shape->setUserPointer(&r);
    PhysicsState::RefreshShapeIndex(r);
    if (r.terrain) r.terrainData = static_cast<TerrainCollider*>(r.collider)->DataAsset();
    if (r.terrain && r.desc.terrain) {
        // Kept for Prepare, which compares them with the terrain to tell an edit in place from a
        // change that needs a new field.
        r.terrainVersion = r.desc.terrain->Version();
        r.terrainHeights = r.desc.terrain->HeightData();
        r.terrainResolution = r.desc.terrain->HeightmapResolution();
        r.terrainSize = r.desc.terrain->Size();
    }
}

void PlaceStatic(PhysicsState& s, ColliderRecord& r) {
    SceneObject& o = r.collider->Object();
    MakeShapeFor(r, o.LossyScale());
    r.placed = true;
    r.body = nullptr;
    s.statics.push_back(&r);
    // Read before the early return, so that a terrain without data is not taken for a moved one at
    // each step.
    r.version = o.TransformVersion();
    if (!r.shape) return; // a terrain without data: nothing to collide with
    auto obj = std::make_unique<btCollisionObject>();
    obj->setCollisionShape(r.shape.get());
    obj->setWorldTransform(StaticTransform(r));
    int flags = btCollisionObject::CF_STATIC_OBJECT;
    // A trigger is reported but pushes nothing, and this flag is also what findAlgorithm
    // recognises it by.
    if (r.trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    obj->setCollisionFlags(flags);
    obj->setFriction(kFriction);
    obj->setUserIndex(kColliderObject);
    obj->setUserPointer(&r);
    r.object = std::move(obj);
    AddObject(s, *r.object);
    // A static collider counts as asleep. A body resting on it can then make the whole pair
    // asleep, which ends the stay messages.
    r.object->forceActivationState(ISLAND_SLEEPING);
}

// A frozen axis gets 0 and a free one 1. Bullet multiplies impulses by these factors, and
// ApplyMotion and HoldFrozenInertia read them back.
void ApplyFactors(BodyRecord& b) {
    const RigidbodyConstraints c = b.rb->Constraints();
    auto f = [&](RigidbodyConstraints flag) { return HasConstraints(c, flag) ? 0.0f : 1.0f; };
    b.body->setLinearFactor(btVector3(f(RigidbodyConstraints::FreezePositionX),
                                      f(RigidbodyConstraints::FreezePositionY),
                                      f(RigidbodyConstraints::FreezePositionZ)));
    b.body->setAngularFactor(btVector3(f(RigidbodyConstraints::FreezeRotationX),
                                       f(RigidbodyConstraints::FreezeRotationY),
                                       f(RigidbodyConstraints::FreezeRotationZ)));
}

// Mass, inertia and the kinematic flag (a kinematic body has no mass for the solver,
// yet is no static object: the simulation moves it and gives it a velocity).
void ApplyMass(BodyRecord& b) {
    int flags = b.body->getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT;
    if (b.kinematic) {
        // A mass of zero makes Bullet mark the body static, so the flags are read after this call
        // and the static bit is taken out.
        b.body->setMassProps(0, btVector3(0, 0, 0));
        flags = (b.body->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT) &
                ~btCollisionObject::CF_STATIC_OBJECT;
    } else {
        const float m = b.rb->Mass();
        // The inertia is kept for a mass of 1 and scaled here, so a change of mass needs no walk
        // over the shapes: 0.4 per unit becomes 2 at a mass of 5.
        b.body->setMassProps(m, ToBt(b.inertiaPerMass * m));
        flags = b.body->getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT;
    }
    b.body->setCollisionFlags(flags);
    // The world inverse inertia is derived data and would otherwise still belong to the old mass
    // until it is next recomputed.
    b.body->updateInertiaTensor();
}

void PlaceTriggerObject(PhysicsState& s, BodyRecord& b, ColliderRecord& r, const btTransform& bodyObject) {
    r.object.reset();
    if (!r.shape) return;
    auto obj = std::make_unique<btCollisionObject>();
    obj->setCollisionShape(r.shape.get());
    // Uses the object's pose and not the centre of mass, since the trigger is an object of its own
    // and no child of the compound.
    obj->setWorldTransform(bodyObject * AttachedTransform(r));
    obj->setCollisionFlags(btCollisionObject::CF_KINEMATIC_OBJECT |
                           btCollisionObject::CF_NO_CONTACT_RESPONSE);
    obj->setUserIndex(kColliderObject);
    obj->setUserPointer(&r);
    r.object = std::move(obj);
    AddObject(s, *r.object);
    // Staying active makes each step refresh its bounding box, so Prepare can move it by setting
    // the transform alone.
    r.object->forceActivationState(DISABLE_DEACTIVATION);
}

} // namespace

// Walks from the object itself upwards, so the nearest body wins. A rigid body component without a
// record is passed over and the search goes on above it.
BodyRecord* PhysicsState::FindOwner(const SceneObject& o) {
    for (const SceneObject* p = &o; p; p = p->Parent())
        if (auto* rb = p->GetComponent<Rigidbody>())
            if (rb->record_) return rb->record_;
    return nullptr;
}

// Builds (or rebuilds) a body's compound shape, centre of mass, mass and flags.
void PhysicsState::RebuildBody(BodyRecord& b) {
    PhysicsState& s = *this;
    Rigidbody& rb = *b.rb;
    SceneObject& o = rb.Object();
    // A rebuild keeps the existing Bullet body, and with it the velocities; the first build takes
    // them from the component.
    const bool created = !b.body;
    // Shape and mass must not change while the body is in the world, where its broadphase entry
    // and cached contacts still belong to the old shape. It is added again further down.
    if (b.inWorld) {
        s.world.removeRigidBody(b.body.get());
        b.inWorld = false;
    }
    for (ColliderRecord* t : b.triggers)
        if (t->object && t->object->getBroadphaseHandle()) s.world.removeCollisionObject(t->object.get());

    b.scale = o.LossyScale();
    b.kinematic = rb.IsKinematic();
    // The first argument turns off Bullet's tree over the children, so they are tested one by one.
    auto compound = std::make_unique<btCompoundShape>(false, static_cast<int>(b.children.size()));
    // Shapes and relative poses of every solid collider.
    float volume = 0;
    Vector3 weighted;
    for (ColliderRecord* r : b.children) {
        SceneObject& co = r->collider->Object();
        ComputeRelative(*r, o);
        const Vector3 scale = co.LossyScale();
        // Shapes survive a rebuild as long as the scale is the same; ColliderChanged drops the
        // shape to force a new one.
        if (!r->shape || !NearlyEqual(scale, r->scale, 1e-6f)) MakeShapeFor(*r, scale);
        // The centre of mass is the average of the centres weighted by volume: volumes 1 and 3 at
        // x = 0 and x = 4 give 12 / 4 = 3.
        const Vector3 center = r->relPosition + r->relRotation * Vector3::Scale(r->scale, r->desc.center);
        volume += r->volume;
        weighted += center * r->volume;
    }
    MakePoses(b);
    // A centre set by the user wins. Without any volume the object's origin is used, which also
    // avoids a division by zero.
    b.com = rb.explicitCenterOfMass_ ? rb.centerOfMass_ : (volume > 0 ? weighted / volume : Vector3::Zero());
    // Children are placed relative to the centre of mass: with it at (0, 1, 0), a collider at the
    // object's origin lies at (0, -1, 0) in the compound.
    const btTransform toCom = ComOffset(b).inverse();
    for (std::size_t i = 0; i < b.children.size(); ++i) {
        ColliderRecord* r = b.children[i];
        r->childIndex = static_cast<int>(i);
        r->placed = true;
        compound->addChildShape(toCom * AttachedTransform(*r), r->shape.get());
    }
    // A body without solid colliders keeps an inertia of 1 per unit of mass, so torque can still
    // turn it. The lower bound matters because Bullet takes a zero entry as an axis that cannot
    // turn.
    btVector3 inertia(1, 1, 1);
    if (!b.children.empty()) {
        compound->calculateLocalInertia(1.0f, inertia);
        inertia.setMax(btVector3(1e-6f, 1e-6f, 1e-6f));
    }
    b.inertiaPerMass = FromBt(inertia);

    const btTransform objectPose = BodyObjectTransform(b);
    if (created) {
        btRigidBody::btRigidBodyConstructionInfo info(rb.Mass(), nullptr, compound.get(),
                                                      inertia * rb.Mass());
        info.m_friction = kFriction;
        b.body = std::make_unique<btRigidBody>(info);
        b.body->setUserIndex(kBodyObject);
        b.body->setUserPointer(&b);
        b.body->setSleepingThresholds(kSleepLinear, kSleepAngular);
        // The velocities a removed body left in its component, or those set before it was built,
        // are taken up here.
        b.body->setLinearVelocity(ToBt(rb.velocity_));
        b.body->setAngularVelocity(ToBt(rb.angularVelocity_));
    } else {
        // The body must point to the new compound before the move below frees the old one.
        b.body->setCollisionShape(compound.get());
    }
    b.compound = std::move(compound);
    ApplyMass(b);
    ApplyFactors(b);
    b.body->setGravity(btVector3(0, 0, 0));
    b.body->setDamping(0, 0);
    const btTransform pose = objectPose * ComOffset(b);
    b.body->setWorldTransform(pose);
    // With both transforms equal, a kinematic body gets no velocity out of the rebuild.
    b.body->setInterpolationWorldTransform(pose);
    b.version = o.TransformVersion();
    s.world.addRigidBody(b.body.get(), btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
    b.body->setGravity(btVector3(0, 0, 0)); // addRigidBody gives it the world's
    b.inWorld = true;
    // A kinematic body has to stay awake to take part when it is moved. That state holds against
    // ordinary activation calls, so a body that has stopped being kinematic is forced out of it.
    if (b.kinematic)
        b.body->forceActivationState(DISABLE_DEACTIVATION);
    else if (b.body->getActivationState() == DISABLE_DEACTIVATION)
        b.body->forceActivationState(ACTIVE_TAG);
    else
        b.body->activate(true);

    // Attached triggers follow the same reuse of shapes but are not part of the mass.
    for (ColliderRecord* t : b.triggers) {
        SceneObject& co = t->collider->Object();
        ComputeRelative(*t, o);
        const Vector3 scale = co.LossyScale();
        if (!t->shape || !NearlyEqual(scale, t->scale, 1e-6f)) MakeShapeFor(*t, scale);
        t->placed = true;
        PlaceTriggerObject(s, b, *t, objectPose);
    }
    b.dirty = false;
}

// Makes the record and queues it. Whether the collider joins a body or stands alone is decided in
// Prepare, when the bodies it could belong to are known. A collider that already has a record is
// left as it is.
void PhysicsWorld::AddCollider(Collider& c) {
    PhysicsState& s = *state_;
    if (c.record_) return;
    auto rec = std::make_unique<ColliderRecord>();
    rec->collider = &c;
    rec->sceneObject = &c.Object();
    // Serials grow in the order of adding and start at 1. They order the two sides of a contact
    // pair and make up its key.
    rec->serial = s.nextSerial++;
    rec->trigger = c.IsTrigger();
    rec->terrain = dynamic_cast<TerrainCollider*>(&c) != nullptr;
    rec->slot = s.colliders.size();
    c.record_ = rec.get();
    s.Queue(*rec);
    s.colliders.push_back(std::move(rec));
}

void PhysicsWorld::RemoveCollider(Collider& c) {
    PhysicsState& s = *state_;
    ColliderRecord* r = c.record_;
    if (!r) return;
    // Unplace puts the record in the queue, so Dequeue must follow or the queue would keep a
    // pointer to freed memory.
    Unplace(s, *r);
    s.Dequeue(*r);
    const std::size_t slot = r->slot;
    c.record_ = nullptr;
    // The last record takes the free slot and learns its new index. When the removed record is the
    // last one, the move is onto itself and pop_back frees it.
    s.colliders[slot] = std::move(s.colliders.back());
    s.colliders[slot]->slot = slot;
    s.colliders.pop_back();
}

void PhysicsWorld::ColliderChanged(Collider& c) {
    PhysicsState& s = *state_;
    ColliderRecord* r = c.record_;
    if (!r) return;
    // Unplace uses the old trigger flag to find the list the record is in, and the object still
    // refers to the old shape, so both are changed after it.
    Unplace(s, *r);
    r->shape.reset();
    r->trigger = c.IsTrigger();
}

// The body is not built here; its record starts dirty and Prepare builds it.
void PhysicsWorld::AddBody(Rigidbody& rb) {
    PhysicsState& s = *state_;
    if (rb.record_) return;
    auto rec = std::make_unique<BodyRecord>();
    rec->rb = &rb;
    rec->sceneObject = &rb.Object();
    rec->slot = s.bodies.size();
    rb.record_ = rec.get();
    s.bodies.push_back(std::move(rec));
    // Colliders below may have belonged to another body or stood alone.
    for (Collider* c : rb.Object().GetComponentsInChildren<Collider>(true))
        if (c->record_ && !c->record_->terrain) Unplace(s, *c->record_);
    // Needed for a body without colliders, for which nothing was queued above.
    s.structureDirty = true;
}

void PhysicsWorld::RemoveBody(Rigidbody& rb) {
    PhysicsState& s = *state_;
    BodyRecord* b = rb.record_;
    if (!b) return;
    if (b->body) {
        // Saves the velocities in the component, so that a body added again later goes on with
        // them.
        rb.velocity_ = FromBt(b->body->getLinearVelocity());
        rb.angularVelocity_ = FromBt(b->body->getAngularVelocity());
    }
    // Unplace erases from the body's lists, so both loops run over copies.
    for (ColliderRecord* t : std::vector<ColliderRecord*>(b->triggers)) Unplace(s, *t);
    for (ColliderRecord* c : std::vector<ColliderRecord*>(b->children)) {
        // Makes Unplace skip the compound and just queue the collider, which Prepare then gives to
        // a body further up or makes static.
        c->placed = false; // the compound goes with the body
        Unplace(s, *c);
    }
    if (b->inWorld) s.world.removeRigidBody(b->body.get());
    const std::size_t slot = b->slot;
    rb.record_ = nullptr;
    // The same exchange with the last record as in RemoveCollider.
    s.bodies[slot] = std::move(s.bodies.back());
    s.bodies[slot]->slot = slot;
    s.bodies.pop_back();
}

void PhysicsWorld::BodyChanged(Rigidbody& rb) {
    if (BodyRecord* b = rb.record_) {
        // A change of mass or constraints is applied in place. The full rebuild is for a body not
        // yet built or already dirty, a switch of the kinematic state, or a new explicit centre of
        // mass, since the child transforms depend on that centre.
        if (b->body && !b->dirty && b->kinematic == rb.IsKinematic() &&
            (rb.explicitCenterOfMass_ ? NearlyEqual(b->com, rb.centerOfMass_, 0) : true)) {
            ApplyMass(*b);
            ApplyFactors(*b);
            return;
        }
        MarkBodyDirty(*state_, *b);
    }
}

// Brings the Bullet side up to date. Queries pass false and get additions, removals and terrain
// edits; the fixed step passes true and also takes over the moves of objects.
void PhysicsWorld::Prepare(bool transforms) {
    PhysicsState& s = *state_;
    for (int pass = 0; pass < 2 && s.structureDirty; ++pass) {
        // Cleared before the work, so that anything marked during the pass leads to a second one.
        // The bound of two keeps this from going on without end.
        s.structureDirty = false;
        std::vector<ColliderRecord*> waiting;
        // The list is detached and the indices cleared first, so records can be queued again while
        // this batch is handled.
        waiting.swap(s.unplaced);
        for (ColliderRecord* r : waiting) r->queueIndex = -1;
        for (ColliderRecord* r : waiting) {
            if (r->placed || !r->collider) continue;
            // A terrain stands alone even below a rigid body.
            BodyRecord* owner = r->terrain ? nullptr : PhysicsState::FindOwner(r->collider->Object());
            if (owner) {
                r->body = owner;
                (r->trigger ? owner->triggers : owner->children).push_back(r);
                // The collider has just been entered in a list; its shape and object are made in
                // the rebuild below.
                owner->dirty = true;
            } else {
                PlaceStatic(s, *r);
            }
        }
        for (auto& b : s.bodies)
            if (b->dirty) s.RebuildBody(*b);
    }
    // Terrain edits.
    for (ColliderRecord* r : s.statics) {
        if (!r->terrain) continue;
        const TerrainData* data = static_cast<TerrainCollider*>(r->collider)->Data();
        // Another data asset needs a new height field, and so the whole placing again.
        if (data != r->desc.terrain) {
            Unplace(s, *r);
            continue;
        }
        if (!data || data->Version() == r->terrainVersion) continue;
        // The field reads the height array directly. A moved array, another resolution or another
        // size would leave it reading with the wrong layout, so it is made anew.
        if (data->HeightData() != r->terrainHeights || data->HeightmapResolution() != r->terrainResolution ||
            data->Size() != r->terrainSize) {
            Unplace(s, *r);
            continue;
        }
        // Heights edited in place are already visible to the field; just its bounds are out of
        // date, and the cached contacts still lie on the old surface.
        static_cast<HeightFieldShape*>(r->shape.get())->RebuildBounds();
        r->terrainVersion = data->Version();
        ResetPairsOf(s, r->object.get());
    }
    // Places again what the terrain check took out.
    if (s.structureDirty) Prepare(false);
    if (!transforms) return;

    // Static colliders moved by the game.
    for (std::size_t i = 0; i < s.statics.size(); ++i) {
        ColliderRecord* r = s.statics[i];
        const SceneObject& o = *r->sceneObject;
        if (o.TransformVersion() == r->version) continue;
        // A collider that now has a body above it, or whose scale differs from its shape's, cannot
        // just be moved and goes through the queue.
        if ((!r->terrain && PhysicsState::FindOwner(o)) ||
            (!r->terrain && !NearlyEqual(o.LossyScale(), r->scale, 1e-6f))) {
            Unplace(s, *r);
            // Unplace took the entry out of the list, so the next one now has this index. At index
            // 0 the unsigned value wraps and the loop's increment brings it back to 0.
            --i;
            continue;
        }
        if (r->object) {
            r->object->setWorldTransform(StaticTransform(*r));
            // A static collider is asleep, so the step would not refresh its bounding box.
            s.world.updateSingleAabb(r->object.get());
        }
        r->version = o.TransformVersion();
    }
    // Bodies and their colliders. A herd's records and objects lie apart in memory: they
    // are fetched into the cache a few bodies ahead, each step one link further (the
    // record, then its object and the lists of its colliders, then the collider objects and
    // trigger records, then the trigger objects), so that their loads overlap instead of
    // waiting one after another.
    const std::size_t bodyCount = s.bodies.size();
    // Goes in steps of 64 bytes, one cache line at a time.
    const auto fetchArray = [](const auto& list) {
        const char* at = reinterpret_cast<const char*>(list.data());
        const char* end = reinterpret_cast<const char*>(list.data() + list.size());
        for (; at < end; at += 64) __builtin_prefetch(at);
    };
    const auto fetch = [&](std::size_t i, int stage) {
        // Lets the loop below ask for bodies past the end without checks of its own.
        if (i >= bodyCount) return;
        const BodyRecord& b = *s.bodies[i];
        switch (stage) {
        case 0:
            __builtin_prefetch(&b);
            __builtin_prefetch(reinterpret_cast<const char*>(&b) + 64);
            return;
        case 1:
            __builtin_prefetch(b.sceneObject);
            fetchArray(b.poses);
            fetchArray(b.triggers);
            return;
        case 2:
            for (const ChildPose& p : b.poses) __builtin_prefetch(p.object);
            for (const ColliderRecord* t : b.triggers) __builtin_prefetch(t);
            return;
        default:
            for (const ColliderRecord* t : b.triggers) __builtin_prefetch(t->sceneObject);
        }
    };
    for (std::size_t i = 0; i < bodyCount; ++i) {
        // Body 10 gets its record fetched at i = 2, its object and lists at 4, its colliders'
        // objects and trigger records at 6 and its triggers' objects at 8. A stage follows
        // pointers that the one before has loaded, so the order of the offsets matters;
        // prefetching changes no results.
        fetch(i + 8, 0);
        fetch(i + 6, 1);
        fetch(i + 4, 2);
        fetch(i + 2, 3);
        BodyRecord& b = *s.bodies[i];
        if (!b.inWorld) continue;
        SceneObject& o = *b.sceneObject;
        // WriteBack and ApplyMotion store the version after their own writes, so a difference here
        // is a move made by someone else.
        const bool moved = o.TransformVersion() != b.version;
        btTransform objectPose = btTransform::getIdentity(); // set before use; initialised for the compiler
        if (moved) {
            // Scale is part of the shapes, so it calls for a rebuild, which the Prepare at the end
            // carries out.
            if (!NearlyEqual(o.LossyScale(), b.scale, 1e-6f)) {
                MarkBodyDirty(s, b);
                continue;
            }
            objectPose = BodyObjectTransform(b);
            const btTransform pose = objectPose * ComOffset(b);
            b.body->setWorldTransform(pose);
            // A kinematic body keeps its last pose there: the step gives it the velocity of the move.
            if (!b.kinematic) {
                // For a dynamic body the move is a jump: with both transforms equal it adds no
                // velocity. The body is woken because its support may be gone.
                b.body->setInterpolationWorldTransform(pose);
                b.body->activate();
            }
            s.world.updateSingleAabb(b.body.get());
            b.version = o.TransformVersion();
        }
        bool childMoved = false;
        const btTransform toCom = ComOffset(b).inverse();
        // Unplace shortens the children list without touching the poses. The loop below uses one
        // index for both, so they are made to match first.
        if (b.dirty || b.poses.size() != b.children.size()) MakePoses(b);
        for (std::size_t k = 0; k < b.children.size(); ++k) {
            ChildPose& pose = b.poses[k];
            const SceneObject& co = *pose.object;
            // A collider on the body's own object cannot move relative to it.
            if (&co == &o) continue;
            // Unmoved or moved only with the body (nothing between them changed): the same
            // place in the body. The stamp below the body is read alone: a change of the
            // collider's version that the stamp does not show is a move of the body.
            const std::uint64_t stamp = co.LocalStampBelow(o);
            if (stamp != SceneObject::NotBelow && stamp == pose.stamp) continue;
            ColliderRecord* r = b.children[k];
            if (stamp == SceneObject::NotBelow) {
                // The collider's object left the body: it is placed again where it now belongs
                // (static, or in the body now above it).
                Unplace(s, *r);
                // Unplace has reordered the children and marked the body dirty. The rebuild
                // recomputes the remaining ones, so the loop ends.
                break;
            }
            if (!NearlyEqual(co.LossyScale(), r->scale, 1e-6f)) {
                MarkBodyDirty(s, b);
                break;
            }
            const Vector3 oldPos = r->relPosition;
            const Quaternion oldRot = r->relRotation;
            ComputeRelative(*r, o, stamp);
            // The copy beside the children list is updated along with the record, or the collider
            // would look moved again at the next step.
            pose.stamp = stamp;
            if (NearlyEqual(oldPos, r->relPosition, kPoseEpsilon) &&
                NearlyEqual(oldRot, r->relRotation, kPoseEpsilon))
                continue;
            // The last argument puts off recomputing the compound's bounds, which is done once
            // after the loop however many children moved.
            b.compound->updateChildTransform(r->childIndex, toCom * AttachedTransform(*r), false);
            childMoved = true;
        }
        if (childMoved) {
            b.compound->recalculateLocalAabb();
            // An active body gets its box refreshed by the step; a sleeping one does not, and
            // others could pass through the moved part unnoticed.
            if (!b.body->isActive()) s.world.updateSingleAabb(b.body.get());
        }
        if (b.triggers.empty()) continue;
        // The pose was computed above just for a moved body. Triggers need it in any case, as the
        // simulation may have moved the body and written the object back.
        if (!moved) objectPose = BodyObjectTransform(b);
        for (ColliderRecord* t : b.triggers) {
            SceneObject& co = *t->sceneObject;
            if (&co != &o) {
                const std::uint64_t stamp = co.LocalStampBelow(o);
                if (stamp == SceneObject::NotBelow) {
                    Unplace(s, *t);
                    // The list has changed under the loop. The body is dirty, so the rebuild sets
                    // the other triggers.
                    break;
                }
                if (stamp != t->stamp) ComputeRelative(*t, o, stamp);
            }
            if (t->object) t->object->setWorldTransform(objectPose * AttachedTransform(*t));
        }
    }
    // Carries out the rebuilds and placings marked while following the moves, so that the step
    // starts with nothing pending.
    if (s.structureDirty) Prepare(false);
}

// ---------------------------------------------------------------- the fixed step

namespace {

// Forces, gravity, drag and constraints into the velocities of one body.
void ApplyMotion(PhysicsWorld& w, BodyRecord& b, float dt) {
    Rigidbody& rb = *b.rb;
    btRigidBody& body = *b.body;
    // The target replaces the object's pose at once. Bullet's pose is set as well and the version
    // stored, so the next Prepare does not take this for a move by the game.
    if (rb.HasMoveTarget()) {
        Vector3 pos;
        Quaternion rot;
        rb.TakeMoveTarget(pos, rot);
        SceneObject& o = rb.Object();
        const btTransform pose = btTransform(ToBt(rot), ToBt(pos)) * ComOffset(b);
        body.setWorldTransform(pose);
        // A kinematic body keeps its old interpolation transform, from which Bullet derives the
        // velocity it passes on to what it touches.
        if (!b.kinematic) {
            body.setInterpolationWorldTransform(pose);
            body.activate();
        }
        o.SetPositionAndRotation(pos, rot);
        b.version = o.TransformVersion();
    }
    if (b.kinematic) {
        b.wasActive = true;
        b.velocityBefore = FromBt(body.getLinearVelocity());
        return;
    }
    Rigidbody::Motion m;
    const bool pending = rb.TakePending(m);
    // Pending forces wake a sleeping body. Without them it stays asleep and gets no gravity
    // either, or it would pick up speed while lying still.
    if (pending) body.activate();
    b.wasActive = body.isActive();
    if (!b.wasActive) {
        b.velocityBefore = Vector3::Zero();
        return;
    }
    const float invMass = body.getInvMass();
    // Accelerations and forces act over the step; velocity changes and impulses apply in full.
    // Forces and impulses are divided by mass: a force of 10 on a mass of 2 for 0.02 gives 10 *
    // 0.02 * 0.5 = 0.1.
    Vector3 dv = m.velocityChange + m.acceleration * dt + (m.force * dt + m.impulse) * invMass;
    if (rb.UseGravity()) dv += w.Gravity() * dt;
    Vector3 v = FromBt(body.getLinearVelocity()) + dv;
    Vector3 av = FromBt(body.getAngularVelocity());
    if (pending) {
        const btVector3 angularByInertia = ToBt(m.torque * dt + m.angularImpulse);
        // Torque goes through the world inverse inertia, since it is given in world axes while the
        // body may be turned.
        av += m.angularVelocityChange + m.angularAcceleration * dt +
              FromBt(body.getInvInertiaTensorWorld() * angularByInertia);
    }
    // A drag of 0.5 over 0.02 leaves 0.99 of the speed. The lower bound stops a large drag from
    // turning the motion round.
    v = v * std::max(0.0f, 1.0f - rb.Drag() * dt);
    av = av * std::max(0.0f, 1.0f - rb.AngularDrag() * dt);
    // Applied after all changes, so that neither gravity nor a velocity change gets through on a
    // frozen axis.
    v = Vector3::Scale(v, FromBt(body.getLinearFactor()));
    av = Vector3::Scale(av, FromBt(body.getAngularFactor()));
    const float maxAngular = rb.MaxAngularVelocity();
    // Shortens the vector to the limit and keeps its axis. The squared comparison saves a root for
    // slower bodies.
    if (av.SqrMagnitude() > maxAngular * maxAngular) av = av.Normalized() * maxAngular;
    body.setLinearVelocity(ToBt(v));
    body.setAngularVelocity(ToBt(av));
    // Kept for the contact report, because the solver is about to change the velocity and
    // listeners want the speed before the impact.
    b.velocityBefore = v;
}

void WriteBack(BodyRecord& b) {
    // A kinematic body is led by its object, so there is nothing to write back.
    if (!b.inWorld || b.kinematic) return;
    // A body active before the step is written even if it fell asleep in it, so its last pose is
    // not lost; one woken during the step is caught by the second test.
    if (!b.wasActive && !b.body->isActive()) return;
    // Turns Bullet's pose at the centre of mass back into the object's pose.
    const btTransform pose = b.body->getWorldTransform() * ComOffset(b).inverse();
    SceneObject& o = *b.sceneObject;
    o.SetPositionAndRotation(FromBt(pose.getOrigin()), FromBt(pose.getRotation()).Normalized());
    // Marks the write as the simulation's own, or the next Prepare would wake the body and jump it
    // to where it already is.
    b.version = o.TransformVersion();
}

bool HasReceiver(PhysicsState& s, ColliderRecord& r) {
    // The answer is kept for one step, as a collider may be in many contacts. ReportContacts
    // raises the stamp first, so a fresh record does not match.
    if (r.receiverStamp == s.stepStamp) return r.hasReceiver;
    r.receiverStamp = s.stepStamp;
    constexpr unsigned kFlags = kCallsCollision | kCallsTrigger;
    auto objectHas = [](const SceneObject& o) {
        for (const auto& c : o.Components())
            if (c && (c->GetType().Callbacks() & kFlags)) return true;
        return false;
    };
    const SceneObject& o = r.collider->Object();
    bool has = objectHas(o);
    // Messages also go to the rigid body's object, so a listener there is enough even if the
    // collider's own object has none.
    if (!has && r.body && &r.body->rb->Object() != &o) has = objectHas(r.body->rb->Object());
    r.hasReceiver = has;
    return has;
}

} // namespace

namespace {
// Counts processor time of the calling thread, so time spent waiting is left out, as is work done
// on other threads.
double ThreadSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + 1e-9 * static_cast<double>(t.tv_nsec);
}
} // namespace

// The forces go in after Prepare, when the bodies exist with their masses, and the poses are
// written back before the contacts are reported, so that callbacks see the scene as it stands
// after the step.
void PhysicsWorld::OnFixedStepPhysics() {
    PhysicsState& s = *state_;
    const float dt = Time::FixedDeltaTime();
    PhysicsState::current = &s;
    Prepare(true);
    for (auto& b : s.bodies)
        if (b->inWorld) ApplyMotion(*this, *b, dt);
    const double simulationStart = ThreadSeconds();
    // With zero substeps Bullet takes exactly one step of the given length and does no
    // interpolation of its own.
    s.world.stepSimulation(dt, 0, dt);
    simulationSeconds_ += ThreadSeconds() - simulationStart;
    for (auto& b : s.bodies) WriteBack(*b);
    ReportContacts();
}

// Collects the touching pairs from Bullet's manifolds, sorts them by key, and compares them with
// the last step's list to find what entered, stayed or left.
void PhysicsWorld::ReportContacts() {
    PhysicsState& s = *state_;
    ++s.stepStamp;
    s.pairs.clear();
    s.contacts.clear();
    const int count = s.dispatcher.getNumManifolds();
    for (int i = 0; i < count; ++i) {
        btPersistentManifold* m = s.dispatcher.getManifoldByIndexInternal(i);
        const int points = m->getNumContacts();
        if (points == 0) continue;
        const btCollisionObject* o0 = m->getBody0();
        const btCollisionObject* o1 = m->getBody1();
        const btManifoldPoint& first = m->getContactPoint(0);
        // The first point's child indices stand for the whole manifold and lead from a compound to
        // the collider.
        ColliderRecord* r0 = PhysicsState::RecordOf(o0, first.m_index0);
        ColliderRecord* r1 = PhysicsState::RecordOf(o1, first.m_index1);
        if (!r0 || !r1 || r0 == r1) continue;
        const bool trigger = r0->trigger || r1->trigger;
        // Solids count as touching with a gap of up to 0.01, since resting surfaces may be
        // slightly apart. A trigger needs real contact.
        const float threshold = trigger ? 0.0f : kContactOffset;
        int touching = 0;
        for (int p = 0; p < points; ++p)
            if (m->getContactPoint(p).getDistance() <= threshold) ++touching;
        if (touching == 0) continue;
        // With nobody listening on either side the pair is dropped before its entry and contact
        // points are built.
        if (!HasReceiver(s, *r0) && !HasReceiver(s, *r1)) continue;

        // Bullet may list the two bodies in either order. Sorting by serial gives a pair the same
        // key in each step: serials 7 and 3 become 3 in the upper half and 7 in the lower.
        const bool swap = r0->serial > r1->serial;
        ColliderRecord* a = swap ? r1 : r0;
        ColliderRecord* b = swap ? r0 : r1;
        PairEntry e;
        e.key = (std::uint64_t(a->serial) << 32) | b->serial;
        e.trigger = trigger;
        // A sleeping pair stays in the list but gets no stay message.
        e.asleep = !o0->isActive() && !o1->isActive();
        e.a = Ref<Collider>(a->collider);
        e.b = Ref<Collider>(b->collider);
        e.bodyA = a->body ? Ref<Rigidbody>(a->body->rb) : Ref<Rigidbody>();
        e.bodyB = b->body ? Ref<Rigidbody>(b->body->rb) : Ref<Rigidbody>();
        const Vector3 va = a->body ? a->body->velocityBefore : Vector3::Zero();
        const Vector3 vb = b->body ? b->body->velocityBefore : Vector3::Zero();
        e.relativeVelocity = vb - va;
        // The points form two blocks of the same length. Starting at 10 with 3 touching points, 10
        // to 12 are seen from a and 13 to 15 from b.
        e.contactsA = s.contacts.size();
        e.contactCount = static_cast<std::size_t>(touching);
        if (!trigger) {
            // Seen from a, then from b. Bullet's normal points from body1 to body0.
            const float toA = swap ? -1.0f : 1.0f;
            Vector3 impulse;
            for (int side = 0; side < 2; ++side) {
                for (int p = 0; p < points; ++p) {
                    const btManifoldPoint& pt = m->getContactPoint(p);
                    // The same test as in the count above; the offsets into the buffer are right
                    // just because both agree.
                    if (pt.getDistance() > threshold) continue;
                    ContactPoint c;
                    c.point = FromBt((pt.m_positionWorldOnA + pt.m_positionWorldOnB) * 0.5f);
                    const Vector3 n = FromBt(pt.m_normalWorldOnB) * toA;
                    c.normal = side == 0 ? n : -n;
                    c.thisCollider = side == 0 ? e.a : e.b;
                    c.otherCollider = side == 0 ? e.b : e.a;
                    c.separation = pt.getDistance();
                    // Summed on the first side alone, or it would count twice. It holds the normal
                    // impulses; b gets the negative when the message is built.
                    if (side == 0) impulse += n * pt.getAppliedImpulse();
                    s.contacts.push_back(c);
                }
            }
            e.impulseOnA = impulse;
        }
        s.pairs.push_back(std::move(e));
    }
    // Both the removal of duplicates and the comparison with the last step need the pairs in order
    // of their keys.
    std::sort(s.pairs.begin(), s.pairs.end(),
              [](const PairEntry& x, const PairEntry& y) { return x.key < y.key; });
    // One entry per collider pair.
    s.pairs.erase(std::unique(s.pairs.begin(), s.pairs.end(),
                              [](const PairEntry& x, const PairEntry& y) { return x.key == y.key; }),
                  s.pairs.end());

    enum Phase { kEnter, kStay, kExit };
    // Sends one message to both sides of a pair. References are resolved anew before use, since a
    // callback may destroy a collider or a component that comes later.
    auto deliver = [&](const PairEntry& e, Phase phase) {
        for (int side = 0; side < 2; ++side) {
            const Ref<Collider>& self = side == 0 ? e.a : e.b;
            const Ref<Collider>& other = side == 0 ? e.b : e.a;
            const Ref<Rigidbody>& selfBody = side == 0 ? e.bodyA : e.bodyB;
            Collider* me = self.Get();
            // Nothing for a side that is gone, nor about one that is (a destroyed collider makes no exit).
            if (!me || !other.Get() || !me->Object().ActiveInHierarchy()) continue;
            // The receivers: this collider's object, then its rigid body's object.
            s.targets.clear();
            // The receivers are listed before the first call, so a callback that adds or removes
            // components does not disturb the walk over them.
            const unsigned flag = e.trigger ? kCallsTrigger : kCallsCollision;
            auto collect = [&](SceneObject& o) {
                for (const auto& c : o.Components())
                    if (c && (c->GetType().Callbacks() & flag)) s.targets.emplace_back(c.get());
            };
            collect(me->Object());
            if (Rigidbody* rb = selfBody.Get(); rb && &rb->Object() != &me->Object()) collect(rb->Object());
            if (s.targets.empty()) continue;
            if (e.trigger) {
                // The receiver and the other collider are both checked again for each call, as the
                // one before may have ended either.
                for (const Ref<Component>& t : s.targets) {
                    Component* c = t.Get();
                    Collider* o = other.Get();
                    if (!c || !o) continue;
                    if (phase == kEnter)
                        World::Guard(c, "OnTriggerEnter", [&] { c->OnTriggerEnter(*o); });
                    else if (phase == kStay)
                        World::Guard(c, "OnTriggerStay", [&] { c->OnTriggerStay(*o); });
                    else
                        World::Guard(c, "OnTriggerExit", [&] { c->OnTriggerExit(*o); });
                }
                continue;
            }
            Collision collision;
            collision.collider = other;
            collision.rigidbody = side == 0 ? e.bodyB : e.bodyA;
            // Velocity and impulse are stored from a's point of view, so b gets them negated.
            collision.relativeVelocity = side == 0 ? e.relativeVelocity : -e.relativeVelocity;
            collision.impulse = side == 0 ? e.impulseOnA : -e.impulseOnA;
            // An exit has no contact points: the pair comes from the last step, whose buffer has
            // been overwritten.
            if (phase != kExit)
                collision.SetContacts(std::span<const ContactPoint>(
                    s.contacts.data() + e.contactsA + (side == 0 ? 0 : e.contactCount), e.contactCount));
            for (const Ref<Component>& t : s.targets) {
                Component* c = t.Get();
                if (!c) continue;
                if (phase == kEnter)
                    World::Guard(c, "OnCollisionEnter", [&] { c->OnCollisionEnter(collision); });
                else if (phase == kStay)
                    World::Guard(c, "OnCollisionStay", [&] { c->OnCollisionStay(collision); });
                else
                    World::Guard(c, "OnCollisionExit", [&] { c->OnCollisionExit(collision); });
            }
        }
    };

    // Compare with the last step: new pairs enter, kept ones stay, missing ones exit.
    std::vector<PairEntry>& now = s.pairs;
    std::vector<PairEntry>& before = s.previousPairs;
    std::size_t i = 0, j = 0;
    // Walks two sorted lists together. With keys 5, 9 now and 5, 7 before, 5 stays, 7 exits and 9
    // enters.
    while (i < now.size() || j < before.size()) {
        if (j >= before.size() || (i < now.size() && now[i].key < before[j].key)) {
            deliver(now[i++], kEnter);
        } else if (i >= now.size() || before[j].key < now[i].key) {
            deliver(before[j++], kExit);
        } else {
            // Both indices advance even when no message is sent, so a sleeping pair does not exit
            // and does not enter again on waking.
            if (!now[i].asleep) deliver(now[i], kStay);
            ++i;
            ++j;
        }
    }
    // Keep this step's pairs without their contact points (the buffer is reused).
    std::swap(s.pairs, s.previousPairs);
    // The kept entries still hold offsets into a buffer that the next step refills, so their count
    // is set to zero.
    for (PairEntry& e : s.previousPairs) e.contactCount = 0;
}

// ---------------------------------------------------------------- collision matrix

void PhysicsWorld::IgnoreCollision(Collider& a, Collider& b, bool ignore) {
    PhysicsState& s = *state_;
    std::uint64_t ka = PackId(a.Id());
    std::uint64_t kb = PackId(b.Id());
    if (ka > kb) std::swap(ka, kb);
    const bool had = s.ignoredPairs.count({ka, kb}) != 0;
    // A repeated call ends here. The counts in the colliders go up and down with the set, and
    // counting a pair twice would leave the flag on after it is lifted.
    if (had == ignore) return;
    if (ignore) {
        s.ignoredPairs.insert({ka, kb});
        ++a.ignoreCount_;
        ++b.ignoreCount_;
    } else {
        s.ignoredPairs.erase({ka, kb});
        --a.ignoreCount_;
        --b.ignoreCount_;
    }
    s.UpdateAnyIgnored();
    // Contacts already made between them are dropped.
    for (Collider* c : {&a, &b}) {
        ColliderRecord* r = c->record_;
        // Done before the check for placing, because a waiting collider may already have its shape
        // and will keep it.
        if (r) PhysicsState::RefreshShapeIndex(*r);
        if (!r || !r->placed) continue;
        // A solid collider of a body has no object of its own, so the pairs of the whole body are
        // reset; a trigger or static collider resets its own.
        ResetPairsOf(s, r->body && !r->trigger ? r->body->body.get() : r->object.get());
    }
}

// The layer is stored in the shape, so it has to be copied again. Colliders without a record read
// the layer when their shape is made.
void PhysicsWorld::OnLayerChanged(SceneObject& object) {
    for (const auto& c : object.Components())
        if (auto* collider = dynamic_cast<Collider*>(c.get()); collider && collider->record_)
            PhysicsState::RefreshShapeIndex(*collider->record_);
}

bool PhysicsWorld::GetIgnoreCollision(const Collider& a, const Collider& b) const {
    std::uint64_t ka = PackId(a.Id());
    std::uint64_t kb = PackId(b.Id());
    // The same ordering as in IgnoreCollision, so the arguments may come either way round.
    if (ka > kb) std::swap(ka, kb);
    return state_->ignoredPairs.count({ka, kb}) != 0;
}

void PhysicsWorld::IgnoreLayerCollision(int layer1, int layer2, bool ignore) {
    PhysicsState& s = *state_;
    if (layer1 < 0 || layer1 >= Layers::kCount || layer2 < 0 || layer2 >= Layers::kCount) {
        Log::Error("IgnoreLayerCollision: layer numbers must be 0 to 31");
        return;
    }
    // Both rows are set, as MayCollide reads just the row of its first shape. For layers 2 and 5,
    // row 2 gets the bit 32 and row 5 the bit 4.
    auto set = [&](int a, int b) {
        if (ignore)
            s.layerIgnore[a] |= 1u << b;
        else
            s.layerIgnore[a] &= ~(1u << b);
    };
    set(layer1, layer2);
    set(layer2, layer1);
    s.UpdateAnyIgnored();
    // Contacts cached under the old matrix are dropped, so that the next step asks the filter
    // again.
    for (auto& b : s.bodies) ResetPairsOf(s, b->body.get());
    for (ColliderRecord* r : s.statics) ResetPairsOf(s, r->object.get());
}

bool PhysicsWorld::GetIgnoreLayerCollision(int layer1, int layer2) const {
    // A layer out of range is reported as not ignored, without an error, unlike in the setter.
    if (layer1 < 0 || layer1 >= Layers::kCount || layer2 < 0 || layer2 >= Layers::kCount) return false;
    return (state_->layerIgnore[layer1] & (1u << layer2)) != 0;
}

} // namespace engine
