/*
 * Checks that slot and skill records survive the trip to underscore-separated text and back, and
 * that text with a wrong number of parts or an unreadable number yields no record.
 */
#include "game/player/save/StoredRecord.h"

#include <gtest/gtest.h>

namespace {

TEST(StoredRecordTest, SlotAndSkillRecordsRoundTrip) {
    const StoredRecord::Slot slot{3, "Sword", 12};
    EXPECT_EQ(StoredRecord::SlotText(slot), "3_Sword_12");
    const auto readSlot = StoredRecord::ParseSlot("3_Sword_12");
    ASSERT_TRUE(readSlot);
    EXPECT_EQ(readSlot->index, 3);
    EXPECT_EQ(readSlot->itemName, "Sword");
    EXPECT_EQ(readSlot->amount, 12);

    const StoredRecord::Skill skill{"Fireball", 2, 12.25f, 0.1f};
    // Floats are written in their short form, so 0.1f must give 0.1 and not a longer expansion,
    // and the text must still read back to exactly the same float.
    EXPECT_EQ(StoredRecord::SkillText(skill), "Fireball_2_12.25_0.1");
    const auto readSkill = StoredRecord::ParseSkill(StoredRecord::SkillText(skill));
    ASSERT_TRUE(readSkill);
    EXPECT_EQ(readSkill->skillName, "Fireball");
    EXPECT_EQ(readSkill->level, 2);
    EXPECT_EQ(readSkill->castEnd, 12.25f);
    EXPECT_EQ(readSkill->cooldownEnd, 0.1f);
    EXPECT_EQ(StoredRecord::SkillText({"Heal", 1, 0, 0}), "Heal_1_0_0");
}

TEST(StoredRecordTest, ARecordWithTheWrongPartsOrABadNumberIsMalformed) {
    // Three parts are not enough by themselves: 3_Sword_1.5 fails because the amount is a whole
    // number.
    for (const char* text :
         {"", "Sword", "3_Sword", "3_Sword_12_4", "x_Sword_12", "3_Sword_", "3_Sword_1.5", "3_Sword_ 12x"})
        EXPECT_FALSE(StoredRecord::ParseSlot(text)) << text;
    for (const char* text : {"", "Heal_1_0", "Heal_1_0_0_0", "Heal_one_0_0", "Heal_1_soon_0", "Heal_1_0_"})
        EXPECT_FALSE(StoredRecord::ParseSkill(text)) << text;
    // An empty name is a name: only the number parts are checked.
    EXPECT_TRUE(StoredRecord::ParseSlot("0__1"));
}

} // namespace
