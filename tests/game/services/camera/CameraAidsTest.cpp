/*
 * Checks each camera aid on a bare camera built in code, where its inputs can be set exactly and
 * its limits reached. The fixture makes the main camera with a Manager on it, and each test adds
 * the component it needs, sets its fields and steps the world so that the component acts. The
 * table tests reuse one component for all their rows, so what a row leaves behind is the starting
 * state of the next. The direct calls, such as setting a quality level or matching a field of
 * view, are checked without a step.
 */
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/scene/Resources.h"
#include "engine/core/Application.h"
#include "engine/input/InputSystem.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/QualitySettings.h"
#include "engine/scene/SceneObject.h"
#include "engine/storage/Prefs.h"
#include "engine/system/Screen.h"
#include "game/creature/core/Manager.h"
#include "game/player/save/PrefsKey.h"
#include "game/services/camera/CameraFov.h"
#include "game/services/camera/CameraPosition.h"
#include "game/services/camera/CameraStateManager.h"
#include "game/services/camera/FadeInPixelLights.h"
#include "game/services/camera/QualitySet.h"
#include "game/services/water/WaterSurface.h"
#include "platform/camera_rig/VirtualCamera.h"
#include "platform/controls/Controls.h"
#include "platform/vfx/Antialiasing.h"
#include "platform/vfx/Bloom.h"
#include "platform/vfx/ColorCorrectionCurves.h"
#include "tests/support/WorldTest.h"

#include <cmath>
#include <gtest/gtest.h>

using namespace engine;

