// The physics layer against Bullet used directly, on the same world: walkers of
// eight capsule bones each on a 513 x 513 terrain. Each benchmark runs its world
// through the engine (the timed loop) and then directly on Bullet for as many
// steps, and reports both per step and the ratio of the engine's cost to Bullet's.
#include "bench/ErrorWatch.h"
#include "engine/World.h"
#include "engine/core/Log.h"
#include "engine/core/math/Mathf.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/TerrainCollider.h"
#include "engine/scene/Layers.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/TypeRegistration.h"
#include "engine/terrain/Terrain.h"
#include "engine/terrain/TerrainData.h"

#include <BulletCollision/CollisionDispatch/btCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCompoundCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionShapes/btHeightfieldTerrainShape.h>
#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>
#include <chrono>
#include <cmath>
#include <memory>
#include <vector>

using namespace engine;

namespace {

// Both worlds advance by this step, and BoneRotation turns step counts into time with it, so step
// 50 is one second on either side. Changing it for one world alone would make the two costs
// incomparable.
constexpr float kDt = 0.02f;
// Height samples per side, one more than the cells between them: 513 samples make 512 cells, each
// 1024 / 512 = 2 units wide.
constexpr int kResolution = 513;
const Vector3 kTerrainSize(1024, 60, 1024);
constexpr int kWalkLayer = 8;
constexpr float kAcceleration = 4.0f;
constexpr float kDrag = 1.0f;
constexpr float kMass = 10.0f;
// Set on both the ground and the bodies of the direct Bullet world. Bullet multiplies the two
// frictions of a contact, so the pair works out at 0.7745967 * 0.7745967, about 0.6.
constexpr float kFriction = 0.7745967f;

// The bones of a walker: local position, capsule radius, height and axis, and the
// capsule's centre below the bone (legs hang from the hip).
struct BoneSpec {
    Vector3 position;
    float radius;
    // The whole length with both round caps, while Bullet's capsules take the cylinder between the
    // caps. RawWorld therefore subtracts two radii.
    float height;
    // 1 lays the capsule along Y and 2 along Z. RawWorld treats each value other than 2 as Y, so a
    // bone along X would need a case of its own there.
    int direction;
    Vector3 center;
};
// The index matters: BoneRotation picks the motion by it, and both worlds re-pose bones 2 to 7
// only. A leg hangs from height 1.0 with its centre 0.5 lower and a height of 1.0, so its foot
// ends at the walker's own origin.
const BoneSpec kBones[8] = {
    {{0, 1.0f, 0}, 0.3f, 2.0f, 2, {}},
    {{0, 1.3f, 1.0f}, 0.15f, 0.8f, 1, {}},
    {{0, 1.6f, 1.3f}, 0.2f, 0.6f, 2, {}},
    {{0, 1.0f, -1.4f}, 0.15f, 1.2f, 2, {}},
    {{0.3f, 1.0f, 0.6f}, 0.12f, 1.0f, 1, {0, -0.5f, 0}},
    {{-0.3f, 1.0f, 0.6f}, 0.12f, 1.0f, 1, {0, -0.5f, 0}},
    {{0.3f, 1.0f, -0.6f}, 0.12f, 1.0f, 1, {0, -0.5f, 0}},
    {{-0.3f, 1.0f, -0.6f}, 0.12f, 1.0f, 1, {0, -0.5f, 0}},
};

// The pose of bone `i` at step `step` of walker `w`: legs swing, the tail sways.
Quaternion BoneRotation(int w, int i, long step) {
    // The pose depends on nothing but walker, bone and step count, so both worlds compute the same
    // motion without sharing state.
    const float t = static_cast<float>(step) * kDt;
    // Adding 1.57 per bone index sets the legs about a quarter cycle apart, and adding `w` keeps
    // the walkers from moving in unison.
    if (i >= 4)
        return Quaternion::Euler(25.0f * std::sin(t * 6.0f + static_cast<float>(i) * 1.57f + w), 0, 0);
    if (i == 3) return Quaternion::Euler(0, 12.0f * std::sin(t * 3.0f + w), 0);
    if (i == 2) return Quaternion::Euler(8.0f * std::sin(t * 2.0f + w), 0, 0);
    return Quaternion::Identity();
}

std::shared_ptr<TerrainData> MakeTerrain() {
    auto data = std::make_shared<TerrainData>();
    data->SetHeightmapResolution(kResolution);
    data->SetSize(kTerrainSize);
    TerrainGenerator g;
    // A fixed seed gives each call the same hills, so the engine's world and the direct one stand
    // on equal ground although each builds its own data.
    g.seed = 5;
    g.baseHeight = 0.3f;
    g.hills.amplitude = 0.12f;
    g.hills.frequency = 6;
    g.Apply(*data);
    return data;
}

// Where walker `w` of `count` starts, and its heading.
void Start(int w, int count, Vector3& position, float& yaw) {
    // The smallest square grid that holds `count` walkers, centred on the terrain. For 200 the
    // side is 15 and the origin 512 - 45 = 467, so walker 16 stands in column 1, row 1, at x = z =
    // 473.
    const int side = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(count))));
    const float spacing = 6.0f;
    const float origin = kTerrainSize.x * 0.5f - side * spacing * 0.5f;
    // The height stays 0 here; both callers replace it with the ground height at this spot.
    position = Vector3(origin + (w % side) * spacing, 0, origin + (w / side) * spacing);
    // 37 and 360 share no factor, so headings repeat only after 360 walkers. Walker 16 faces 592 %
    // 360 = 232 degrees.
    yaw = static_cast<float>(w * 37 % 360);
}

