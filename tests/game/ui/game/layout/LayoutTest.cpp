/*
 * Checks the components that fit containers, backgrounds and sprites to the screen, then those
 * that hide controls and label a creature. Each test builds its objects in code, sets the
 * component's public fields and steps frames before it compares positions or scales. The sprite
 * adapter differs: it is checked right after its object is activated, with no frame between.
 * Screen size and safe area are static, so they carry over from one case to the next within a test
 * until they are set again.
 */
#include "engine/core/Log.h"
#include "engine/input/InputSystem.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "engine/ui/TextMesh.h"
#include "game/creature/core/Creature.h"
#include "game/player/save/PrefsKey.h"
#include "game/ui/game/layout/BGAdjust.h"
#include "game/ui/game/layout/HideImage.h"
#include "game/ui/game/layout/SpriteAdapter.h"
#include "game/ui/game/layout/TextValue.h"
#include "game/ui/game/layout/UIKeepInScreen.h"
#include "game/ui/game/layout/UIPosition.h"
#include "tests/engine/ui/UiFixture.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

class LayoutTest : public primeval::testing::UiTest {
protected:
    // A canvas container with the given anchors under a UIPosition in CanvasLayout.
    UIPosition& CanvasContainer(Vector2 anchorMin, Vector2 anchorMax, Vector3 offset) {
        // The box starts at (7, 7), which no case expects, so a result can only come from the
        // component.
        SceneObject* box = MakeRect(MakeCanvas("Canvas"), "Box", {7, 7}, {100, 50});
        RectTransform& rect = RectTransform::Of(*box);
        rect.SetAnchorMin(anchorMin);
        rect.SetAnchorMax(anchorMax);
        // The component sits on an object of its own and moves the container through the
        // reference.
        auto* p = SceneObject::Create("Layout")->AddComponent<UIPosition>();
        p->CurrentUIType = UIPosition::UIType::CanvasLayout;
        p->ContainerCanvas = rect;
        p->Offset = offset;
        return *p;
    }
};

TEST_F(LayoutTest, UIPositionMovesContainersAwayFromTheNotch) {
    struct Case {
        int w, h;
        float safeWidth;
        Vector2 anchorMin, anchorMax;
        Vector2 expected;
    };
    const Vector3 offset(10, 20, 0);
    // The 0.05 is the share of the width that is cut off, (2400 - 2280) / 2400, and the 1.5 is
    // 1080 / 720. On the left this gives 10 + 80 = 90, on the right 10 - 80 = -70. In the last row
    // even the offset is dropped.
    const Case cases[] = {
        {1280, 720, 1280, {0, 0}, {0, 0}, {10, 20}},       // full-width safe area: the offset alone
        {2400, 1080, 2280, {0, 0}, {0, 0}, {90, 20}},      // inset 2400 / 1.5 x 0.05 = 80
        {2400, 1080, 2280, {0.5f, 0.5f}, {0.5f, 0.5f}, {90, 20}},
        {2400, 1080, 2280, {1, 1}, {1, 1}, {-70, 20}},     // right-anchored: offset minus the inset
        {2400, 1080, 2280, {0, 0}, {1, 1}, {90, 20}},      // stretched: (0, 1) keeps y
        {2400, 1080, 2280, {0.25f, 0.25f}, {0.25f, 0.75f}, {0, 0}}, // other anchors: 0
    };
    for (const Case& c : cases) {
        Screen::SetResolution(c.w, c.h);
        // Set together with the resolution and before the step, because the inset is worked out
        // from both.
        PrefsKey::SafeArea = Rect(0, 0, c.safeWidth, static_cast<float>(c.h));
        UIPosition& p = CanvasContainer(c.anchorMin, c.anchorMax, offset);
        World().Step();
        EXPECT_NEAR(p.SetVec.x, c.expected.x, 1e-3f) << c.w << " " << c.anchorMin.x;
        EXPECT_NEAR(p.SetVec.y, c.expected.y, 1e-3f) << c.w << " " << c.anchorMin.x;
        // SetVec is the computed value; this checks that it was also applied to the container.
        EXPECT_NEAR(p.ContainerCanvas->AnchoredPosition().x, c.expected.x, 1e-3f);
    }

    // The plain layout: a 2400 x 1080 screen is 576 units high at 1280 wide.
    auto* plain = SceneObject::Create("Plain")->AddComponent<UIPosition>();
    // Keeps the default layout type and still uses the 2400 x 1080 screen and safe area of the
    // last row.
    plain->ContainerPlain = SceneObject::Create("Container");
    plain->Offset = {1, 2, 3};
    World().Step();
    // The height is 1280 x 1080 / 2400 = 576 and the inset 576 x 0.05 = 28.8 at either end. Half
    // of the remaining 518.4 is 259.2, and the offset makes it 261.2.
    EXPECT_NEAR(plain->ContainerPlain->LocalPosition().y, 0.5f * (576 - 2 * 576 * 0.05f) + 2, 1e-3f);
    EXPECT_EQ(plain->ContainerPlain->LocalPosition().x, 1.0f);
    EXPECT_EQ(plain->ContainerPlain->LocalPosition().z, 3.0f);
}

