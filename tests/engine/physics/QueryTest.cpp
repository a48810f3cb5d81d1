/*
 * Checks raycasts, linecasts, sphere casts, overlaps and the colliders' own geometry against one
 * small scene. SetUp builds it anew for each test: a ground with its top at y 0, a water trigger
 * from y 1.5 to 2.5 and a crate from 4.5 to 5.5 at x 5, each on a different layer. Queries at x 0
 * pass beside the crate, those at x 5 can meet all three. The expected distances are worked out
 * from these positions, so moving an object means recomputing them.
 */
#include "engine/physics/Physics.h"
#include "engine/scene/Layers.h"
#include "tests/engine/physics/PhysicsTestSupport.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

class QueryTest : public primeval::testing::PhysicsTest {
protected:
    void SetUp() override {
        PhysicsTest::SetUp();
        Layers::SetName(8, "WalkLayer");
        ground = Box("Ground", Vector3(0, -0.5f, 0), Vector3(100, 1, 100));
        ground->SetLayer(8);
        water = Box("Water", Vector3(0, 2, 0), Vector3(100, 1, 100)); // surface at 2.5
        water->SetLayer(Layers::kWater);
        water->GetComponent<BoxCollider>()->SetIsTrigger(true);
        crate = Box("Crate", Vector3(5, 5, 0));
        Steps(1);
    }
    SceneObject* ground = nullptr;
    SceneObject* water = nullptr;
    SceneObject* crate = nullptr;
};

TEST_F(QueryTest, RaysFollowTheLayerMaskAndTheTriggerRule) {
    const int walk = Layers::GetMask({"WalkLayer"});
    const int walkAndWater = Layers::GetMask({"WalkLayer", "Water"});
    struct Case {
        int mask;
        QueryTriggerInteraction triggers;
        bool globalHitsTriggers;
        const char* expected;
        float y;
    } cases[] = {
        {walkAndWater, QueryTriggerInteraction::UseGlobal, true, "Water", 2.5f},
        {walkAndWater, QueryTriggerInteraction::Ignore, true, "Ground", 0.0f},
        {walkAndWater, QueryTriggerInteraction::UseGlobal, false, "Ground", 0.0f},
        {walkAndWater, QueryTriggerInteraction::Collide, false, "Water", 2.5f},
        {walk, QueryTriggerInteraction::Collide, true, "Ground", 0.0f},
        {1 << Layers::kDefault, QueryTriggerInteraction::UseGlobal, true, nullptr, 0},
        {Physics::kDefaultRaycastLayers, QueryTriggerInteraction::UseGlobal, true, "Water", 2.5f},
    };
    for (const Case& c : cases) {
        Physics::SetQueriesHitTriggers(c.globalHitsTriggers);
        RaycastHit hit;
        const bool found = Physics::Raycast(Vector3(0, 10, 0), Vector3::Down(), hit, 50, c.mask, c.triggers);
        ASSERT_EQ(found, c.expected != nullptr) << c.mask;
        // Without a hit there is no collider to read, so the checks below would have nothing to
        // work on.
        if (!found) continue;
        EXPECT_EQ(hit.collider->Name(), c.expected);
        EXPECT_NEAR(hit.point.y, c.y, 1e-3f);
        EXPECT_NEAR(hit.distance, 10 - c.y, 1e-3f);
        EXPECT_NEAR(hit.normal.y, 1.0f, 1e-4f);
    }
    // Too short to reach anything.
    EXPECT_FALSE(Physics::Raycast(Vector3(0, 10, 0), Vector3::Down(), 5.0f, walkAndWater));
}

TEST_F(QueryTest, RaycastAllListsEachColliderOnceNearestFirst) {
    // From y 20 the ray meets the crate at 5.5, the water at 2.5 and the ground at 0, so the
    // distances are 14.5, 17.5 and 20.
    const std::vector<RaycastHit> hits = Physics::RaycastAll(Vector3(5, 20, 0), Vector3::Down(), 40);
    ASSERT_EQ(hits.size(), 3u);
    EXPECT_EQ(hits[0].collider->Name(), "Crate");
    EXPECT_NEAR(hits[0].point.y, 5.5f, 1e-3f);
    EXPECT_EQ(hits[1].collider->Name(), "Water");
    EXPECT_EQ(hits[2].collider->Name(), "Ground");
    EXPECT_LT(hits[0].distance, hits[1].distance);
}

TEST_F(QueryTest, LinecastsSeeOnlyTheSegment) {
    RaycastHit hit;
    EXPECT_FALSE(Physics::Linecast(Vector3(5, 10, 0), Vector3(5, 6, 0)));
    // The first segment ended at y 6, above the crate's top at 5.5. This one ends inside the
    // crate, and the distance to its top is 10 - 5.5 = 4.5.
    ASSERT_TRUE(Physics::Linecast(Vector3(5, 10, 0), Vector3(5, 5, 0), hit));
    EXPECT_EQ(hit.Object(), crate);
    EXPECT_NEAR(hit.distance, 4.5f, 1e-3f);
    // From the water's surface one unit down, triggers aside: the ground is within reach only in the
    // shallows.
    EXPECT_FALSE(Physics::Linecast(Vector3(0, 2.5f, 0), Vector3(0, 1.5f, 0), Physics::kAllLayers,
                                   QueryTriggerInteraction::Ignore));
}

