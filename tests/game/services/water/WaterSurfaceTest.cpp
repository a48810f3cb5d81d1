/*
 * Drives the water surface through world steps and checks what it leaves on its material, mirror
 * camera, sun, sound and effect pool. The fixture builds a scene with camera, sun, pool and water,
 * then steps it so that the surface has started before a test body runs. The tests change public
 * fields, the camera pose or the sky, step the world and read the result back, while the wading
 * test calls the trigger handlers directly. Material and sun are shared with the surface, so its
 * writes show through the fixture's own pointers. Shader keywords, device support, audio plays and
 * random draws are read through static access, which is why some tests reset them or compare
 * differences.
 */
#include "engine/animation/Animator.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioRecorder.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Random.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraAddons.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shader.h"
#include "engine/scene/Objects.h"
#include "engine/scene/Resources.h"
#include "game/creature/core/Creature.h"
#include "game/services/water/WaterSurface.h"
#include "platform/pool/Pool.h"
#include "platform/sky/SkyControl.h"
#include "tests/support/WorldTest.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

// A water plane at height 10 seen by the main camera from (0, 12, -20), with
// its material, sun and pool; ripples and splashes are small particle templates.
class WaterSurfaceTest : public primeval::testing::WorldTest {
protected:
    // The effect and creature templates loaded by path in these tests come from this folder.
    void Configure(WorldSettings& s) override { s.contentFolder = primeval::testing::TestContentFolder() / "game"; }
    void SetUp() override {
        WorldTest::SetUp();
        SceneObject* eye = SceneObject::Create("Main Camera");
        eye->SetTag(Camera::kMainCameraTag);
        eye->SetPosition({0, 12, -20});
        camera = eye->AddComponent<Camera>();
        // The underwater view switches this layer off and on again, so it must exist on the
        // camera.
        eye->AddComponent<FlareLayer>();
        // The overlay test finds this child by its name, so the name and the parent belong
        // together.
        SceneObject::Create("UnderWater")->SetParent(eye);
        sun = SceneObject::Create("Sun")->AddComponent<Light>();
        sun->Object().SetEulerAngles({50, 0, 0});
        pool = SceneObject::Create("EffectPool")->AddComponent<platform::pool::Pool>();
        pool->poolName = "EffectPool";
        SceneObject* plane = SceneObject::Create("Water");
        plane->SetLayer(Layers::kWater);
        plane->SetPosition({0, 10, 0});
        auto* render = plane->AddComponent<MeshRenderer>();
        render->SetLocalBounds(Bounds({0, 0, 0}, {100, 0.1f, 100}));
        // The renderer and the surface get the same shared material, so a colour or texture the
        // surface sets can be read back through the fixture's pointer.
        material = std::make_shared<Material>(Shader::Find("Water"));
        material->SetColor(WaterSurface::Names::ReflectionColor, Color(0.2f, 0.4f, 0.6f, 1.0f));
        material->SetColor(WaterSurface::Names::BaseColor, Color(0, 0.3f, 0.5f, 1));
        render->SetSharedMaterial(material);
        water = plane->AddComponent<WaterSurface>();
        water->WaterMaterial = material;
        water->DirectionalLight = sun;
        // The alpha of 0.5 is the noon value from which the time-of-day cases are scaled, and the
        // whole colour is what the reflection returns to above water.
        water->defaultRefleColor = Color(1, 1, 1, 0.5f);
        water->ripples = Resources::Load<Template>("Effect/ContactBlood");
        water->splash = Resources::Load<Template>("Effect/BloodDecreased");
        water->Largesplash = AudioClip::Create("Largesplash", 1.0f);
        World().StepFrames(2); // started, and the surface seen
    }
    // Alpha is the channel the hour of the day changes; red and blue are compared separately to
    // show that they stay.
    float ReflectionAlpha() const { return material->GetColor(WaterSurface::Names::ReflectionColor).a; }

    Camera* camera = nullptr;
    Light* sun = nullptr;
    platform::pool::Pool* pool = nullptr;
    std::shared_ptr<Material> material;
    WaterSurface* water = nullptr;
};