TEST_F(LayoutTest, KeepInScreenClampsIntoTheScreenAndPinsAnOversizedRectangleLowLeft) {
    SceneObject* canvas = MakeCanvas("Canvas"); // an overlay: units are pixels, centre at (640, 360)
    struct Case {
        Vector2 position, size;
        Vector2 lowerLeft; // in screen pixels, after a frame
    };
    // The first box has its corner at 640 - 50 = 590 and 360 - 50 = 310. The second would end at
    // 640 + 700 + 50 = 1390, past 1280, so it moves left until its corner is at 1280 - 100 = 1180,
    // and its height stays. The last cannot fit, and the lower-left limit wins over the
    // upper-right one.
    const Case cases[] = {
        {{0, 0}, {100, 100}, {590, 310}},          // inside: stays
        {{700, 0}, {100, 100}, {1180, 310}},       // past the right edge
        {{-700, -400}, {100, 100}, {0, 0}},        // past the lower-left corner
        {{300, 300}, {2000, 1000}, {0, 0}},        // larger than the screen: pinned low-left
    };
    for (const Case& c : cases) {
        SceneObject* box = MakeRect(canvas, "Box", c.position, c.size);
        box->AddComponent<UIKeepInScreen>()->IsOverlay = true;
        World().StepFrames(2);
        // The first of the corners is the lower-left one.
        const auto corners = RectTransform::Of(*box).GetWorldCorners();
        EXPECT_NEAR(corners[0].x, c.lowerLeft.x, 1e-3f) << c.position.x;
        EXPECT_NEAR(corners[0].y, c.lowerLeft.y, 1e-3f) << c.position.x;
        // Takes the box out of play, so that one box is active per case.
        box->SetActive(false);
    }

    // On a 720-unit canvas the rectangle's upper-right corner stays within the view.
    SceneObject* holder = SceneObject::Create("Holder");
    SceneObject* panel = SceneObject::Create("Panel");
    panel->SetParent(holder, false);
    RectTransform::Of(*panel).SetSizeDelta({100, 100});
    // Beyond the view on both axes. Half of 1280 x 720 less half the panel gives 640 - 50 = 590
    // and 360 - 50 = 310, and the depth of 5 is reset to 0.
    panel->SetLocalPosition({700, 400, 5});
    panel->AddComponent<UIKeepInScreen>();
    World().Step();
    EXPECT_EQ(panel->LocalPosition(), Vector3(590, 310, 0));
}

