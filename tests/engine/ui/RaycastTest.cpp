#include "engine/scene/Objects.h"
#include "engine/ui/Text.h"
#include "tests/engine/ui/UiFixture.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

using RaycastTest = primeval::testing::UiTest;
using Names = std::vector<std::string>;

TEST_F(RaycastTest, HitsAreOrderedBySortOrderThenDrawingOrder) {
    // The HUD: a background, a button with its label, and a later sibling overlapping the button.
    SceneObject* hud = MakeCanvas("Hud", 0);
    MakeImage(hud, "Background", {0, 0}, {1280, 720});
    SceneObject* button = MakeImage(hud, "Button", {0, 0}, {200, 80});
    MakeRect(button, "Label", {0, 0}, {200, 80})->AddComponent<Text>();
    MakeImage(hud, "Cover", {150, 0}, {200, 200});
    // A popup canvas above it, and one of the same order later in the hierarchy.
    SceneObject* popup = MakeCanvas("Popup", 5);
    MakeImage(popup, "Window", {70, 0}, {100, 100});
    SceneObject* later = MakeCanvas("Later", 5);
    MakeImage(later, "Toast", {70, 0}, {100, 100});

    const Vector2 centre(640, 360);
    EXPECT_EQ(HitNames(centre), (Names{"Label", "Button", "Background"}));
    EXPECT_EQ(HitNames({700, 360}), (Names{"Toast", "Window", "Cover", "Label", "Button", "Background"}));

    // Drawing order follows the sibling order.
    hud->Find("Cover")->SetAsFirstSibling();
    EXPECT_EQ(HitNames({700, 360}), (Names{"Toast", "Window", "Label", "Button", "Background", "Cover"}));
    // Sort order beats hierarchy order.
    later->GetComponent<Canvas>()->SetSortingOrder(-1);
    EXPECT_EQ(HitNames({700, 360}).front(), "Window");
    EXPECT_EQ(HitNames({700, 360}).back(), "Toast");
}

TEST_F(RaycastTest, OnlyActiveRaycastTargetsOfCanvasesWithARaycasterAreHit) {
    SceneObject* canvas = MakeCanvas("Canvas");
    SceneObject* a = MakeImage(canvas, "A", {0, 0}, {100, 100});
    SceneObject* b = MakeImage(canvas, "B", {0, 0}, {100, 100});
    SceneObject* c = MakeImage(canvas, "C", {0, 0}, {100, 100});
    SceneObject* turned = MakeImage(canvas, "Turned", {0, 0}, {100, 100});
    turned->SetLocalEulerAngles({0, 180, 0}); // seen from behind
    b->GetComponent<Image>()->SetRaycastTarget(false);
    c->SetActive(false);
    EXPECT_EQ(HitNames({640, 360}), (Names{"A"}));
    a->GetComponent<Image>()->SetEnabled(false);
    EXPECT_TRUE(HitNames({640, 360}).empty());
    // Edges: the lower-left edges of a rectangle belong to it, the upper-right ones do not.
    a->GetComponent<Image>()->SetEnabled(true);
    EXPECT_EQ(HitNames({590, 310}), (Names{"A"}));
    EXPECT_TRUE(HitNames({690, 410}).empty());

    // A canvas without a raycaster receives nothing, a nested canvas is hit through its own.
    SceneObject* silent = SceneObject::Create("Silent");
    silent->AddComponent<Canvas>()->SetSortingOrder(9);
    MakeImage(silent, "Unseen", {0, 0}, {100, 100});
    SceneObject* nested = MakeRect(canvas, "Nested", {0, 0}, {100, 100});
    Canvas* nestedCanvas = nested->AddComponent<Canvas>();
    nestedCanvas->SetOverrideSorting(true);
    nestedCanvas->SetSortingOrder(3);
    MakeImage(nested, "Inner", {0, 0}, {50, 50});
    EXPECT_EQ(HitNames({640, 360}), (Names{"A"}));
    nested->AddComponent<GraphicRaycaster>();
    EXPECT_EQ(HitNames({640, 360}), (Names{"Inner", "A"}));
}

} // namespace