TEST_F(QueryTest, SphereCastsTravelUntilTheSphereTouches) {
    RaycastHit hit;
    ASSERT_TRUE(Physics::SphereCast(Vector3(0, 5, 0), 0.5f, Vector3::Right(), hit, 20));
    EXPECT_EQ(hit.collider->Name(), "Crate");
    // The distance is how far the centre travels, 4.5 - 0.5 = 4, while the hit point lies on the
    // crate's face.
    EXPECT_NEAR(hit.distance, 4.0f, 0.02f); // the crate's face is at x 4.5
    EXPECT_NEAR(hit.point.x, 4.5f, 0.02f);
    EXPECT_NEAR(hit.normal.x, -1.0f, 1e-2f);
    // A sphere that starts inside the water ignores it.
    ASSERT_TRUE(Physics::SphereCast(Vector3(-5, 2, 0), 0.2f, Vector3::Down(), hit, 10));
    EXPECT_EQ(hit.collider->Name(), "Ground");
}

TEST_F(QueryTest, SphereChecksAndOverlapsFindTouchingColliders) {
    // The sphere reaches down to 6.2 - 0.8 = 5.4, just into the crate's top at 5.5. From y 7 it
    // ends at 6.2 and misses.
    EXPECT_TRUE(Physics::CheckSphere(Vector3(5, 6.2f, 0), 0.8f));
    EXPECT_FALSE(Physics::CheckSphere(Vector3(5, 7, 0), 0.8f));
    // The sphere spans y 0.4 to 5.6: it meets the water and the crate's underside at 4.5, but
    // stops short of the ground.
    std::vector<Ref<Collider>> found = Physics::OverlapSphere(Vector3(5, 3, 0), 2.6f);
    ASSERT_EQ(found.size(), 2u);
    std::vector<std::string> names{found[0]->Name(), found[1]->Name()};
    // Sorted because the order in which overlaps are found is not part of what is tested.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"Crate", "Water"}));
    // This form fills the caller's vector and returns the count. It is passed in with two entries,
    // and its first must now be the crate.
    EXPECT_EQ(Physics::OverlapSphere(Vector3(5, 3, 0), 2.6f, found, 1 << Layers::kDefault,
                                     QueryTriggerInteraction::Ignore),
              1);
    EXPECT_EQ(found[0]->Name(), "Crate");
}

TEST_F(QueryTest, QueriesSeeNewAndRemovedCollidersAtOnce) {
    SceneObject* wall = Box("Wall", Vector3(0, 5, 5));
    EXPECT_TRUE(Physics::Raycast(Vector3(0, 5, 0), Vector3::Forward(), 10));
    // Adding, disabling and enabling a collider show in the next query without a step; the move
    // further down needs SyncTransforms first.
    wall->GetComponent<BoxCollider>()->SetEnabled(false);
    EXPECT_FALSE(Physics::Raycast(Vector3(0, 5, 0), Vector3::Forward(), 10));
    EXPECT_EQ(wall->GetComponent<BoxCollider>()->Bounds().Size(), Vector3::Zero());
    wall->GetComponent<BoxCollider>()->SetEnabled(true);
    EXPECT_TRUE(Physics::Raycast(Vector3(0, 5, 0), Vector3::Forward(), 10));
    // Moved by the game: seen after the next step (or an explicit sync).
    wall->SetPosition(Vector3(20, 5, 5));
    Physics::SyncTransforms();
    EXPECT_FALSE(Physics::Raycast(Vector3(0, 5, 0), Vector3::Forward(), 10));
}

TEST_F(QueryTest, CollidersAnswerBoundsAndClosestPoints) {
    auto* box = crate->GetComponent<BoxCollider>();
    const Bounds b = box->Bounds();
    EXPECT_EQ(b.center, Vector3(5, 5, 0));
    EXPECT_EQ(b.Size(), Vector3::One());
    // A point outside is clamped to the face at 5 + 0.5; the point inside, on the next line, comes
    // back unchanged.
    EXPECT_EQ(box->ClosestPoint(Vector3(9, 5, 0)), Vector3(5.5f, 5, 0));
    EXPECT_EQ(box->ClosestPoint(Vector3(5.1f, 5, 0)), Vector3(5.1f, 5, 0));
    crate->SetRotation(Quaternion::Euler(0, 45, 0));
    // Turned by 45 degrees, the unit box is cos 45 + sin 45 = 1.414 wide along x. No step is
    // taken, so Bounds already reflects the new rotation.
    EXPECT_NEAR(box->Bounds().Size().x, std::sqrt(2.0f), 1e-4f);
    SceneObject* ball = SceneObject::Create("Ball");
    ball->SetLocalScale(Vector3(2, 2, 2));
    auto* sphere = ball->AddComponent<SphereCollider>();
    sphere->SetRadius(0.5f);
    const Vector3 p = sphere->ClosestPoint(Vector3(0, 10, 0));
    // The scale of 2 doubles the radius of 0.5, so the nearest surface point below (0, 10, 0) is
    // at y 1.
    EXPECT_NEAR(p.y, 1.0f, 1e-5f);
}

} // namespace
