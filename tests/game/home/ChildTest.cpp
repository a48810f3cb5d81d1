/*
 * Checks how a child turns experience into levels, what it stores on the way and how its body
 * scales, and then how the home hub displays such values. The child's tests run in a scene without
 * a hub and write level, experience and table straight into a started child before each call. One
 * gain can pay for several levels: each pass takes the current level's requirement from the
 * experience, and the rest stays with the child.
 */
#include "engine/core/Log.h"
#include "engine/storage/Prefs.h"
#include "tests/game/player/PlayerSceneTest.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>

using namespace engine;

namespace {

class ChildTest : public primeval::testing::PlayerSceneTest {
protected:
    Child& StartedChild() {
        BuildScene("HomeScene", Hub::None);
        Child& child = AddChild();
        // The child gets a step to start before a test writes its fields.
        World().Step();
        return child;
    }
    // Returns a copy taken from newly built data, so a test can alter it and still get the default
    // values again. The entry for level n is at index n - 1.
    std::vector<int> Table() const { return Home::ChildData().LevelExp; }
};

TEST_F(ChildTest, ExperiencePaysForLevelUpsByTheChildsOwnTable) {
    struct Case {
        int level;
        float exp, gain;
        int endLevel;
        float endExp;
        std::size_t levelUps;
    };
    // In the third case 50 + 650 = 700 pays for exactly three levels and leaves 0. In the fourth,
    // 4900 + 5200 = 10100 pays 5000 twice: the second payment counts as a level-up, but the level
    // stays at 11.
    const Case cases[] = {
        {1, 0, 99, 1, 99, 0},         {1, 0, 100, 2, 0, 1}, {1, 50, 650, 4, 0, 3}, // 100 + 200 + 400
        {10, 4900, 5200, 11, 100, 2}, // 5000 to reach 11, then 5000 once more at 11
        {11, 0, 9000, 11, 0, 0},      // the highest level gains nothing
    };
    Child& child = StartedChild();
    for (const Case& c : cases) {
        child.CurrentLevel = c.level;
        child.CurrentExp = c.exp;
        // One child serves all the cases, so the stored values and recorded effects of the
        // previous case have to go first.
        Prefs::DeleteAll();
        ClearFeedback();
        child.AddLevelExp(c.gain);
        const std::string label = std::to_string(c.level) + " + " + std::to_string(c.gain);
        EXPECT_EQ(child.CurrentLevel, c.endLevel) << label;
        EXPECT_FLOAT_EQ(child.CurrentExp, c.endExp) << label;
        EXPECT_EQ(LevelUpEffects(), c.levelUps) << label;
        if (c.level < 11) {
            EXPECT_FLOAT_EQ(Prefs::GetFloat("Home_ChildExp_Baby1", -1), c.endExp) << label;
        } else {
            EXPECT_FALSE(Prefs::HasKey("Home_ChildExp_Baby1")) << label;
        }
        // The level is stored only when a level-up happened. The default of -1 stands for a
        // missing key.
        EXPECT_EQ(Prefs::GetInt("Home_ChildLevel_Baby1", -1), c.levelUps > 0 ? c.endLevel : -1) << label;
    }
}

TEST_F(ChildTest, TheLevelUpLoopEndsOnAFreeLevelAShortTableANonNumberOrAfterOneHundredPasses) {
    Child& child = StartedChild();
    std::vector<int> table = Table();

    // A requirement of 0 or less ends the level-ups where they are.
    for (const int free : {0, -100}) {
        table = Table();
        // This is the requirement of level 2. From 150, level 1 takes 100, and the remaining 50
        // stays although it exceeds the requirement.
        table[1] = free;
        child.Data->LevelExp = table;
        child.CurrentLevel = 1;
        child.CurrentExp = 0;
        child.AddLevelExp(150);
        EXPECT_EQ(child.CurrentLevel, 2) << free;
        EXPECT_FLOAT_EQ(child.CurrentExp, 50.0f) << free;
    }

    // A table shorter than the levels is bad content: the child stops at its end.
    child.Data->LevelExp = {100, 200};
    child.CurrentLevel = 1;
    child.CurrentExp = 0;
    Log::Clear();
    child.AddLevelExp(1000);
    EXPECT_EQ(child.CurrentLevel, 3);
    EXPECT_FLOAT_EQ(child.CurrentExp, 700.0f);
    EXPECT_TRUE(
        Log::Contains("LevelExp of 'player/ChildData' has 2 entries, none for level 3", LogLevel::Error));
    EXPECT_FLOAT_EQ(Prefs::GetFloat("Home_ChildExp_Baby1"), 700.0f);

    // An experience that is not a number reaches no requirement: no level-up.
    child.Data->LevelExp = Table();
    child.CurrentLevel = 1;
    child.CurrentExp = 0;
    ClearFeedback();
    // Any comparison with NaN is false, so the loop finds no payable level, but the sum itself
    // becomes NaN.
    child.AddLevelExp(std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(child.CurrentLevel, 1);
    EXPECT_EQ(LevelUpEffects(), 0u);
    EXPECT_TRUE(std::isnan(child.CurrentExp));

    // At most one hundred passes, also at the top level.
    table = Table();
    // Level 11 now costs 1, so the experience alone would allow far more than one hundred passes.
    table[10] = 1;
    child.Data->LevelExp = table;
    child.CurrentLevel = 10;
    child.CurrentExp = 0;
    ClearFeedback();
    // The first pass takes 5000 and reaches level 11, the other 99 take 1 each: 6000 - 5000 - 99 =
    // 901.
    child.AddLevelExp(5000 + 1000);
    EXPECT_EQ(LevelUpEffects(), 100u);
    EXPECT_EQ(child.CurrentLevel, 11);
    EXPECT_FLOAT_EQ(child.CurrentExp, 1000.0f - 99.0f);
    child.Data->LevelExp = Table();
}

TEST_F(ChildTest, TheBodyGrowsWithTheLevelWithinItsSizes) {
    Child& child = StartedChild();
    struct Case {
        int level;
        float size;
    };
    // The size is 0.1 plus 0.01 for each level above 1. Level 40 would give 0.49 and is held at
    // 0.3; level -3 would give 0.06 and is raised to 0.1.
    for (const Case& c : {Case{1, 0.1f}, Case{6, 0.15f}, Case{11, 0.2f}, Case{40, 0.3f}, Case{-3, 0.1f}}) {
        child.CurrentLevel = c.level;
        child.SetBodySize();
        EXPECT_FLOAT_EQ(child.Object().LocalScale().x, c.size) << c.level;
        EXPECT_EQ(child.Object().LocalScale(), Vector3::One() * child.Object().LocalScale().x);
        // The creature took in the new size.
        EXPECT_FLOAT_EQ(child.GetComponent<Creature>()->size, c.size) << c.level;
    }
}

TEST_F(ChildTest, TheHomeHubShowsTheLevelAndFillsItsBars) {
    BuildScene("HomeScene", Hub::Home);
    Home::UIHomeScene& hub = HomeHud();
    // The arguments are a value and its maximum. The level is shown as the plain value, while the
    // bars show the quotient, such as 50 / 200 = 0.25.
    hub.UpdateData("Level", 12, 50);
    hub.UpdateData("Health", 50, 200);
    hub.UpdateData("LevelExp", 30, 40);
    hub.UpdateData("Mana", 100, 100);
    // A name the hub has no display for, or an empty one, must pass without changing the text or
    // the bars.
    hub.UpdateData("Gold", 5, 10);
    hub.UpdateData("", 5, 10);
    EXPECT_EQ(hub.TextLevel->GetText(), "12");
    EXPECT_FLOAT_EQ(Fill(hub.PlayerHealth), 0.25f);
    EXPECT_FLOAT_EQ(Fill(hub.PlayerLevelExp), 0.75f);
    EXPECT_FLOAT_EQ(Fill(hub.PlayerMana), 1.0f);

    // Gone with its hub.
    hub.SetEnabled(false);
    EXPECT_TRUE(Home::UIHomeScene::Instance.IsNull());
}

} // namespace