// The mirror camera and texture already exist after the frames stepped in SetUp, so the first part
// reads state without acting. With the clip plane at 10.07 and the eye at 12, the mirrored height
// comes to 20.14 - 12 = 8.14. The later parts change quality, size and enabled state on the same
// surface.
TEST_F(WaterSurfaceTest, TheReflectionIsRenderedThroughAHiddenMirroredCameraIntoItsOwnTexture) {
    ASSERT_EQ(water->m_ReflectionCameras.size(), 1u);
    Camera& mirror = *water->m_ReflectionCameras.begin()->second;
    const std::string id = std::to_string(water->Id().index);
    EXPECT_EQ(mirror.Object().Name(), "Water Refl Camera id" + id + " for " + std::to_string(camera->Id().index));
    // The camera is disabled and has still rendered, so its picture comes from an explicit render
    // and not from the regular camera pass.
    EXPECT_FALSE(mirror.Enabled());
    EXPECT_GE(mirror.RenderCount(), 1);
    // Leaving out the water layer keeps the surface from being drawn into its own reflection.
    EXPECT_FALSE(mirror.CullingMask().Contains(Layers::kWater));
    ASSERT_TRUE(water->m_ReflectionTexture);
    EXPECT_EQ(water->m_ReflectionTexture->Name(), "__WaterReflection" + id);
    EXPECT_EQ(water->m_ReflectionTexture->Width(), 256);
    EXPECT_EQ(water->m_ReflectionTexture->Depth(), 16);
    // One texture must be both the target of the mirror camera and the input of the material,
    // otherwise the water would show a stale or empty picture.
    EXPECT_EQ(material->GetTexture(WaterSurface::Names::ReflectionTex), water->m_ReflectionTexture);
    EXPECT_EQ(mirror.TargetTexture(), water->m_ReflectionTexture);
    // The camera at y 12 is mirrored in the clip plane 0.07 above the surface.
    EXPECT_NEAR(mirror.Object().Position().y, 2 * 10.07f - 12, 1e-3f);
    EXPECT_FALSE(WaterSurface::s_InsideWater);
    EXPECT_TRUE(Shader::IsKeywordEnabled(WaterSurface::Names::EdgeBlendOn));
    EXPECT_FALSE(Shader::IsKeywordEnabled(WaterSurface::Names::EdgeBlendOff));
    EXPECT_TRUE(Shader::IsKeywordEnabled(WaterSurface::Names::DisplaceOn));
    EXPECT_EQ(material->GetShader()->MaximumLOD(), 501);

    struct Case {
        WaterQuality quality;
        bool edge, depthSupported;
        int lod;
        bool edgeOn;
    };
    // The quality picks the shader's LOD limit: 501 for high, 301 for medium, 201 for low. Edge
    // blending needs both the setting and depth support, so the second case loses it through the
    // device and the third through the setting.
    const Case cases[] = {{WaterQuality::Medium, true, true, 301, true},
                          {WaterQuality::Low, true, false, 201, false},
                          {WaterQuality::High, false, true, 501, false}};
    for (const Case& c : cases) {
        water->WaterQuality = c.quality;
        water->EdgeBlend = c.edge;
        // This overrides a static device capability, so it applies beyond this surface until it is
        // reset after the loop.
        RenderTexture::SetSupportsDepth(c.depthSupported);
        World().Step();
        EXPECT_EQ(material->GetShader()->MaximumLOD(), c.lod);
        EXPECT_EQ(Shader::IsKeywordEnabled(WaterSurface::Names::EdgeBlendOn), c.edgeOn);
        // The two keywords are opposites; with both on or both off the shader variant would no
        // longer follow the setting.
        EXPECT_EQ(Shader::IsKeywordEnabled(WaterSurface::Names::EdgeBlendOff), !c.edgeOn);
    }
    RenderTexture::ResetDeviceSupport();

    water->ReflectionSize = 128; // a new texture of the new size
    World().Step();
    EXPECT_EQ(water->m_ReflectionTexture->Width(), 128);
    // The Ref turns false once its object is destroyed. It has to be taken before the surface is
    // disabled, because the plain reference to the mirror must not be used afterwards.
    const Ref<SceneObject> mirrorObject = &mirror.Object();
    water->SetEnabled(false);
    EXPECT_FALSE(mirrorObject);
    EXPECT_TRUE(water->m_ReflectionCameras.empty());
    EXPECT_FALSE(water->m_ReflectionTexture);
}

