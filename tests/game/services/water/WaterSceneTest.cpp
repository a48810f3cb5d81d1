// The sea of the open world as shipped: its surface reflects the scene into its
// material, the reflection's tint follows the sky's time of day, and the main
// camera sinking below it turns on the underwater view and sound.
#include "engine/audio/AudioSource.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraAddons.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Renderer.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/terrain/Terrain.h"
#include "game/services/water/WaterSurface.h"
#include "platform/sky/SkyControl.h"
#include "tests/support/WorldTest.h"

#include <algorithm>
#include <gtest/gtest.h>

using namespace engine;

namespace {

class WaterSceneTest : public primeval::testing::WorldTest {};

TEST_F(WaterSceneTest, TheSeaReflectsTintsByTheSkyAndShowsTheUnderwaterViewBelowItsSurface) {
    World().Scenes().LoadNow("GameScene");
    World().StepFrames(2);
    auto* water = SceneObject::FindByName("Water")->GetComponent<WaterSurface>();
    ASSERT_NE(water, nullptr);
    Camera* camera = Camera::Main();
    ASSERT_NE(camera, nullptr);
    SceneObject& eye = camera->Object();
    auto* sky = SceneObject::FindByName("Sky")->GetComponent<platform::sky::SkyControl>();
    Light* sun = SceneObject::FindByName("Sun")->GetComponent<Light>();
    ASSERT_TRUE(sky && sun);
    ASSERT_EQ(water->SkyControl.Get(), sky);
    ASSERT_TRUE(water->WaterMaterial);
    ASSERT_TRUE(water->Underwater);
    ASSERT_TRUE(water->UnderEffect);
    ASSERT_FALSE(water->LightCookie.empty());
    const Material& material = *water->WaterMaterial;

    // The renderer's material carries the reflection rendered this frame.
    ASSERT_TRUE(water->m_ReflectionTexture);
    EXPECT_EQ(water->Object().GetComponent<MeshRenderer>()->SharedMaterial()->GetTexture(
                  WaterSurface::Names::ReflectionTex),
              water->m_ReflectionTexture);

    sky->dayLength = 0; // the clock holds where it is set
    // The free-look rig keeps the camera behind the player's creature: the
    // creature is carried to the lake's floor and back to its start.
    SceneObject& player = *SceneObject::FindByName("Player");
    player.GetComponent<Rigidbody>()->SetIsKinematic(true);
    const float waterY = water->Object().Position().y;
    const Vector3 above = player.Position();
    const Vector3 lightDir = sun->Object().Forward();
    const Vector3 lake{860, 0, 1147};
    const float floor = Terrain::ActiveTerrain()->SampleHeight(lake);
    ASSERT_LT(floor, waterY - 10);
    const Vector3 below{lake.x, waterY - 10, lake.z};
    struct Case {
        const char* what;
        Vector3 at;
        float hours;
        bool under;
        float alpha; // of the reflection colour
    };
    const Case cases[] = {
        {"noon above the sea", above, 12, false, 0.5f},
        {"midnight above the sea", above, 0, false, 0.0f},
        {"evening above the sea", above, 18, false, 0.25f},
        {"morning under the sea", below, 6, true, 0.5f}, // under water the tint's base is 1
        {"noon under the sea", below, 12, true, 1.0f},
        {"back above at dusk", above, 21, false, 0.125f},
    };
    for (const Case& c : cases) {
        player.SetPosition(c.at);
        World().StepFrames(30); // the camera follows, then the clock moves
        sky->SetTimeOfDay(c.hours);
        World().Step();
        EXPECT_NEAR(material.GetColor(WaterSurface::Names::ReflectionColor).a, c.alpha, 1e-5f) << c.what;
        EXPECT_EQ(water->Underwater->IsPlaying(), c.under) << c.what;
        EXPECT_EQ(water->UnderEffect->ActiveSelf(), c.under) << c.what;
        EXPECT_EQ(camera->ClearFlags(), c.under ? CameraClearFlags::SolidColor : CameraClearFlags::Skybox) << c.what;
        EXPECT_EQ(eye.GetComponent<FlareLayer>()->Enabled(), !c.under) << c.what;
        EXPECT_FLOAT_EQ(RenderSettings::FogDensity(), c.under ? water->UnderwaterDensity : water->defaultFogDensity)
            << c.what;
        const auto& frames = water->LightCookie;
        const bool caustic = std::any_of(frames.begin(), frames.end(),
                                         [&](const auto& frame) { return frame == sun->Cookie(); });
        EXPECT_EQ(caustic, c.under) << c.what;
        EXPECT_EQ(sun->Cookie() != nullptr, c.under) << c.what;
        const Vector3 expected = c.under ? Vector3::Down() : lightDir;
        EXPECT_NEAR(Vector3::Distance(sun->Object().Forward(), expected), 0.0f, 1e-4f) << c.what;
    }
    EXPECT_TRUE(RenderSettings::Fog());
}

} // namespace
