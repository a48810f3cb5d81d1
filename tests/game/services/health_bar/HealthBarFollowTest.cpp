/*
 * Checks the health bar that a GetFollowBlood handle gives its creature: when it shows and hides,
 * how it fades, where it is placed and when it is destroyed. The fixture builds a player, a
 * creature and a handle, and steps the world once so that the handle has its bar. The tests then
 * move the objects or call the handle, step the world so the bar updates, and read the bar's
 * images and transform. Bars hang on a shared canvas that stands in the world, and some tests turn
 * it into a screen overlay first. The last fixture loads the shipped scene instead.
 */
#include "game/services/health_bar/HealthBarFollow.h"

#include "engine/render/Renderer.h"
#include "engine/scene/SceneManager.h"
#include "game/creature/core/Creature.h"
#include "engine/ui/CanvasScaler.h"
#include "game/player/Player.h"
#include "game/services/GetFollowBlood.h"
#include "game/services/health_bar/BloodProgressControl.h"
#include "tests/game/services/FeedbackFixture.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

class HealthBarFollowTest : public primeval::testing::FeedbackTest {
protected:
    // The handle must be set up completely before the step, because its bar is fetched right after
    // it. The player here is a plain object without a Player component, so it is handed to the bar
    // by hand.
    void SetUp() override {
        FeedbackTest::SetUp();
        player = SceneObject::Create("Player");
        player->SetPosition({0, 0, 10});
        creature = SceneObject::Create("Troo");
        creature->SetPosition({2, 1, 10});
        handle = creature->AddComponent<GetFollowBlood>();
        handle->Parent = creature;
        handle->Offset = kOverhead;
        // BloodFollow is filled during this frame; the assertion below stops a test early if no
        // bar was made.
        World().Step();
        bar = handle->BloodFollow.Get();
        ASSERT_NE(bar, nullptr);
        bar->PlayerTrans = player;
    }
    // With the creature at (2, 1, 10) this puts the bar at (2, 3, 10).
    static constexpr Vector3 kOverhead{0, 2, 0};

    // The shipped bar canvas stands in the world; the screen placement is tried on it
    // turned into a screen overlay.
    void OnScreen() {
        // This canvas is the bar's parent. Its mode has to change before the bar's cached canvas
        // is dropped, so that the next lookup meets the overlay mode.
        BloodProgressControl::Instance->Object().GetComponent<Canvas>()->SetRenderMode(Canvas::RenderMode::ScreenSpaceOverlay);
        bar->canvas = nullptr; // looked up again
    }
    float Alpha() const { return bar->Blood->GetColor().a; }
    Vector3 Overhead() const { return creature->Position() + kOverhead; }
    Vector2 Placed() const { return RectTransform::Of(bar->Object()).AnchoredPosition(); }
    // Projects the creature's own position without kOverhead: on a screen canvas the expected
    // place leaves the world offset out.
    Vector3 Screen() const { return camera->WorldToScreenPoint(creature->Position()); }

    SceneObject* player = nullptr;
    SceneObject* creature = nullptr;
    GetFollowBlood* handle = nullptr;
    HealthBarFollow* bar = nullptr;
};

// The bar object exists from the first frame but is disabled, images included, until Show. Hide
// works at once, which is why no step stands between it and the last two checks.
TEST_F(HealthBarFollowTest, ABarStartsHiddenOnTheBarCanvasAndFollowsOnceShown) {
    EXPECT_EQ(bar->Object().Parent(), &BloodProgressControl::Instance->Object());
    EXPECT_EQ(bar->followObject.Get(), creature);
    EXPECT_FALSE(bar->Enabled());
    EXPECT_FALSE(bar->Blood->Enabled());
    EXPECT_FALSE(bar->BloodImage->Enabled());
    handle->Show();
    handle->SetBloodProgress(0.25f);
    World().Step();
    EXPECT_TRUE(bar->Enabled());
    EXPECT_TRUE(bar->BloodImage->Enabled());
    EXPECT_FLOAT_EQ(bar->BloodImage->FillAmount(), 0.25f);
    EXPECT_EQ(bar->BloodImage->ImageType(), Image::Type::Filled) << "only a filled image draws its fill amount";
    // Over the creature, turned to the camera, 2 units wide.
    EXPECT_EQ(bar->Object().Position(), Overhead());
    // Both vectors have length 1, so a dot product of 1 means that the bar's forward axis points
    // straight at the camera.
    const Vector3 toCamera = (camera->Object().Position() - bar->Object().Position()).Normalized();
    EXPECT_NEAR(Vector3::Dot(bar->Object().Forward(), toCamera), 1.0f, 1e-4f);
    // The rect's width is in canvas units; multiplied by the accumulated scale it gives the width
    // in world units.
    EXPECT_NEAR(RectTransform::Of(bar->Object()).GetRect().width * bar->Object().LossyScale().x, 2.0f, 1e-4f);
    handle->Hide();
    EXPECT_FALSE(bar->Enabled());
    EXPECT_FALSE(bar->Blood->Enabled());
}

