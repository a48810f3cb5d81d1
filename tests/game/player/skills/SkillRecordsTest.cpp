// The skill records in the preference store: what is stored, and how a load
// puts it back, the run's first load and the later ones.
#include "engine/core/Log.h"
#include "engine/storage/Prefs.h"
#include "game/player/save/PrefsKey.h"
#include "tests/game/player/skills/SkillSceneTest.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

class SkillRecordsTest : public primeval::testing::SkillSceneTest {
protected:
    static std::string Stored(int index) {
        return Prefs::GetString("PlayerSkill" + std::to_string(index), "-");
    }
    static void Store(int index, const std::string& text) {
        Prefs::SetString("PlayerSkill" + std::to_string(index), text);
    }
};

TEST_F(SkillRecordsTest, EachRecordIsStoredWithItsTimersFromNowAndNothingBelowLevelOne) {
    World().StepSeconds(2.0);
    const float now = Time::GameTime();
    Record(Bolt).level = 2;
    Record(Bolt).castTimeEnd = now + 1.5f;
    Record(Bolt).cooldownEnd = now - 3.0f; // run out: stored as the present time
    PrefsKey::SaveSkills(*skills);
    EXPECT_EQ(Stored(Bolt), "Bolt_2_" + FormatFloat(now + 1.5f) + "_" + FormatFloat(now));
    EXPECT_EQ(Stored(Toughness), "");
    EXPECT_EQ(Stored(Charge), "");
    EXPECT_EQ(Stored(kRecords), "-");

    // The scene-exit save stores them too.
    Record(Toughness).level = 1;
    PrefsKey::SaveData(Vector3::Zero(), Quaternion::Identity(), false, false);
    EXPECT_EQ(Stored(Toughness),
              "Toughness_1_" + FormatFloat(Time::GameTime()) + "_" + FormatFloat(Time::GameTime()));
}

TEST_F(SkillRecordsTest, TheFirstLoadOfTheRunClearsTheTimersAndLaterLoadsKeepThem) {
    // The hot bar's start made the run's first load already: a fresh run is needed.
    Store(0, "Freeze_1_50_60");  // by name, whatever the index
    Store(1, "Toughness_0_5_5"); // level 0 loads as 1
    Store(2, "Bolt_9_0_0");      // above the maximum: 3
    Store(3, "Nobody_1_0_0");    // not a record: left out
    Store(4, "Charge_x_0_0");    // malformed: logged, left out
    Store(5, "Haste_2_1");       // three parts: left out
    PrefsKey::IsFirstLoadSkill = true;
    PrefsKey::LoadSkills(*skills);
    EXPECT_FALSE(PrefsKey::IsFirstLoadSkill);
    EXPECT_EQ(Record(Freeze).level, 1);
    EXPECT_EQ(Record(Freeze).cooldownEnd, 0.0f);
    EXPECT_EQ(Record(Toughness).level, 1);
    EXPECT_EQ(Record(Bolt).level, 3);
    EXPECT_EQ(Record(Charge).level, 0);
    EXPECT_EQ(Record(Haste).level, 1);
    EXPECT_EQ(Stored(0), "Freeze_1_0_0");
    EXPECT_EQ(Stored(1), "Toughness_1_0_0");
    EXPECT_EQ(Stored(2), "Bolt_3_0_0");
    EXPECT_EQ(Stored(4), "Charge_x_0_0");
    EXPECT_TRUE(Log::Contains("PlayerSkill4", LogLevel::Error));

    // A later load of the run takes the stored timers.
    Store(0, "Freeze_1_50_60");
    PrefsKey::LoadSkills(*skills);
    EXPECT_EQ(Record(Freeze).castTimeEnd, 50.0f);
    EXPECT_EQ(Record(Freeze).cooldownEnd, 60.0f);
    EXPECT_EQ(Stored(0), "Freeze_1_50_60");
}

TEST_F(SkillRecordsTest, ARecordTheLoadCannotUseIsWrittenBackUntilItsSkillChanges) {
    Store(Toughness, "Toughness_x_0_0"); // malformed
    Store(Charge, "Lightning_2_0_0");    // names no skill of the list
    Store(Haste, "Haste_y");             // malformed, but Haste's record is found elsewhere:
    Store(Freeze, "Haste_2_0_0");
    PrefsKey::LoadSkills(*skills);
    EXPECT_TRUE(Log::Contains("PlayerSkill5 'Lightning_2_0_0' names no skill", LogLevel::Warning));
    EXPECT_EQ(Record(Charge).level, 0);
    PrefsKey::SaveSkills(*skills);
    EXPECT_EQ(Stored(Toughness), "Toughness_x_0_0");
    EXPECT_EQ(Stored(Charge), "Lightning_2_0_0");
    EXPECT_EQ(Stored(Haste).rfind("Haste_2_", 0), 0u) << Stored(Haste);

    // Once the skill of that index is learned, its own record takes the key.
    Record(Charge).level = 1;
    PrefsKey::SaveSkills(*skills);
    EXPECT_EQ(Stored(Charge).rfind("Charge_1_", 0), 0u) << Stored(Charge);
    EXPECT_EQ(Stored(Toughness), "Toughness_x_0_0");
}

TEST_F(SkillRecordsTest, AFirstLoadThatFindsNothingStillEndsTheFirstLoad) {
    PrefsKey::IsFirstLoadSkill = true;
    PrefsKey::LoadSkills(*skills);
    EXPECT_FALSE(PrefsKey::IsFirstLoadSkill);
    EXPECT_EQ(Record(Bolt).level, 1);
    EXPECT_EQ(Record(Toughness).level, 0);
}

} // namespace
