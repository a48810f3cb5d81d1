#include "engine/core/math/Color.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/scene/SceneObject.h"
#include "platform/vfx/FadeInOutShaderColor.h"
#include "platform/vfx/FadeInOutShaderFloat.h"
#include "tests/platform/PlatformTest.h"

#include <gtest/gtest.h>
#include <memory>

using namespace engine;
using namespace platform::vfx;

namespace {

class ShaderFadeTest : public primeval::testing::PlatformTest {};

TEST_F(ShaderFadeTest, AColourFadesItsAlphaInHoldsAndFadesOut) {
    World().SetFrameTime(0.05);
    auto overlay = std::make_shared<Material>();
    overlay->SetColor("_TintColor", Color(1.0f, 0.5f, 0.25f, 0.8f));
    SceneObject* o = SceneObject::Create("IceOverlay");
    auto* fade = o->AddComponent<FadeInOutShaderColor>();
    fade->startDelay = 0.1f;
    fade->fadeInSpeed = 2.0f; // in over half a second
    fade->fadeOutDelay = 1.0f;
    fade->fadeOutSpeed = 4.0f;     // out over a quarter
    fade->UpdateMaterial(overlay); // as an effect hands over the copy it made
    EXPECT_FLOAT_EQ(overlay->GetColor("_TintColor").a, 0.0f);

    struct Case {
        int frames; // since the material was given
        float alpha;
    };
    int at = 0;
    for (const Case& c : {Case{1, 0.0f}, Case{2, 0.0f}, Case{7, 0.4f}, Case{12, 0.8f}, Case{20, 0.8f},
                          Case{23, 0.32f}, Case{25, 0.0f}, Case{30, 0.0f}}) {
        World().StepFrames(c.frames - at);
        at = c.frames;
        EXPECT_NEAR(overlay->GetColor("_TintColor").a, c.alpha, 1e-4f) << c.frames;
    }
    EXPECT_TRUE(fade->IsFadedOut());
    const Color c = overlay->GetColor("_TintColor");
    EXPECT_FLOAT_EQ(c.r, 1.0f); // only the alpha moves
    EXPECT_FLOAT_EQ(c.g, 0.5f);
    EXPECT_FLOAT_EQ(c.b, 0.25f);

    // Enabled again (a pooled effect), it starts from hidden to the same full value.
    o->SetActive(false);
    o->SetActive(true);
    EXPECT_FALSE(fade->IsFadedOut());
    World().StepFrames(12);
    EXPECT_NEAR(overlay->GetColor("_TintColor").a, 0.8f, 1e-4f);
}

TEST_F(ShaderFadeTest, ANumberFadesFromItsHiddenValueOnTheRenderersOwnMaterial) {
    World().SetFrameTime(0.1);
    auto shared = std::make_shared<Material>();
    shared->SetFloat("_Dissolve", 0.2f);
    SceneObject* o = SceneObject::Create("Shield");
    o->AddComponent<MeshRenderer>()->SetSharedMaterial(shared);
    o->SetActive(false);
    auto* fade = o->AddComponent<FadeInOutShaderFloat>();
    fade->shaderFloatName = "_Dissolve";
    fade->hiddenValue = 1.0f; // dissolved
    fade->fadeInSpeed = 0.0f; // in at once
    o->SetActive(true);
    ASSERT_NE(fade->TargetMaterial(), nullptr);
    EXPECT_NE(fade->TargetMaterial(), shared); // the renderer's own copy
    EXPECT_FLOAT_EQ(fade->TargetMaterial()->GetFloat("_Dissolve"), 0.2f);
    World().StepFrames(50); // no fade-out set: it stays
    EXPECT_FLOAT_EQ(fade->TargetMaterial()->GetFloat("_Dissolve"), 0.2f);
    EXPECT_FALSE(fade->IsFadedOut());
    EXPECT_FLOAT_EQ(shared->GetFloat("_Dissolve"), 0.2f);

    fade->fadeOutDelay = 5.05f; // 5 s have passed
    fade->fadeOutSpeed = 0.0f;  // out at once
    World().Step();
    EXPECT_FLOAT_EQ(fade->TargetMaterial()->GetFloat("_Dissolve"), 1.0f);
}

} // namespace