// The plane is given as normal and offset, so (0, 1, 0, -10) holds the points with y - 10 = 0. A
// point at height 12 lies 2 above it and must land 2 below, at 8, with x and z unchanged.
TEST_F(WaterSurfaceTest, TheReflectionMatrixMirrorsPointsInThePlane) {
    const Matrix4x4 r = WaterSurface::CalculateReflectionMatrix({0, 1, 0, -10}); // y = 10
    // Mirroring twice brings a point back, so the matrix is its own inverse.
    EXPECT_TRUE(ApproxEqual(Matrix4x4(r * r), Matrix4x4::Identity()));
    struct Case {
        Vector3 in, out;
    };
    // The cases cover a point above the plane, one on it that stays where it is, and one below
    // that comes out above.
    for (const Case& c : {Case{{1, 12, 3}, {1, 8, 3}}, Case{{-4, 10, 2}, {-4, 10, 2}}, Case{{0, 0, 0}, {0, 20, 0}}}) {
        const Vector3 p = r.MultiplyPoint(c.in);
        EXPECT_NEAR(Vector3::Distance(p, c.out), 0.0f, 1e-4f);
    }
}

// The alpha falls linearly from noon to midnight on both sides: 0.5 * (1 - |minutes - 720| / 720).
// At 6:00 that is 0.5 * 360 / 720 = 0.25, and at 23:30, minute 1410, there are 30 of the 720
// minutes left.
TEST_F(WaterSurfaceTest, TheReflectionFadesWithTheTimeOfDay) {
    auto* sky = SceneObject::Create("Sky")->AddComponent<platform::sky::SkyControl>();
    sky->dayLength = 0; // the clock holds
    sky->autoWeather = false;
    water->SkyControl = sky;
    struct Case {
        float hours;
        float alpha;
    };
    const Color before = material->GetColor(WaterSurface::Names::ReflectionColor);
    const Case cases[] = {{12, 0.5f}, {0, 0}, {6, 0.25f}, {18, 0.25f}, {23.5f, 0.5f * 30 / 720}, {11.5f, 0.5f * 690 / 720}};
    for (const Case& c : cases) {
        sky->SetTimeOfDay(c.hours);
        World().Step();
        EXPECT_NEAR(ReflectionAlpha(), c.alpha, 1e-5f) << c.hours;
        // The surface keeps the time as whole minutes since midnight; adding 0.5 before the cast
        // rounds the expected value, so a float just below a minute does not lose it.
        EXPECT_EQ(water->CurrentTime, static_cast<int>(c.hours * 60 + 0.5f)) << c.hours;
    }
    EXPECT_FLOAT_EQ(material->GetColor(WaterSurface::Names::ReflectionColor).r, before.r); // the colour is kept
    EXPECT_FLOAT_EQ(material->GetColor(WaterSurface::Names::ReflectionColor).b, before.b);
}

TEST_F(WaterSurfaceTest, TheUnderwaterOverlayFollowsTheCameraAtOrBelowTheSurfaceUnderASky) {
    SceneObject& eye = camera->Object();
    SceneObject& overlay = *eye.Find("UnderWater");
    // Starting from an inactive overlay makes any switching on by the surface visible.
    overlay.SetActive(false);
    // Without a sky the overlay is left alone.
    eye.SetPosition({0, 5, -20});
    World().Step();
    EXPECT_FALSE(overlay.ActiveSelf());
    EXPECT_FALSE(water->UnderWaterFog);

    auto* sky = SceneObject::Create("Sky")->AddComponent<platform::sky::SkyControl>();
    sky->dayLength = 0;
    sky->autoWeather = false;
    water->SkyControl = sky;
    struct Case {
        float height;
        bool on;
    };
    // A camera exactly at the surface height of 10 counts as under water, while 10.01 does not.
    // The repeated 5 checks that a second step under water leaves the state as it is.
    const Case cases[] = {{12, false}, {10, true}, {10.01f, false}, {5, true}, {5, true}, {11, false}};
    for (const Case& c : cases) {
        eye.SetPosition({0, c.height, -20});
        World().Step();
        EXPECT_EQ(water->UnderWaterFog, c.on) << c.height;
        EXPECT_EQ(overlay.ActiveSelf(), c.on) << c.height;
    }
}

