// The player's Troo on a trail by the meadow's lake, driven by a committed
// input timeline of stick, button and touch events (tests/content/game/land/
// trail): a drag turns the camera and the stick turns it back while the Troo
// walks to the shallow edge of the lake, where it stands on the water and
// drinks; it sleeps; a drag turns the camera along the shore, and it walks
// into a weak wild Comp standing on the dry shore, biting until it dies; then
// it eats the corpse.
#include "engine/core/math/Quaternion.h"
#include "engine/storage/PreferenceStore.h"
#include "game/creature/land/SmallBipedMoves.h"
#include "game/ui/game/UIMainScene.h"
#include "platform/camera_rig/FreeLookRig.h"
#include "tests/game/creature/core/TimelineScene.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace engine;

namespace {

constexpr double kSeconds = 31.0;
constexpr float kStartNeed = 40.0f; // the Troo's water, food and stamina in the scene

class PlayerTrailTest : public primeval::testing::TimelineSceneTest {
protected:
    PlayerTrailTest() : TimelineSceneTest("land/trail") {}

    // What the run showed.
    struct Run : primeval::testing::TimelineSceneRun {
        bool onWater = false, drinkButton = false, foodButton = false;
        float mostWater = 0, mostStamina = 0, food = 0;
        float rigX = 0, rigY = 0;
        bool preyDead = false;
        int kills = 0;
    };

    Run Play() {
        TrooMove& troo = StartScene<TrooMove>("Trail", "Trail.jsonl");
        auto* prey = SceneObject::FindByName("Prey")->GetComponent<Creature>();
        auto* rig = FindObjectOfType<platform::camera_rig::FreeLookRig>();
        UIMainScene& hub = *UIMainScene::Instance;
        Run r;
        RunScene(troo, kSeconds, r, [&](double) {
            r.onWater = r.onWater || troo.IsOnWater;
            r.drinkButton = r.drinkButton || hub.WaterButton->ActiveSelf();
            r.foodButton = r.foodButton || hub.FoodButton->ActiveSelf();
            r.mostWater = std::max(r.mostWater, troo.Water);
            r.mostStamina = std::max(r.mostStamina, troo.Stamina);
        });
        r.food = troo.Food;
        r.rigX = rig->xAxis.value;
        r.rigY = rig->yAxis.value;
        r.preyDead = prey->IsDead;
        r.kills = World().Prefs()->GetInt("Game_Kill_" + prey->CreatureName, 0);
        return r;
    }
};

TEST_F(PlayerTrailTest, TheTimelineWalksWadesDrinksSleepsKillsAndEatsTheSameWayEachRun) {
    const Run first = Play();
    for (const char* state : {"Troo|Walk", "Troo|EatC", "Troo|ToSleep", "Troo|Sleep", "Troo|RunAtk1", "Troo|EatA"})
        EXPECT_EQ(first.states.count(state), 1u) << state;
    EXPECT_TRUE(first.onWater) << "it stood on the lake's shallow edge";
    EXPECT_TRUE(first.drinkButton);
    EXPECT_TRUE(first.foodButton);
    EXPECT_GT(first.mostWater, kStartNeed) << "it drank";
    EXPECT_GT(first.mostStamina, kStartNeed) << "it slept";
    EXPECT_GT(first.food, kStartNeed) << "it ate the corpse";
    EXPECT_NE(first.rigX, 45.0f) << "the drag and the stick turned the camera";
    EXPECT_LT(first.rigY, 0.5f) << "the drags moved it down too";
    EXPECT_TRUE(first.preyDead);
    EXPECT_EQ(first.kills, 1);
    EXPECT_EQ(first.errors, 0u) << primeval::testing::LoggedErrors();

    World().Prefs()->DeleteAll();
    Restart();
    const Run second = Play();
    EXPECT_EQ(second.hash, first.hash) << "the same timeline and seed give the same final world and saved keys";
    EXPECT_EQ(second.kills, 1);
}

} // namespace
