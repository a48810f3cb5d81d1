// A trigger's pairs skip Bullet's contact algorithms for a plain overlap test.
// The test must say what the contacts said (away from a hair's breadth of
// touching), and leave every body's simulation exactly as it was.
#include "engine/physics/TriggerOverlap.h"

#include "engine/core/Time.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/PhysicsState.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/TypeRegistration.h"
#include "tests/engine/physics/PhysicsTestSupport.h"

#include <BulletCollision/NarrowPhaseCollision/btGjkEpaPenetrationDepthSolver.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkPairDetector.h>
#include <BulletCollision/NarrowPhaseCollision/btPointCollector.h>
#include <BulletCollision/NarrowPhaseCollision/btVoronoiSimplexSolver.h>
#include <cstring>
#include <gtest/gtest.h>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <vector>

using namespace engine;
using engine::physics_detail::ConvexShapesOverlap;

namespace {

// ---------------------------------------------------------------- the shape test

std::unique_ptr<btConvexShape> RandomShape(std::mt19937& rng, int kind) {
    std::uniform_real_distribution<float> size(0.1f, 2.0f);
    switch (kind) {
    case 0: {
        auto box = std::make_unique<btBoxShape>(btVector3(size(rng), size(rng), size(rng)));
        box->setMargin(0.01f);
        return box;
    }
    case 1: return std::make_unique<btSphereShape>(size(rng));
    default: return std::make_unique<btCapsuleShape>(0.5f * size(rng), size(rng));
    }
}

btTransform RandomPose(std::mt19937& rng) {
    std::uniform_real_distribution<float> at(-2.5f, 2.5f), angle(-3.14159f, 3.14159f);
    btQuaternion q;
    q.setEulerZYX(angle(rng), angle(rng), angle(rng));
    return btTransform(q, btVector3(at(rng), at(rng), at(rng)));
}

// The signed distance of two convex shapes as Bullet's convex contact finds it
// (GJK on the shapes with their margins, EPA when they overlap): below zero
// they overlap.
float ContactDistance(const btConvexShape& a, const btTransform& ta, const btConvexShape& b, const btTransform& tb) {
    btVoronoiSimplexSolver simplex;
    btGjkEpaPenetrationDepthSolver depth;
    btGjkPairDetector detector(&a, &b, &simplex, &depth);
    btGjkPairDetector::ClosestPointInput input;
    input.m_transformA = ta;
    input.m_transformB = tb;
    btPointCollector closest;
    detector.getClosestPoints(input, closest, nullptr);
    return closest.m_hasResult ? closest.m_distance : 1e30f;
}

// A box's margin rounds its edges a little, so answers within a hair of
// touching are not compared.
TEST(TriggerOverlapShapes, AgreeWithBulletsConvexContactOnEveryShapePair) {
    std::mt19937 rng(7);
    const char* names[] = {"box", "sphere", "capsule"};
    for (int ka = 0; ka < 3; ++ka)
        for (int kb = 0; kb < 3; ++kb) {
            int compared = 0, overlapping = 0;
            for (int i = 0; i < 3000; ++i) {
                const auto a = RandomShape(rng, ka);
                const auto b = RandomShape(rng, kb);
                const btTransform ta = RandomPose(rng), tb = RandomPose(rng);
                const float distance = ContactDistance(*a, ta, *b, tb);
                if (std::fabs(distance) < 0.02f) continue;
                ++compared;
                overlapping += distance < 0;
                EXPECT_EQ(ConvexShapesOverlap(*a, ta, *b, tb), distance < 0)
                    << names[ka] << " against " << names[kb] << ", case " << i << ", distance " << distance;
            }
            // Both answers are well represented.
            EXPECT_GT(overlapping, compared / 20) << names[ka] << " against " << names[kb];
            EXPECT_LT(overlapping, compared - compared / 20) << names[ka] << " against " << names[kb];
        }
}

TEST(TriggerOverlapShapes, TouchingCountsAndTheSmallestGapDoesNot) {
    btBoxShape unit(btVector3(1, 1, 1));
    btSphereShape ball(0.5f);
    const btTransform origin = btTransform::getIdentity();
    struct Case {
        const char* what;
        const btCollisionShape* a;
        btVector3 at;
        const btCollisionShape* b;
        bool overlap;
    };
    const float touch = 2.0f, gap = std::nextafter(2.0f, 3.0f);
    const Case cases[] = {
        {"boxes face to face", &unit, {touch, 0, 0}, &unit, true},
        {"boxes a float apart", &unit, {gap, 0, 0}, &unit, false},
        {"boxes corner to corner", &unit, {touch, touch, touch}, &unit, true},
        {"ball on a face", &ball, {1.5f, 0, 0}, &unit, true},
        {"ball a float off a face", &ball, {std::nextafter(1.5f, 2.0f), 0, 0}, &unit, false},
        {"ball off a corner along the diagonal", &ball, {1.3f, 1.3f, 1.3f}, &unit, false},
        {"box around a ball", &unit, {0.2f, 0, 0}, &ball, true},
        {"balls touching", &ball, {1.0f, 0, 0}, &ball, true},
        {"balls a float apart", &ball, {std::nextafter(1.0f, 2.0f), 0, 0}, &ball, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ConvexShapesOverlap(*c.a, btTransform(btQuaternion::getIdentity(), c.at), *c.b, origin), c.overlap)
            << c.what;
}

// ---------------------------------------------------------------- the world

// The trigger callbacks its body's object receives, with the step.
class TriggerLog : public Component {
    ENGINE_TYPE(TriggerLog, Component)
public:
    std::vector<std::string>* out = nullptr; // "<step> <who> <enter|exit> <other>"
    void Add(const char* kind, const Collider& c) {
        out->push_back(std::to_string(Time::FixedStepCount()) + " " + Object().Name() + " " + kind + " " + c.Name());
    }
    void OnTriggerEnter(Collider& c) override { Add("enter", c); }
    void OnTriggerExit(Collider& c) override { Add("exit", c); }
};
ENGINE_REGISTER(TriggerLog)

class TriggerOverlapWorldTest : public primeval::testing::PhysicsTest {
protected:
    struct Run {
        std::vector<float> poses; // every body's position and rotation after every step
        std::vector<std::string> events;
    };

    // Thirty creatures of a box, a ball and a grown trigger box (every fifth a capsule
    // trigger) dropped in a heap on the ground among three static ball triggers: they
    // fall, hit, tumble and slide through each other's triggers.
    Run Heap(bool quick) {
        World().System<PhysicsWorld>().State().dispatcher.quickTriggers = quick;
        Run run;
        Box("Ground", Vector3(0, -0.5f, 0), Vector3(40, 1, 40));
        for (int i = 0; i < 3; ++i) {
            SceneObject* zone = SceneObject::Create("Zone " + std::to_string(i));
            zone->SetPosition(Vector3(-3.0f + 3.0f * i, 1, 0));
            auto* s = zone->AddComponent<SphereCollider>();
            s->SetRadius(1.5f);
            s->SetIsTrigger(true);
        }
        std::mt19937 rng(11);
        std::uniform_real_distribution<float> spread(-3, 3), angle(0, 360);
        std::vector<SceneObject*> creatures;
        for (int i = 0; i < 30; ++i) {
            const std::string name = "Creature " + std::to_string(i);
            SceneObject* c = Box(name, Vector3(spread(rng), 2.0f + 1.5f * i, spread(rng)), Vector3(1.2f, 0.8f, 2));
            c->SetRotation(Quaternion::Euler(angle(rng), angle(rng), angle(rng)));
            SceneObject* head = SceneObject::Create(name + " head");
            head->SetParent(c, false);
            head->SetLocalPosition(Vector3(0, 0.4f, 1.2f));
            head->AddComponent<SphereCollider>()->SetRadius(0.45f);
            SceneObject* sense = SceneObject::Create(name + " sense");
            sense->SetParent(c, false);
            if (i % 5 == 0) {
                auto* capsule = sense->AddComponent<CapsuleCollider>();
                capsule->SetRadius(0.8f);
                capsule->SetHeight(3);
                capsule->SetDirection(2);
                capsule->SetIsTrigger(true);
            } else {
                auto* box = sense->AddComponent<BoxCollider>();
                box->SetSize(Vector3(1.44f, 0.96f, 2.4f));
                box->SetIsTrigger(true);
            }
            Body(c);
            c->AddComponent<TriggerLog>()->out = &run.events;
            creatures.push_back(c);
        }
        for (int step = 0; step < 250; ++step) {
            Steps(1);
            for (SceneObject* c : creatures) {
                const Vector3 p = c->Position();
                const Quaternion q = c->Rotation();
                run.poses.insert(run.poses.end(), {p.x, p.y, p.z, q.x, q.y, q.z, q.w});
            }
        }
        return run;
    }
};

// The bodies' simulation is the same to the bit: the trigger pairs take and give
// back their contact manifolds exactly when Bullet's algorithms would, so every
// solid contact is solved in the same order. The trigger callbacks agree but for
// grazing touches: the overlap test takes a box at its full size where Bullet's
// contact rounds its edges and corners by the box's margin, so an edge grazing a
// trigger may enter a step sooner or leave a step later.
TEST_F(TriggerOverlapWorldTest, BodiesMoveExactlyAsWithBulletsContactsAndTriggersSeeTheSameEntries) {
    const Run bullet = Heap(false);
    Restart();
    World().SetFrameTime(0.02);
    const Run quick = Heap(true);
    ASSERT_EQ(quick.poses.size(), bullet.poses.size());
    EXPECT_EQ(std::memcmp(quick.poses.data(), bullet.poses.data(), quick.poses.size() * sizeof(float)), 0)
        << "a body moved otherwise";
    ASSERT_GT(bullet.events.size(), 1000u);
    // Each callback without its step, as a multiset: what entered and left what, and how often.
    auto what = [](const std::string& e) { return e.substr(e.find(' ') + 1); };
    std::multiset<std::string> onlyBullet, onlyQuick;
    for (const std::string& e : bullet.events) onlyBullet.insert(what(e));
    for (const std::string& e : quick.events) {
        if (auto it = onlyBullet.find(what(e)); it != onlyBullet.end())
            onlyBullet.erase(it);
        else
            onlyQuick.insert(what(e));
    }
    EXPECT_LT(onlyBullet.size() + onlyQuick.size(), bullet.events.size() / 50);
}

} // namespace
