#pragma once

// The Bullet side of the physics world. Internal to engine/physics: only the
// physics sources include this header (and with it Bullet's).

#include "engine/core/math/Quaternion.h"
#include "engine/core/math/Vector3.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/TriggerOverlap.h"
#include "engine/scene/Ref.h"
#include "engine/terrain/TerrainData.h"

#include <BulletCollision/CollisionShapes/btHeightfieldTerrainShape.h>
#include <btBulletDynamicsCommon.h>
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <utility>
#include <vector>

namespace engine {

class PhysicsWorld;
class Rigidbody;
class SceneObject;

namespace physics_detail {

// What a Bullet collision object stands for (its user index); its user pointer is the record.
enum ObjectTag : int { kUnknownObject = -1, kBodyObject = 1, kColliderObject = 2 };

// A collider's shape carries its record in the user pointer and, in the user index, what the
// collision filter reads for every pair of shapes: the layer of the collider's object, plus
// kInIgnoredPair while the collider is one side of an ignored pair. The filter then reads the
// shape alone, which the narrowphase reads anyway. Other shapes keep Bullet's -1.
constexpr int kShapeLayerMask = 31;
constexpr int kInIgnoredPair = 32;

inline btVector3 ToBt(const Vector3& v) {
    return btVector3(v.x, v.y, v.z);
}
inline Vector3 FromBt(const btVector3& v) {
    return Vector3(v.x(), v.y(), v.z());
}
inline btQuaternion ToBt(const Quaternion& q) {
    return btQuaternion(q.x, q.y, q.z, q.w);
}
inline Quaternion FromBt(const btQuaternion& q) {
    return Quaternion(q.x(), q.y(), q.z(), q.w());
}

struct BodyRecord;

// One enabled collider. Solid colliders of a body are children of the body's
// compound shape; static colliders, terrains and triggers have their own object.
struct alignas(64) ColliderRecord {
    // What the per-step pose sync reads comes first: the record starts a cache line, so this
    // shares its first.
    Collider* collider = nullptr;
    SceneObject* sceneObject = nullptr; // the collider's object (a component never changes object)
    std::uint64_t version = 0;          // a static collider's object transform version last taken
    std::uint64_t stamp = 0;            // its LocalStampBelow the body when relPosition was taken
    int childIndex = -1;                // in the owner's compound (solid colliders)
    Vector3 relPosition; // the collider object's frame in the owner body's object frame
    Quaternion relRotation;
    Vector3 scale{1, 1, 1}; // lossy scale the shape was made for
    std::uint32_t serial = 0;
    std::size_t slot = 0; // index in PhysicsState::colliders
    int queueIndex = -1;  // index in PhysicsState::unplaced while waiting to be placed
    bool placed = false;  // in the simulation
    bool trigger = false;
    bool terrain = false;
    BodyRecord* body = nullptr; // owner while placed under a rigid body
    std::unique_ptr<btCollisionShape> shape;
    std::unique_ptr<btCollisionObject> object; // static colliders, terrains, triggers
    ColliderShape desc;
    float volume = 0;
    // Terrain data the height field was made for (kept alive while the field reads it).
    std::shared_ptr<const TerrainData> terrainData;
    unsigned terrainVersion = 0;
    const float* terrainHeights = nullptr;
    int terrainResolution = 0;
    Vector3 terrainSize;
    // Scratch of the contact report and the queries.
    std::uint64_t receiverStamp = 0;
    bool hasReceiver = false;
    std::uint64_t queryStamp = 0;
    int queryIndex = -1;
};

// What the per-step sync reads of a solid collider of a body, side by side for the whole body.
struct ChildPose {
    const SceneObject* object = nullptr; // the collider's object
    std::uint64_t stamp = 0;             // the record's stamp
};

struct alignas(64) BodyRecord {
    // What the per-step sync, the write-back and Rigidbody::Simulated read: the first cache line.
    SceneObject* sceneObject = nullptr; // the rigid body's object
    std::unique_ptr<btRigidBody> body;
    std::uint64_t version = 0; // the object's transform version after the last sync or write
    bool inWorld = false;
    bool dirty = true;
    bool kinematic = false;
    bool wasActive = false;
    Vector3 com;                           // centre of mass in the object's rotated frame
    std::vector<ColliderRecord*> children; // compound order
    // children's objects and stamps in the same order, while the body is not dirty (a change of
    // children marks it dirty, and the rebuild makes these again).
    std::vector<ChildPose> poses;
    std::vector<ColliderRecord*> triggers;
    std::unique_ptr<btCompoundShape> compound;
    Vector3 scale{1, 1, 1}; // the object's lossy scale the shapes were made for
    Rigidbody* rb = nullptr;
    std::size_t slot = 0;
    Vector3 inertiaPerMass{1, 1, 1};
    Vector3 velocityBefore;
};

// A touching collider pair of one step, `a` the one with the lower serial.
struct PairEntry {
    std::uint64_t key = 0;
    bool trigger = false;
    bool asleep = false; // neither side moving: kept without a stay
    Ref<Collider> a;
    Ref<Collider> b;
    Ref<Rigidbody> bodyA;
    Ref<Rigidbody> bodyB;
    Vector3 relativeVelocity; // of b relative to a
    Vector3 impulseOnA;
    std::size_t contactsA = 0; // first contact seen from a; those seen from b follow
    std::size_t contactCount = 0;
};

class Dispatcher : public btCollisionDispatcher {
public:
    explicit Dispatcher(btCollisionConfiguration* config) : btCollisionDispatcher(config) {}
    bool needsCollision(const btCollisionObject* a, const btCollisionObject* b) override;
    // A pair with a trigger gets the overlap test of TriggerOverlap.h while `quickTriggers` is
    // on; switched off, it gets Bullet's own contact algorithm (the tests compare the two).
    btCollisionAlgorithm* findAlgorithm(const btCollisionObjectWrapper* a, const btCollisionObjectWrapper* b,
                                        btPersistentManifold* shared, ebtDispatcherQueryType type) override;
    bool quickTriggers = true;
    // The narrowphase of one broadphase pair (Bullet's near callback).
    static void NearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher,
                             const btDispatcherInfo& info);

private:
    // The kind of Bullet's own algorithm for each pair of shape types, found on first use.
    std::array<std::array<std::optional<TriggerOverlapKind>, MAX_BROADPHASE_COLLISION_TYPES>,
               MAX_BROADPHASE_COLLISION_TYPES>
        triggerKinds_;
};

class PairFilter : public btOverlapFilterCallback {
public:
    bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override;
};

class DynamicsWorld : public btDiscreteDynamicsWorld {
public:
    DynamicsWorld(btDispatcher* dispatcher, btBroadphaseInterface* broadphase, btConstraintSolver* solver,
                  btCollisionConfiguration* config)
        : btDiscreteDynamicsWorld(dispatcher, broadphase, solver, config) {}
    void solveConstraints(btContactSolverInfo& info) override;
};

// Everything the physics world keeps on the Bullet side.
struct PhysicsState {
    explicit PhysicsState(PhysicsWorld& owner);
    ~PhysicsState();

