/*
 * Checks where rectangles end up in the world, given their anchors, pivot, anchored position and
 * size. The expected numbers build on the 1280 x 720 screen of the fixture, whose centre (640,
 * 360) is where MakeRect anchors the children of a canvas. The tests change the parent's size, the
 * screen's size and the way an element is instantiated, and then read the corners or the anchored
 * position back. The last one goes the other way, from screen points to a rectangle's local
 * points.
 */
#include "engine/scene/Objects.h"
#include "engine/scene/Resources.h"
#include "engine/ui/RectTransformUtility.h"
#include "tests/engine/ui/UiFixture.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

class RectTransformTest : public primeval::testing::UiTest {
protected:
    // The templates loaded by path below, Panel and Badge, come from this folder.
    void Configure(WorldSettings& s) override {
        s.contentFolder = primeval::testing::TestContentFolder() / "ui";
    }

    // World positions go through float arithmetic, so they are compared within a thousandth of a
    // unit.
    static void ExpectNear(const Vector3& actual, const Vector3& expected) {
        EXPECT_NEAR(actual.x, expected.x, 1e-3f);
        EXPECT_NEAR(actual.y, expected.y, 1e-3f);
        EXPECT_NEAR(actual.z, expected.z, 1e-3f);
    }
};

TEST_F(RectTransformTest, AnchoredElementsFollowTheirAnchorWhenTheParentChangesSize) {
    SceneObject* canvas = MakeCanvas("Canvas");
    SceneObject* panel = MakeRect(canvas, "Panel", {0, 0}, {400, 200});
    SceneObject* corner = MakeRect(panel, "Corner", {0, 0}, {50, 20});
    RectTransform& rt = RectTransform::Of(*corner);
    rt.SetAnchorMin({1, 1});
    rt.SetAnchorMax({1, 1});
    rt.SetPivot({1, 1});
    // With anchor and pivot both at the top-right corner, negative offsets move the element
    // inwards.
    rt.SetAnchoredPosition({-10, -10});
    // Once the anchors below span the whole parent, the size is added to the parent's: -20 leaves
    // 400 - 20 = 380 by 200 - 20 = 180, a margin of 10 on each side.
    SceneObject* fill = MakeRect(panel, "Fill", {0, 0}, {-20, -20});
    RectTransform& stretch = RectTransform::Of(*fill);
    stretch.SetAnchorMin({0, 0});
    stretch.SetAnchorMax({1, 1});

    // The panel is centred on the 1280 x 720 canvas: its top-right corner is at (840, 460).
    auto corners = rt.GetWorldCorners();
    ExpectNear(corners[2], {830, 450, 0}); // top-right, 10 in from the panel's corner
    ExpectNear(corners[0], {780, 430, 0}); // bottom-left
    EXPECT_EQ(stretch.GetRect().size(), Vector2(380, 180));

    RectTransform::Of(*panel).SetSizeDelta({600, 300});
    // The panel grows about its centre, so its top-right corner moves to (640 + 300, 360 + 150) =
    // (940, 510), and the element stays 10 in from it. Its stored anchored position does not
    // change.
    ExpectNear(rt.GetWorldCorners()[2], {930, 500, 0});
    EXPECT_EQ(rt.AnchoredPosition(), Vector2(-10, -10));
    EXPECT_EQ(stretch.GetRect().size(), Vector2(580, 280));
    ExpectNear(stretch.GetWorldCorners()[0], {350, 220, 0}); // 10 in from the panel's lower-left corner

    // Offsets move the edges, keeping the other ones.
    stretch.SetOffsetMin({20, 30});
    EXPECT_EQ(stretch.OffsetMin(), Vector2(20, 30));
    EXPECT_EQ(stretch.OffsetMax(), Vector2(-10, -10));
    // The panel's lower-left corner is at (340, 210); the new offset adds (20, 30) to it.
    ExpectNear(stretch.GetWorldCorners()[0], {360, 240, 0});
}

TEST_F(RectTransformTest, CanvasElementsFollowTheScreenSize) {
    SceneObject* canvas = MakeCanvas("Canvas");
    SceneObject* button = MakeRect(canvas, "Button", {0, 0}, {100, 40});
    RectTransform& rt = RectTransform::Of(*button);
    rt.SetAnchorMin({1, 0});
    rt.SetAnchorMax({1, 0});
    rt.SetPivot({1, 0});
    rt.SetAnchoredPosition({-20, 20});
    // The button hangs on the bottom-right corner of the screen: 1280 - 20 = 1260. On the wider
    // screen below, the same offset gives 2400 - 20 = 2380.
    ExpectNear(rt.GetWorldCorners()[3], {1260, 20, 0}); // bottom-right

    Screen::SetResolution(2400, 1080);
    World().Step();
    ExpectNear(rt.GetWorldCorners()[3], {2380, 20, 0});
    EXPECT_EQ(RectTransform::Of(*canvas).GetRect().size(), Vector2(2400, 1080));
}

