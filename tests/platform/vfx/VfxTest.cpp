/*
 * Loads effect templates, instantiates them and checks that their settings arrive on the copies.
 * The first test changes one copy and reads another to show that they share no values; the second
 * switches image effects on a camera through their enabled flag.
 */
#include "engine/scene/Layers.h"
#include "engine/scene/Objects.h"
#include "engine/scene/Resources.h"
#include "platform/vfx/Antialiasing.h"
#include "platform/vfx/Bloom.h"
#include "platform/vfx/ColorCorrectionCurves.h"
#include "platform/vfx/EffectSettings.h"
#include "tests/platform/PlatformTest.h"

#include <gtest/gtest.h>

using namespace engine;
using namespace platform::vfx;

namespace {

class VfxTest : public primeval::testing::PlatformTest {};

TEST_F(VfxTest, EffectSettingsComeFromTheTemplateAndEachCopyKeepsItsOwn) {
    auto area = Resources::Load<Template>("Vfx/FreezeArea");
    SceneObject* a = Instantiate(*area);
    SceneObject* b = Instantiate(*area);
    auto* settings = a->GetComponent<EffectSettings>();
    EXPECT_FLOAT_EQ(settings->EffectRadius(), 6.5f);
    // One bit stands for one layer, so comparing the whole value also proves that no other layer
    // is selected.
    EXPECT_EQ(settings->GetLayerMask().value, (1 << Layers::kDefault) | (1 << Layers::kWater));
    EXPECT_FALSE(settings->IsVisible());
    settings->SetEffectRadius(12.0f); // a skill sizes its own copy
    settings->SetVisible(true);
    EXPECT_FLOAT_EQ(b->GetComponent<EffectSettings>()->EffectRadius(), 6.5f);
    EXPECT_FALSE(b->GetComponent<EffectSettings>()->IsVisible());
}

TEST_F(VfxTest, ImageEffectsAreSwitchedOnAndOffOnTheCamera) {
    SceneObject* camera = Instantiate(*Resources::Load<Template>("Vfx/EffectCamera"));
    auto* bloom = camera->GetComponent<Bloom>();
    auto* anti = camera->GetComponent<Antialiasing>();
    auto* curves = camera->GetComponent<ColorCorrectionCurves>();
    // Ends the test here if a component is missing, since the lines below dereference all three.
    ASSERT_TRUE(bloom && anti && curves);
    EXPECT_TRUE(bloom->IsOn());
    EXPECT_FLOAT_EQ(bloom->intensity, 1.5f);
    EXPECT_FALSE(anti->IsOn());
    EXPECT_FLOAT_EQ(curves->saturation, 1.2f);
    // A lookup by the base type includes effects that are off: the antialiasing counts here.
    EXPECT_EQ(camera->GetComponents<ImageEffect>().size(), 3u);
    bloom->SetEnabled(false);
    anti->SetEnabled(true);
    EXPECT_FALSE(bloom->IsOn());
    EXPECT_TRUE(anti->IsOn());
}

} // namespace
