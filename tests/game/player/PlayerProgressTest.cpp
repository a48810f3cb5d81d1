/*
 * Checks how the player's level, experience, health, mana and equipment bonuses change, what is
 * stored for them and what the hubs show. The tests put values straight into a started player,
 * call one of its methods, then compare the fields with the stored preferences, the bars and the
 * recorded effects. Preferences outlive both a new scene and a restart, which the tests on stored
 * progress rely on. Where several cases share one player, the stored data and the feedback are
 * cleared first, so each case sees its own changes.
 */
#include "engine/core/Error.h"
#include "engine/core/Log.h"
#include "engine/core/NumberText.h"
#include "engine/storage/Prefs.h"
#include "game/player/items/PlayerEquipment.h"
#include "game/player/items/ScriptableItem.h"
#include "game/player/save/PrefsKey.h"
#include "tests/game/player/PlayerSceneTest.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>

using namespace engine;

namespace {

class PlayerProgressTest : public primeval::testing::PlayerSceneTest {};

TEST_F(PlayerProgressTest, AGainPaysForAsManyLevelUpsAsItCovers) {
    struct Case {
        int level;
        float exp, gain;
        int endLevel;
        float endExp;
        std::size_t levelUps;
    };
    // Each level-up subtracts the current level's requirement and goes on with the rest. In the
    // fifth row 4899 + 10001 = 14900; 4900 leads to level 50 and two payments of 5000 bring the
    // rest to 0. In the last row 14898 - 4900 - 5000 leaves 4998, too little for another.
    const Case cases[] = {
        {1, 0, 4, 1, 4, 0},
        {1, 4, 1, 2, 0, 1},            // exactly the requirement is enough
        {1, 0, 65, 4, 0, 3},           // 5 + 20 + 40
        {9, 0, 2000, 11, 100, 2},      // 900 + 1000
        {49, 4899, 10001, 50, 0, 3},   // 4900 to reach 50, then 5000 twice more at 50
        {49, 4899, 9999, 50, 4998, 2}, // once more at 50
    };
    Player& p = StartedPlayer("GameScene", Hub::Game);
    for (const Case& c : cases) {
        p.CurrentLevel = c.level;
        p.CurrentExp = c.exp;
        // With nothing stored, the default of -1 read below shows whether this gain wrote a key at
        // all.
        Prefs::DeleteAll();
        ClearFeedback();
        // Blanked fields read as "-", so the expected text also shows which fields the gain left
        // untouched.
        BlankGameHud();
        p.AddLevelExp(c.gain);
        const std::string label = std::to_string(c.level) + " + " + std::to_string(c.gain);
        EXPECT_EQ(p.CurrentLevel, c.endLevel) << label;
        EXPECT_FLOAT_EQ(p.CurrentExp, c.endExp) << label;
        EXPECT_EQ(LevelUpEffects(), c.levelUps) << label;
        EXPECT_EQ(LevelUpBanners(), c.levelUps) << label;
        EXPECT_EQ(LevelUpCues(), static_cast<int>(c.levelUps)) << label;
        EXPECT_EQ(SkillListRefreshes(), c.levelUps) << label;
        EXPECT_FLOAT_EQ(Prefs::GetFloat("PlayerLevelExp", -1), c.endExp) << label;
        // The level is stored when it is paid for, while the experience is stored after every gain
        // in this table.
        EXPECT_EQ(Prefs::GetInt("PlayerLevel", -1), c.levelUps > 0 ? c.endLevel : -1) << label;
        // The experience bar shows what is left of the new level's requirement; a
        // level-up shows the new level with full health and mana.
        const std::string exp = FormatFloat(c.endExp / static_cast<float>(p.PlayerLevelExp[c.endLevel - 1]));
        EXPECT_EQ(GameHud(), c.levelUps > 0 ? "Level " + std::to_string(c.endLevel) +
                                                  ", Health 1, LevelExp " + exp + ", Mana 1"
                                            : "Level -, Health -, LevelExp " + exp + ", Mana -")
            << label;
    }
}

TEST_F(PlayerProgressTest, OneGainMakesAtMostOneHundredLevelUps) {
    struct Case {
        const char* what;
        float gain;
        bool freeLevels; // the last two levels need nothing
    };
    // Without a limit the last two rows would not end: infinity stays infinite after any payment,
    // and 0 experience keeps covering a requirement of 0.
    const Case cases[] = {
        {"a huge gain", 1e9f, false},
        {"an endless gain", std::numeric_limits<float>::infinity(), false},
        {"levels that cost nothing", 0.0f, true},
    };
    Player& p = StartedPlayer("GameScene", Hub::None);
    for (const Case& c : cases) {
        // Restores the full table, since a case may have changed the player's copy.
        p.PlayerLevelExp = Player::LevelExpTable();
        // Entries 48 and 49 are the requirements of levels 49 and 50.
        if (c.freeLevels) p.PlayerLevelExp[48] = p.PlayerLevelExp[49] = 0;
        p.CurrentLevel = c.freeLevels ? 49 : 1;
        p.CurrentExp = 0;
        ClearFeedback();
        p.AddLevelExp(c.gain);
        // Payments made at level 50 count towards the hundred: starting from level 1, 49 of them
        // raise the level and the other 51 are made at 50.
        EXPECT_EQ(LevelUpEffects(), 100u) << c.what;
        EXPECT_EQ(p.CurrentLevel, 50) << c.what;
        // What the passes did not take stays, and is stored.
        EXPECT_GE(p.CurrentExp, c.freeLevels ? 0.0f : 1e8f) << c.what;
        EXPECT_EQ(Prefs::GetFloat("PlayerLevelExp", -1), p.CurrentExp) << c.what;
    }
}

TEST_F(PlayerProgressTest, ChildrenShareEveryGainEvenAtTheHighestLevel) {
    BuildScene("HomeScene", Hub::None);
    Player& p = AddPlayer();
    Child& first = AddChild();
    Child& second = AddChild();
    World().Step();
    p.ChildList = {Ref<Child>(&first), Ref<Child>(&second)};

    // Each child receives the full 60; the gain is not divided between them or taken from the
    // player's share.
    p.AddLevelExp(60);
    EXPECT_FLOAT_EQ(first.CurrentExp, 60.0f);
    EXPECT_FLOAT_EQ(second.CurrentExp, 60.0f);

    // A gain that starts at level 50 gives the player nothing. This differs from a gain that
    // reaches 50 on the way, whose remainder goes on paying there.
    p.CurrentLevel = 50;
    p.CurrentExp = 7;
    Prefs::DeleteAll();
    // Large enough to take the first child past its requirement: 60 + 150 - 100 leaves 110 at
    // level 2.
    p.AddLevelExp(150);
    EXPECT_EQ(first.CurrentLevel, 2); // 60 + 150 pays the child's 100
    EXPECT_FLOAT_EQ(first.CurrentExp, 110.0f);
    // The player at level 50 changes nothing and stores nothing.
    EXPECT_EQ(p.CurrentLevel, 50);
    EXPECT_FLOAT_EQ(p.CurrentExp, 7.0f);
    EXPECT_FALSE(Prefs::HasKey("PlayerLevelExp"));
    EXPECT_FALSE(Prefs::HasKey("PlayerLevel"));

    // A child that is gone is passed over; the others and the player still gain.
    DestroyImmediate(&second.Object());
    p.CurrentLevel = 1;
    p.CurrentExp = 0;
    p.AddLevelExp(3);
    EXPECT_FLOAT_EQ(first.CurrentExp, 113.0f);
    EXPECT_FLOAT_EQ(p.CurrentExp, 3.0f);
}

TEST_F(PlayerProgressTest, ALevelUpRefillsHealthAndManaAndShowsOnTheGameHudOnly) {
    for (const Hub hub : {Hub::Game, Hub::Home}) {
        Prefs::DeleteAll();
        Player& p = StartedPlayer(hub == Hub::Game ? "GameScene" : "HomeScene", hub);
        Creature& creature = *p.PlayerCreature;
        creature.MaxHealth = 250; // as with a worn item of 150 health
        // Health is held in two places, on the creature and on the player. Both are lowered so
        // that the refill has to reach each of them.
        creature.Health = 30;
        p.Health = 30;
        p.CurrentMana = 10;
        // A marker value: the bar must still read 0.25 after the level-up, although a refill shown
        // here would have changed it.
        if (hub == Hub::Home) HomeHud().PlayerHealth->SetFillAmount(0.25f);
        if (hub == Hub::Game) BlankGameHud();
        ClearFeedback();
        p.AddLevel();
        EXPECT_EQ(p.CurrentLevel, 2);
        EXPECT_EQ(Prefs::GetInt("PlayerLevel"), 2);
        EXPECT_FLOAT_EQ(creature.Health, 250.0f);
        EXPECT_FLOAT_EQ(p.Health, 250.0f);
        EXPECT_FLOAT_EQ(p.CurrentMana, 100.0f);
        // The effect (where the player stands), the banner and its cue come in any
        // scene; only the game hub shows the level-up.
        ASSERT_EQ(LevelUpEffects(), 1u);
        EXPECT_EQ(LevelUpEffectObjects().front()->Position(), p.Object().Position());
        EXPECT_EQ(LevelUpBanners(), 1u);
        EXPECT_EQ(LevelUpCues(), 1);
        if (hub == Hub::Game) {
            // The experience bar stays blank because AddLevel raises the level without touching
            // experience; that bar belongs to AddLevelExp.
            EXPECT_EQ(GameHud(), "Level 2, Health 1, LevelExp -, Mana 1");
            EXPECT_EQ(SkillListRefreshes(), 1u);
        } else {
            EXPECT_EQ(SkillListRefreshes(), 0u);
            EXPECT_FLOAT_EQ(Fill(HomeHud().PlayerHealth), 0.25f);
        }
    }
}

TEST_F(PlayerProgressTest, StartUpReadsTheStoredProgressAndShowsItOnTheScenesHub) {
    for (const Hub hub : {Hub::Game, Hub::Home, Hub::None}) {
        // Written again in every round, because the home round's gain stores 20 experience and the
        // round after it would otherwise start from that.
        Prefs::SetInt("PlayerLevel", 3);
        Prefs::SetFloat("PlayerLevelExp", 12.5f);
        Prefs::SetFloat("PlayerSkillExp", 7);
        CallLog::Clear();
        Player& p = StartedPlayer(hub == Hub::Home ? "HomeScene" : "GameScene", hub);
        EXPECT_EQ(p.CurrentLevel, 3);
        EXPECT_FLOAT_EQ(p.CurrentExp, 12.5f);
        EXPECT_FLOAT_EQ(p.skillExperience, 7.0f);
        if (hub == Hub::Game) {
            // Experience is 12.5 of the 40 that level 3 needs, or 0.3125. Health is 100 of the
            // creature's maximum of 250, or 0.4.
            EXPECT_EQ(GameHud(), "Level 3, Health 0.4, LevelExp 0.3125, Mana 1");
            EXPECT_EQ(SkillListRefreshes(), 1u);
        } else {
            EXPECT_EQ(SkillListRefreshes(), 0u);
        }
        if (hub == Hub::Home) {
            EXPECT_EQ(HomeHud().TextLevel->GetText(), "3");
            EXPECT_FLOAT_EQ(Fill(HomeHud().PlayerLevelExp), 12.5f / 40.0f);
            EXPECT_FLOAT_EQ(Fill(HomeHud().PlayerHealth), 100.0f / 250.0f); // the creature's own values
            EXPECT_FLOAT_EQ(Fill(HomeHud().PlayerMana), 1.0f);
            p.AddLevelExp(7.5f); // an experience gain shows on the home hub too
            // 12.5 + 7.5 = 20 of 40 fills half the bar.
            EXPECT_FLOAT_EQ(Fill(HomeHud().PlayerLevelExp), 0.5f);
        }
    }
}

TEST_F(PlayerProgressTest, AStoredLevelOutsideTheTableIsReportedAndKeptInside) {
    // The level serves as an index, level - 1, into a table of 50 entries. Values below 1 become 1
    // and values above 50 become 50, so 0 and 51 test the nearest wrong value on each side.
    for (const int stored : {0, 51, -7}) {
        Prefs::SetInt("PlayerLevel", stored);
        // Cleared so that the message found below comes from this round's start.
        Log::Clear();
        Player& p = StartedPlayer("GameScene", Hub::Game);
        EXPECT_EQ(p.CurrentLevel, stored > 50 ? 50 : 1) << stored;
        EXPECT_TRUE(Log::Contains("stored PlayerLevel " + std::to_string(stored), LogLevel::Error)) << stored;
    }
}

TEST_F(PlayerProgressTest, HealthAndManaStartFreshOnTheRunsFirstLoadAndCarryOverLater) {
    // Values left by an earlier run.
    Prefs::SetFloat("PlayerHealth", 42);
    Prefs::SetFloat("PlayerMana", 17);
    Player& first = StartedPlayer("GameScene", Hub::None);
    // The first refresh of a run replaces the stored 42 and 17 with full values and writes those
    // back, as the two preference checks show.
    first.RefreshEquip();
    EXPECT_FLOAT_EQ(first.PlayerCreature->Health, 100.0f); // the new maximum, 100 + no bonus
    EXPECT_FLOAT_EQ(first.CurrentMana, 100.0f);
    EXPECT_FLOAT_EQ(Prefs::GetFloat("PlayerHealth"), 100.0f);
    EXPECT_FLOAT_EQ(Prefs::GetFloat("PlayerMana"), 100.0f);

    // Hurt, then out of the game scene.
    first.PlayerCreature->Health = first.Health = 60;
    first.CurrentMana = 35;
    // Stores the lowered health and mana, which the next scene of this run has to pick up.
    PrefsKey::SaveData(Vector3::Zero(), Quaternion::Identity(), false, false);

    // A later scene of the same run reads what the last exit stored.
    Player& later = StartedPlayer("HomeScene", Hub::None);
    later.RefreshEquip();
    EXPECT_FLOAT_EQ(later.PlayerCreature->Health, 60.0f);
    EXPECT_FLOAT_EQ(later.CurrentMana, 35.0f);

    // A new run starts fresh again.
    Restart();
    Player& next = StartedPlayer("GameScene", Hub::None);
    next.RefreshEquip();
    EXPECT_FLOAT_EQ(next.PlayerCreature->Health, 100.0f);
    EXPECT_FLOAT_EQ(next.CurrentMana, 100.0f);
}

TEST_F(PlayerProgressTest, RefreshEquipTakesTheBonusesAndNeverLowersTheHealth) {
    Player& p = StartedPlayer("GameScene", Hub::None);
    // The one-time part of RefreshEquip has therefore already run, and the calls below follow the
    // later path, which does not store health.
    EXPECT_FALSE(p.isFirstInit); // the equipment's start refreshed the bonuses
    auto& equipment = *p.GetComponent<PlayerEquipment>();
    equipment.slots[1] = ItemSlot(Item(*ScriptableItem::Find("Helmet")), 1);
    equipment.slots[4] = ItemSlot(Item(*ScriptableItem::Find("Boots")), 1);
    equipment.slots[2] = ItemSlot(Item(*ScriptableItem::Find("Helmet")), 0); // emptied: counts for nothing
    p.RefreshEquip();
    // Helmet: damage 3, defence 5, health 20, cooldown 1, speed 0; boots: defence 2, health 0, speed 6.
    EXPECT_EQ(p.DamageBouns, 3);
    // 5 from the helmet and 2 from the boots; the emptied second helmet in slot 2 would have made
    // it 12.
    EXPECT_EQ(p.DefenseBonus, 7);
    EXPECT_EQ(p.HealthBonus, 20);
    EXPECT_EQ(p.CooldownBonus, 1);
    EXPECT_EQ(p.SpeedBonus, 6);
    // The bonus of 6 is added to a base of 20.
    EXPECT_FLOAT_EQ(p.Speed(), 26.0f);
    Creature& creature = *p.PlayerCreature;
    EXPECT_FLOAT_EQ(creature.MaxHealth, 120.0f);

    // The helmet taken off: the maximum falls, the health stays above it.
    creature.Health = 120;
    // An amount of 0 is enough to take an item off; the item itself can stay in the slot.
    equipment.slots[1].amount = 0;
    p.RefreshEquip();
    EXPECT_FLOAT_EQ(creature.MaxHealth, 100.0f);
    EXPECT_FLOAT_EQ(creature.Health, 120.0f);
    // Still the value stored at start-up, although the creature now has 120.
    EXPECT_FLOAT_EQ(Prefs::GetFloat("PlayerHealth"), 100.0f); // only the first call stores

    DestroyImmediate(p.GetComponent<PlayerEquipment>());
    // The equipment component is required: without it the refresh throws instead of counting the
    // bonuses as zero.
    EXPECT_THROW(p.RefreshEquip(), MissingReferenceError);
}

TEST_F(PlayerProgressTest, ManaRecoversEverySecondUnlessDisabledDeadOrFull) {
    Player& p = StartedPlayer("GameScene", Hub::None);
    p.CurrentMana = 50;
    // The checks fall 0.1 s to either side of the tick: nothing at 0.9 s, one point by 1.1 s and
    // three by 3.1 s.
    World().StepSeconds(0.9);
    EXPECT_FLOAT_EQ(p.CurrentMana, 50.0f);
    World().StepSeconds(0.2);
    EXPECT_FLOAT_EQ(p.CurrentMana, 51.0f);
    World().StepSeconds(2.0);
    EXPECT_FLOAT_EQ(p.CurrentMana, 53.0f);

    struct Case {
        bool enabled;
        float health, mana;
        int perTick;
        float expected;
    };
    // Covers the amount per tick, the cap and the conditions that stop recovery. From 99.5 a tick
    // of 1 would give 100.5 and is cut to 100; health of 0 or less counts as dead.
    const Case ticks[] = {
        {true, 100, 50, 1, 51},  {true, 100, 50, 3, 53}, {true, 100, 99.5f, 1, 100}, {true, 100, 100, 1, 100},
        {false, 100, 50, 1, 50}, {true, 0, 50, 1, 50},   {true, -5, 50, 1, 50},
    };
    for (const Case& c : ticks) {
        // Every input is set in each round, since the same player may come out of the previous
        // case disabled or dead.
        p.SetEnabled(c.enabled);
        p.Health = c.health;
        p.CurrentMana = c.mana;
        p.recoveryPerTick = c.perTick;
        // Called directly, so each case measures one tick without waiting for the timer.
        p.Recover();
        EXPECT_FLOAT_EQ(p.CurrentMana, c.expected)
            << c.enabled << " " << c.health << " " << c.mana << " " << c.perTick;
    }
}

TEST_F(PlayerProgressTest, ManaSkillExperienceAndHealingKeepTheirBounds) {
    Player& p = StartedPlayer("GameScene", Hub::Game);
    CallLog::Clear();
    // The start on the game hub has already refreshed the skill list once, so the count is reset
    // before it is compared.
    skillListRefreshes = 0;
    BlankGameHud();
    p.CurrentMana = 90;
    p.AddMana(30);
    EXPECT_FLOAT_EQ(p.CurrentMana, 100.0f);
    EXPECT_EQ(GameHud(), "Level -, Health -, LevelExp -, Mana 1");
    p.AddMana(-150); // a cast keeps mana from going below 0; AddMana itself has no floor
    // 100 - 150 is kept as -50. The upper bound is applied here, but a caller that spends mana has
    // to check the amount beforehand.
    EXPECT_FLOAT_EQ(p.CurrentMana, -50.0f);
    EXPECT_EQ(GameHud(), "Level -, Health -, LevelExp -, Mana 0"); // the bar shows it empty
    p.AddSkillExp(25);
    EXPECT_EQ(SkillListRefreshes(), 1u);
    p.AddSkillExp(-40);
    EXPECT_EQ(SkillListRefreshes(), 2u);
    // Skill experience has no lower bound either: 25 - 40 gives -15, and that value is stored as
    // it is.
    EXPECT_FLOAT_EQ(p.skillExperience, -15.0f);
    EXPECT_FLOAT_EQ(Prefs::GetFloat("PlayerSkillExp"), -15.0f);
    EXPECT_EQ(GameHud(),
              "Level -, Health -, LevelExp -, Mana 0"); // only the skill list shows skill experience

    Creature& creature = *p.PlayerCreature;
    creature.MaxHealth = 250; // as with a worn item of 150 health
    creature.Health = 100;
    p.AddBlood(10);
    EXPECT_FLOAT_EQ(creature.Health, 110.0f);
    // 110 + 500 is cut to the creature's own maximum of 250, not to the base of 100.
    p.AddBlood(500);
    EXPECT_FLOAT_EQ(creature.Health, creature.MaxHealth);
}

TEST_F(PlayerProgressTest, TheNextRunOnTheSameDataStartsFromTheStoredProgress) {
    Player& p = StartedPlayer("GameScene", Hub::None);
    // Pays 5 + 20 + 40 exactly and reaches level 4 with nothing left; the next gain of 30 stays
    // below that level's requirement and is carried as experience.
    p.AddLevelExp(65);
    p.AddLevelExp(30);
    p.AddSkillExp(12.5f);
    ASSERT_EQ(p.CurrentLevel, 4);

    // Nothing is saved by hand before the restart, so the values read below were stored by the
    // gains themselves.
    Restart();
    Player& next = StartedPlayer("GameScene", Hub::None);
    EXPECT_EQ(next.CurrentLevel, 4);
    EXPECT_FLOAT_EQ(next.CurrentExp, 30.0f);
    EXPECT_FLOAT_EQ(next.skillExperience, 12.5f);
}

} // namespace
