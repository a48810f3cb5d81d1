#include "engine/core/Log.h"
#include "engine/core/math/Mathf.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/Slider.h"
#include "tests/engine/ui/UiFixture.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

using Names = std::vector<std::string>;

class CameraCanvasTest : public primeval::testing::UiTest {
protected:
    static Camera* MakeCamera(const std::string& name, const Vector3& position, bool main = false) {
        SceneObject* o = SceneObject::Create(name);
        o->SetPosition(position);
        if (main) o->SetTag(Camera::kMainCameraTag);
        return o->AddComponent<Camera>();
    }

    // A world-space canvas `size` units across at `position`, 100 canvas units to a world unit, covered by
    // one image.
    static SceneObject* MakeWorldCanvas(const std::string& name, const Vector3& position, Vector2 size,
                                        const std::string& image) {
        SceneObject* o = MakeCanvas(name);
        o->GetComponent<Canvas>()->SetRenderMode(Canvas::RenderMode::WorldSpace);
        o->SetPosition(position);
        o->SetLocalScale({0.01f, 0.01f, 0.01f});
        RectTransform::Of(*o).SetSizeDelta(size * 100.0f);
        MakeImage(o, image, {0, 0}, size * 100.0f);
        return o;
    }

    static void ExpectNear(const Vector2& actual, const Vector2& expected, float tolerance = 1e-2f) {
        EXPECT_NEAR(actual.x, expected.x, tolerance);
        EXPECT_NEAR(actual.y, expected.y, tolerance);
    }
    static void ExpectNear(const Vector3& actual, const Vector3& expected, float tolerance = 1e-3f) {
        EXPECT_NEAR(actual.x, expected.x, tolerance);
        EXPECT_NEAR(actual.y, expected.y, tolerance);
        EXPECT_NEAR(actual.z, expected.z, tolerance);
    }
};

TEST_F(CameraCanvasTest, ScreenCameraCanvasStandsInFrontOfItsCameraAndIsHitThroughIt) {
    Camera* camera = MakeCamera("UiCamera", {0, 0, -10});
    SceneObject* o = MakeCanvas("Canvas");
    Canvas* canvas = o->GetComponent<Canvas>();
    canvas->SetRenderMode(Canvas::RenderMode::ScreenSpaceCamera);
    canvas->SetPlaneDistance(100);
    canvas->SetWorldCamera(camera);
    SceneObject* start = MakeImage(o, "Start", {100, 50}, {200, 80});

    // 100 in front of the camera, a pixel of the view per canvas unit: 2 x 100 x tan 30 degrees over 720.
    ExpectNear(o->Position(), {0, 0, 90});
    EXPECT_NEAR(o->LocalScale().x, 200.0f * Mathf::Tan(30.0f * Mathf::Deg2Rad) / 720.0f, 1e-6f);
    EXPECT_FALSE(canvas->IsDrawnAsOverlay());
    EXPECT_EQ(canvas->EventCamera(), camera);
    ExpectNear(*UISystem::ScreenPointOf(*start), {740, 410});
    EXPECT_EQ(HitNames({740, 410}), (Names{"Start"}));
    Vector2 local;
    ASSERT_TRUE(RectTransformUtility::ScreenPointToLocalPointInRectangle(RectTransform::Of(*start),
                                                                         {790, 430}, camera, local));
    ExpectNear(local, {50, 20});
    events->ProcessPointer(0, {740, 410}, true);
    EXPECT_EQ(events->GetPointerData(0)->PressEventCamera(), camera);
    EXPECT_EQ(events->GetPointerData(0)->EnterEventCamera(), camera);

    // The canvas covers the camera's part of the screen and follows the camera by the end of the frame.
    camera->SetViewportRect({0.5f, 0, 0.5f, 1});
    camera->Object().SetLocalEulerAngles({0, 90, 0});
    World().Step();
    EXPECT_EQ(canvas->PixelRect(), Rect(640, 0, 640, 720));
    EXPECT_EQ(RectTransform::Of(*o).GetRect().size(), Vector2(640, 720));
    ExpectNear(o->Position(), {100, 0, -10});
    EXPECT_EQ(o->Rotation(), camera->Object().Rotation());
    ExpectNear(*UISystem::ScreenPointOf(*start), {1060, 410});
    EXPECT_EQ(HitNames({1060, 410}), (Names{"Start"}));
    EXPECT_TRUE(HitNames({300, 410}).empty()); // outside the camera's view

    // Without a camera the canvas is an overlay again.
    canvas->SetWorldCamera(nullptr);
    EXPECT_TRUE(canvas->IsDrawnAsOverlay());
    EXPECT_EQ(canvas->PixelRect(), Rect(0, 0, 1280, 720));
    ExpectNear(o->Position(), {640, 360, 0});
    EXPECT_EQ(HitNames({740, 410}), (Names{"Start"}));
}

