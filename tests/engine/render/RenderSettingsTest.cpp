/*
 * Static fog, quality and shader state is checked twice here: once after a component loaded from
 * JSON has applied its values, and once after the world has been restarted. The test changes each
 * kind of setting in the first world, so the reads after Restart pass only if nothing carries
 * over.
 */
#include "engine/render/RenderSettings.h"

#include "engine/render/QualitySettings.h"
#include "engine/render/Shader.h"
#include "engine/scene/LoadContext.h"
#include "engine/scene/SceneObject.h"
#include "tests/support/WorldTest.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

using namespace engine;

namespace {

class RenderSettingsTest : public primeval::testing::WorldTest {};

TEST_F(RenderSettingsTest, SceneLightingAppliesOnWakeAndEachWorldStartsFresh) {
    EXPECT_FALSE(RenderSettings::Fog());
    SceneObject* o = SceneObject::Create("Lighting");
    // Kept inactive while the fields load, because waking is what applies them; an active object
    // would wake with the defaults.
    o->SetActive(false);
    auto* s = o->AddComponent<SceneRenderSettings>();
    LoadContext ctx("Scenes/Game.json");
    SceneRenderSettings::StaticType().LoadFields(
        s,
        nlohmann::json::parse(
            R"({"settings": {"fog": true, "fogColor": [0.1, 0.2, 0.3], "fogDensity": 0.03}})"),
        ctx);
    o->SetActive(true);
    EXPECT_TRUE(RenderSettings::Fog());
    // Three JSON numbers are enough for a colour: alpha comes out as 1.
    EXPECT_EQ(RenderSettings::FogColor(), Color(0.1f, 0.2f, 0.3f, 1.0f));
    EXPECT_FLOAT_EQ(RenderSettings::FogDensity(), 0.03f);
    EXPECT_EQ(RenderSettings::GetFogMode(), FogMode::ExponentialSquared);

    QualitySettings::SetShadowDistance(120);
    // A level past the top is clamped, so 9 reads back as 5.
    QualitySettings::SetQualityLevel(9);
    EXPECT_EQ(QualitySettings::GetQualityLevel(), 5);
    Shader::EnableKeyword("WATER_EDGEBLEND_ON");
    Shader::Find("Water")->SetMaximumLOD(301);

    Restart();
    EXPECT_FALSE(RenderSettings::Fog());
    EXPECT_FLOAT_EQ(QualitySettings::ShadowDistance(), 40.0f);
    EXPECT_FALSE(Shader::IsKeywordEnabled("WATER_EDGEBLEND_ON"));
    EXPECT_EQ(Shader::Find("Water")->MaximumLOD(), -1);
}

} // namespace
