/*
 * Follows a pickup's icon from the spawner through its flight across the HUD to the button it
 * lands on, and back into the pool. The spawner turns a world point into a canvas point and hands
 * out an icon, whose EffectMove then advances each frame and sets off the button's pulse on
 * landing. The fixture doubles the screen size, so a start point left in screen pixels would be
 * wrong by a factor of two. Stepping past a landing matters when icons are reused, because the
 * lookup takes the first one in flight.
 */
#include "game/services/feedback/EffectMove.h"

#include "engine/system/Screen.h"
#include "engine/ui/UISystem.h"
#include "game/ui/tween/XTweenScale.h"
#include "tests/game/services/FeedbackFixture.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

class EffectMoveTest : public primeval::testing::FeedbackTest {
protected:
    void SetUp() override {
        FeedbackTest::SetUp();
        // A screen twice the reference size: the HUD canvas scales by 2.
        Screen::SetResolution(2560, 1440);
        // The canvas takes up the new screen size in a frame, so its scale is ready before a test
        // spawns anything.
        World().Step();
    }
    // The flight icon of a key handed out now, or null.
    SceneObject* Flying(const char* key) const {
        // The name only has to begin with the key, so "Pickeffect" also finds "Pickeffect0". Icons
        // already returned to the pool are passed over.
        for (SceneObject* child : Hud("").Children())
            if (child->GetComponent<EffectMove>() && child->Name().rfind(key, 0) == 0 &&
                pool->IsSpawned(child))
                return child;
        return nullptr;
    }
};

TEST_F(EffectMoveTest, AFlightStartsAtTheCanvasPointAndLandsOnItsButtonInASecondPulsingItOnce) {
    struct Case {
        const char* name;
        const char* icon;
        const char* button;
    };
    // Coins and items share one icon, so each round must see its flight land before the next
    // begins, or the lookup could find the old one.
    const Case cases[] = {{"Coin", "Pickeffect0", "CoinButton"},
                          {"Item", "Pickeffect0", "BagButton"},
                          {"Dino", "Pickeffect2", "DinoButton"}};
    const Vector3 pick(3, 2, 10);
    for (const Case& c : cases) {
        auto* pulse = Hud(c.button).GetComponent<XTweenScale>();
        ASSERT_FALSE(pulse->Enabled());
        spawner->SpawnPickEffect(c.name, pick);
        ASSERT_FLOAT_EQ(spawner->UICanvas->ScaleFactor(), 2.0f);
        const Vector3 p = camera->WorldToScreenPoint(pick);
        // The canvas point is counted from the middle of the 2560 by 1440 screen and divided by
        // the scale: a pixel at x 1480 becomes (1480 - 1280) / 2 = 100.
        EXPECT_NEAR(spawner->PickVec.x, (p.x - 1280.0f) / 2.0f, 1e-3f) << c.name;
        EXPECT_NEAR(spawner->PickVec.y, (p.y - 720.0f) / 2.0f, 1e-3f) << c.name;
        EXPECT_FLOAT_EQ(spawner->PickVec.z, 0.0f);
        SceneObject* icon = Flying(c.icon);
        ASSERT_NE(icon, nullptr) << c.name;
        auto* move = icon->GetComponent<EffectMove>();
        EXPECT_EQ(move->startPosition, spawner->PickVec);
        EXPECT_EQ(move->endPosition, Hud(c.button).LocalPosition()) << c.name;
        EXPECT_EQ(icon->LocalScale(), Vector3::One());

        // The checks at 0.95 and 1.05 seconds close in on the landing from both sides.
        World().StepSeconds(0.95);
        EXPECT_TRUE(move->isMove) << c.name;
        EXPECT_FALSE(pulse->Enabled()) << c.name;
        World().StepSeconds(0.1);
        EXPECT_FALSE(move->isMove) << c.name;
        EXPECT_EQ(move->value, move->endPosition) << c.name;
        EXPECT_FALSE(pool->IsSpawned(icon)) << c.name; // back in the pool
        EXPECT_TRUE(pulse->Enabled()) << c.name;
        World().StepSeconds(1.0);
        EXPECT_FALSE(pulse->Enabled()) << c.name; // one pulse, over
    }
}

// The flight's factor is held to 0..1: past either end the icon stays on that end.
TEST_F(EffectMoveTest, AFactorOutsideZeroToOneHoldsTheIconOnItsEnd) {
    // Built without the spawner or the pool, since the factor is passed in by hand and no frame
    // has to run.
    auto* move = SceneObject::Create("Icon")->AddComponent<EffectMove>();
    move->startPosition = Vector3(10, 20, 0);
    move->endPosition = Vector3(50, -20, 0);
    // A quarter of the way is 10 + 40 * 0.25 = 20 across and 20 - 40 * 0.25 = 10 up. These values
    // are exact in floats, so they can be compared for equality.
    const struct {
        float factor;
        Vector3 at;
    } cases[] = {{1.5f, {50, -20, 0}}, {-0.5f, {10, 20, 0}}, {0.25f, {20, 10, 0}}, {1.0f, {50, -20, 0}}};
    for (const auto& c : cases) {
        move->ChangeValue(c.factor);
        EXPECT_EQ(move->value, c.at) << c.factor;
        EXPECT_EQ(move->Object().LocalPosition(), c.at) << c.factor;
    }
}

TEST_F(EffectMoveTest, OnlyThreeNamesFlyAndOnlyFromInFrontOfTheCameraWhileTheHubIsThere) {
    // An unknown name still works out the start of the flight, then shows nothing.
    const Vector3 egg(3, 2, 10);
    spawner->SpawnPickEffect("Egg", egg);
    const Vector3 p = camera->WorldToScreenPoint(egg);
    EXPECT_NEAR(spawner->PickVec.x, (p.x - 1280.0f) / 2.0f, 1e-3f);
    EXPECT_NEAR(spawner->PickVec.y, (p.y - 720.0f) / 2.0f, 1e-3f);
    spawner->SpawnPickEffect("Coin", Vector3(0, 0, -30)); // behind the camera
    // Counted after both calls, so this covers the unknown name as well as the point behind the
    // camera.
    EXPECT_EQ(pool->SpawnedCount("Pickeffect"), 0);
    EXPECT_EQ(pool->SpawnedCount("Pickeffect2"), 0);
    hub->SetEnabled(false); // the hub leaves: as in the home and preparation scenes
    ASSERT_FALSE(UIMainScene::Instance);
    // The same point starts a flight in the stalled frame test, so here only the absent hub can
    // hold it back.
    spawner->SpawnPickEffect("Coin", Vector3(0, 0, 10));
    EXPECT_EQ(pool->SpawnedCount("Pickeffect"), 0);
}

TEST_F(EffectMoveTest, AStalledFrameMovesTheFlightOnByAFifthOfASecond) {
    spawner->SpawnPickEffect("Coin", Vector3(0, 0, 10));
    EffectMove* move = Flying("Pickeffect")->GetComponent<EffectMove>();
    // A full second in one frame would finish the flight at once if the step weren't capped.
    World().SetFrameTime(1.0);
    World().Step();
    EXPECT_FLOAT_EQ(move->tweenTimer, 0.2f);
    EXPECT_TRUE(move->isMove);
    // The flight lasts one second, so the timer's 0.2 is also the fraction given to the curve,
    // which eases the icon along the line.
    const Vector3 expected =
        move->startPosition + (move->endPosition - move->startPosition) * move->animationCurve.Evaluate(0.2f);
    EXPECT_NEAR(Vector3::Distance(move->Object().LocalPosition(), expected), 0.0f, 1e-3f);
}

} // namespace
