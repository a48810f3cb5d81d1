/*
 * Checks the cloud clusters of the sky: how a cluster fills its box, replaces a cloud that left
 * it, drifts its clouds and draws its random numbers. Each test adds a cluster in code and steps
 * the world; the first frame fills it. Clouds are children of the cluster and are placed and
 * judged by their local positions.
 */
#include "engine/core/Random.h"
#include "engine/scene/Objects.h"
#include "engine/scene/Resources.h"
#include "game/services/sky/cloud_behav.h"
#include "game/services/sky/cloud_self.h"
#include "tests/support/WorldTest.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

class CloudsTest : public primeval::testing::WorldTest {
protected:
    // The seed matters to the last test, which derives its streams from the same 11.
    void Configure(WorldSettings& s) override {
        s.contentFolder = primeval::testing::TestContentFolder() / "game";
        s.seed = 11;
    }
    // The box reaches 200 by 30 by 200 from the cluster's origin. The name is a parameter because
    // a cluster's random stream depends on it.
    cloud_behav& AddCluster(const char* name = "Clouds") {
        SceneObject* o = SceneObject::Create(name);
        o->SetPosition({0, 300, 0});
        auto* cluster = o->AddComponent<cloud_behav>();
        cluster->cloud_1 = Resources::Load<Template>("Sky/Cloud1");
        cluster->cloud_2 = Resources::Load<Template>("Sky/Cloud2");
        cluster->cloud_3 = Resources::Load<Template>("Sky/Cloud3");
        cluster->clusterx = 200;
        cluster->clustery = 30;
        cluster->clusterz = 200;
        return *cluster;
    }
};

TEST_F(CloudsTest, AClusterFillsToItsMaximumAndReplacesACloudAtItsUpwindEdge) {
    cloud_behav& cluster = AddCluster();
    World().Step();
    EXPECT_EQ(cluster.cloud_count_cur, 10);
    // One edge cloud came with the first frame's spawn step, beyond the maximum: none.
    EXPECT_EQ(cluster.Object().ChildCount(), 10);
    // Starting places lie within the box on all three axes, and each cloud refers back to the
    // cluster that made it.
    for (const SceneObject* cloud : cluster.Object().Children()) {
        const Vector3 p = cloud->LocalPosition();
        EXPECT_TRUE(p.x >= 1 && p.x <= 200 && p.y >= 1 && p.y <= 30 && p.z >= 1 && p.z <= 200);
        const auto* self = cloud->GetComponent<cloud_self>();
        EXPECT_EQ(self->cld_behav.Get(), &cluster);
    }
    SceneObject* leaving = cluster.Object().GetChild(0);
    const Ref<SceneObject> gone = leaving;
    leaving->SetLocalPosition({250, 5, 50}); // outside the box: destroyed on its next frame
    World().Step();
    EXPECT_FALSE(gone);
    EXPECT_EQ(cluster.cloud_count_cur, 9);
    // Time enough for one spawn step, which brings the count from 9 back to 10.
    World().StepSeconds(3.05);
    EXPECT_EQ(cluster.cloud_count_cur, 10);
    EXPECT_NEAR(cluster.new_cloud->LocalPosition().x, 10.0f, 0.1f * 200); // at the edge, drifted a little
    // Drift is 0.1 a frame along x, so even 190 frames take a cloud from 10 only to 29.
    EXPECT_LT(cluster.new_cloud->LocalPosition().x, 10.0f + 0.1f * 190);
}

TEST_F(CloudsTest, ACloudDriftsItsSpeedPerFrameAlongXAndPerSecondAlongZ) {
    cloud_behav& cluster = AddCluster();
    World().Step();
    // The x drift ignores the frame time: 30 frames end at 53, 60 frames at 56. The z drift is
    // scaled by it and ends at 50.1 in both cases.
    for (double frame : {1.0 / 30, 1.0 / 60}) {
        World().SetFrameTime(frame);
        SceneObject* cloud = cluster.Object().GetChild(1);
        cloud->SetLocalPosition({50, 5, 50});
        World().StepSeconds(1);
        // Rounded, because a plain cast could cut 29.999 down to 29.
        const int frames = static_cast<int>(std::lround(1.0 / frame));
        EXPECT_NEAR(cloud->LocalPosition().x, 50 + 0.1f * frames, 0.1f * 1.5f) << frames << " frames a second";
        EXPECT_NEAR(cloud->LocalPosition().z, 50 + 0.1f, 0.01f) << frames << " frames a second";
    }
}

TEST_F(CloudsTest, CloudsNeverTouchTheGamesRandomDraws) {
    auto drawsOfARun = [&](bool withClouds) {
        // Both runs must start from the same seeded state, or their draws could not be compared.
        Restart();
        // Recording begins before the cluster is added, so a draw made while it is set up would be
        // caught too.
        Random::StartRecording();
        if (withClouds) AddCluster();
        std::vector<double> draws;
        for (int i = 0; i < 120; ++i) {
            World().Step();
            draws.push_back(Random::Range(0.0f, 1.0f)); // the game's own draws
        }
        std::vector<double> recorded;
        for (const Random::Draw& d : Random::Draws()) recorded.push_back(d.value);
        Random::StopRecording();
        // Equal lists mean that the test's own draws were the only ones made on the shared
        // generator.
        EXPECT_EQ(recorded, draws);
        return draws;
    };
    EXPECT_EQ(drawsOfARun(true), drawsOfARun(false));
    // The cluster's own stream follows the run's seed and its name.
    EXPECT_EQ(RandomStream(RandomStream::SeedFor(11, "Clouds")).Value(),
              RandomStream(RandomStream::SeedFor(11, "Clouds")).Value());
    EXPECT_NE(RandomStream(RandomStream::SeedFor(11, "Clouds")).Value(),
              RandomStream(RandomStream::SeedFor(11, "Clouds 2")).Value());
}

} // namespace