TEST_F(RectTransformTest, ContentAnchoredPositionPlacesInTheParentUnlessPlacedExplicitly) {
    SceneObject* canvas = MakeCanvas("Canvas");
    auto panelTemplate = Resources::Load<Template>("Templates/Panel");
    ASSERT_TRUE(panelTemplate);
    SceneObject* panel = Instantiate(*panelTemplate, canvas);
    RectTransform& corner = RectTransform::Of(*panel->Find("Corner"));
    EXPECT_EQ(corner.AnchoredPosition(), Vector2(-10, -10));
    ExpectNear(corner.GetWorldCorners()[2], {830, 450, 0});
    EXPECT_EQ(RectTransform::Of(*panel->Find("Fill")).GetRect().size(), Vector2(380, 180));
    // A copy of a live element keeps its place in its new parent.
    SceneObject* copy = Instantiate(*panel, canvas);
    EXPECT_EQ(RectTransform::Of(*copy->Find("Corner")).AnchoredPosition(), Vector2(-10, -10));

    auto badge = Resources::Load<Template>("Templates/Badge");
    // Without an explicit place the badge keeps the anchored position of its content, (30, 40).
    SceneObject* anchored = Instantiate(*badge, canvas);
    EXPECT_EQ(RectTransform::Of(*anchored).AnchoredPosition(), Vector2(30, 40));
    SceneObject* placed = Instantiate(*badge, Vector3(100, 100, 0), Quaternion::Identity(), canvas);
    ExpectNear(placed->Position(), {100, 100, 0});
    // The given position is one in the world, and the anchored position is worked out from it
    // against the canvas centre: 100 - 640 = -540 and 100 - 360 = -260.
    EXPECT_EQ(RectTransform::Of(*placed).AnchoredPosition(), Vector2(-540, -260));
}

TEST_F(RectTransformTest, ScreenPointsConvertToLocalPointsOfRotatedAndScaledRectangles) {
    SceneObject* canvas = MakeCanvas("Canvas");
    SceneObject* map = MakeImage(canvas, "Map", {100, 0}, {720, 720});
    // At half scale the 720 units of the map cover 360 pixels: x from 560 to 920 and y from 180 to
    // 540, around its centre (740, 360).
    map->SetLocalScale({0.5f, 0.5f, 1});
    Vector2 local;
    ASSERT_TRUE(RectTransformUtility::ScreenPointToLocalPointInRectangle(RectTransform::Of(*map), {740, 360},
                                                                         nullptr, local));
    EXPECT_EQ(local, Vector2(0, 0)); // the map's centre
    ASSERT_TRUE(RectTransformUtility::ScreenPointToLocalPointInRectangle(RectTransform::Of(*map), {560, 180},
                                                                         nullptr, local));
    // The point is 180 pixels left of and below the centre. Local points are measured before
    // scaling, so 180 / 0.5 = 360.
    EXPECT_EQ(local, Vector2(-360, -360)); // its lower-left corner, at half scale
    EXPECT_TRUE(RectTransformUtility::RectangleContainsScreenPoint(RectTransform::Of(*map), {561, 181}));
    EXPECT_FALSE(RectTransformUtility::RectangleContainsScreenPoint(RectTransform::Of(*map), {559, 360}));

    map->SetLocalEulerAngles({0, 0, 90});
    // This point is 100 pixels above the centre, which is 100 / 0.5 = 200 local units.
    ASSERT_TRUE(RectTransformUtility::ScreenPointToLocalPointInRectangle(RectTransform::Of(*map), {740, 460},
                                                                         nullptr, local));
    EXPECT_NEAR(local.x, 200, 1e-3f); // screen up is the map's +x once it is turned a quarter
    EXPECT_NEAR(local.y, 0, 1e-3f);

    // Edge on, the screen ray never meets the rectangle's plane.
    map->SetLocalEulerAngles({0, 90, 0});
    EXPECT_FALSE(RectTransformUtility::ScreenPointToLocalPointInRectangle(RectTransform::Of(*map), {740, 360},
                                                                          nullptr, local));
}

} // namespace
