/*
 * Checks how the mesh of a text or an image is built. Changes to an element wait until the frame
 * ends; then its mesh is made and handed to the effect on the same object, here a gradient that
 * counts its calls and recolours the vertices. The first test follows that path through changes,
 * an idle frame and a disabled effect. The second calls RebuildMesh itself and checks where a
 * filled image cuts its quad.
 */
#include "engine/scene/TypeRegistration.h"
#include "engine/ui/BaseMeshEffect.h"
#include "engine/ui/Text.h"
#include "tests/engine/ui/UiFixture.h"

#include <algorithm>
#include <gtest/gtest.h>

using namespace engine;

namespace {

// A vertical two-colour gradient whose top follows the element's colour, as the game's gradient does.
class TestGradient : public BaseMeshEffect {
    ENGINE_TYPE(TestGradient, BaseMeshEffect)
public:
    Color bottom = Color::Black();
    int calls = 0;
    void ModifyMesh(VertexHelper& vh) override {
        // Counted before the IsActive check, so that calls to a disabled effect show up in the
        // tests too.
        ++calls;
        const Color top = GetGraphic()->GetColor();
        if (!IsActive()) return;
        std::vector<UIVertex> stream;
        vh.GetUIVertexStream(stream);
        // For an empty stream minmax_element returns the end iterator twice, which must not be
        // read through below.
        if (stream.empty()) return;
        auto [lo, hi] =
            std::minmax_element(stream.begin(), stream.end(), [](const UIVertex& a, const UIVertex& b) {
                return a.position.y < b.position.y;
            });
        const float low = lo->position.y, span = hi->position.y - low;
        // The share runs from 0 at the lowest vertex to 1 at the highest. A flat mesh has a span
        // of 0 and takes the bottom colour instead of dividing by zero.
        for (UIVertex& v : stream)
            v.color = Color::Lerp(bottom, top, span > 0 ? (v.position.y - low) / span : 0);
        // The colours were changed in a copy, so they reach the mesh only when the stream replaces
        // its vertices.
        vh.Clear();
        vh.AddUIVertexTriangleStream(stream);
    }
};
ENGINE_REGISTER(TestGradient)

class MeshTest : public primeval::testing::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        canvas = MakeCanvas("Canvas");
    }
    SceneObject* canvas = nullptr;
};

TEST_F(MeshTest, MeshesAreRebuiltAtTheEndOfTheFrameThroughTheEffects) {
    SceneObject* o = MakeRect(canvas, "Label", {0, 0}, {200, 50});
    auto* text = o->AddComponent<Text>();
    auto* gradient = o->AddComponent<TestGradient>();
    text->SetText("Level Up");
    text->SetColor(Color::Red());
    EXPECT_EQ(text->Mesh().CurrentVertCount(), 0); // not yet: drawing happens at the end of the frame
    World().Step();
    ASSERT_EQ(text->Mesh().CurrentVertCount(), 6); // one quad as a triangle stream
    // Setting both the text and the colour before the frame ended led to one rebuild, not two.
    EXPECT_EQ(gradient->calls, 1);
    for (const UIVertex& v : text->Mesh().Vertices())
        EXPECT_EQ(v.color, v.position.y > 0 ? Color::Red() : Color::Black());

    // A change of colour rebuilds it once; a frame without changes does not.
    text->SetColor(Color(0, 0, 1, 0.5f));
    text->SetColor(Color::Blue());
    World().StepFrames(2);
    EXPECT_EQ(gradient->calls, 2);
    EXPECT_EQ(text->Mesh().Vertices()[1].color, Color::Blue()); // the top-left vertex

    // A disabled effect is still asked, and leaves the mesh as the element made it.
    gradient->SetEnabled(false);
    World().Step();
    EXPECT_EQ(gradient->calls, 3);
    EXPECT_EQ(text->Mesh().Vertices()[0].color, Color::Blue());

    text->SetText("");
    // Rebuilds at once, without stepping the world.
    Canvas::ForceUpdateCanvases();
    EXPECT_EQ(text->Mesh().CurrentVertCount(), 0);
}

TEST_F(MeshTest, FilledImagesCutTheirQuadAtTheFillAmount) {
    auto* image = MakeImage(canvas, "Health", {0, 0}, {200, 20})->GetComponent<Image>();
    image->SetImageType(Image::Type::Filled);
    image->SetFillMethod(Image::FillMethod::Horizontal);
    struct Case {
        float fill;
        int origin;
        float left, right;
    };
    // The full quad spans x = -100 to 100. A fill of 0.25 keeps 0.25 * 200 = 50 units, measured
    // from the side of the origin; 1.5 counts as 1 and keeps it whole. The clamp check after the
    // loop relies on 1.5 being the last case.
    const Case cases[] = {{0.25f, Image::kOriginLeft, -100, -50},
                          {0.25f, Image::kOriginRight, 50, 100},
                          {1.5f, Image::kOriginLeft, -100, 100}};
    for (const Case& c : cases) {
        image->SetFillAmount(c.fill);
        image->SetFillOrigin(c.origin);
        image->RebuildMesh();
        const auto& v = image->Mesh().Vertices();
        ASSERT_EQ(v.size(), 4u);
        EXPECT_FLOAT_EQ(v[0].position.x, c.left) << "fill " << c.fill;
        EXPECT_FLOAT_EQ(v[2].position.x, c.right) << "fill " << c.fill;
    }
    EXPECT_FLOAT_EQ(image->FillAmount(), 1.0f); // clamped
    image->SetFillAmount(0);
    image->RebuildMesh();
    EXPECT_EQ(image->Mesh().CurrentVertCount(), 0);
}

} // namespace