TEST_F(HealthBarFollowTest, ItFadesWithTheDistanceToThePlayerAndStopsFollowingOutOfSight) {
    handle->Show();
    struct Case {
        float distance;
        float alpha;
        bool follows;
    };
    // Alpha falls in a straight line to 0 at 80 units: 1 - 40/80 = 0.5 and 1 - 60/80 = 0.25. At
    // 120 it stays at 0 and does not go negative. Following ends exactly where alpha reaches 0.
    const Case cases[] = {{0, 1, true}, {40, 0.5f, true}, {60, 0.25f, true}, {80, 0, false}, {120, 0, false}};
    for (const Case& c : cases) {
        player->SetPosition(creature->Position() + Vector3(0, 0, c.distance));
        const Vector3 before = bar->Object().Position();
        // The creature moves in each case, so a bar that follows can be told from one that stands
        // still. The player is then moved along with it to keep the case's distance.
        creature->SetPosition(creature->Position() + Vector3(0.5f, 0, 0));
        player->SetPosition(creature->Position() + Vector3(0, 0, c.distance));
        World().Step();
        EXPECT_FLOAT_EQ(Alpha(), c.alpha) << c.distance;
        EXPECT_FLOAT_EQ(bar->BloodImage->GetColor().a, c.alpha) << c.distance;
        EXPECT_EQ(bar->Object().Position(), c.follows ? Overhead() : before) << c.distance;
    }
}

TEST_F(HealthBarFollowTest, ABarHidesFifteenSecondsAfterTheLastShow) {
    handle->Show();
    World().StepSeconds(10.0);
    // A second Show on a visible bar restarts the fifteen seconds instead of being ignored.
    handle->Show();
    World().StepSeconds(14.0);
    EXPECT_TRUE(bar->Enabled()); // 24 s after the first show, 14 after the second
    // Now 14 + 1.1 = 15.1 s have passed since the second Show, just over the limit.
    World().StepSeconds(1.1);
    EXPECT_FALSE(bar->Enabled());
    EXPECT_FALSE(bar->BloodImage->Enabled());
}

TEST_F(HealthBarFollowTest, TheHeightOfTheSkinnedMeshStandsInForAZeroOffset) {
    struct Case {
        float offsetY;
        float expected;
    };
    // A zero offset is replaced by the mesh's height of 3, while 1.5 is kept although a mesh is
    // there. The bounds differ on each axis (2, 3, 4), so taking the wrong one would fail.
    for (const Case c : {Case{0.0f, 3.0f}, Case{1.5f, 1.5f}}) {
        SceneObject* o = SceneObject::Create("Para");
        o->AddComponent<SkinnedMeshRenderer>()->SetLocalBounds(Bounds(Vector3(0, 1.5f, 0), Vector3(2, 3, 4)));
        auto* h = o->AddComponent<GetFollowBlood>();
        h->Offset = Vector3(0, c.offsetY, 0);
        // The handle corrects its own Offset as well as the bar's, so both are checked.
        World().Step();
        EXPECT_FLOAT_EQ(h->Offset.y, c.expected) << c.offsetY;
        EXPECT_FLOAT_EQ(h->BloodFollow->offset.y, c.expected) << c.offsetY;
    }
}

// A bar that was given no target takes the object carrying the Player component. The fixture's bar
// already has one and must not be switched over when a record appears later.
TEST_F(HealthBarFollowTest, ABarFadesAgainstThePlayersObjectUnlessGivenAnother) {
    SceneObject* record = SceneObject::Create("PlayerRecord");
    record->AddComponent<Player>();
    SceneObject* o = SceneObject::Create("Ptera");
    auto* h = o->AddComponent<GetFollowBlood>();
    h->Parent = o;
    World().Step();
    EXPECT_EQ(h->BloodFollow->PlayerTrans.Get(), record);
    EXPECT_EQ(bar->PlayerTrans.Get(), player); // set before: kept
}

TEST_F(HealthBarFollowTest, DestroyingTheCreatureDestroysItsBar) {
    // The Ref turns false once the bar is destroyed, whereas the raw pointer could not be tested
    // after that.
    const Ref<HealthBarFollow> kept(bar);
    Destroy(creature);
    World().StepFrames(2); // the bar goes at the end of the frame after its creature's
    EXPECT_FALSE(kept);
}