namespace {

class CameraAidsTest : public primeval::testing::WorldTest {
protected:
    // The game's content folder is needed for the HomeShots animator controller, which the last
    // test loads by its path.
    void Configure(WorldSettings& s) override { s.contentFolder = primeval::testing::TestContentFolder() / "game"; }
    void SetUp() override {
        WorldTest::SetUp();
        SceneObject* eye = SceneObject::Create("Main Camera");
        // The tag is what makes this the main camera for code that looks one up.
        eye->SetTag(Camera::kMainCameraTag);
        camera = eye->AddComponent<Camera>();
        manager = eye->AddComponent<Manager>();
    }
    Camera* camera = nullptr;
    Manager* manager = nullptr;
};

// The levels build on each other: foot placement and colour curves come in at 1, bloom and the
// water's edge blend at 2, antialiasing and reflected layers at 3.
TEST_F(CameraAidsTest, QualityLevelsSetShadowsFrameRateWaterEffectsAndFootPlacement) {
    SceneObject* water = SceneObject::Create("Water");
    auto* surface = water->AddComponent<WaterSurface>();
    QualitySet* quality = camera->Object().AddComponent<QualitySet>();
    quality->WaterSet = surface;
    // Only bit 8 is set, so the water's mask reads 256 when reflections are on and 0 when they are
    // off.
    quality->ReflectLayers = LayerMask(1 << 8);
    quality->BloomSet = camera->Object().AddComponent<platform::vfx::Bloom>();
    quality->AntiSet = camera->Object().AddComponent<platform::vfx::Antialiasing>();
    quality->ColorSet = camera->Object().AddComponent<platform::vfx::ColorCorrectionCurves>();
    quality->ColorSet2 = camera->Object().AddComponent<platform::vfx::ColorCorrectionCurves>();
    // Saved before the first step, because the component reads the level when it starts.
    PrefsKey::SetGameQuality(0);
    World().Step(); // start applies the saved level
    EXPECT_FALSE(manager->UseIK);
    EXPECT_EQ(Application::TargetFrameRate(), 30);

    struct Case {
        int level;
        ShadowQuality shadows;
        float distance;
        int frameRate;
        WaterQuality water;
        bool edge;
        int reflect;
        bool bloom, anti, curves, ik;
    };
    // The rows run in order on one component. Levels 4 and -1 are outside the range and leave
    // everything alone, so they repeat the values of level 3 just before them; placed after level
    // 1 they would have to expect 40 and 45 instead.
    const Case cases[] = {
        {0, ShadowQuality::Disable, 40, 30, WaterQuality::Low, false, 0, false, false, false, false},
        {1, ShadowQuality::All, 40, 45, WaterQuality::Medium, false, 0, false, false, true, true},
        {2, ShadowQuality::All, 80, 60, WaterQuality::High, true, 0, true, false, true, true},
        {3, ShadowQuality::All, 120, 80, WaterQuality::High, true, 1 << 8, true, true, true, true},
        {4, ShadowQuality::All, 120, 80, WaterQuality::High, true, 1 << 8, true, true, true, true}, // no change
        {-1, ShadowQuality::All, 120, 80, WaterQuality::High, true, 1 << 8, true, true, true, true},
    };
    // From level 1, so level 0 shows it keeps the shadow distance.
    quality->SetQuality(1);
    for (const Case& c : cases) {
        quality->SetQuality(c.level);
        const std::string label = "level " + std::to_string(c.level);
        EXPECT_EQ(QualitySettings::Shadows(), c.shadows) << label;
        EXPECT_FLOAT_EQ(QualitySettings::ShadowDistance(), c.distance) << label;
        EXPECT_EQ(Application::TargetFrameRate(), c.frameRate) << label;
        EXPECT_EQ(surface->WaterQuality, c.water) << label;
        EXPECT_EQ(surface->EdgeBlend, c.edge) << label;
        EXPECT_EQ(static_cast<int>(surface->ReflectLayers), c.reflect) << label;
        EXPECT_EQ(quality->BloomSet->Enabled(), c.bloom) << label;
        EXPECT_EQ(quality->AntiSet->Enabled(), c.anti) << label;
        EXPECT_EQ(quality->ColorSet->Enabled(), c.curves) << label;
        EXPECT_EQ(quality->ColorSet2->Enabled(), c.curves) << label;
        EXPECT_EQ(manager->UseIK, c.ik) << label;
    }
}

TEST_F(CameraAidsTest, APinchZoomsWithinFifteenToSixtyAfterASecondWithoutOtherInput) {
    camera->Object().AddComponent<CameraFov>();
    camera->SetFieldOfView(40);
    InputSystem& input = InputSystem::Current();
    World().Step();
    // One finger, then a second joins: the pinch waits a second from the last one-finger frame.
    input.TouchDown(0, {700, 100}); // right of the stick's third of the screen
    World().Step();
    input.TouchDown(1, {800, 100});
    World().Step();                   // the second finger's first frame
    // This spread falls inside the wait and must be lost. If it counted, the view would narrow by
    // 10 degrees to 30.
    input.TouchMove(1, {900, 100}); // spread by 100 pixels
    World().StepSeconds(0.5);
    EXPECT_FLOAT_EQ(camera->FieldOfView(), 40.0f) << "within a second of the one-finger touch";
    // Together 1.1 seconds have passed. The gap of 200 pixels, from 700 to 900, becomes the base
    // that the next move is measured from.
    World().StepSeconds(0.6); // the first frame after the wait only takes the pair in
    EXPECT_FLOAT_EQ(camera->FieldOfView(), 40.0f);
    input.TouchMove(1, {950, 100}); // 50 further apart: 5 degrees narrower
    World().Step();
    EXPECT_NEAR(camera->FieldOfView(), 35.0f, 1e-4f);
    // The gap grows from 250 to 550 pixels, which is 30 degrees and would take 35 down to 5
    // without the limit.
    input.TouchMove(1, {1250, 100}); // far apart: clamped at 15
    World().Step();
    EXPECT_FLOAT_EQ(camera->FieldOfView(), 15.0f);
    // The gap shrinks by 549 pixels to 1, which would widen 15 to 69.9 without the limit.
    input.TouchMove(1, {701, 100}); // pinched together: clamped at 60
    World().Step();
    EXPECT_FLOAT_EQ(camera->FieldOfView(), 60.0f);

    // Stick input holds the pinch off again.
    platform::controls::Controls::Current().SetStick({1, 0});
    // One frame with the stick pushed is enough to start the wait over. It is released again
    // before the fingers move, so the wait alone has to hold the zoom.
    World().Step();
    platform::controls::Controls::Current().SetStick({0, 0});
    // Spread by 499 pixels; if this counted, the view would drop to the lower limit of 15.
    input.TouchMove(1, {1200, 100});
    World().StepSeconds(0.5);
    EXPECT_FLOAT_EQ(camera->FieldOfView(), 60.0f);
}

TEST_F(CameraAidsTest, TheMatchedFieldOfViewFollowsTheScreenShape) {
    auto* match = camera->Object().AddComponent<CameraPosition>();
    struct Case {
        float horizontal;
        int width, height;
        bool changes;
    };
    // The last angle scales to about 94.2 degrees, where the tangent is negative and would give a
    // negative field of view, so the camera has to be left as it was.
    const Case cases[] = {{60, 1280, 720, true}, {60, 720, 1280, true}, {110, 1280, 720, false}};
    World().Step();
    for (const Case& c : cases) {
        // Reset for each row, so that an untouched camera can be told from one still holding the
        // last row's result.
        camera->SetFieldOfView(33);
        match->horizontalFoV = c.horizontal;
        Screen::SetResolution(c.width, c.height);
        World().Step();
        const float expected =
            c.changes ? 2.0f * std::atan(std::tan(c.horizontal * 0.856217f * Mathf::Deg2Rad) * c.height / c.width) *
                            Mathf::Rad2Deg
                      : 33.0f;
        EXPECT_NEAR(camera->FieldOfView(), expected, 1e-3f) << c.horizontal << " " << c.width << "x" << c.height;
        EXPECT_FALSE(std::isnan(camera->FieldOfView()));
    }
    // A refused match returns false and leaves the caller's value alone, which the 33 shows after
    // both calls.
    float vertical = 33;
    EXPECT_FALSE(CameraPosition::MatchedFov(60, 0, 720, vertical)); // a screen without width
    // 105.2 times 0.856217 is about 90.07, just past the right angle where the tangent changes
    // sign.
    EXPECT_FALSE(CameraPosition::MatchedFov(105.2f, 1280, 720, vertical)); // 90 degrees once scaled
    EXPECT_FLOAT_EQ(vertical, 33);
}

TEST_F(CameraAidsTest, ALightFadesOutOverItsLastTenUnitsOrCutsOffWithoutAFade) {
    SceneObject* lamp = SceneObject::Create("Lamp");
    Light* light = lamp->AddComponent<Light>();
    auto* fade = lamp->AddComponent<FadeInPixelLights>();
    fade->Intensity = 2;
    struct Case {
        float distance, fadeLength, intensity;
    };
    // The light is full up to 60 and dark from 70, so with an intensity of 2 it gives (70 - 65) /
    // 10 * 2 = 1 at 65. With a length of zero or less there is nothing to divide by, and the light
    // stays full at 69 and is dark at 70.
    const Case cases[] = {{30, 10, 2}, {60, 10, 2}, {65, 10, 1}, {70, 10, 0}, {90, 10, 0},
                          {69, 0, 2},  {70, 0, 0},  {71, -5, 0}};
    for (const Case& c : cases) {
        // Moved along one axis from the camera, so the offset is the distance itself.
        lamp->SetPosition(camera->Object().Position() + Vector3(0, 0, c.distance));
        fade->Fadelength = c.fadeLength;
        World().Step();
        EXPECT_NEAR(light->Intensity(), c.intensity, 1e-5f) << c.distance << " fade " << c.fadeLength;
    }
}

TEST_F(CameraAidsTest, ThePartnerShotAimsTheVirtualCameraBeforeItsTrigger) {
    SceneObject* shots = SceneObject::Create("Shots");
    auto* animator = shots->AddComponent<Animator>();
    animator->SetController(Resources::Load<AnimatorController>("Animators/HomeShots"));
    // This local hides the fixture's Manager of the same name for the rest of the test.
    auto* manager = shots->AddComponent<CameraStateManager>();
    manager->CameraStateAni = animator;
    manager->VirtualCamera = SceneObject::Create("Rig")->AddComponent<platform::camera_rig::VirtualCamera>();
    EXPECT_EQ(CameraStateManager::Instance.Get(), manager);
    SceneObject* partner = SceneObject::Create("Partner");
    manager->SetPartnerCameraVisible(partner);
    // Checked before any frame has run: the aim is set within the call, while the animator needs
    // frames to change its state.
    EXPECT_EQ(manager->VirtualCamera->Follow(), partner);
    EXPECT_EQ(manager->VirtualCamera->LookAt(), partner);
    // Aimed before the trigger: the shot that starts is the egg shot, on the partner.
    World().StepFrames(2);
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Shots|Egg"));
    // Called while the egg shot is showing, so the map shot must also be reachable from there.
    manager->SetMapCameraVisible();
    World().StepFrames(2);
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Shots|Map"));
}

} // namespace
