/*
 * Steps a small world and reads where the main camera ends up, which is how the rigs are judged. A
 * step wraps and clamps a free-look rig's axes, places and aims the cameras, picks one live camera
 * by priority and enabling order, and passes its pose to the main camera. A state-driven camera
 * adds a level: it competes as one camera and shows whichever child matches its animator's state.
 * The tests change axes, priorities or targets first and then call World().Step(), because the
 * checks read what that step produced.
 */
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/render/Camera.h"
#include "engine/scene/Objects.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SceneObject.h"
#include "platform/camera_rig/CameraRigSystem.h"
#include "platform/camera_rig/FreeLookRig.h"
#include "platform/camera_rig/StateDrivenCamera.h"
#include "platform/camera_rig/VirtualCamera.h"
#include "tests/platform/PlatformTest.h"

#include <gtest/gtest.h>
#include <stdexcept>

using namespace engine;
using namespace platform::camera_rig;

namespace {

class CameraRigTest : public primeval::testing::PlatformTest {
protected:
    // An override replaces the base SetUp, so PlatformTest's must be called explicitly, before any
    // object is created. The player is left at the origin, and tests that never move it rely on
    // that in their expected positions.
    void SetUp() override {
        PlatformTest::SetUp();
        SceneObject* cameraObject = SceneObject::Create("Main Camera");
        cameraObject->SetTag(Camera::kMainCameraTag);
        main = cameraObject->AddComponent<Camera>();
        player = SceneObject::Create("Player");
    }
    // Compares axis by axis with non-fatal checks, so one failure reports each wrong component,
    // and the label tells which of several comparisons failed.
    static void ExpectNear(const Vector3& a, const Vector3& b, const char* what) {
        EXPECT_NEAR(a.x, b.x, 1e-4f) << what;
        EXPECT_NEAR(a.y, b.y, 1e-4f) << what;
        EXPECT_NEAR(a.z, b.z, 1e-4f) << what;
    }
    Camera* main = nullptr;
    SceneObject* player = nullptr;
};

TEST_F(CameraRigTest, TheRigWrapsItsHorizontalAxisAndClampsItsVerticalAxis) {
    auto* rig = SceneObject::Create("FreeLook")->AddComponent<FreeLookRig>();
    rig->SetFollow(player);
    struct Case {
        float x, wrappedX, y, clampedY;
    };
    // The heading is kept in -180 up to but not including 180: 190 - 360 = -170, 540 - 360 = 180
    // which becomes -180, and -900.5 + 3 * 360 = 179.5. The vertical axis stops at its ends
    // instead, so 1.4 becomes 1 and -0.2 becomes 0.
    for (const Case& c : {Case{190, -170, 1.4f, 1}, Case{-190, 170, -0.2f, 0}, Case{540, -180, 0.3f, 0.3f},
                          Case{180, -180, 1, 1}, Case{725, 5, 0, 0}, Case{-900.5f, 179.5f, 0.5f, 0.5f}}) {
        rig->xAxis.value = c.x;
        rig->yAxis.value = c.y;
        World().Step();
        EXPECT_NEAR(rig->xAxis.value, c.wrappedX, 1e-3f) << c.x;
        EXPECT_FLOAT_EQ(rig->yAxis.value, c.clampedY) << c.y;
    }
    // Written many times a step, as the stick and the touch look do, the heading never drifts out of range.
    rig->xAxis.value = 0;
    for (int i = 0; i < 1000; ++i) {
        rig->xAxis.value += 2.0f;
        World().Step();
    }
    // 1000 steps of 2 degrees make 2000; taking off six turns leaves -160. The tolerance is wider
    // than above because rounding adds up over the run.
    EXPECT_NEAR(rig->xAxis.value, 2000.0f - 6 * 360.0f, 1e-2f);
}

TEST_F(CameraRigTest, TheRigOrbitsItsTargetLooksAtItAndDrivesTheMainCamera) {
    auto* rig = SceneObject::Create("FreeLook")->AddComponent<FreeLookRig>();
    rig->SetFollow(player);
    rig->SetLookAt(player);
    // The two numbers are height above the target and distance from it. The vertical axis runs
    // from the bottom orbit at 0 through the middle one at 0.5 to the top one at 1.
    rig->SetOrbit(FreeLookRig::kTop, 8, 2);
    rig->SetOrbit(FreeLookRig::kMiddle, 4, 6);
    rig->SetOrbit(FreeLookRig::kBottom, 1, 3);
    rig->SetTrackedObjectOffset(FreeLookRig::kTop, {0, 2, 0});
    player->SetPosition({10, 0, 5});

    struct Case {
        float x, y;
        Vector3 position;
        Vector3 aim;
    };
    // The position is the target plus (0, height, -radius) turned by the heading. With y = 0.75
    // the rig is halfway between middle and top: height 6, radius 4, aim offset 1. A heading of
    // -90 turns (0, 6, -4) into (4, 6, 0), which from (10, 0, 5) gives (14, 6, 5).
    for (const Case& c : {Case{0, 0.5f, {10, 4, -1}, {10, 0, 5}}, Case{90, 1, {8, 8, 5}, {10, 2, 5}},
                          Case{180, 0, {10, 1, 8}, {10, 0, 5}}, Case{-90, 0.75f, {14, 6, 5}, {10, 1, 5}},
                          Case{0, 0.25f, {10, 2.5f, 0.5f}, {10, 0, 5}}}) {
        rig->xAxis.value = c.x;
        rig->yAxis.value = c.y;
        World().Step();
        ExpectNear(rig->State().position, c.position, "rig");
        ExpectNear(main->Object().Position(), c.position, "main camera");
        ExpectNear(main->Object().Forward(), (c.aim - c.position).Normalized(), "looks at the target");
    }
    EXPECT_TRUE(rig->IsLive());

    // An aim offset is in the target's own axes: it turns with the target, the orbit does not.
    rig->SetTrackedObjectOffset(FreeLookRig::kMiddle, {0, 1, 2});
    player->SetRotation(Quaternion::Euler(0, 90, 0));
    rig->xAxis.value = 0;
    rig->yAxis.value = 0.5f;
    World().Step();
    ExpectNear(main->Object().Position(), {10, 4, -1}, "orbit in world axes");
    // A yaw of 90 turns the offset (0, 1, 2) into (2, 1, 0), so the aim point is (12, 1, 5). From
    // the camera at (10, 4, -1) that is (2, -3, 6), whose length is 7.
    ExpectNear(main->Object().Forward(), Vector3(2, -3, 6) / 7.0f, "aims at the turned offset");
    rig->SetTrackedObjectOffset(FreeLookRig::kMiddle, {});
    player->SetRotation(Quaternion::Identity());

    // The camera's yaw is the heading, which is what the body turns toward.
    rig->xAxis.value = 30;
    rig->yAxis.value = 0.5f;
    World().Step();
    // DeltaAngle compares around the circle, so a yaw reported a full turn away would still match.
    EXPECT_NEAR(Mathf::DeltaAngle(main->Object().EulerAngles().y, 30), 0.0f, 1e-3f);

    player->SetPosition({0, 0, 0}); // it follows on the same frame
    World().Step();
    ExpectNear(main->Object().Position(), Quaternion::Euler(0, 30, 0) * Vector3(0, 4, -6), "followed");

    // Orbits are indexed 0 to 2, so 3 is the first index that must be refused.
    EXPECT_THROW(rig->SetOrbit(3, 1, 1), std::out_of_range);
}

TEST_F(CameraRigTest, TheHighestPriorityCameraIsLiveAndTheLastEnabledWinsATie) {
    auto* rig = SceneObject::Create("FreeLook")->AddComponent<FreeLookRig>();
    rig->SetFollow(player);
    auto* shot = SceneObject::Create("Shot")->AddComponent<VirtualCamera>();
    shot->Object().SetPosition({0, 50, 0});
    shot->SetLookAt(player);
    player->SetPosition({0, 0, 20});
    World().Step();
    EXPECT_EQ(CameraRigSystem::ActiveCamera(), shot); // equal priorities: the last enabled
    ExpectNear(main->Object().Position(), {0, 50, 0}, "shot");
    ExpectNear(main->Object().Forward(), Vector3(0, -50, 20).Normalized(), "shot aims");

    // Raising the priority has to beat the enabling order that decided the tie above.
    rig->SetPriority(11);
    World().Step();
    EXPECT_TRUE(rig->IsLive());
    EXPECT_FALSE(shot->IsLive());

    shot->SetFollow(player); // a follow target: it keeps its offset from it
    shot->followOffset = {0, 3, -4};
    shot->SetPriority(20);
    World().Step();
    // The player stands at (0, 0, 20), so adding the offset (0, 3, -4) gives (0, 3, 16) and
    // replaces the position the shot was given by hand.
    ExpectNear(main->Object().Position(), {0, 3, 16}, "followed shot");

    // A disabled camera drops out of the contest despite its priority of 20, and the rig takes
    // over again.
    shot->SetEnabled(false);
    World().Step();
    EXPECT_EQ(CameraRigSystem::ActiveCamera(), rig);
    rig->Object().SetActive(false);
    World().Step();
    EXPECT_EQ(CameraRigSystem::ActiveCamera(), nullptr);
    // With no live camera nothing writes to the main camera, so it keeps the last pose; the
    // inactive rig's state still holds that pose to compare with.
    ExpectNear(main->Object().Position(), rig->State().position, "left where it was");
}

TEST_F(CameraRigTest, AStateDrivenCameraShowsTheChildOfTheAnimatorsState) {
    SceneObject* root = SceneObject::Create("CameraState");
    auto* animator = root->AddComponent<Animator>();
    animator->SetController(Resources::Load<AnimatorController>("Animators/CameraShots"));
    auto* switcher = root->AddComponent<StateDrivenCamera>();
    switcher->animatedTarget = animator;
    switcher->SetLookAt(player);

    auto* common = SceneObject::Create("Common")->AddComponent<FreeLookRig>();
    common->SetFollow(player);
    auto* map = SceneObject::Create("Map")->AddComponent<VirtualCamera>();
    auto* egg = SceneObject::Create("Egg")->AddComponent<VirtualCamera>();
    // Parenting order matters: Common goes first and so becomes the first child, the fallback when
    // no instruction fits.
    for (SceneObject* o : {&common->Object(), &map->Object(), &egg->Object()}) o->SetParent(root);
    map->Object().SetPosition({0, 100, 0});
    // A state can be named with its layer, as in "Base Layer.Map", or by its short name, as in
    // "Egg"; the checks below need both forms to match.
    switcher->instructions = {{"Base Layer.Map", map}, {"Egg", egg}};

    SceneObject* partner = SceneObject::Create("Partner");
    partner->SetPosition({30, 0, 30});
    World().Step();
    EXPECT_EQ(switcher->LiveChild(), common); // no instruction for "Common": the first child
    EXPECT_TRUE(common->IsLive());
    EXPECT_EQ(CameraRigSystem::ActiveCamera(), switcher); // its children do not compete on their own
    ExpectNear(main->Object().Position(), common->State().position, "common shot");
    // No orbit or axis is set here, so this pins the rig's default pose around a target at the
    // origin.
    ExpectNear(common->State().position, Vector3(0, 2.5f, -3), "common shot");
    ExpectNear(main->Object().Forward(), Vector3(0, -2.5f, 3).Normalized(),
               "the child takes the switcher's target");

    animator->SetTrigger("Map");
    World().Step(); // the transition to "Map" has started: the shot cuts to it at once
    // The animator is still blending, so the shot must be chosen from the state being entered, not
    // the one being left.
    EXPECT_TRUE(animator->IsInTransition(0));
    EXPECT_TRUE(map->IsLive());
    EXPECT_FALSE(common->IsLive());
    ExpectNear(main->Object().Position(), {0, 100, 0}, "map shot");
    ExpectNear(main->Object().Forward(), Vector3(0, -1, 0), "map shot aims at the player");

    // The egg shot starts on the partner when the camera is aimed before the trigger.
    egg->SetFollow(partner);
    // The child's own look-at target has to win over the player set on the switcher, which only
    // fills in for children without one.
    egg->SetLookAt(partner);
    World().StepSeconds(0.5); // the transition to the map ends
    animator->SetTrigger("Egg");
    World().Step();
    EXPECT_TRUE(egg->IsLive());
    // The partner at (30, 0, 30) plus the default follow offset (0, 2, -10) gives (30, 2, 20).
    ExpectNear(main->Object().Position(), Vector3(30, 2, 20), "egg shot");
    ExpectNear(main->Object().Forward(), Vector3(0, -2, 10).Normalized(), "egg shot aims at the partner");

    // The animator is still in the egg state, so its instruction matches but names an inactive
    // camera.
    egg->Object().SetActive(false); // its camera gone, the switcher falls back on its first child
    World().Step();
    EXPECT_TRUE(common->IsLive());
}

} // namespace
