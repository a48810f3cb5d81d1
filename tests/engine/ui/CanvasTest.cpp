/*
 * Checks how a canvas scaler turns screen size and dpi into a scale factor, and how that factor
 * reaches the canvas. The first test calls the computation directly with chosen inputs. The second
 * sets the screen's resolution and follows the factor into the root canvas's rectangle, position
 * and scale, then to a child element and a nested canvas.
 */
#include "engine/ui/CanvasScaler.h"
#include "tests/engine/ui/UiFixture.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

using CanvasTest = primeval::testing::UiTest;

TEST_F(CanvasTest, ScalerFactorsByMode) {
    SceneObject* o = SceneObject::Create("Canvas");
    auto* scaler = o->AddComponent<CanvasScaler>();
    scaler->SetReferenceResolution({1280, 720});
    const Vector2 phone(2400, 1080);

    struct Case {
        CanvasScaler::ScaleMode mode;
        CanvasScaler::ScreenMatchMode match;
        float matchValue;
        float dpi;
        float expected;
    };
    using M = CanvasScaler::ScaleMode;
    using S = CanvasScaler::ScreenMatchMode;
    // At a match of 0.5 the factor is the root of 1.875 x 1.5, about 1.677; 0 takes the width's
    // ratio alone and 1 the height's. Expand picks the smaller ratio and Shrink the larger. A dpi
    // of 0 falls back to 96, and with 72 points to an inch that gives 96 / 72.
    const Case cases[] = {
        // The base-2 logarithms of 2400 / 1280 and 1080 / 720 blended by the match value.
        {M::ScaleWithScreenSize, S::MatchWidthOrHeight, 0.5f, 0, 1.677f},
        {M::ScaleWithScreenSize, S::MatchWidthOrHeight, 0.0f, 0, 1.875f},
        {M::ScaleWithScreenSize, S::MatchWidthOrHeight, 1.0f, 0, 1.5f},
        {M::ScaleWithScreenSize, S::Expand, 0.5f, 0, 1.5f},
        {M::ScaleWithScreenSize, S::Shrink, 0.5f, 0, 1.875f},
        {M::ConstantPixelSize, S::MatchWidthOrHeight, 0.5f, 0, 1.0f},
        {M::ConstantPhysicalSize, S::MatchWidthOrHeight, 0.5f, 0, 96.0f / 72.0f}, // fallback dpi, points
        {M::ConstantPhysicalSize, S::MatchWidthOrHeight, 0.5f, 144, 2.0f},
    };
    for (const Case& c : cases) {
        scaler->SetUiScaleMode(c.mode);
        scaler->SetScreenMatchMode(c.match);
        scaler->SetMatchWidthOrHeight(c.matchValue);
        EXPECT_NEAR(scaler->ComputeScaleFactor(phone, c.dpi), c.expected, 5e-4f)
            << "mode " << int(c.mode) << " match " << int(c.match) << " value " << c.matchValue;
    }
    // The scaler is still in the physical size mode of the last case. With inches as the unit, one
    // canvas unit is one inch, so the factor is the dpi itself.
    scaler->SetPhysicalUnit(CanvasScaler::Unit::Inches);
    EXPECT_FLOAT_EQ(scaler->ComputeScaleFactor(phone, 326), 326.0f);
}

TEST_F(CanvasTest, ScaledScreenCanvasCoversTheScreenInCanvasUnits) {
    Screen::SetResolution(2400, 1080);
    SceneObject* o = MakeCanvas("Canvas");
    auto* scaler = o->AddComponent<CanvasScaler>();
    scaler->SetUiScaleMode(CanvasScaler::ScaleMode::ScaleWithScreenSize);
    scaler->SetReferenceResolution({1280, 720});
    // Matching the height alone gives 1080 / 720 = 1.5. The canvas is then 2400 / 1.5 = 1600 units
    // wide and 720 high.
    scaler->SetMatchWidthOrHeight(1);
    Canvas* canvas = o->GetComponent<Canvas>();
    EXPECT_FLOAT_EQ(canvas->ScaleFactor(), 1.5f);
    EXPECT_EQ(RectTransform::Of(*o).GetRect().size(), Vector2(1600, 720));
    // The root canvas sits at the middle of the screen in pixels, so its world corners are screen
    // points.
    EXPECT_EQ(o->Position(), Vector3(1200, 540, 0));
    EXPECT_EQ(o->LocalScale(), Vector3(1.5f, 1.5f, 1.5f));
    EXPECT_EQ(canvas->PixelRect(), Rect(0, 0, 2400, 1080));

    // An element 100 canvas units wide is 150 pixels wide on the screen.
    SceneObject* bar = MakeImage(o, "Bar", {0, 0}, {100, 10});
    auto corners = RectTransform::Of(*bar).GetWorldCorners();
    EXPECT_FLOAT_EQ(corners[3].x - corners[0].x, 150.0f);

    // The scaler follows the screen before the next frame's updates.
    Screen::SetResolution(1280, 720);
    // The step gives the scaler a frame in which to pick up the new resolution.
    World().Step();
    EXPECT_FLOAT_EQ(canvas->ScaleFactor(), 1.0f);
    EXPECT_EQ(RectTransform::Of(*o).GetRect().size(), Vector2(1280, 720));

    // A nested canvas shares the root's scale; world space is unscaled.
    SceneObject* inner = MakeRect(o, "Inner", {0, 0}, {10, 10});
    Canvas* nested = inner->AddComponent<Canvas>();
    EXPECT_FALSE(nested->IsRootCanvas());
    EXPECT_EQ(&nested->RootCanvas(), canvas);
    EXPECT_FLOAT_EQ(nested->ScaleFactor(), 1.0f);
    canvas->SetRenderMode(Canvas::RenderMode::WorldSpace);
    EXPECT_FLOAT_EQ(canvas->ScaleFactor(), 1.0f);
}

} // namespace