float GroundHeight(const TerrainData& data, const Vector3& p) {
    // The sampler takes fractions of the terrain's size, which holds because the terrain's corner
    // lies at the world origin in both worlds.
    return data.SampleSurfaceHeight(p.x / kTerrainSize.x, p.z / kTerrainSize.z);
}

// ---------------------------------------------------------------- through the engine

class Walker : public Component {
    ENGINE_TYPE(Walker, Component)
public:
    int index = 0;
    long step = 0;
    // This pointer and the bones are filled in by EngineWorld before its first step; FixedUpdate
    // uses them without a null check.
    Rigidbody* body = nullptr;
    SceneObject* bones[8] = {};
    float groundSum = 0;
    // The same work as one walker's turn in RawWorld::Step: pose six bones, push forward, cast one
    // ray at the ground. A change here needs its twin there, or the ratio compares different work.
    void FixedUpdate() override {
        ++step;
        for (int i = 2; i < 8; ++i) bones[i]->SetLocalRotation(BoneRotation(index, i, step));
        body->AddForce(body->Rotation() * Vector3(0, 0, kAcceleration), ForceMode::Acceleration);
        RaycastHit hit;
        // The ray starts 2 above the walker and is 6 long, so it finds ground down to 4 below the
        // origin. The mask admits the terrain's layer alone, to keep the walker's own capsules
        // from being hit.
        if (Physics::Raycast(Object().Position() + Vector3(0, 2, 0), Vector3::Down(), hit, 6.0f,
                             1 << kWalkLayer))
            groundSum += hit.point.y;
    }
};
ENGINE_REGISTER(Walker)

struct EngineWorld {
    std::unique_ptr<World> world;
    std::shared_ptr<TerrainData> data;
    // Borrowed pointers: the components belong to objects of `world`.
    std::vector<Walker*> walkers;

    explicit EngineWorld(int count) {
        Log::SetEchoLevel(LogLevel::Error);
        // The world has to exist before the first SceneObject::Create, since new objects go into
        // the current world.
        world = std::make_unique<World>();
        // A frame as long as a fixed step gives one physics step per World::Step, to match the
        // single step of RawWorld::Step.
        world->SetFrameTime(kDt);
        data = MakeTerrain();
        SceneObject* terrain = SceneObject::Create("Terrain");
        terrain->SetLayer(kWalkLayer);
        terrain->AddComponent<Terrain>()->SetTerrainData(data);
        terrain->AddComponent<TerrainCollider>();
        for (int w = 0; w < count; ++w) {
            Vector3 p;
            float yaw;
            Start(w, count, p, yaw);
            p.y = GroundHeight(*data, p) + 0.05f;
            SceneObject* root = SceneObject::Create("Walker");
            root->SetPositionAndRotation(p, Quaternion::Euler(0, yaw, 0));
            auto* walker = root->AddComponent<Walker>();
            walker->index = w;
            for (int i = 0; i < 8; ++i) {
                SceneObject* bone = SceneObject::Create("Bone");
                bone->SetParent(root, false);
                bone->SetLocalPosition(kBones[i].position);
                auto* c = bone->AddComponent<CapsuleCollider>();
                c->SetRadius(kBones[i].radius);
                c->SetHeight(kBones[i].height);
                c->SetDirection(kBones[i].direction);
                c->SetCenter(kBones[i].center);
                walker->bones[i] = bone;
            }
            auto* rb = root->AddComponent<Rigidbody>();
            rb->SetMass(kMass);
            rb->SetDrag(kDrag);
            // Leaves turning about Y free, as the angular factor (0, 1, 0) does for the direct
            // bodies.
            rb->SetConstraints(RigidbodyConstraints::FreezeRotationX | RigidbodyConstraints::FreezeRotationZ);
            walker->body = rb;
            walkers.push_back(walker);
        }
        // Takes the first frame's start-up work here, ahead of the timed loop.
        world->Step();
    }
};

