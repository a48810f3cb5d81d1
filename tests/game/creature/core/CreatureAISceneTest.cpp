// Two AI creatures left alone by a lake for an hour of play: a thirsty, hungry
// plant eater and a thirsty, hungry meat eater of the core's test species, kept
// active. The whole core is at work; the test follows the goals each creature
// reaches and prints what each did.
#include "engine/core/Random.h"
#include "engine/render/Camera.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneManager.h"
#include "tests/game/creature/core/CoreContent.h"
#include "tests/game/creature/core/CoreScene.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <gtest/gtest.h>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

using namespace engine;

namespace {

using primeval::testing::TestBiped;

constexpr int kStepsPerSecond = 50;
constexpr int kStepsPerHour = 60 * 60 * kStepsPerSecond;
constexpr std::uint64_t kSeed = 4;

// What a creature did: the first step it took each goal, with its needs then,
// and the most water and food it had while drinking and eating.
struct Diary {
    struct Entry {
        int step;
        std::string behavior;
        float water, food, health;
    };
    std::vector<Entry> firsts;
    std::vector<std::string> order; // every goal change
    float mostWaterDrinking = 0.0f;
    float mostFoodEating = 0.0f;

    void Note(int step, const Creature& c) {
        if (order.empty() || order.back() != c.behavior) order.push_back(c.behavior);
        if (std::none_of(firsts.begin(), firsts.end(),
                         [&](const Entry& e) { return e.behavior == c.behavior; }))
            firsts.push_back({step, c.behavior, c.Water, c.Food, c.Health});
        if (c.behavior == "Water") mostWaterDrinking = std::max(mostWaterDrinking, c.Water);
        if (c.behavior == "Food") mostFoodEating = std::max(mostFoodEating, c.Food);
    }
    // Whether the creature took `first` and later `then`.
    bool Reached(const std::string& first, const std::string& then) const {
        const auto at = std::find(order.begin(), order.end(), first);
        return at != order.end() && std::find(at, order.end(), then) != order.end();
    }
    std::string Text() const {
        std::ostringstream out;
        for (const Entry& e : firsts)
            out << "  " << e.step / kStepsPerSecond << " s: " << e.behavior << " (water " << e.water
                << ", food " << e.food << ", health " << e.health << ")\n";
        out << "  " << order.size() << " goal changes; most water while drinking " << mostWaterDrinking
            << ", most food while eating " << mostFoodEating << "\n";
        return out.str();
    }
};

class CreatureAISceneTest : public primeval::testing::CoreSceneTest {
protected:
    // The core's content with the AI's lakeside scene over it: the meadow with a
    // lake whose shore is gentle enough to stand at the water's edge, and detail
    // cells that match the terrain's grass.
    void Configure(engine::WorldSettings& s) override {
        CoreSceneTest::Configure(s);
        primeval::testing::AddTestContent(s.contentFolder, "ai/waterside");
    }
    void SetUp() override {
        CoreSceneTest::SetUp();
        World().Scenes().LoadNow("Waterside");
        manager = engine::Camera::Main()->Object().GetComponent<Manager>();
    }
    TestBiped* Wild(const std::string& name, float x, float z, bool herbivore) {
        TestBiped* c = PlaceOnGround(name, x, z);
        c->UseAI = true;
        c->Herbivorous = herbivore;
        c->Water = 20;
        c->Food = 20;
        return c;
    }
};

TEST_F(CreatureAISceneTest, AThirstyPlantEaterDrinksAndAHungryMeatEaterHuntsAndEats) {
    Random::InitState(kSeed);
    manager->RealtimeGame = true;
    // The plant eater 50 from the water's edge, the meat eater further off. The two
    // are of one species and size: at even strength their fights drag on for
    // minutes and end as the bite colliders' exact contacts decide (the meat eater
    // flees, or dies, or eats only once its prey has starved). Its bites are made
    // to do six times the least damage, so that the hunt it starts is one it wins:
    // the plant eater drinks (6 s to 71 s), the meat eater drinks (11 s to 75 s),
    // hunts it down (Hunt at 81 s), fights it (85 s to 121 s), kills it and eats it
    // (Food at 121 s), to the full.
    const Ref<Creature> grazer = Wild("Grazer", 120, 120, true);
    const Ref<Creature> hunter = Wild("Hunter", 100, 90, false);
    hunter->DamageMultiplier = 30.0f;
    Diary grazing, hunting;
    for (int step = 0; step < kStepsPerHour; ++step) {
        World().Step();
        if (grazer) grazing.Note(step, *grazer);
        if (hunter) hunting.Note(step, *hunter);
    }
    std::cout << "Plant eater:\n" << grazing.Text() << "Meat eater:\n" << hunting.Text();

    EXPECT_TRUE(grazing.Reached("ToWater", "Water")) << grazing.Text();
    EXPECT_FLOAT_EQ(grazing.mostWaterDrinking, 100.0f) << "it drank its fill";
    EXPECT_TRUE(hunting.Reached("ToHunt", "Hunt")) << hunting.Text();
    EXPECT_TRUE(hunting.Reached("Hunt", "Food")) << hunting.Text();
    EXPECT_GT(hunting.mostFoodEating, 75.0f) << "it ate its prey";
}

} // namespace