TEST_F(HealthBarFollowTest, OnAScreenCanvasTheBarIsPlacedByTheScalerOfItsCanvasAndWithoutOne) {
    handle->Show();
    OnScreen();
    SceneObject& barCanvas = BloodProgressControl::Instance->Object();
    // The first three cases fetch the scaler and use it unchecked, so one has to exist.
    if (!barCanvas.GetComponent<CanvasScaler>()) barCanvas.AddComponent<CanvasScaler>();
    using Mode = CanvasScaler::ScaleMode;
    struct Case {
        const char* name;
        bool scaler;
        Mode mode;
        float barScale;
        float divisor; // the screen point over this
    };
    // The divisor turns a screen point into an anchored position: with 2, a point at (600, 300) is
    // expected at (300, 150). Only the physical size case takes it from the bar's own scale, so
    // the other cases keep that at 1.
    const Case cases[] = {
        {"scale with screen", true, Mode::ScaleWithScreenSize, 1, 2}, // reference 640 x 360
        {"constant pixels", true, Mode::ConstantPixelSize, 1, 1},
        {"physical size", true, Mode::ConstantPhysicalSize, 2, 2}, // by the bar's own scale
        {"no scaler", false, Mode::ConstantPixelSize, 1, 4},       // canvas scale factor 4
    };
    for (const Case& c : cases) {
        if (c.scaler) {
            auto* scaler = barCanvas.GetComponent<CanvasScaler>();
            scaler->SetReferenceResolution({640, 360});
            scaler->SetUiScaleMode(c.mode);
        } else {
            // This removes the scaler for good, so the case without one has to stay last in the
            // table.
            DestroyImmediate(barCanvas.GetComponent<CanvasScaler>());
            barCanvas.GetComponent<Canvas>()->SetScaleFactor(4);
        }
        bar->Object().SetLocalScale({c.barScale, c.barScale, 1});
        bar->canvas = nullptr; // looked up again
        World().Step();
        EXPECT_NEAR(Placed().x, Screen().x / c.divisor, 1e-2f) << c.name;
        EXPECT_NEAR(Placed().y, Screen().y / c.divisor, 1e-2f) << c.name;
    }
}

TEST_F(HealthBarFollowTest, ACreatureBehindTheCameraShowsNoBarOnAScreenCanvas) {
    handle->Show();
    OnScreen();
    // Without a player's creature nothing fades the bar, so its colour must come back by itself.
    for (const bool withPlayer : {true, false}) {
        if (!withPlayer) bar->PlayerTrans.Reset();
        // Player and creature share one position throughout, so the distance fade alone would give
        // alpha 1. An alpha of 0 can then come only from the creature being behind the camera.
        creature->SetPosition({1, 0, 10});
        player->SetPosition({1, 0, 10});
        World().Step();
        // The last place in view is remembered, because a hidden bar must keep it rather than jump
        // to a mirrored point.
        const Vector2 before = Placed();
        creature->SetPosition({0, 0, -30});
        player->SetPosition({0, 0, -30});
        for (int frame = 0; frame < 3; ++frame) { // it stays hidden for as long as it is behind
            World().Step();
            EXPECT_FLOAT_EQ(Alpha(), 0.0f) << withPlayer << frame;
            EXPECT_FLOAT_EQ(bar->BloodImage->GetColor().a, 0.0f) << withPlayer << frame;
            EXPECT_EQ(Placed(), before) << withPlayer << frame;
        }
        // The new x differs from the earlier 1, so the placement check below also proves that the
        // bar moves again after being hidden.
        creature->SetPosition({2, 0, 10});
        player->SetPosition({2, 0, 10});
        World().Step();
        EXPECT_FLOAT_EQ(Alpha(), 1.0f) << withPlayer;
        EXPECT_FLOAT_EQ(bar->BloodImage->GetColor().a, 1.0f) << withPlayer;
        EXPECT_NEAR(Placed().x, Screen().x, 1e-3f) << withPlayer;
    }
}

TEST_F(HealthBarFollowTest, DistanceScalingBetweenNearestAndFarthestOnAScreenCanvas) {
    handle->Show();
    OnScreen();
    bar->enableBasedScaling = true;
    // Unequal axes show that the factor multiplies the initial scale: at 20 units, 0.7 gives (1.4,
    // 0.7).
    bar->initialScale = {2, 1};
    struct Case {
        float cameraDistance;
        float m;
    };
    // The factor is held at 1 close up and at 0.4 from 30 units on; 20 units gives 0.7, halfway
    // between the two.
    for (const Case c : {Case{5, 1.0f}, Case{20, 0.7f}, Case{30, 0.4f}, Case{45, 0.4f}}) {
        // The camera stands at z -10, so adding the wanted distance puts the creature that far in
        // front of it.
        creature->SetPosition({0, 0, -10 + c.cameraDistance});
        player->SetPosition(creature->Position());
        World().Step();
        EXPECT_NEAR(bar->Object().LocalScale().x, 2 * c.m, 1e-5f) << c.cameraDistance;
        EXPECT_NEAR(bar->Object().LocalScale().y, c.m, 1e-5f) << c.cameraDistance;
    }
}