// ---------------------------------------------------------------- directly on Bullet

struct RawWorld {
    // The same pools as the engine's.
    static btDefaultCollisionConstructionInfo Pools() {
        // When a pool runs out Bullet turns to the heap, so a smaller pool on one side would shift
        // the ratio.
        btDefaultCollisionConstructionInfo info;
        info.m_defaultMaxPersistentManifoldPoolSize = 32768;
        info.m_defaultMaxCollisionAlgorithmPoolSize = 32768;
        return info;
    }
    // The order of these members counts. The dispatcher and the world keep pointers to the ones
    // above them, and destruction runs in reverse.
    btDefaultCollisionConfiguration config{Pools()};
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
    // The heightfield shape reads the heights through a pointer and makes no copy, so this must
    // live as long as `field`.
    std::shared_ptr<TerrainData> data;
    std::unique_ptr<btHeightfieldTerrainShape> field;
    std::unique_ptr<btCollisionObject> ground;
    // A compound shape doesn't own its children, nor a body its shape, so these three lists hold
    // them for the life of the world.
    std::vector<std::unique_ptr<btCapsuleShape>> capsules;
    std::vector<std::unique_ptr<btCompoundShape>> compounds;
    std::vector<std::unique_ptr<btRigidBody>> bodies;
    long step = 0;
    float groundSum = 0;

