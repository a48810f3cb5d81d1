/*
 * Turns a quality number into engine settings and component switches by looking up one row of a
 * constant table. Start finds the Manager on the main camera's object and applies the saved level;
 * SetQuality does the same work for later changes and is registered by name. The scene references
 * are optional: each is tested before use, so a level still applies to whatever is present.
 */
#include "game/services/camera/QualitySet.h"

#include "engine/core/Application.h"
#include "engine/render/Camera.h"
#include "engine/render/QualitySettings.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/TypeRegistration.h"
#include "game/creature/core/Manager.h"
#include "game/player/save/PrefsKey.h"
#include "game/services/water/WaterSurface.h"
#include "platform/vfx/Antialiasing.h"
#include "platform/vfx/Bloom.h"
#include "platform/vfx/ColorCorrectionCurves.h"

ENGINE_REGISTER(QualitySet)

void QualitySet::Reflect(engine::TypeBuilder<QualitySet>& t) {
    t.Field("WaterSet", &QualitySet::WaterSet);
    t.Field("ReflectLayers", &QualitySet::ReflectLayers);
    t.Field("BloomSet", &QualitySet::BloomSet);
    t.Field("AntiSet", &QualitySet::AntiSet);
    t.Field("ColorSet", &QualitySet::ColorSet);
    t.Field("BloomSet2", &QualitySet::BloomSet2);
    t.Field("AntiSet2", &QualitySet::AntiSet2);
    t.Field("ColorSet2", &QualitySet::ColorSet2);
    t.Field("mainManager", &QualitySet::mainManager);
    t.Method("SetQuality", &QualitySet::SetQuality);
}

void QualitySet::Start() {
    // The manager must be looked up before SetQuality runs, because that call sets UseIK only on a
    // manager it already has.
    if (engine::Camera* eye = engine::Camera::Main()) mainManager = eye->Object().GetComponent<Manager>();
    SetQuality(PrefsKey::GameQuality());
}

namespace {
struct Level {
    bool shadows;
    float shadowDistance; // 0: unchanged
    int frameRate;
    WaterQuality water;
    bool edgeBlend;
    bool reflect; // the reflection shows ReflectLayers, else nothing
    bool bloom, antialiasing, curves;
    bool footPlacement;
};
// The row index is the level, and the values follow the member order of Level, so a member added
// or moved there must change in each row too.
constexpr Level kLevelTable[QualitySet::kLevels] = {
    {false, 0.0f, 30, WaterQuality::Low, false, false, false, false, false, false},
    {true, 40.0f, 45, WaterQuality::Medium, false, false, false, false, true, true},
    {true, 80.0f, 60, WaterQuality::High, true, false, true, false, true, true},
    {true, 120.0f, 80, WaterQuality::High, true, true, true, true, true, true},
};

template <class Effect>
void Switch(const engine::Ref<Effect>& effect, bool on) {
    if (effect) effect->SetEnabled(on);
}
} // namespace

void QualitySet::SetQuality(int value) {
    if (value < 0 || value >= kLevels) return;
    const Level& level = kLevelTable[value];
    engine::QualitySettings::SetShadows(level.shadows ? engine::ShadowQuality::All : engine::ShadowQuality::Disable);
    // Level 0 leaves the distance alone: going from level 3 to 0 keeps 120 while shadows are
    // disabled.
    if (level.shadowDistance > 0.0f) engine::QualitySettings::SetShadowDistance(level.shadowDistance);
    engine::Application::SetTargetFrameRate(level.frameRate);
    if (WaterSet) {
        WaterSet->WaterQuality = level.water;
        WaterSet->EdgeBlend = level.edgeBlend;
        // ReflectLayers itself is not overwritten, so returning to level 3 brings back the
        // configured mask.
        WaterSet->ReflectLayers = level.reflect ? ReflectLayers : engine::LayerMask{0};
    }
    for (const auto* set : {&BloomSet, &BloomSet2}) Switch(*set, level.bloom);
    for (const auto* set : {&AntiSet, &AntiSet2}) Switch(*set, level.antialiasing);
    for (const auto* set : {&ColorSet, &ColorSet2}) Switch(*set, level.curves);
    if (mainManager) mainManager->UseIK = level.footPlacement;
}
