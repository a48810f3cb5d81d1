// The skill definitions, the learned records and buffs, casting, upgrades,
// tooltips and the hot bar.
#include "engine/audio/AudioRecorder.h"
#include "engine/core/Error.h"
#include "engine/core/Log.h"
#include "engine/storage/Prefs.h"
#include "game/player/save/PrefsKey.h"
#include "game/player/skills/BonusSkills.h"
#include "game/player/skills/DamageSkills.h"
#include "game/player/skills/LevelBased.h"
#include "game/player/skills/SkillDamage.h"
#include "platform/localisation/LanguageTerms.h"
#include "platform/localisation/LocalizationManager.h"
#include "tests/game/player/skills/SkillSceneTest.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

using primeval::testing::SkillSceneTest;

// The value is base + bonus x (level - 1), without a clamp at the bottom: level 0 gives 10 - 5 =
// 5, level 3 gives 10 + 2 x 5 = 20.
TEST(LevelBased, BasePlusBonusForEachLevelAboveTheFirst) {
    const LevelBasedInt i{10, 5};
    const LevelBasedFloat f{10.0f, 5.0f};
    const LevelBasedLong l{10, 5};
    const struct {
        int level;
        int value;
    } cases[] = {{0, 5}, {1, 10}, {3, 20}};
    for (const auto& c : cases) {
        EXPECT_EQ(i.Get(c.level), c.value) << c.level;
        EXPECT_EQ(f.Get(c.level), static_cast<float>(c.value)) << c.level;
        EXPECT_EQ(l.Get(c.level), c.value) << c.level;
    }
    // Each in its own arithmetic: the float keeps its fraction, the long its range.
    EXPECT_EQ((LevelBasedFloat{0.5f, 0.25f}).Get(2), 0.75f);
    // 4,000,000,000 + 2 x 1,000,000,000 is beyond 32 bits, so a calculation passing through int
    // would not give this result.
    EXPECT_EQ((LevelBasedLong{4'000'000'000, 1'000'000'000}).Get(3), 6'000'000'000);
}

class SkillsTest : public SkillSceneTest {};

// The other tests index the records by the fixture's enum, so the order of the list checked here
// is what they all rest on. The name lookup is case-sensitive and answers -1 when nothing matches.
TEST_F(SkillsTest, RecordsFollowTheDefaultSkillsAndStartLearnedOnlyByDefault) {
    ASSERT_EQ(skills->skills.size(), static_cast<std::size_t>(kRecords));
    const char* names[] = {"Bolt", "Shield", "Haste", "Freeze", "Toughness", "Charge", "IceArrows"};
    for (int i = 0; i < kRecords; ++i) EXPECT_EQ(Record(i).name, names[i]);
    EXPECT_EQ(Record(Bolt).level, 1);
    EXPECT_EQ(Record(Toughness).level, 0);
    EXPECT_EQ(Record(Charge).level, 0);
    EXPECT_EQ(skills->GetSkillIndexByName("Freeze"), Freeze);
    EXPECT_EQ(skills->GetSkillIndexByName("freeze"), -1);
}

// Each refused case misses a single condition. Mana equal to the cost is enough: 10 allows the
// bolt and 9 does not.
TEST_F(SkillsTest, CanCastNeedsALivingPlayerWithTheManaAndAReadySkill) {
    const struct {
        float mana;
        float health;
        bool can;
    } cases[] = {{10.0f, 100.0f, true}, {9.0f, 100.0f, false}, {10.0f, 0.0f, false}};
    for (const auto& c : cases) {
        player->CurrentMana = c.mana; // the bolt costs 10 at level 1
        player->Health = c.health;
        EXPECT_EQ(Record(Bolt).CanCast(PlayerObject()), c.can) << c.mana << " " << c.health;
    }
    // Health and mana are put back first, so the running cooldown is the only thing left that can
    // refuse the cast.
    player->Health = 100.0f;
    player->CurrentMana = 100.0f;
    Record(Bolt).cooldownEnd = Time::GameTime() + 1.0f;
    EXPECT_FALSE(Record(Bolt).CanCast(PlayerObject()));
}

// StartCast marks the record as current and reports the start, but spawns nothing. The next frame
// finishes the cast: it applies the skill, takes the mana, starts the cooldown, reports the end
// and sets current back to -1.
TEST_F(SkillsTest, ACastWithoutCastTimeAppliesOnTheNextFramePaysAndCoolsDown) {
    int started = 0, finished = 0;
    skills->onSkillCastStarted.AddListener([&](Skill*) { ++started; });
    skills->onSkillCastFinished.AddListener([&](Skill* s) {
        ++finished;
        EXPECT_EQ(s->name, "Bolt");
    });
    skills->StartCast(Bolt);
    EXPECT_EQ(skills->current, Bolt);
    EXPECT_EQ(started, 1);
    EXPECT_TRUE(Roots("BoltProjectile(Clone)").empty());
    World().Step();
    EXPECT_EQ(skills->current, -1);
    EXPECT_EQ(finished, 1);
    const std::vector<SceneObject*> shots = Roots("BoltProjectile(Clone)");
    ASSERT_EQ(shots.size(), 1u);
    // The shot is looked at in the frame that made it, so it is still at its spawn point, 1 above
    // the player's position.
    EXPECT_EQ(shots[0]->Position(), PlayerObject().Position() + Vector3(0, 1, 0));
    EXPECT_EQ(shots[0]->GetComponent<SkillDamage>()->damage, 30);
    EXPECT_EQ(shots[0]->GetComponent<SkillDamage>()->range, 20.0f);
    const SkillDamage fresh; // what a projectile carries unless its skill says otherwise
    EXPECT_EQ(fresh.damage, 1);
    EXPECT_EQ(fresh.range, 1.0f);
    EXPECT_FLOAT_EQ(player->CurrentMana, 90.0f);
    EXPECT_NEAR(Record(Bolt).CooldownRemaining(), 10.0f, 1e-4f);
}

// The bonus is taken off in seconds and the result stops at zero: 10 - 3 = 7, while 10 - 12 leaves
// the skill ready at once.
TEST_F(SkillsTest, TheCooldownIsShortenedByTheEquipmentsBonus) {
    const struct {
        int bonus;
        float ready;
    } cases[] = {{3, 7.0f}, {12, 0.0f}};
    for (const auto& c : cases) {
        player->CooldownBonus = c.bonus;
        // FinishCast does not ask whether the skill is ready, so the second case can run while the
        // first one's cooldown is still going and simply replaces its end time.
        skills->FinishCast(Bolt);
        EXPECT_NEAR(Record(Bolt).CooldownRemaining(), c.ready, 1e-4f) << c.bonus;
        EXPECT_EQ(Record(Bolt).IsReady(), c.ready == 0.0f) << c.bonus;
    }
}

// Only the record in current is ever finished. Replacing the charge after 0.5 s therefore drops
// its effect and its cost of 20 mana, but its cast end stays in the record and keeps it unready
// until 2 s have passed.
TEST_F(SkillsTest, ANewCastReplacesTheOneRunningWhichIsNeverAppliedOrPaid) {
    Record(Charge).level = 1; // 2 s of cast time, 20 mana
    skills->StartCast(Charge);
    World().StepSeconds(0.5);
    EXPECT_TRUE(Record(Charge).IsCasting());
    skills->StartCast(Bolt);
    World().Step();
    EXPECT_EQ(Roots("BoltProjectile(Clone)").size(), 1u);
    EXPECT_FLOAT_EQ(player->CurrentMana, 90.0f); // only the bolt's cost
    EXPECT_FALSE(Record(Charge).IsReady());      // until its own cast end passes
    // This goes past the charge's cast end, 2.5 s after its start, the moment at which a cast that
    // had not been dropped would have applied and been paid.
    World().StepSeconds(2.0);
    EXPECT_FLOAT_EQ(player->CurrentMana, 90.0f);
    EXPECT_TRUE(Record(Charge).IsReady());
    // The charge has no projectile template, so applying it would have logged a missing-projectile
    // warning; the absence of one shows that it never ran.
    EXPECT_FALSE(Log::Contains("missing", LogLevel::Warning)); // the charge never applied
}

// The bolt costs 10 and only 4 is there, so a plain subtraction would leave -6.
TEST_F(SkillsTest, ManaPaidAtTheEndOfACastStopsAtZero) {
    player->CurrentMana = 4.0f;
    skills->StartCast(Bolt); // callers test; StartCast does not
    World().Step();
    EXPECT_EQ(player->CurrentMana, 0.0f);
}

TEST_F(SkillsTest, ACastOfARecordThatIsNotThereChangesNothing) {
    // These are the nearest indices on either side of the list, -1 and 7. Both entry points must
    // check the index before they touch a record, and -1 is also the value of current when nothing
    // is being cast.
    for (int index : {-1, static_cast<int>(kRecords)}) {
        skills->StartCast(index);
        skills->FinishCast(index);
        EXPECT_EQ(skills->current, -1);
        EXPECT_TRUE(Log::Contains("there is no skill record " + std::to_string(index), LogLevel::Error));
    }
    EXPECT_FLOAT_EQ(player->CurrentMana, 100.0f);
}

// The cost is charged whether or not the skill could spawn anything: 100 - 20 = 80.
TEST_F(SkillsTest, AMissingTemplateWarnsAndTheCastIsStillCharged) {
    Record(Charge).level = 1;
    skills->FinishCast(Charge);
    EXPECT_TRUE(Log::Contains("Charge: missing projectile", LogLevel::Warning));
    EXPECT_FLOAT_EQ(player->CurrentMana, 80.0f);
}

// Buffs are handed to the list directly, without a cast. Refreshing one by name replaces its level
// and end time in its old position, so Shield stays at index 0 and Haste at 1.
TEST_F(SkillsTest, BuffsAreRefreshedInPlaceAndEndTogether) {
    auto& haste = static_cast<BuffSkill&>(Record(Haste).data());
    auto& shield = static_cast<BuffSkill&>(Record(Shield).data());
    skills->AddOrRefreshBuff(Buff(shield, 1)); // 20 s
    skills->AddOrRefreshBuff(Buff(haste, 1));  // 90 s
    World().StepSeconds(5.0);
    skills->AddOrRefreshBuff(Buff(shield, 2)); // 30 s from now
    ASSERT_EQ(skills->buffs.size(), 2u);
    EXPECT_EQ(skills->buffs[0].name, "Shield");
    EXPECT_EQ(skills->buffs[0].level, 2);
    EXPECT_NEAR(skills->buffs[0].BuffTimeRemaining(), 30.0f, 1e-3f);
    EXPECT_EQ(skills->GetBuffIndexByName("Haste"), 1);

    // Both end in the same frame and both go in it.
    skills->buffs[1].buffTimeEnd = skills->buffs[0].buffTimeEnd;
    World().StepSeconds(29.9);
    EXPECT_EQ(skills->buffs.size(), 2u);
    World().StepSeconds(0.2);
    EXPECT_TRUE(skills->buffs.empty());
}

TEST_F(SkillsTest, AnUpgradeNeedsTheLevelTheExperienceAndThePredecessor) {
    // Experience and player level are ample here, so the bolt's level alone decides whether
    // toughness can be learned.
    player->skillExperience = 1000.0f;
    player->CurrentLevel = 50;
    Record(Bolt).level = 2;
    EXPECT_FALSE(skills->CanUpgrade(Record(Toughness))); // the bolt at 2, 3 needed
    EXPECT_FALSE(skills->Upgrade(Toughness));
    Record(Bolt).level = 3;
    EXPECT_TRUE(skills->CanUpgrade(Record(Toughness)));

    // The bolt's level 2 needs player level 3 and 100 skill experience.
    Record(Bolt).level = 1;
    // The requirements are inclusive: exactly level 3 and 100 experience pass, and being one short
    // of either fails.
    const struct {
        int playerLevel;
        float experience;
        bool can;
    } cases[] = {{3, 100.0f, true}, {2, 100.0f, false}, {3, 99.0f, false}};
    for (const auto& c : cases) {
        player->CurrentLevel = c.playerLevel;
        player->skillExperience = c.experience;
        EXPECT_EQ(skills->CanUpgrade(Record(Bolt)), c.can) << c.playerLevel << " " << c.experience;
    }
    player->PlayerCreature->Health = 0.0f;
    EXPECT_FALSE(skills->Upgrade(Bolt)); // a dead player upgrades nothing
    EXPECT_EQ(Record(Bolt).level, 1);
}

// An upgrade checks the requirements, pays, raises the level and stores the records in one call:
// 350 - 200 leaves 150. At the highest level a further upgrade is refused, whatever the
// experience.
TEST_F(SkillsTest, UpgradingToTheMaximumPaysSavesRefreshesAndEndsTheUpgradeBlock) {
    player->CurrentLevel = 50;
    player->skillExperience = 350.0f;
    Record(Bolt).level = 2;
    ScriptableSkill& bolt = Record(Bolt).data();
    // Below the maximum the record's tooltip is the definition's text plus a block for the next
    // level, so the two differ. At level 3 that block is gone and they must be equal.
    EXPECT_NE(Record(Bolt).ToolTip(false), bolt.ToolTip(2, false)); // what level 3 needs
    ASSERT_TRUE(skills->Upgrade(Bolt));                             // level 3 costs 200
    EXPECT_EQ(Record(Bolt).level, 3);
    EXPECT_FLOAT_EQ(player->skillExperience, 150.0f);
    EXPECT_EQ(AudioRecorder::Current().Count("ClickButton"), 1);
    // The bolt is record 0, hence the key. It was never cast, so both of its timers have run out
    // and are stored as the present time.
    EXPECT_EQ(Prefs::GetString("PlayerSkill0", ""),
              "Bolt_3_" + FormatFloat(Time::GameTime()) + "_" + FormatFloat(Time::GameTime()));
    EXPECT_GE(SkillListRefreshes(), 1u);
    EXPECT_FALSE(skills->CanUpgrade(Record(Bolt)));
    EXPECT_FALSE(skills->Upgrade(Bolt));
    EXPECT_EQ(Record(Bolt).ToolTip(false), bolt.ToolTip(3, false)); // nothing more to need
}

TEST_F(SkillsTest, TheDefinitionsTooltipPutsInTheValuesOfTheLevelAsked) {
    ScriptableSkill& bolt = Record(Bolt).data();
    // A time above zero is written with a leading space, which is why two blanks stand before 10s,
    // while a zero time is a plain 0s.
    EXPECT_EQ(bolt.ToolTip(2, false), "Bolt Lv 2: 40 damage, 15 mana, cast 0s, cooldown  10s, range 22.5");
    // The requirements are those of the level passed in.
    EXPECT_EQ(bolt.ToolTip(2, true).substr(bolt.ToolTip(2, false).size()),
              "\n<b><i>Required Level: 3</i></b>\n<b><i>Required Skill Exp: 100</i></b>\n");
    // Toughness has no tooltip text of its own, so only its requirements appear, with an extra
    // line for the skill that must come before it.
    EXPECT_EQ(Record(Toughness).data().ToolTip(1, true),
              "\n<b><i>Required Level: 0</i></b>\n<b><i>Required Skill Exp: 0</i></b>\n"
              "<b><i>Required Skill: Bolt Lv. 3 </i></b>\n");
    // Percentages halve to even (12.5 -> 12, 13.5 -> 14, 0.5 -> 0, 1.5 -> 2); the speed has two decimals.
    EXPECT_EQ(Record(Haste).data().ToolTip(1, false), "1.50 12% 14% 0% 2% 10 7 3 2  1m 30s");
    // The speed grows by 0.125 for each level above the first: 1.50 + 2 x 0.125 = 1.75.
    EXPECT_EQ(Record(Haste).data().ToolTip(3, false), "1.75 12% 14% 0% 2% 20 7 5 2  1m 30s");
    EXPECT_EQ(Record(Shield).data().ToolTip(2, false), "Shield:  30s");
}

TEST_F(SkillsTest, TheLearnedSkillsTooltipAddsWhatTheNextLevelNeedsInTheCurrentLanguage) {
    auto english = std::make_shared<platform::localisation::LanguageTerms>();
    english->SetLanguage("English");
    for (const auto& [term, text] : {std::pair{"Skill_Learn", "Learn"},
                                     {"Skill_Upgrade", "Upgrade"},
                                     {"Skill_RequiredLevel", "Level"},
                                     {"Skill_RequiredExp", "Exp"},
                                     {"Skill_Cooldown", "Wait"},
                                     {"Skill_Damage", "Dmg"}})
        english->Set(term, text);
    platform::localisation::LocalizationManager::AddLanguage(english);
    auto& bolt = static_cast<CommonSkill&>(Record(Bolt).data());
    // Case matters in the placeholders: {Damage} and {Cooldown} become the translated labels,
    // {DAMAGE} and {COOLDOWN} the values, so this reads Dmg 30 Wait 10s.
    bolt.toolTip = "{Damage} {DAMAGE} {Cooldown} {COOLDOWN}";
    // Level 0 shows level 1's values and what learning needs.
    Record(Bolt).level = 0;
    EXPECT_EQ(Record(Bolt).ToolTip(false),
              "Dmg 30 Wait  10s\n<i>Learn:</i>\n<i>  Level: 1</i>\n<i>  Exp: 0</i>\n");
    Record(Bolt).level = 1;
    // Two sets of requirements appear at level 1: the bold ones belong to level 1 itself, and the
    // block headed Upgrade holds those of level 2.
    EXPECT_EQ(Record(Bolt).ToolTip(true), "Dmg 30 Wait  10s\n<b><i>Required Level: 1</i></b>\n"
                                          "<b><i>Required Skill Exp: 0</i></b>\n"
                                          "\n<i>Upgrade:</i>\n<i>  Level: 3</i>\n<i>  Exp: 100</i>\n");
}

// There are seven records for six slots, so the ice arrows start without one and reach the bar
// only by a drag.
TEST_F(SkillsTest, TheHotBarNamesTheFirstSixRecordsAndFollowsTheDrags) {
    ASSERT_EQ(bar->slots.size(), 6u);
    const char* first[] = {"Bolt", "Shield", "Haste", "Freeze", "Toughness", "Charge"};
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(bar->slots[i].reference, first[i]);
        EXPECT_EQ(bar->slots[i].hotKey, static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha1) + i));
    }
    SceneObject& o = PlayerObject();
    // The pairs are source and target. The ice arrows replace Bolt in slot 0, the exchange of
    // slots 0 and 5 then brings Charge to the front and the ice arrows to the end, and the last
    // message empties slot 1.
    o.SendMessage("OnDragAndDrop_SkillsSlot_SkillbarSlot", std::vector<int>{IceArrows, 0});
    o.SendMessage("OnDragAndDrop_SkillbarSlot_SkillbarSlot", std::vector<int>{0, 5});
    o.SendMessage("OnDragAndClear_SkillbarSlot", 1);
    EXPECT_EQ(bar->slots[0].reference, "Charge");
    EXPECT_EQ(bar->slots[5].reference, "IceArrows");
    EXPECT_EQ(bar->slots[5].hotKey, KeyCode::Alpha6); // keys stay
    EXPECT_EQ(bar->slots[1].reference, "");
    // Indices that name nothing change nothing.
    o.SendMessage("OnDragAndDrop_SkillsSlot_SkillbarSlot", std::vector<int>{kRecords, 2});
    // Slot 6 is one past the end of the bar, so it must be refused with an error instead of being
    // written to.
    o.SendMessage("OnDragAndClear_SkillbarSlot", 6);
    EXPECT_EQ(bar->slots[2].reference, "Haste");
    EXPECT_TRUE(Log::Contains("there is no hot bar entry 6", LogLevel::Error));

    bar->SaveSkillbar();
    // A cleared slot is stored as well, since the default of - would show up for a key that was
    // never written. The keys carry the name of the player's object.
    const std::string expected[] = {"Charge", "", "Haste", "Freeze", "Toughness", "IceArrows"};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(Prefs::GetString("Player(Clone)_skillbar_" + std::to_string(i), "-"), expected[i]);
}

} // namespace