TEST_F(LayoutTest, BackgroundsAndSpritesFitTheScreen) {
    Screen::SetResolution(1440, 720); // 2:1
    SceneObject* bg = SceneObject::Create("Background");
    auto* adjust = SceneObject::Create("Adjust")->AddComponent<BGAdjust>();
    adjust->IsSetBg = true;
    adjust->BgTrans = bg;
    // A start scale of one makes the resulting local scale equal to the factor that was applied.
    adjust->StartScale = {1, 1, 1};
    World().Step();
    EXPECT_NEAR(bg->LocalScale().x, 1.2f, 1e-5f);
    EXPECT_FLOAT_EQ(adjust->rate2, 2.0f);

    // A 16:9 orthographic view 10 units high and a 4:3 sprite 4 x 3 units big.
    auto texture = std::make_shared<Texture2D>(400, 300);
    // At 100 pixels a unit the 400 x 300 texture becomes 4 x 3 units.
    auto sprite = Sprite::Create(texture, Rect(0, 0, 400, 300), {0.5f, 0.5f}, 100);
    struct Case {
        SpriteAdapter::EFillModel model;
        float scale;
    };
    const float view = 10, aspect = 16.0f / 9.0f;
    // Fitting the height scales by 10 / 3 = 3.33, fitting the width by 17.78 / 4 = 4.44. ShowAll
    // takes the smaller so nothing is cut off, Full the larger so no gap is left. For a sprite
    // wider than the view the two would swap.
    const Case cases[] = {
        {SpriteAdapter::EFillModel::ShowAll, view / 3},         // the view is wider: fit the height
        {SpriteAdapter::EFillModel::Full, view * aspect / 4},   // cover: fit the width
        {SpriteAdapter::EFillModel::WithHeight, view / 3},
        {SpriteAdapter::EFillModel::WithWidth, view * aspect / 4},
    };
    for (const Case& c : cases) {
        SceneObject* pic = SceneObject::Create("Picture");
        auto* renderer = pic->AddComponent<SpriteRenderer>();
        renderer->SetSprite(sprite);
        SceneObject* eye = SceneObject::Create("Eye");
        // The adapter fits its members when it is enabled, so the camera and the member list have
        // to be complete before the object is activated.
        eye->SetActive(false);
        auto* camera = eye->AddComponent<Camera>();
        camera->SetOrthographic(true);
        // The orthographic size is half the height of the view, here 5 for 10 units.
        camera->SetOrthographicSize(view / 2);
        camera->SetAspect(aspect);
        auto* adapter = eye->AddComponent<SpriteAdapter>();
        adapter->Members.push_back({renderer, c.model});
        eye->SetActive(true);
        EXPECT_NEAR(pic->LocalScale().x, c.scale, 1e-4f) << static_cast<int>(c.model);
        EXPECT_FLOAT_EQ(adapter->ScreenRatio, aspect);
    }

    // A member without a sprite is left as it is, and said so.
    SceneObject* blank = SceneObject::Create("Blank");
    auto* renderer = blank->AddComponent<SpriteRenderer>();
    SceneObject* eye = SceneObject::Create("Eye");
    eye->SetActive(false);
    eye->AddComponent<Camera>()->SetOrthographic(true);
    eye->AddComponent<SpriteAdapter>()->Members.push_back({renderer, SpriteAdapter::EFillModel::Full});
    eye->SetActive(true);
    // The scale stays at one, since without bounds there is no size to divide by.
    EXPECT_EQ(blank->LocalScale(), Vector3::One());
    EXPECT_TRUE(Log::Contains("'Blank' has no sprite or empty bounds", LogLevel::Warning));
}

TEST_F(LayoutTest, HidingControlsAndTheTabKey) {
    SceneObject* controls = SceneObject::Create("Controls");
    SceneObject::Create("Hider")->AddComponent<HideImage>()->controlsImage = controls;
    SceneObject* buttons = SceneObject::Create("Buttons");
    SceneObject::Create("Toggle")->AddComponent<HideShowButtons>()->buttons = buttons;
    World().Step();
    EXPECT_FALSE(controls->ActiveSelf());
    InputSystem& input = InputSystem::Current();
    // The buttons start visible, so three presses hide, show and hide them.
    for (bool expected : {false, true, false}) {
        input.PressKey(KeyCode::Tab);
        // Two frames a press: a toggle that ran on each frame would flip twice and end where it
        // began.
        World().StepFrames(2);
        EXPECT_EQ(buttons->ActiveSelf(), expected);
    }
}

TEST_F(LayoutTest, TheReadOutFollowsItsCreatureAndSetsItsMultipliers) {
    SceneObject* body = SceneObject::Create("Body");
    // An inactive body does not run its own updates; the test needs only its position and its
    // multipliers.
    body->SetActive(false);
    auto* creature = body->AddComponent<Creature>();
    body->SetPosition({1, 2, 3});
    SceneObject* label = SceneObject::Create("Label");
    label->AddComponent<TextMesh>();
    auto* value = label->AddComponent<TextValue>();
    value->currentCreature = creature;
    value->PosOffset = {0, 5, 0};
    value->DamageValue = 1.5f;
    value->ArmorValue = 0.25f;
    value->BodyLength = "12m";
    value->Info = "3t";
    World().Step();
    // The body's place plus the offset: 2 + 5 = 7 in height, the rest unchanged.
    EXPECT_EQ(label->Position(), Vector3(1, 7, 3));
    EXPECT_FLOAT_EQ(creature->DamageMultiplier, 1.5f);
    EXPECT_FLOAT_EQ(creature->ArmorMultiplier, 0.25f);
    // The two numbers are written without trailing zeros, while BodyLength and Info are taken over
    // as text.
    EXPECT_EQ(label->GetComponent<TextMesh>()->GetText(), "BodyLength: 12m\nDamage: 1.5\nArmor: 0.25\nWeighed: 3t");
}

} // namespace