// This view depends on how much of the screen lies under the water line, not on the sky or the
// overlay. More than half is needed: at height 10 with a level view the share is exactly 0.5,
// which still counts as above.
TEST_F(WaterSurfaceTest, TheUnderwaterViewStartsAboveHalfTheScreenUnderTheLine) {
    auto* sound = water->Object().AddComponent<AudioSource>();
    sound->SetClip(AudioClip::Create("Underwater", 10));
    water->Underwater = sound;
    // The sun is expected to carry a cookie exactly while the view is under water, so the surface
    // needs some to choose from.
    water->LightCookie = {std::make_shared<Texture2D>(), std::make_shared<Texture2D>()};
    SceneObject& eye = camera->Object();
    eye.SetEulerAngles({0, 0, 0});
    struct Case {
        float height;
        bool under;
    };
    // Half the height of the near plane: near distance times the tangent of half the field of
    // view. Lowering the eye by a tenth of it moves the line up to (1 + 0.1) / 2 = 0.55 of the
    // screen, just past the limit.
    const float half = camera->NearClipPlane() * std::tan(camera->FieldOfView() * 0.5f * Mathf::Deg2Rad);
    const Case cases[] = {{12, false}, {10, false}, {10 - 0.1f * half, true}, {5, true}, {10.5f, false}};
    for (const Case& c : cases) {
        eye.SetPosition({0, c.height, -20});
        World().Step();
        EXPECT_EQ(sound->IsPlaying(), c.under) << c.height;
        EXPECT_EQ(camera->ClearFlags(), c.under ? CameraClearFlags::SolidColor : CameraClearFlags::Skybox) << c.height;
        EXPECT_EQ(eye.GetComponent<FlareLayer>()->Enabled(), !c.under) << c.height;
        EXPECT_EQ(sun->Cookie() != nullptr, c.under) << c.height;
        EXPECT_EQ(material->GetColor(WaterSurface::Names::ReflectionColor) == water->defaultRefleColor, !c.under)
            << c.height;
        if (c.height == 10) {
            EXPECT_NEAR(water->screenWaterY, 0.5f, 1e-3f); // half the screen under the line
        }
    }
    // The last case is above water again, so the sun must have its original direction back.
    EXPECT_NEAR(Vector3::Distance(sun->Object().Forward(), water->defaultLightDir), 0.0f, 1e-4f);

    // Looking straight down or up: the whole screen on one side.
    struct Straight {
        float height, pitch, y;
    };
    // The share is replaced by a fixed 16 for under water and -16 for above. The eye's height
    // decides the sign, not the pitch: at 9 both looking down and looking up give 16, and a height
    // of exactly 10 gives 16 as well.
    for (const Straight& s : {Straight{12, 90, -16}, Straight{9, 90, 16}, Straight{9, -90, 16}, Straight{10, 90, 16}}) {
        eye.SetPosition({0, s.height, -20});
        eye.SetEulerAngles({s.pitch, 0, 0});
        World().Step();
        EXPECT_FLOAT_EQ(water->screenWaterY, s.y) << s.height << " " << s.pitch;
    }
    // The first two arguments are equal, so there is no span to take a share of and the last two
    // decide: 5 against 4 gives 16, 5 against 6 gives -16.
    EXPECT_FLOAT_EQ(WaterSurface::ScreenWaterY(3, 3, 5, 4), 16);
    EXPECT_FLOAT_EQ(WaterSurface::ScreenWaterY(3, 3, 5, 6), -16);
}