TEST_F(HealthBarFollowTest, MissingCanvasOrCameraLogsEachFrameAndNothingBreaks) {
    handle->Show();
    DestroyImmediate(&camera->Object());
    // In the world a bar without a camera still follows; it only has nothing to turn to.
    Log::Clear();
    // Kept to show that without a camera the bar moves but does not turn.
    const Quaternion turned = bar->Object().Rotation();
    creature->SetPosition(creature->Position() + Vector3(1, 0, 0));
    World().StepFrames(2);
    EXPECT_EQ(bar->Object().Position(), Overhead());
    EXPECT_EQ(bar->Object().Rotation(), turned);
    EXPECT_EQ(Log::Count(LogLevel::Error), 0u);
    // The same missing camera is an error only here, since screen placement has to project through
    // one.
    OnScreen();
    World().StepFrames(2);
    EXPECT_TRUE(Log::Contains("Render Camera must be set for the follow script to work.", LogLevel::Error));

    SceneObject* loose = SceneObject::Create("LooseBar");
    // Added without a handle, so nothing fills in its targets and they are set by hand.
    auto* lost = loose->AddComponent<HealthBarFollow>();
    lost->followObject = creature;
    lost->PlayerTrans = player;
    // At 40 units the fade gives 0.5, the value checked below.
    player->SetPosition(creature->Position() + Vector3(0, 0, 40));
    SceneObject* other = SceneObject::Create("Other Camera");
    auto* otherCamera = other->AddComponent<Camera>();
    World().Step();
    EXPECT_TRUE(Log::Contains("This object should be placed under a canvas", LogLevel::Error));
    // It still looks up its camera and fades; it only has nowhere to go.
    EXPECT_EQ(lost->cameraReference.Get(), otherCamera);
    // This bar was given no images, so the fade is read from ColorSet.
    EXPECT_FLOAT_EQ(lost->ColorSet.a, 0.5f);
    EXPECT_EQ(loose->Position(), Vector3::Zero());
}

TEST_F(HealthBarFollowTest, InASceneWithoutABarCanvasTheHandleHasNoBar) {
    // The fixture's bar is a child of this object, so the test does not touch it from here on.
    DestroyImmediate(&BloodProgressControl::Instance->Object());
    SceneObject* o = SceneObject::Create("Home Partner");
    auto* h = o->AddComponent<GetFollowBlood>();
    Log::Clear();
    World().Step();
    EXPECT_FALSE(h->BloodFollow);
    // Each handle call has to cope with an empty BloodFollow, and the 16 s run past the
    // fifteen-second hiding time as well.
    h->Show();
    h->SetBloodProgress(0.5f);
    h->Hide();
    h->Dead();
    World().StepSeconds(16.0);
    EXPECT_EQ(Log::Count(LogLevel::Error), 0u);
}

// The shipped open world: a wild creature's bar shows over its head.
class HealthBarSceneTest : public primeval::testing::WorldTest {};

TEST_F(HealthBarSceneTest, AWildCreaturesBarStandsOverItsHeadFacingTheCamera) {
    World().Scenes().LoadNow("GameScene");
    World().StepSeconds(0.5);
    // Both lookups are dereferenced unchecked, so the scene must contain this creature under
    // exactly this name.
    SceneObject& troo = *SceneObject::FindByName("Troo 1");
    Creature& creature = *troo.GetComponent<Creature>();
    HealthBarFollow& shown = *creature.FollowBlood->BloodFollow;
    EXPECT_FALSE(shown.Enabled());
    creature.FollowBlood->Show(); // as a hit shows it
    World().StepFrames(2);
    ASSERT_TRUE(shown.Enabled());
    // The mesh's full height over the creature's origin, not at its feet.
    const Vector3 placed = shown.Object().Position() - troo.Position();
    EXPECT_NEAR(placed.x, 0.0f, 1e-4f);
    EXPECT_NEAR(placed.y, 1.6f, 1e-4f);
    EXPECT_NEAR(placed.z, 0.0f, 1e-4f);
    const Vector3 toCamera = (Camera::Main()->Object().Position() - shown.Object().Position()).Normalized();
    EXPECT_NEAR(Vector3::Dot(shown.Object().Forward(), toCamera), 1.0f, 1e-3f);
    // About as wide as the creature is high.
    EXPECT_NEAR(RectTransform::Of(shown.Object()).GetRect().width * shown.Object().LossyScale().x, 2.0f, 1e-4f);
}

} // namespace
