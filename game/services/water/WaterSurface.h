#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/core/math/Color.h"
#include "engine/core/math/Matrix4x4.h"
#include "engine/core/math/Vector3.h"
#include "engine/core/math/Vector4.h"
#include "engine/render/Material.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture.h"
#include "engine/scene/Asset.h"
#include "engine/scene/Component.h"
#include "engine/scene/FieldTraits.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class AudioSource;
class Camera;
class FlareLayer;
class Light;
class MeshRenderer;
} // namespace engine
namespace platform::pool {
class Pool;
}
namespace platform::sky {
class SkyControl;
}

// Shader level of detail of the water.
enum class WaterQuality { Low = 0, Medium = 1, High = 2 };

namespace engine {
template <>
struct EnumNames<::WaterQuality> {
    static constexpr std::pair<const char*, ::WaterQuality> values[] = {
        {"Low", ::WaterQuality::Low}, {"Medium", ::WaterQuality::Medium}, {"High", ::WaterQuality::High}};
};
} // namespace engine

// The component of every water plane. Each frame its surface is seen, it
// renders a planar reflection of the scene into a texture for the water
// material (through a hidden camera per source camera, mirrored in the plane
// and clipped at it), switches the shader's quality features, and tints the
// reflection by the sky's time of day. On each interface pass it turns the
// view into an underwater one (fog, background, sound, a downward sun with
// animated caustics) as the camera sinks below the surface; the engine runs
// that pass once per frame, a platform may run it several times a frame,
// which only repeats the same settings. Creatures crossing the surface leave
// ripples and splashes from "EffectPool".
class WaterSurface : public engine::Component {
    ENGINE_TYPE(WaterSurface, engine::Component)
public:
    // Names of the water material and shader.
    struct Names {
        static constexpr const char* ReflectionTex = "_ReflectionTex";
        static constexpr const char* ReflectionColor = "_ReflectionColor";
        static constexpr const char* BaseColor = "_BaseColor";
        static constexpr const char* LightDir = "_DirectionalLightDir";
        static constexpr const char* EdgeBlendOn = "WATER_EDGEBLEND_ON";
        static constexpr const char* EdgeBlendOff = "WATER_EDGEBLEND_OFF";
        static constexpr const char* DisplaceOn = "WATER_VERTEX_DISPLACEMENT_ON";
        static constexpr const char* DisplaceOff = "WATER_VERTEX_DISPLACEMENT_OFF";
        static constexpr const char* TexturePrefix = "__WaterReflection";
        static constexpr const char* UnderWaterOverlay = "UnderWater";
        static constexpr const char* CreatureTag = "Creature";
        static constexpr const char* MoveParameter = "Move";
    };
    // The reflection never shows the water layer itself.
    static constexpr int kWaterLayer = 4;
    static constexpr float kScreenYLimit = 16.0f;
    static constexpr float kUnderwaterThreshold = 0.5f;
    static constexpr float kCausticFrameRate = 16.0f;
    static constexpr float kEffectLife = 2.0f;
    static constexpr float kEffectLift = 0.01f;
    static constexpr float kSplashMin = 0.5f;
    static constexpr float kSplashMax = 0.75f;
    static constexpr int kRipplePeriods = 10;

    engine::Ref<engine::Camera> cam;
    engine::AssetRef<engine::Material> WaterMaterial;
    ::WaterQuality WaterQuality = ::WaterQuality::High;
    bool EdgeBlend = true;
    bool GerstnerDisplace = true;
    bool DisablePixelLights = true;
    int ReflectionSize = 256;
    float ClipPlaneOffset = 0.07f;
    engine::LayerMask ReflectLayers{engine::LayerMask::Everything()};
    engine::Ref<engine::Light> DirectionalLight;
    // One hidden reflection camera per source camera (by the source's id), owned.
    std::map<std::uint64_t, engine::Ref<engine::Camera>> m_ReflectionCameras;
    std::shared_ptr<engine::RenderTexture> m_ReflectionTexture;
    int m_OldReflectionTextureSize = 0;
    // A reflection is being rendered (shared by every water surface).
    static bool s_InsideWater;
    bool UnderwaterEffect = true;
    engine::Ref<engine::AudioSource> Underwater;
    std::vector<engine::AssetRef<engine::Texture>> LightCookie;
    engine::Color defaultFogColor = engine::Color::Grey();
    engine::Color defaultRefleColor = engine::Color::White();
    float defaultFogDensity = 0.0f;
    engine::Vector3 defaultLightDir;
    float UnderwaterDensity = 0.0f;
    // Share of the screen height under the water line, -16..16.
    float screenWaterY = 0.0f;
    bool ParticlesEffect = true;
    engine::AssetRef<engine::Template> ripples;
    engine::AssetRef<engine::Template> splash;
    engine::AssetRef<engine::AudioClip> Largesplash;
    // Ripple clock of this surface: advanced on every trigger callback, reset by any ripple or splash.
    float count = 0.0f;
    engine::Ref<engine::FlareLayer> sunflare;
    engine::Ref<platform::pool::Pool> EffetPool;
    engine::Ref<engine::MeshRenderer> waterRender;
    engine::Vector3 Setvec3;
    engine::Ref<engine::SceneObject> UnderEffect;
    bool ShowWaterFog = true;
    bool UnderWaterFog = false;
    engine::Ref<platform::sky::SkyControl> SkyControl;
    // Minute of the day last applied to the reflection colour.
    int CurrentTime = 0;

    void Start() override;
    void LateUpdate() override;
    void OnGUI() override;
    void OnDisable() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerStay(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

    // The reflection step for the current camera (runs in LateUpdate).
    void RenderReflection();
    // The reflection matrix of a plane (n, d) with n . p + d = 0.
    static engine::Matrix4x4 CalculateReflectionMatrix(const engine::Vector4& plane);
    // The share of the screen under a water line at `waterY`, from the lower
    // and upper heights of the near plane (see the member).
    static float ScreenWaterY(float lower, float upper, float waterY, float cameraY);
    // The reflection alpha for a time of day and a base value a.
    static float DaylightAlpha(int hours, int minutes, float a);

    static void ResetRunValues();
    static void Reflect(engine::TypeBuilder<WaterSurface>& t);

private:
    void CreateWaterObjects(engine::Camera& source, engine::Camera*& reflection);
    void UpdateCameraModes(const engine::Camera& source, engine::Camera& reflection) const;
    engine::Vector4 CameraSpacePlane(const engine::Camera& camera, const engine::Vector3& pos,
                                     const engine::Vector3& normal) const;
    void TimeColor();
    void SetReflectionColor(const engine::Color& color);
    void CrossSurface(engine::Collider& other, bool isSplash);
};