TEST_F(WaterSurfaceTest, WadingMakesRipplesAndJumpingInSplashesWithSound) {
    SceneObject* walker = Instantiate(*Resources::Load<Template>("Dinos/Walker"), Vector3(0, 9, 0), Quaternion::Identity());
    Creature& c = *walker->GetComponent<Creature>();
    walker->GetComponent<Rigidbody>()->SetIsKinematic(true); // it stays across the surface
    World().Step();
    Collider& body = *walker->GetComponent<Collider>();
    c.IsVisible = true;
    // With a loop of 0 a single stay call can already make a ripple; the last part of the test
    // sets a period instead.
    c.loop = 0;
    // The pool may not have the key before the first spawn, so a missing key counts as no effects.
    auto splashes = [&] { return pool->HasKey("BloodDecreased") ? pool->SpawnedCount("BloodDecreased") : 0; };
    auto ripples = [&] { return pool->HasKey("ContactBlood") ? pool->SpawnedCount("ContactBlood") : 0; };
    struct Case {
        const char* what;
        bool enter; // entry (or exit), else stay
        int move;
        bool onGround, jump;
        int ripples, splashes, sounds;
    };
    // Moving on the ground gives a ripple, entering or leaving off the ground gives a splash with
    // its sound, and standing still gives nothing.
    const Case cases[] = {
        {"standing still in the shallows", false, 0, true, false, 0, 0, 0},
        {"walking in the shallows", false, 1, true, false, 1, 0, 0},
        {"walking in from the shore", true, 1, true, false, 1, 0, 0},
        {"jumping in", true, 0, false, true, 0, 1, 1},
        {"swimming out", true, 1, false, false, 0, 1, 1},
    };
    for (const Case& k : cases) {
        // The world is not stepped between the cases, so earlier effects are still spawned; the
        // differences isolate what one call adds.
        const int r0 = ripples(), s0 = splashes();
        const int sounds0 = AudioRecorder::Current().Count("Largesplash");
        c.anm->SetInteger("Move", k.move);
        c.IsOnGround = k.onGround;
        c.OnJump = k.jump;
        Random::StartRecording();
        Random::ClearDraws();
        if (k.enter)
            water->OnTriggerEnter(body);
        else
            water->OnTriggerStay(body);
        Random::StopRecording();
        EXPECT_EQ(ripples() - r0, k.ripples) << k.what;
        EXPECT_EQ(splashes() - s0, k.splashes) << k.what;
        EXPECT_EQ(AudioRecorder::Current().Count("Largesplash") - sounds0, k.sounds) << k.what;
        EXPECT_EQ(Random::Draws().size(), k.sounds ? 2u : 0u) << k.what; // pitch, then volume
        // The handlers also hand the surface's height to the creature, in the silent cases too.
        EXPECT_FLOAT_EQ(c.waterY, 10.0f);
        if (k.sounds) {
            const AudioPlay play = AudioRecorder::Current().Of("Largesplash").back();
            // The first draw is used as the pitch without further scaling.
            EXPECT_FLOAT_EQ(play.pitch, static_cast<float>(Random::Draws()[0].value));
            EXPECT_GE(play.pitch, 0.5f);
            EXPECT_LE(play.pitch, 0.75f);
        }
    }
    // The effect sits just above the surface at the body's centre, and goes back after 2 s.
    SceneObject* last = nullptr;
    // The name is compared by its beginning, so a suffix on the instance does not matter. The
    // spawned check skips instances waiting in the pool.
    for (SceneObject* o : detail::LoadedRoots())
        if (o->Name().rfind("BloodDecreased", 0) == 0 && pool->IsSpawned(o)) last = o;
    ASSERT_NE(last, nullptr);
    EXPECT_NEAR(last->Position().y, 10.01f, 1e-4f);
    // The expected scale is a tenth of the length of (1, 2, 3): 3.742 / 10, about 0.374.
    EXPECT_NEAR(last->LocalScale().x, Vector3(1, 2, 3).Magnitude() / 10, 1e-4f);
    World().StepSeconds(2.1);
    EXPECT_EQ(splashes(), 0);

    // A creature's ripple period runs on the surface's one clock.
    c.IsVisible = true;
    c.loop = 13; // every 3 s
    c.anm->SetInteger("Move", 1);
    c.IsOnGround = true;
    c.OnJump = false;
    // The trigger calls above may have advanced the counter, so the period is measured from zero.
    water->count = 0;
    int made = 0;
    // 310 calls stand for 6.2 s at 0.02 s each. Ripples are due after 3 s and 6 s, the next one
    // only after 9 s, hence two. The world stands still meanwhile, so no ripple returns to the
    // pool and upsets the differences.
    for (int step = 0; step < 310; ++step) { // 6.2 s of stays
        const int before = ripples();
        water->OnTriggerStay(body);
        made += ripples() - before;
    }
    EXPECT_EQ(made, 2);
}

} // namespace
