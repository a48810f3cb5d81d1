#include "engine/scene/Objects.h"
#include "engine/scene/Resources.h"
#include "engine/ui/RawImage.h"
#include "tests/engine/ui/UiFixture.h"

#include <cmath>
#include <gtest/gtest.h>

using namespace engine;

namespace {

// The Icons template: an image of the sprite "Sprites/Bone" (64 x 32 pixels at (64, 0) of a 256 x 128
// atlas, 100 pixels per unit) and a raw image of the atlas's upper-right quarter.
class ImageTest : public primeval::testing::UiTest {
protected:
    void Configure(WorldSettings& s) override {
        s.contentFolder = primeval::testing::TestContentFolder() / "ui";
    }
    void SetUp() override {
        UiTest::SetUp();
        canvas = MakeCanvas("Canvas");
        icons = Instantiate(*Resources::Load<Template>("Templates/Icons"), canvas);
        World().Step();
    }

    // The texture coordinates of a mesh's lower-left and upper-right corners.
    static std::pair<Vector2, Vector2> Uvs(const Graphic& g) {
        const auto& v = g.Mesh().Vertices();
        if (v.size() != 4) return {};
        return {v[0].uv0, v[2].uv0};
    }
    static std::pair<Vector2, Vector2> Corners(const Graphic& g) {
        const auto& v = g.Mesh().Vertices();
        if (v.size() != 4) return {};
        return {Vector2(v[0].position), Vector2(v[2].position)};
    }
    using Span = std::pair<Vector2, Vector2>;

    SceneObject* canvas = nullptr;
    SceneObject* icons = nullptr;
};

TEST_F(ImageTest, ImagesShowTheirSpriteOrTheOverrideSprite) {
    auto* image = icons->Find("Bone")->GetComponent<Image>();
    const std::shared_ptr<Sprite> bone = Resources::Load<Sprite>("Sprites/Bone");
    ASSERT_TRUE(bone);
    EXPECT_EQ(image->GetSprite(), bone);
    EXPECT_EQ(image->OverrideSprite(), bone); // nothing overrides it
    EXPECT_EQ(image->MainTexture(), bone->GetTexture());
    EXPECT_EQ(Uvs(*image), (Span{{0.25f, 0}, {0.5f, 0.25f}}));

    image->SetNativeSize();
    EXPECT_EQ(RectTransform::Of(image->Object()).GetRect().size(), Vector2(64, 32));

    // The override sprite is shown in place of the sprite until it is cleared.
    const auto leaf = Sprite::Create(bone->GetTexture(), Rect(0, 64, 128, 64), {0.5f, 0.5f}, 200);
    image->SetOverrideSprite(leaf);
    EXPECT_EQ(image->GetSprite(), bone);
    EXPECT_EQ(image->OverrideSprite(), leaf);
    image->SetNativeSize(); // 200 sprite pixels per unit against the canvas's 100: half size
    EXPECT_EQ(RectTransform::Of(image->Object()).GetRect().size(), Vector2(64, 32));
    World().Step();
    EXPECT_EQ(Uvs(*image), (Span{{0, 0.5f}, {0.5f, 1}}));

    // Keeping the aspect fits the 2:1 sprite into a square by the pivot; a fill cuts within the sprite.
    RectTransform::Of(image->Object()).SetSizeDelta({100, 100});
    image->SetPreserveAspect(true);
    image->SetImageType(Image::Type::Filled);
    image->SetFillMethod(Image::FillMethod::Horizontal);
    image->SetFillAmount(0.5f);
    image->RebuildMesh();
    EXPECT_EQ(Corners(*image), (Span{{-50, -25}, {0, 25}}));
    EXPECT_EQ(Uvs(*image), (Span{{0, 0.5f}, {0.25f, 1}}));
    // A fill share of a maximum of 0 (not a number) shows as empty; fills outside 0..1 are clamped.
    for (auto [given, shown] : {std::pair{std::nanf(""), 0.0f}, {-3.0f, 0.0f}, {7.0f, 1.0f}}) {
        image->SetFillAmount(given);
        EXPECT_EQ(image->FillAmount(), shown) << given;
    }

    image->SetOverrideSprite(nullptr);
    image->SetSprite(nullptr);
    image->SetImageType(Image::Type::Simple);
    image->RebuildMesh();
    EXPECT_EQ(image->MainTexture(), nullptr);
    EXPECT_EQ(Uvs(*image), (Span{{0, 0}, {1, 1}})); // a plain quad of the colour
    image->SetNativeSize();                         // nothing to size by
    EXPECT_EQ(RectTransform::Of(image->Object()).GetRect().size(), Vector2(100, 100));
}

TEST_F(ImageTest, RawImagesShowTheirUvRectangleOfTheTexture) {
    auto* raw = icons->Find("Map")->GetComponent<RawImage>();
    ASSERT_TRUE(raw->GetTexture());
    EXPECT_EQ(raw->GetTexture()->Width(), 256);
    EXPECT_EQ(raw->MainTexture(), raw->GetTexture());
    EXPECT_EQ(raw->UvRect(), Rect(0.5f, 0.5f, 0.5f, 0.5f));
    EXPECT_EQ(Uvs(*raw), (Span{{0.5f, 0.5f}, {1, 1}}));
    raw->SetNativeSize();
    EXPECT_EQ(RectTransform::Of(raw->Object()).GetRect().size(), Vector2(128, 64));

    // Flipped horizontally: the coordinates run backwards, the size stays positive.
    raw->SetUvRect(Rect(1, 0, -1, 1));
    raw->SetNativeSize();
    World().Step();
    EXPECT_EQ(Uvs(*raw), (Span{{1, 0}, {0, 1}}));
    EXPECT_EQ(RectTransform::Of(raw->Object()).GetRect().size(), Vector2(256, 128));
}

} // namespace
