/*
 * Keeps the current fog, ambient light and sky in one shared RenderSettingsValues that the static
 * accessors read and write. A scene's SceneRenderSettings component hands its own values to Apply
 * as it wakes, replacing the whole set. Code that adjusts single values must therefore run after
 * that, or its changes are lost. Reset returns everything to the struct's defaults.
 */
#include "engine/render/RenderSettings.h"

#include "engine/core/RunValues.h"
#include "engine/scene/Resources.h"
#include "engine/scene/TypeRegistration.h"

namespace engine {

ENGINE_REGISTER(SceneRenderSettings)
ENGINE_RUN_VALUES(RenderSettings::Reset)

namespace {

// Never destroyed: the sky material is an engine object, which must not outlive the object registry at exit.
RenderSettingsValues& S() {
    static RenderSettingsValues* s = new RenderSettingsValues;
    return *s;
}

} // namespace

void RenderSettingsValues::Reflect(TypeBuilder<RenderSettingsValues>& t) {
    // These strings are the keys used in scene content, so renaming one means changing the content
    // as well.
    t.Field("fog", &RenderSettingsValues::fog);
    t.Field("fogColor", &RenderSettingsValues::fogColor);
    t.Field("fogMode", &RenderSettingsValues::fogMode);
    t.Field("fogDensity", &RenderSettingsValues::fogDensity);
    t.Field("fogStartDistance", &RenderSettingsValues::fogStartDistance);
    t.Field("fogEndDistance", &RenderSettingsValues::fogEndDistance);
    t.Field("ambientLight", &RenderSettingsValues::ambientLight);
    t.Field("skybox", &RenderSettingsValues::skybox);
}

bool RenderSettings::Fog() {
    return S().fog;
}
void RenderSettings::SetFog(bool on) {
    S().fog = on;
}
const Color& RenderSettings::FogColor() {
    // The reference points into the shared state, so it shows later changes; copy the colour to
    // keep an old value.
    return S().fogColor;
}
void RenderSettings::SetFogColor(const Color& c) {
    S().fogColor = c;
}
FogMode RenderSettings::GetFogMode() {
    return S().fogMode;
}
void RenderSettings::SetFogMode(FogMode mode) {
    S().fogMode = mode;
}
float RenderSettings::FogDensity() {
    return S().fogDensity;
}
void RenderSettings::SetFogDensity(float density) {
    S().fogDensity = density;
}
float RenderSettings::FogStartDistance() {
    return S().fogStartDistance;
}
void RenderSettings::SetFogStartDistance(float d) {
    S().fogStartDistance = d;
}
float RenderSettings::FogEndDistance() {
    return S().fogEndDistance;
}
void RenderSettings::SetFogEndDistance(float d) {
    S().fogEndDistance = d;
}
const Color& RenderSettings::AmbientLight() {
    return S().ambientLight;
}
void RenderSettings::SetAmbientLight(const Color& c) {
    S().ambientLight = c;
}
const std::shared_ptr<Material>& RenderSettings::Skybox() {
    return S().skybox;
}
void RenderSettings::SetSkybox(std::shared_ptr<Material> m) {
    S().skybox = std::move(m);
}

const RenderSettingsValues& RenderSettings::Values() {
    return S();
}

void RenderSettings::Apply(const RenderSettingsValues& values) {
    // Nothing is merged: a field the given values leave at its default overwrites what was set
    // before. The skybox pointer is copied, so both sides share one material.
    S() = values;
}

void RenderSettings::Reset() {
    // This also drops the hold on the skybox material.
    S() = RenderSettingsValues();
}

} // namespace engine
