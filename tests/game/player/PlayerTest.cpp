/*
 * Checks a Player record both on its own and as the component of an object in a loaded scene. Two
 * tests build the record without a scene and read its defaults and level tables. The others load a
 * scene by name, find the object called "Player" and read what its creation did. Since creation
 * reads the saved preferences, a test has to write them before it loads the scene.
 */
#include "game/player/Player.h"

#include "engine/scene/SceneManager.h"
#include "engine/storage/Prefs.h"
#include "game/player/save/PrefsKey.h"
#include "tests/support/WorldTest.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <string>

using namespace engine;

namespace {

class PlayerTest : public primeval::testing::WorldTest {
protected:
    void Configure(WorldSettings& s) override {
        s.contentFolder = primeval::testing::TestContentFolder() / "game";
    }
    SceneObject* PlayerObject() { return SceneObject::FindByName("Player"); }
};

TEST_F(PlayerTest, TheRecordStartsWithItsDefaults) {
    // Created through its type, with no scene object, so these are the values before any scene
    // data: Speed() is 20 here, but 28 in the Hub scene.
    auto fresh = Player::StaticType().Create();
    const Player& p = static_cast<Player&>(*fresh);
    EXPECT_TRUE(p.className.empty());
    EXPECT_FLOAT_EQ(p.Health, 100.0f);
    EXPECT_FLOAT_EQ(p.MoveSpeed, 20.0f);
    EXPECT_EQ(p.recoveryPerTick, 1);
    EXPECT_FLOAT_EQ(p.ShieldSize, 0.0f);
    EXPECT_EQ(p.ShieldPos, Vector3::Zero());
    EXPECT_FLOAT_EQ(p.SpawnForwardLength, 10.0f);
    EXPECT_TRUE(p.ChildList.empty());
    EXPECT_EQ(p.DamageBouns + p.DefenseBonus + p.HealthBonus + p.CooldownBonus + p.SpeedBonus, 0);
    EXPECT_TRUE(p.isFirstInit);
    EXPECT_EQ(p.MaxLevel, 50);
    EXPECT_EQ(p.CurrentLevel, 1);
    EXPECT_FLOAT_EQ(p.CurrentExp, 0.0f);
    EXPECT_FLOAT_EQ(p.CurrentMana, 100.0f);
    EXPECT_FLOAT_EQ(p.skillExperience, 0.0f);
    EXPECT_FLOAT_EQ(p.Speed(), 20.0f);
}

TEST_F(PlayerTest, TheLevelTablesHoldTheExperienceAndTheAttackOfEachLevel) {
    Player p;
    const int firstEight[] = {5, 20, 40, 100, 200, 400, 600, 800};
    for (int level = 1; level <= 50; ++level) {
        // From level 9 on the experience is 100 times the level, so 900 at level 9 and 5000 at
        // level 50.
        const int exp = level <= 8 ? firstEight[level - 1] : 100 * level;
        EXPECT_EQ(p.PlayerLevelExp[level - 1], exp) << level;
        // 1.0 + 0.2 x level, as the float nearest to the decimal number.
        const std::string decimal = std::to_string(10 + 2 * level);
        // The integer is ten times the attack, so putting a point before its last digit gives the
        // decimal: level 1 makes 12 and "1.2", level 50 makes 110 and "11.0". Parsing avoids the
        // rounding of a float sum, which the exact comparison below could trip over.
        const float expected =
            std::strtof((decimal.substr(0, decimal.size() - 1) + "." + decimal.back()).c_str(), nullptr);
        EXPECT_EQ(p.PlayerLevelDamage[level - 1], expected) << level;
    }
    struct Case {
        int level;
        float attack;
    };
    for (const Case& c : {Case{1, 1.2f}, Case{2, 1.4f}, Case{10, 3.0f}, Case{50, 11.0f}}) {
        p.CurrentLevel = c.level;
        EXPECT_EQ(p.PlayerAttack(), c.attack) << c.level;
    }
}

TEST_F(PlayerTest, SpeedAddsTheEquipmentsSpeedBonus) {
    World().Scenes().LoadNow("Hub");
    Player* p = PlayerObject()->GetComponent<Player>();
    EXPECT_FLOAT_EQ(p->Speed(), 28.0f); // 25 + 3 from the scene
    // The bonus is added at each call, negative ones too: 25 - 5 gives 20.
    p->SpeedBonus = -5;
    EXPECT_FLOAT_EQ(p->Speed(), 20.0f);
}

TEST_F(PlayerTest, CreationSetsTheStaticsAndLinksTheCreature) {
    World().Scenes().LoadNow("Hub");
    SceneObject* object = PlayerObject();
    Player* p = object->GetComponent<Player>();
    EXPECT_EQ(Player::player.Get(), object);
    EXPECT_EQ(Player::Instance.Get(), p);
    EXPECT_EQ(p->PlayerCreature.Get(), object->GetComponent<Creature>());
    // The statics outlive a scene object, so a restart has to unset them; the local pointers are
    // not used after this.
    Restart();
    EXPECT_TRUE(Player::player.IsUnset());
    EXPECT_TRUE(Player::Instance.IsUnset());
}

TEST_F(PlayerTest, TheSavedPositionOfTheSceneIsRestoredAtCreation) {
    struct Case {
        const char* scene;
        bool gamePos, homePos;
        Vector3 expected;
    };
    const Vector3 placed(1, 2, 3), game(50, 60, 70), home(-5, 4.5f, 8);
    // With both positions saved, each scene must pick its own; with only the other scene's saved,
    // the player stays where it was placed. Hub restores neither.
    const Case cases[] = {
        {"GameScene", true, true, game}, {"GameScene", false, true, placed},
        {"HomeScene", true, true, home}, {"HomeScene", true, false, placed},
        {"Hub", true, true, placed},
    };
    for (const Case& c : cases) {
        // Preferences carry over from one load to the next, so each case starts by wiping them.
        Prefs::DeleteAll();
        if (c.gamePos) PrefsKey::SetPlayerPos(game);
        if (c.homePos) PrefsKey::SetPlayerHomePos(home);
        World().Scenes().LoadNow(c.scene);
        EXPECT_TRUE(ApproxEqual(PlayerObject()->Position(), c.expected))
            << c.scene << " " << c.gamePos << c.homePos;
    }
}

} // namespace