namespace {

// Builds on the plain player scene instead of the skill scene, because these tests must begin
// without a player and then give one a skill list of their own choosing.
class SkillDictionaryTest : public primeval::testing::PlayerSceneTest {};

// The dictionary is made on first use from the player's defaultSkills. A read that fails, for want
// of a player or because of duplicate names, must not be remembered, or the later reads in this
// test could not succeed.
TEST_F(SkillDictionaryTest, TheFirstPlayersDefaultSkillsAreTheRunsDefinitions) {
    // Before a scene with a player there is no dictionary, and none is kept.
    BuildScene("PrepareScene", Hub::None);
    EXPECT_EQ(ScriptableSkill::dict(), nullptr);
    // Catching the error by hand instead of using EXPECT_THROW allows its message to be compared
    // too.
    try {
        ScriptableSkill::Get("Bolt");
        ADD_FAILURE() << "found without a player";
    } catch (const NotFoundError& e) {
        EXPECT_EQ(std::string(e.what()), ScriptableSkill::NotFoundMessage("Bolt"));
    }

    // Duplicate names: an error per name on every read, and no dictionary.
    BuildScene("GameScene", Hub::Game);
    Player& p = AddPlayer();
    auto* skills = p.Object().AddComponent<PlayerSkills>();
    const auto bolt = Resources::Load<ScriptableSkill>("skills/Bolt");
    const auto shield = Resources::Load<ScriptableSkill>("skills/Shield");
    // The bolt is listed twice and the shield once, so exactly one of the two names may be
    // reported.
    skills->defaultSkills = {bolt, shield, bolt};
    EXPECT_EQ(ScriptableSkill::dict(), nullptr);
    EXPECT_TRUE(Log::Contains("Resources folder contains multiple ScriptableSkills with the name Bolt.",
                              LogLevel::Error));
    EXPECT_FALSE(Log::Contains("with the name Shield", LogLevel::Error));

    // Fixed, the list is read once and then serves the run, whatever comes later.
    skills->defaultSkills = {bolt, shield};
    // This is the first successful read, and it fixes the dictionary. Adding Haste to the list and
    // building another scene afterwards changes nothing: Haste stays unknown and Bolt is still the
    // same object.
    ASSERT_NE(ScriptableSkill::dict(), nullptr);
    EXPECT_EQ(&ScriptableSkill::Get("Shield"), shield.get());
    skills->defaultSkills.push_back(Resources::Load<ScriptableSkill>("skills/Haste"));
    BuildScene("GameScene", Hub::Game);
    EXPECT_THROW(ScriptableSkill::Get("Haste"), NotFoundError);
    EXPECT_EQ(&ScriptableSkill::Get("Bolt"), bolt.get());
}

} // namespace
