/*
 * Holds one process-wide set of graphics quality values and hands them out through static getters
 * and setters. Every accessor goes through S(), so a setter's change is seen by the next getter
 * call anywhere. Reset puts the whole set back to its defaults.
 */
#include "engine/render/QualitySettings.h"

#include "engine/core/RunValues.h"

#include <algorithm>

namespace engine {

ENGINE_RUN_VALUES(QualitySettings::Reset)

namespace {

struct Settings {
    int level = 3;
    ShadowQuality shadows = ShadowQuality::All;
    float shadowDistance = 40.0f;
    int pixelLights = 4;
    int antiAliasing = 0;
    int vSync = 0;
    float lodBias = 1.0f;
};

Settings& S() {
    // Built on the first call, so it is ready even when another file's static initialiser asks
    // first.
    static Settings s;
    return s;
}

} // namespace

const std::vector<std::string>& QualitySettings::Names() {
    static const std::vector<std::string> names = {"Very Low", "Low", "Medium", "High", "Very High", "Ultra"};
    return names;
}

int QualitySettings::GetQualityLevel() {
    return S().level;
}
void QualitySettings::SetQualityLevel(int level, bool) {
    // Six names give a range of 0 to 5: 9 is stored as 5 and -2 as 0. Only the level changes here;
    // shadows, lights and the rest keep their values.
    S().level = std::clamp(level, 0, static_cast<int>(Names().size()) - 1);
}
ShadowQuality QualitySettings::Shadows() {
    return S().shadows;
}
void QualitySettings::SetShadows(ShadowQuality q) {
    S().shadows = q;
}
float QualitySettings::ShadowDistance() {
    return S().shadowDistance;
}
void QualitySettings::SetShadowDistance(float d) {
    S().shadowDistance = d;
}
int QualitySettings::PixelLightCount() {
    return S().pixelLights;
}
void QualitySettings::SetPixelLightCount(int n) {
    S().pixelLights = std::max(0, n);
}
int QualitySettings::AntiAliasing() {
    return S().antiAliasing;
}
void QualitySettings::SetAntiAliasing(int samples) {
    S().antiAliasing = samples;
}
int QualitySettings::VSyncCount() {
    return S().vSync;
}
void QualitySettings::SetVSyncCount(int n) {
    S().vSync = n;
}
float QualitySettings::LodBias() {
    return S().lodBias;
}
void QualitySettings::SetLodBias(float b) {
    S().lodBias = b;
}

void QualitySettings::Reset() {
    // The defaults live in the member initialisers of Settings, so a field added there is reset
    // too.
    S() = Settings();
}

} // namespace engine