    explicit RawWorld(int count) {
        world.setGravity(btVector3(0, -9.81f, 0));
        // Bullet then refreshes the bounds of active objects and skips sleeping ones.
        world.setForceUpdateAllAabbs(false);
        data = MakeTerrain();
        field = std::make_unique<btHeightfieldTerrainShape>(kResolution, kResolution, data->HeightData(),
                                                            0.0f, 1.0f, 1, false);
        // Stretches the raw heights, 0 to 1, to 60 units, and the grid to 2 units per cell.
        field->setLocalScaling(btVector3(kTerrainSize.x / (kResolution - 1), kTerrainSize.y,
                                         kTerrainSize.z / (kResolution - 1)));
        field->buildAccelerator();
        ground = std::make_unique<btCollisionObject>();
        ground->setCollisionShape(field.get());
        // Bullet centres a heightfield on the middle of its extent and height range, so half the
        // size moves its corner to the origin. A raw height of 0.3 lands at (0.3 - 0.5) * 60 + 30
        // = 18.
        ground->setWorldTransform(
            btTransform(btQuaternion::getIdentity(),
                        btVector3(kTerrainSize.x / 2, kTerrainSize.y / 2, kTerrainSize.z / 2)));
        ground->setFriction(kFriction);
        world.addCollisionObject(ground.get(), btBroadphaseProxy::StaticFilter,
                                 btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
        for (int w = 0; w < count; ++w) {
            Vector3 p;
            float yaw;
            Start(w, count, p, yaw);
            p.y = GroundHeight(*data, p) + 0.05f;
            // No bounding tree over the children, and room for eight of them.
            auto compound = std::make_unique<btCompoundShape>(false, 8);
            for (int i = 0; i < 8; ++i) {
                const BoneSpec& b = kBones[i];
                // The first bone, 2.0 high with radius 0.3, gets a cylinder of 1.4. The clamp
                // turns a capsule shorter than its two caps into a sphere.
                const float length = std::max(0.0f, b.height - 2 * b.radius);
                std::unique_ptr<btCapsuleShape> capsule;
                if (b.direction == 2)
                    capsule = std::make_unique<btCapsuleShapeZ>(b.radius, length);
                else
                    capsule = std::make_unique<btCapsuleShape>(b.radius, length);
                // Children are added in bone order, so the child index is the bone index that Step
                // passes to updateChildTransform.
                compound->addChildShape(ChildTransform(w, i, 0), capsule.get());
                capsules.push_back(std::move(capsule));
            }
            btVector3 inertia;
            compound->calculateLocalInertia(kMass, inertia);
            btRigidBody::btRigidBodyConstructionInfo info(kMass, nullptr, compound.get(), inertia);
            info.m_friction = kFriction;
            info.m_startWorldTransform =
                btTransform(btQuaternion(btVector3(0, 1, 0), yaw * Mathf::Deg2Rad), btVector3(p.x, p.y, p.z));
            auto body = std::make_unique<btRigidBody>(info);
            body->setAngularFactor(btVector3(0, 1, 0));
            body->setSleepingThresholds(0.1f, 0.1f);
            world.addRigidBody(body.get());
            compounds.push_back(std::move(compound));
            bodies.push_back(std::move(body));
        }
    }
    ~RawWorld() {
        // The bodies and the ground are destroyed before `world`, whose destructor still visits
        // the objects it holds, so they are taken out first.
        for (auto& b : bodies) world.removeRigidBody(b.get());
        world.removeCollisionObject(ground.get());
    }

    static btTransform ChildTransform(int w, int i, long s) {
        const BoneSpec& b = kBones[i];
        const Quaternion q = BoneRotation(w, i, s);
        const btQuaternion r(q.x, q.y, q.z, q.w);
        // The centre turns with the bone, so a leg swings about its hip rather than its middle. At
        // 25 degrees the offset (0, -0.5, 0) becomes about (0, -0.45, -0.21).
        const btVector3 offset = quatRotate(r, btVector3(b.center.x, b.center.y, b.center.z));
        return btTransform(r, btVector3(b.position.x, b.position.y, b.position.z) + offset);
    }

    void Step() {
        ++step;
        const int count = static_cast<int>(bodies.size());
        for (int w = 0; w < count; ++w) {
            btRigidBody& body = *bodies[w];
            btCompoundShape& compound = *compounds[w];
            // False puts off the compound's bounds, which are then recomputed once below instead
            // of after each of the six children.
            for (int i = 2; i < 8; ++i) compound.updateChildTransform(i, ChildTransform(w, i, step), false);
            compound.recalculateLocalAabb();
            const btVector3 forward = quatRotate(body.getOrientation(), btVector3(0, 0, kAcceleration));
            // Setting a velocity doesn't wake a sleeping Bullet body, so it is woken explicitly
            // each step.
            body.activate();
            // Acceleration first, then drag: from rest the speed becomes 0.08 * 0.98 = 0.0784, and
            // without contacts it levels off at 3.92.
            body.setLinearVelocity((body.getLinearVelocity() + forward * kDt) * (1.0f - kDrag * kDt));
            const btVector3 from = body.getWorldTransform().getOrigin() + btVector3(0, 2, 0);
            btCollisionWorld::ClosestRayResultCallback ray(from, from - btVector3(0, 6, 0));
            ray.m_collisionFilterMask = btBroadphaseProxy::StaticFilter; // the ground only, as the layer mask
            world.rayTest(ray.m_rayFromWorld, ray.m_rayToWorld, ray);
            if (ray.hasHit()) groundSum += ray.m_hitPointWorld.y();
        }
        // With zero substeps Bullet takes exactly one step of the given length, with no
        // accumulated time and no interpolation.
        world.stepSimulation(kDt, 0, kDt);
    }
};

using Clock = std::chrono::steady_clock;

double Ms(Clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

// Bullet's compound callbacks are the engine's while its world runs; the raw world runs without them.
struct RawCallbacks {
    // The member initialisers save the global callbacks before the constructor body clears them.
    // Keep the object's scope to the raw step, as the engine's next step needs them back.
    btShapePairCallback child = gCompoundChildShapePairCallback;
    btShapePairCallback both = gCompoundCompoundChildShapePairCallback;
    RawCallbacks() { gCompoundChildShapePairCallback = gCompoundCompoundChildShapePairCallback = nullptr; }
    ~RawCallbacks() {
        gCompoundChildShapePairCallback = child;
        gCompoundCompoundChildShapePairCallback = both;
    }
};

// The engine and Bullet take turns, step by step, so that both see the same machine load.
void BM_PhysicsStep(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    EngineWorld ours(count);
    RawWorld raw(count);
    // Lets the walkers drop onto the ground and make contact before timing starts.
    for (int i = 0; i < 25; ++i) {
        ours.world->Step();
        RawCallbacks off;
        raw.Step();
    }
    Clock::duration engine{}, bullet{};
    const primeval::bench::ErrorWatch errors;
    for (auto _ : state) {
        auto t0 = Clock::now();
        ours.world->Step();
        auto t1 = Clock::now();
        {
            RawCallbacks off;
            raw.Step();
        }
        auto t2 = Clock::now();
        // The benchmark's own time covers both worlds, so the split comes from these sums.
        engine += t1 - t0;
        bullet += t2 - t1;
    }
    errors.Check(state);
    const double n = static_cast<double>(state.iterations());
    // Keeps the ray results in use so that the compiler can't drop the work. It needs at least one
    // walker.
    benchmark::DoNotOptimize(ours.walkers.front()->groundSum);
    benchmark::DoNotOptimize(raw.groundSum);
    state.counters["engine_ms"] = Ms(engine) / n;
    state.counters["bullet_ms"] = Ms(bullet) / n;
    // Above 1 the engine costs more than Bullet alone.
    state.counters["ratio"] = Ms(engine) / Ms(bullet);
}
BENCHMARK(BM_PhysicsStep)->Arg(200)->Arg(1000)->Unit(benchmark::kMillisecond)->MinTime(3.0);

constexpr int kRays = 10000;

Vector3 RayOrigin(int i) {
    // Unsigned arithmetic wraps by definition, so the scattered points are the same on every run.
    // For i = 0, h is 12345, its bits give 48, and x is 16 + 48 / 65535 * 992, about 16.7.
    std::uint32_t h = static_cast<std::uint32_t>(i) * 2654435761u + 12345u;
    const float u = static_cast<float>((h >> 8) & 0xFFFF) / 65535.0f;
    h = h * 1103515245u + 12345u;
    const float v = static_cast<float>((h >> 8) & 0xFFFF) / 65535.0f;
    // Stays 16 units inside the edges and starts 10 above the highest possible ground.
    return Vector3(16 + u * (kTerrainSize.x - 32), kTerrainSize.y + 10, 16 + v * (kTerrainSize.z - 32));
}

void BM_DownwardRays(benchmark::State& state) {
    EngineWorld ours(200);
    RawWorld raw(200);
    for (int i = 0; i < 5; ++i) {
        ours.world->Step();
        RawCallbacks off;
        raw.Step();
    }
    float sumEngine = 0, sumBullet = 0;
    Clock::duration engine{}, bullet{};
    const primeval::bench::ErrorWatch errors;
    for (auto _ : state) {
        auto t0 = Clock::now();
        for (int i = 0; i < kRays; ++i) {
            RaycastHit hit;
            // From height 70 a ray of 200 reaches well below the terrain's base, so its length
            // doesn't cut off a hit. Both loops compute the origins inside the timed part, which
            // adds the same cost to each.
            if (Physics::Raycast(RayOrigin(i), Vector3::Down(), hit, 200.0f, 1 << kWalkLayer))
                sumEngine += hit.point.y;
        }
        auto t1 = Clock::now();
        for (int i = 0; i < kRays; ++i) {
            const Vector3 o = RayOrigin(i);
            const btVector3 from(o.x, o.y, o.z);
            btCollisionWorld::ClosestRayResultCallback ray(from, from - btVector3(0, 200, 0));
            ray.m_collisionFilterMask = btBroadphaseProxy::StaticFilter;
            // No RawCallbacks here: those callbacks concern pairs of colliding shapes, not ray
            // tests.
            raw.world.rayTest(ray.m_rayFromWorld, ray.m_rayToWorld, ray);
            if (ray.hasHit()) sumBullet += ray.m_hitPointWorld.y();
        }
        auto t2 = Clock::now();
        engine += t1 - t0;
        bullet += t2 - t1;
    }
    errors.Check(state);
    const double n = static_cast<double>(state.iterations());
    benchmark::DoNotOptimize(sumEngine);
    benchmark::DoNotOptimize(sumBullet);
    // Milliseconds for the whole batch of 10000 rays, so 1 ms means 100 ns per ray.
    state.counters["engine_ms"] = Ms(engine) / n;
    state.counters["bullet_ms"] = Ms(bullet) / n;
    state.counters["ratio"] = Ms(engine) / Ms(bullet);
}
BENCHMARK(BM_DownwardRays)->Unit(benchmark::kMillisecond)->MinTime(3.0);

} // namespace

BENCHMARK_MAIN();