TEST_F(CameraCanvasTest, SliderOnACameraCanvasTakesTheValueUnderThePointer) {
    Camera* camera = MakeCamera("UiCamera", {0, 0, -10});
    camera->SetOrthographic(true);
    SceneObject* o = MakeCanvas("Canvas");
    Canvas* canvas = o->GetComponent<Canvas>();
    canvas->SetRenderMode(Canvas::RenderMode::ScreenSpaceCamera);
    canvas->SetWorldCamera(camera);
    EXPECT_NEAR(o->LocalScale().x, 10.0f / 720.0f, 1e-6f); // the view is twice the orthographic size high
    auto* slider = MakeImage(o, "Volume", {0, 0}, {200, 20})->AddComponent<Slider>();
    std::vector<float> reported;
    slider->onValueChanged.AddListener([&](float v) { reported.push_back(v); });

    events->ProcessPointer(0, {590, 360}, true); // a quarter of the way along
    events->ProcessPointer(0, {690, 360}, true); // dragged to three quarters
    events->ProcessPointer(0, {690, 360}, false);
    ASSERT_EQ(reported.size(), 2u);
    EXPECT_NEAR(reported[0], 0.25f, 1e-4f);
    EXPECT_NEAR(reported[1], 0.75f, 1e-4f);
}

TEST_F(CameraCanvasTest, WorldCanvasesAreHitNearestFirstUnderTheOverlaysAndByCameraDepth) {
    Camera* main = MakeCamera("Main Camera", {0, 0, 0}, true);
    SceneObject* sign = MakeWorldCanvas("Sign", {0, 0, 10}, {4, 2}, "Board");
    SceneObject* wall = MakeWorldCanvas("Wall", {0, 0, 20}, {16, 8}, "Bricks");
    SceneObject* hud = MakeCanvas("Hud");
    MakeImage(hud, "Badge", {0, 0}, {100, 100});
    const Vector2 centre(640, 360);

    EXPECT_EQ(sign->GetComponent<Canvas>()->EventCamera(), main); // no camera of its own: the main one
    EXPECT_EQ(HitNames(centre), (Names{"Badge", "Board", "Bricks"}));
    EXPECT_EQ(HitNames({640, 440}), (Names{"Bricks"})); // above the sign, which is 2 units high

    // A canvas seen through a camera drawn later lies on top of the main camera's.
    Camera* late = MakeCamera("Late Camera", {0, 0, 0});
    late->SetDepth(1);
    wall->GetComponent<Canvas>()->SetWorldCamera(late);
    EXPECT_EQ(HitNames(centre), (Names{"Badge", "Bricks", "Board"}));
    // Past the far plane nothing is hit; a canvas turned away from the camera neither.
    late->SetFarClipPlane(15);
    sign->SetLocalEulerAngles({0, 180, 0});
    EXPECT_EQ(HitNames(centre), (Names{"Badge"}));
    sign->SetLocalEulerAngles({0, 0, 0});

    // A path action clicks a world-space element at its point on the screen.
    int clicks = 0;
    sign->Find("Board")->AddComponent<Button>()->onClick.AddListener([&] { ++clicks; });
    hud->SetActive(false);
    UISystem::Get().Click("Sign/Board");
    World().StepFrames(2);
    EXPECT_EQ(clicks, 1);
    sign->SetPosition({0, 0, -10});
    UISystem::Get().Click("Sign/Board");
    World().StepFrames(2);
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(Log::Contains("UI click: 'Sign/Board' is behind its canvas's camera", LogLevel::Warning));
}

} // namespace