    // Pools large enough for a thousand bodies of many colliders, so that contacts do not allocate.
    static btDefaultCollisionConstructionInfo Pools() {
        btDefaultCollisionConstructionInfo info;
        info.m_defaultMaxPersistentManifoldPoolSize = 32768;
        info.m_defaultMaxCollisionAlgorithmPoolSize = 32768;
        return info;
    }

    PhysicsWorld& owner;
    btDefaultCollisionConfiguration config{Pools()};
    Dispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    DynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
    PairFilter filter;

    std::vector<std::unique_ptr<BodyRecord>> bodies;
    std::vector<std::unique_ptr<ColliderRecord>> colliders;
    std::vector<ColliderRecord*> statics; // placed static colliders and terrains
    std::vector<ColliderRecord*> unplaced;
    // Whether any layer pair or collider pair is switched off (else every pair may collide).
    bool anyIgnored = false;
    bool structureDirty = false;
    std::uint32_t nextSerial = 1;
    std::uint32_t layerIgnore[32] = {};
    std::set<std::pair<std::uint64_t, std::uint64_t>> ignoredPairs;

    // Contact report, reused every step.
    std::vector<PairEntry> pairs;
    std::vector<PairEntry> previousPairs;
    std::vector<ContactPoint> contacts;
    std::vector<Ref<Component>> targets;
    std::uint64_t stepStamp = 0;
    std::uint64_t queryStamp = 0;

    // Query shapes, reused.
    btSphereShape querySphere{1.0f};
    btCollisionObject queryObject;

    // The state of the running world, for Bullet's global callbacks.
    static PhysicsState* current;

    static ColliderRecord* RecordOf(const btCollisionShape* shape);
    static ColliderRecord* RecordOf(const btCollisionObject* object, int childIndex);
    // Whether the collision matrix and the ignored pairs let two shapes touch (true for a shape
    // that is no collider's).
    bool MayCollide(const btCollisionShape* a, const btCollisionShape* b) const;
    // Brings the record's shape's user index up to date with its object's layer and ignored pairs.
    static void RefreshShapeIndex(ColliderRecord& r);
    void UpdateAnyIgnored();
    void Queue(ColliderRecord& r);
    void Dequeue(ColliderRecord& r);
    // The record of the nearest enabled rigid body on the object or above it.
    static BodyRecord* FindOwner(const SceneObject& o);
    void RebuildBody(BodyRecord& b);
    static bool ObjectsMayPair(const btCollisionObject* a, const btCollisionObject* b);
    void HoldFrozenInertia();
    void LimitDepenetration(btContactSolverInfo& info);
};

std::uint64_t PackId(ObjectId id);

} // namespace physics_detail
} // namespace engine
