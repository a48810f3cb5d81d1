/*
 * Checks what PrefsKey::SaveData stores when the player leaves a scene. The active scene decides:
 * the game scene stores position, health and mana and then runs the registered exit steps, the
 * home scene stores a position under its own key, and the hub stores nothing. The tests put the
 * player in a known state and empty the store before saving, so whatever is found afterwards came
 * from the save.
 */
#include "engine/core/Error.h"
#include "engine/core/NumberText.h"
#include "engine/storage/Prefs.h"
#include "game/player/save/PrefsKey.h"
#include "tests/game/player/PlayerSceneTest.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

class SaveDataTest : public primeval::testing::PlayerSceneTest {
protected:
    // PrefsKey holds the steps beyond the end of a test, and the ones set here capture local
    // variables by reference. They must be withdrawn, or a later save would call into variables
    // that no longer exist.
    void TearDown() override {
        PrefsKey::SetExitSaveStep(PrefsKey::ExitSaveStep::SkillRecords, nullptr);
        PrefsKey::SetExitSaveStep(PrefsKey::ExitSaveStep::QuestCounter, nullptr);
        PlayerSceneTest::TearDown();
    }
    // The player placed at (5, 1, -2), hurt and short of mana.
    Player& HurtPlayer(std::string_view scene) {
        BuildScene(scene, Hub::None);
        Player& p = AddPlayer();
        // The start-up runs in this step, so it has to come before the values are set and the
        // store is emptied.
        World().Step();
        p.Object().SetPosition({5, 1, -2});
        p.Health = 60;
        p.PlayerCreature->Health = 60;
        p.CurrentMana = 35;
        Prefs::DeleteAll(); // what its start-up stored
        return p;
    }
    static void Save(bool isDead, bool isPortal) {
        PrefsKey::SaveData(portal, Quaternion::Euler(0, 90, 0), isDead, isPortal);
    }
    // Far from where the player stands, so a stored position shows which of the two was used.
    static constexpr Vector3 portal{100, 20, 300};
};

TEST_F(SaveDataTest, LeavingTheGameSceneStoresPositionHealthAndMana) {
    struct Case {
        bool isDead, isPortal;
        Vector3 pos;
        float health, mana;
    };
    const Vector3 placed(5, 1, -2);
    // The two flags act independently: isPortal chooses between the given point and the player's
    // own place, and isDead replaces 60 and 35 with full values.
    const Case cases[] = {
        {false, false, placed, 60, 35},
        {false, true, portal, 60, 35},
        {true, false, placed, 100, 100}, // after a death: the creature's maximum health (nothing worn) and full mana
        {true, true, portal, 100, 100},
    };
    HurtPlayer("GameScene");
    for (const Case& c : cases) {
        Prefs::DeleteAll();
        Save(c.isDead, c.isPortal);
        EXPECT_EQ(PrefsKey::PlayerPos(), c.pos) << c.isDead << c.isPortal;
        EXPECT_FLOAT_EQ(PrefsKey::PlayerHealth(), c.health) << c.isDead << c.isPortal;
        EXPECT_FLOAT_EQ(PrefsKey::PlayerMana(), c.mana) << c.isDead << c.isPortal;
        EXPECT_FALSE(Prefs::HasKey("PlayerHomePos"));
    }
}

TEST_F(SaveDataTest, TheSkillAndQuestStepsRunInOrderAfterTheRecordsValues) {
    Player& p = HurtPlayer("GameScene");
    std::vector<std::string> steps;
    // Registered before the skill step on purpose: the expected order, skills and then quest,
    // comes from the kind of step and not from the order of registration.
    PrefsKey::SetExitSaveStep(PrefsKey::ExitSaveStep::QuestCounter, [&](Player& player, bool isDead) {
        steps.push_back(std::string("quest ") + (isDead ? "dead" : "alive") +
                        (&player == &p ? " player" : ""));
    });
    PrefsKey::SetExitSaveStep(PrefsKey::ExitSaveStep::SkillRecords, [&](Player&, bool) {
        // Position, health and mana are stored by then.
        steps.push_back("skills " + FormatFloat(PrefsKey::PlayerMana()));
    });
    Save(true, false);
    Save(false, false);
    EXPECT_EQ(steps, (std::vector<std::string>{"skills 100", "quest dead player", "skills 35",
                                               "quest alive player"}));

    // Withdrawn steps are left out; the home scene runs none.
    PrefsKey::SetExitSaveStep(PrefsKey::ExitSaveStep::SkillRecords, nullptr);
    steps.clear();
    Save(false, false);
    EXPECT_EQ(steps, (std::vector<std::string>{"quest alive player"}));
    // The quest step is still registered here, so the empty list shows that the home scene skips
    // it.
    HurtPlayer("HomeScene");
    steps.clear();
    Save(false, false);
    EXPECT_TRUE(steps.empty());
}

TEST_F(SaveDataTest, LeavingTheHomeStoresTheHomePositionAlone) {
    HurtPlayer("HomeScene");
    Save(true, false);
    EXPECT_EQ(PrefsKey::PlayerHomePos(), Vector3(5, 1, -2));
    Save(false, true);
    EXPECT_EQ(PrefsKey::PlayerHomePos(), portal);
    // Comparing the whole list of keys shows that neither health nor mana was stored, even for the
    // save after a death.
    EXPECT_EQ(Prefs::Keys(), (std::vector<std::string>{"PlayerHomePos"}));
}

TEST_F(SaveDataTest, OtherScenesStoreNothingAndTheGameSceneNeedsTheRecord) {
    HurtPlayer("Hub");
    Save(false, false);
    EXPECT_EQ(Prefs::Count(), 0u);

    BuildScene("GameScene", Hub::None);
    // No player was added to this scene. The portal point would be enough for the position, yet
    // the save throws before it writes anything, so no partial record is left.
    EXPECT_THROW(Save(false, true), MissingReferenceError);
    EXPECT_EQ(Prefs::Count(), 0u);
}

} // namespace
