#pragma once

#include "engine/core/math/Color.h"
#include "engine/render/Material.h"
#include "engine/scene/Component.h"
#include "engine/scene/FieldTraits.h"

#include <memory>

namespace engine {

enum class FogMode { Linear = 1, Exponential = 2, ExponentialSquared = 3 };

template <>
struct EnumNames<FogMode> {
    static constexpr std::pair<const char*, FogMode> values[] = {
        {"Linear", FogMode::Linear},
        {"Exponential", FogMode::Exponential},
        {"ExponentialSquared", FogMode::ExponentialSquared}};
};

// The values of the scene's lighting, in content:
//   {"fog": true, "fogColor": [0.5, 0.6, 0.7], "fogMode": "Linear", "fogDensity": 0.02,
//    "fogStartDistance": 0, "fogEndDistance": 300, "ambientLight": [0.2, 0.2, 0.2], "skybox":
//    "Materials/Sky"}
struct RenderSettingsValues {
    ENGINE_STRUCT(RenderSettingsValues)
    bool fog = false;
    Color fogColor{0.5f, 0.5f, 0.5f, 1.0f};
    FogMode fogMode = FogMode::ExponentialSquared;
    float fogDensity = 0.01f;
    float fogStartDistance = 0.0f;
    float fogEndDistance = 300.0f;
    Color ambientLight{0.212f, 0.227f, 0.259f, 1.0f};
    std::shared_ptr<Material> skybox;

    static void Reflect(TypeBuilder<RenderSettingsValues>& t);
};

// The lighting of the scene: fog, ambient light and sky. A scene sets its own
// with a SceneRenderSettings component; each new world starts from the defaults
// (no fog).
class RenderSettings {
public:
    static bool Fog();
    static void SetFog(bool on);
    static const Color& FogColor();
    static void SetFogColor(const Color& c);
    static FogMode GetFogMode();
    static void SetFogMode(FogMode mode);
    static float FogDensity();
    static void SetFogDensity(float density);
    static float FogStartDistance();
    static void SetFogStartDistance(float d);
    static float FogEndDistance();
    static void SetFogEndDistance(float d);
    static const Color& AmbientLight();
    static void SetAmbientLight(const Color& c);
    static const std::shared_ptr<Material>& Skybox();
    static void SetSkybox(std::shared_ptr<Material> m);

    static const RenderSettingsValues& Values();
    static void Apply(const RenderSettingsValues& values);
    static void Reset();
};

// The lighting a scene brings ("settings"), applied to RenderSettings when its object wakes.
class SceneRenderSettings : public Component {
    ENGINE_TYPE(SceneRenderSettings, Component)
public:
    RenderSettingsValues settings;

    void Awake() override { RenderSettings::Apply(settings); }
    static void Reflect(TypeBuilder<SceneRenderSettings>& t) {
        t.Field("settings", &SceneRenderSettings::settings);
    }
};

} // namespace engine
