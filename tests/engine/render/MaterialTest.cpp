/*
 * Checks materials, textures and sprites loaded from the test content or built in code. The
 * material tests follow values from content into a material, and then the way renderers share one
 * until GetMaterial or GetMaterials gives them copies. The last test covers pixel access and the
 * bounds that a sprite passes on to its renderer.
 */
#include "engine/render/Material.h"

#include "engine/core/Error.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "engine/scene/LoadContext.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SceneObject.h"
#include "tests/support/WorldTest.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

using namespace engine;

namespace {

class MaterialTest : public primeval::testing::WorldTest {
protected:
    void Configure(WorldSettings& s) override {
        s.contentFolder = primeval::testing::TestContentFolder() / "media";
    }
};

TEST_F(MaterialTest, ContentPropertiesAndKeywords) {
    auto skin = Resources::Load<Material>("Materials/Skin");
    ASSERT_TRUE(skin);
    EXPECT_EQ(skin->GetShader()->Name(), "Creature");
    EXPECT_EQ(skin->GetShader(), Shader::Find("Creature"));
    EXPECT_EQ(skin->GetMainColor(), Color(1, 0.5f, 0.25f, 1));
    EXPECT_EQ(skin->GetColor("_Color1"), Color(1, 0, 0, 1));
    EXPECT_FLOAT_EQ(skin->GetFloat("_Glossiness"), 0.5f);
    EXPECT_EQ(skin->GetVector("_Wind"), Vector4(1, 0, 0, 2));
    // Loading the same path again returns the same object, so the material and a direct load share
    // one texture.
    EXPECT_EQ(skin->MainTexture(), Resources::Load<Texture>("Textures/Icons"));
    EXPECT_EQ(skin->RenderQueue(), 2450);
    EXPECT_TRUE(skin->IsKeywordEnabled("SKIN_ON"));
    EXPECT_FALSE(skin->HasProperty("_Color4"));
    // Reading a property the material lacks does not throw; it gives the clear colour.
    EXPECT_EQ(skin->GetColor("_Color4"), Color::Clear());

    Material plain;
    EXPECT_EQ(plain.RenderQueue(), Shader::kGeometryQueue); // the shader's when none is set

    // The last entry has a misspelt key: unknown keys are refused like wrong values, not skipped.
    const char* bad[] = {R"({"colors": {"_Color": "red"}})", R"({"textures": {"_MainTex": "Textures/None"}})",
                         R"({"colours": {}})"};
    for (const char* json : bad) {
        Material m;
        LoadContext ctx("Materials/Bad.json");
        EXPECT_THROW(m.LoadFromJson(nlohmann::json::parse(json), ctx), ContentError) << json;
    }
}

TEST_F(MaterialTest, RenderersShareMaterialsUntilTheyAskForTheirOwn) {
    auto skin = Resources::Load<Material>("Materials/Skin");
    auto* a = SceneObject::Create("A")->AddComponent<SkinnedMeshRenderer>();
    auto* b = SceneObject::Create("B")->AddComponent<MeshRenderer>();
    // Both slots hold the same material, so the checks can tell a copy made for slot 0 from one
    // made for the whole renderer.
    a->SetSharedMaterials({skin, skin});
    b->SetSharedMaterial(skin);

    std::shared_ptr<Material> own = a->GetMaterial();
    EXPECT_NE(own, skin);
    EXPECT_EQ(own->Name(), "Skin (Instance)");
    EXPECT_EQ(a->GetMaterial(), own); // made once
    own->SetMainColor(Color::Blue());
    EXPECT_EQ(skin->GetMainColor(), Color(1, 0.5f, 0.25f, 1));
    EXPECT_EQ(b->SharedMaterial(), skin);
    EXPECT_EQ(a->SharedMaterials()[1], skin); // only slot 0 was copied
    EXPECT_EQ(own->GetColor("_Color1"), Color(1, 0, 0, 1));

    std::vector<std::shared_ptr<Material>> all = a->GetMaterials();
    // Slot 0 already has its own copy and keeps it; only slot 1 is copied now.
    EXPECT_EQ(all[0], own);
    EXPECT_NE(all[1], skin);

    a->SetSharedMaterial(skin);
    EXPECT_EQ(a->SharedMaterial(), skin);
    EXPECT_NE(a->GetMaterial(), skin); // a fresh copy again
}

TEST_F(MaterialTest, TexturesAndSprites) {
    Texture2D t(4, 2);
    EXPECT_EQ(t.GetPixel(3, 1), Color::White());
    t.SetPixel(3, 1, Color::Red());
    t.SetPixel(9, 9, Color::Blue()); // outside: nothing
    EXPECT_EQ(t.GetPixel(3, 1), Color::Red());
    EXPECT_EQ(t.GetPixel(10, 10), Color::Red()); // reads clamp to the edge
    // A 4 x 2 texture needs eight colours, so three are refused.
    EXPECT_THROW(t.SetPixels(std::vector<Color>(3)), std::invalid_argument);
    t.Apply();
    EXPECT_EQ(t.ApplyCount(), 1);

    auto sprite = Resources::Load<Sprite>("Sprites/Icon");
    ASSERT_TRUE(sprite);
    EXPECT_EQ(sprite->GetTexture()->Width(), 128);
    const Bounds b = sprite->GetBounds(); // 64 x 32 pixels at 32 per unit, pivot on the left edge
    // 64 / 32 = 2 units wide and 32 / 32 = 1 high. With the pivot on the left edge the sprite
    // spans x from 0 to 2, centred at 1.
    EXPECT_EQ(b.center, Vector3(1, 0, 0));
    EXPECT_EQ(b.Size(), Vector3(2, 1, 0));
    EXPECT_EQ(sprite->Pivot(), Vector2(0, 16));

    SceneObject* o = SceneObject::Create("Icon");
    o->SetPosition(Vector3(5, 0, 0));
    auto* r = o->AddComponent<SpriteRenderer>();
    r->SetSprite(sprite);
    r->SetFlipX(true);
    // Flipping mirrors the sprite about its pivot, not its middle: the centre goes from 1 to -1,
    // and 5 - 1 = 4.
    EXPECT_EQ(r->GetBounds().center, Vector3(4, 0, 0));
}

} // namespace
