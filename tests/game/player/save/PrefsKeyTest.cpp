/*
 * Checks the values PrefsKey keeps and the rules it derives from them. Some live in the Prefs
 * store and read as a default while their key is missing; others are statics that last for one run
 * and go back to their first values on a restart. Many tests therefore write or read the raw key
 * on one side and use PrefsKey on the other, which pins the key names and text formats that
 * existing saves depend on. The pointer rule also depends on game time and touches, so its tests
 * step the world, and the last one adds a canvas.
 */
#include "game/player/save/PrefsKey.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/InputSystem.h"
#include "engine/storage/Prefs.h"
#include "game/player/quests/PrefsQuest.h"
#include "tests/engine/ui/UiFixture.h"
#include "tests/support/WorldTest.h"

#include <climits>
#include <gtest/gtest.h>
#include <string>

using engine::Prefs;

namespace {

class PrefsKeyTest : public primeval::testing::WorldTest {};

// Each getter brings its own default, so these numbers are what a new player starts with. Changing
// one also changes it for every save in which that key was never written.
TEST_F(PrefsKeyTest, EveryKeyReadsItsDefaultOnAFreshStore) {
    EXPECT_EQ(PrefsKey::GameCoins(), 200);
    EXPECT_EQ(PrefsKey::PlayerName(), "");
    EXPECT_EQ(PrefsKey::PlayerPos(), PrefsKey::FallbackPosition); // "000" is not a position record
    EXPECT_EQ(PrefsKey::PlayerHomePos(), PrefsKey::FallbackPosition);
    EXPECT_FLOAT_EQ(PrefsKey::PlayerHealth(), -100.0f);
    EXPECT_FLOAT_EQ(PrefsKey::PlayerMana(), -100.0f);
    EXPECT_FLOAT_EQ(PrefsKey::GameMusicValue(), 0.0f);
    EXPECT_FLOAT_EQ(PrefsKey::GameSoundValue(), 0.0f);
    EXPECT_EQ(PrefsKey::GameQuality(), 1);
    EXPECT_TRUE(PrefsKey::IsAutoWeather());
    EXPECT_EQ(PrefsKey::WeatherID(), 11);
    EXPECT_EQ(PrefsKey::CallRateCount(), 0);
    EXPECT_EQ(PrefsKey::ShowRateCount(), 0);
    EXPECT_FALSE(PrefsKey::FoundPartner());
    EXPECT_TRUE(PrefsKey::PartnerFollow());
    EXPECT_EQ(Prefs::Current()->Count(), 0u); // reading wrote nothing
}

TEST_F(PrefsKeyTest, RunValuesStartFreshInEachRun) {
    // Each value is moved away from its default first, so that the checks after the restart cannot
    // pass by chance.
    PrefsKey::HaveUseRevival = true;
    PrefsKey::IsFirstLoadHealth = false;
    PrefsKey::ShowAdsNumber = 7;
    PrefsQuest::currentQuestId = "KillRex";
    PrefsQuest::QuestCounter = 3;
    Restart();
    EXPECT_EQ(PrefsKey::RevivalGolds, 100);
    EXPECT_EQ(PrefsKey::VideoCoins, 100);
    EXPECT_FALSE(PrefsKey::HaveUseRevival);
    EXPECT_TRUE(PrefsKey::IsFirstLoadHealth && PrefsKey::IsFirstLoadMana && PrefsKey::IsFirstLoadSkill);
    EXPECT_EQ(PrefsKey::SafeArea, engine::Rect(0, 0, 1280, 720));
    EXPECT_EQ(PrefsKey::CurrentAdsNumber, 1);
    EXPECT_EQ(PrefsKey::ShowAdsNumber, 1);
    EXPECT_EQ(PrefsKey::PlayerSkin_Belly, "PlayerSkin_Belly");
    EXPECT_TRUE(PrefsQuest::currentQuestId.empty());
    EXPECT_EQ(PrefsQuest::QuestCounter, 0);
}

// Listeners are told once for each call, even when the clamp swallows part of the amount: five
// additions, five notices.
TEST_F(PrefsKeyTest, CoinsClampAtZeroAndNeverOverflowAndAlwaysTellListeners) {
    int told = 0;
    PrefsKey::OnCoinChanged.AddListener([&] { ++told; });
    struct Case {
        int start;
        int add;
        int expected;
    };
    // 200 - 500 stops at 0. INT_MAX - 5 + 100 does not fit in an int, so the sum must be limited
    // without first overflowing, and so must 5 + INT_MIN.
    const Case cases[] = {
        {200, -500, 0}, {0, 35, 35}, {10, -10, 0}, {INT_MAX - 5, 100, INT_MAX}, {5, INT_MIN, 0}};
    for (const Case& c : cases) {
        // Written straight to the store, so setting up a case does not add to the count of
        // notices.
        Prefs::SetInt("Game_Gold", c.start);
        PrefsKey::AddGameCoins(c.add);
        EXPECT_EQ(PrefsKey::GameCoins(), c.expected) << c.start << " + " << c.add;
    }
    EXPECT_EQ(told, 5);
}

// The numbers are written with enough digits to read back as exactly the same floats, which is why
// the comparison allows no tolerance.
TEST_F(PrefsKeyTest, PositionRecordsRoundTripInOneFixedFormat) {
    PrefsKey::SetPlayerPos({902.5703f, 105.8839f, -0.1f});
    EXPECT_EQ(Prefs::GetString("PlayerPos"), "902.5703_105.8839_-0.1");
    EXPECT_EQ(PrefsKey::PlayerPos(), engine::Vector3(902.5703f, 105.8839f, -0.1f));

    // A record needs exactly three numbers with a point as the decimal mark. "1,5_2_3" fails for
    // its comma and "1_2_" for its empty third part.
    const char* malformed[] = {"1_2", "1_2_3_4", "a_b_c", "1,5_2_3", "", "1_2_"};
    for (const char* text : malformed) {
        Prefs::SetString("PlayerHomePos", text);
        EXPECT_EQ(PrefsKey::PlayerHomePos(), PrefsKey::FallbackPosition) << text;
    }
}

TEST_F(PrefsKeyTest, ColourRecordsParseOrFallBackToWhite) {
    EXPECT_EQ(PrefsKey::GetColor("0.5_0.25_1_0.75"), engine::Color(0.5f, 0.25f, 1, 0.75f));
    EXPECT_EQ(PrefsKey::GetColor(PrefsKey::ColorText(engine::Color(0.1f, 0.2f, 0.3f, 1))),
              engine::Color(0.1f, 0.2f, 0.3f, 1));
    // Four parts are required, so a colour without its alpha also reads as opaque white rather
    // than being completed.
    for (const char* text : {"", "1_1_1", "x_1_1_1", "1_1_1_1_1"})
        EXPECT_EQ(PrefsKey::GetColor(text), engine::Color(1, 1, 1, 1)) << text;
}

TEST_F(PrefsKeyTest, FlagPropertiesStoreTheirCodes) {
    PrefsKey::SetIsAutoWeather(false);
    // This flag is stored the other way round: 1 means automatic weather is off. The partner flags
    // below store 1 for true.
    EXPECT_EQ(Prefs::GetInt("IsAutoWeather"), 1);
    EXPECT_FALSE(PrefsKey::IsAutoWeather());
    PrefsKey::SetFoundPartner(true);
    EXPECT_EQ(Prefs::GetInt("Home_Partner"), 1);
    EXPECT_TRUE(PrefsKey::FoundPartner());
    PrefsKey::SetPartnerFollow(false);
    // The default of 9 shows that a 0 was really stored and that the key is not just missing.
    EXPECT_EQ(Prefs::GetInt("Follow_Partner", 9), 0);
}

} // namespace

namespace {

class PrefsKeyRulesTest : public primeval::testing::WorldTest {};

// Asking is not a plain read: a false answer counts the occasion. The first is granted at once,
// then each shown advertisement lengthens the wait by one, so the gaps after occasion 1 are 2, 3
// and 4.
TEST_F(PrefsKeyRulesTest, InterstitialsComeAtEverLongerGaps) {
    std::string shown;
    for (int occasion = 1; occasion <= 10; ++occasion) {
        if (!PrefsKey::CanShowAds()) continue;
        shown += std::to_string(occasion) + " ";
        PrefsKey::AddAdsNumber();
    }
    EXPECT_EQ(shown, "1 3 6 10 ");

    // An occasion answered true but without an advertisement shown stays due.
    Restart();
    EXPECT_TRUE(PrefsKey::CanShowAds());
    EXPECT_TRUE(PrefsKey::CanShowAds());
    PrefsKey::AddAdsNumber();
    // Nothing happens between this call and the next except the call itself, which uses up the one
    // occasion to be skipped.
    EXPECT_FALSE(PrefsKey::CanShowAds());
    EXPECT_TRUE(PrefsKey::CanShowAds());
}

TEST_F(PrefsKeyRulesTest, TheRatingPromptWaitsFiveQuestsPerEarlierOpening) {
    struct Case {
        int rated, shown, quests;
        bool expected;
    };
    // The prompt needs five quests for each earlier opening: after 3 openings 14 are too few and
    // 15 enough. Any non-zero rating code, 1 or -1, closes it however many quests are done.
    const Case cases[] = {
        {0, 0, 0, true},   {0, 0, 1, true},  {0, 1, 4, false}, {0, 1, 5, true},
        {0, 3, 14, false}, {0, 3, 15, true}, {1, 0, 9, false}, {-1, 1, 99, false},
    };
    for (const Case& c : cases) {
        Prefs::SetInt("Game_Rate", c.rated);
        PrefsKey::SetShowRateCount(c.shown);
        PrefsKey::SetCallRateCount(c.quests);
        EXPECT_EQ(PrefsKey::CanShowRate(), c.expected) << c.rated << " " << c.shown << " " << c.quests;
    }
}

TEST_F(PrefsKeyRulesTest, ThePointerCountsAsOverTheInterfaceForHalfASecond) {
    // With frames of 0.1 s, five steps land on the limit of 0.5 s, which still counts, and the
    // sixth goes past it.
    World().SetFrameTime(0.1);
    EXPECT_TRUE(PrefsKey::IsPointerOverUI());
    World().StepFrames(5); // 0.5 s
    EXPECT_TRUE(PrefsKey::IsPointerOverUI());
    World().Step();
    EXPECT_FALSE(PrefsKey::IsPointerOverUI()); // no touch
    // Setting the time to now starts the half second again, so a touch that closes a panel does
    // not also act on the world behind it.
    PrefsKey::MoreCloseTime = engine::Time::GameTime();
    EXPECT_TRUE(PrefsKey::IsPointerOverUI());
}

// Both cases read as the same fixed point, but only a damaged record is logged; a missing one is
// normal for a new player.
TEST_F(PrefsKeyRulesTest, AMalformedStoredPositionIsReportedAndReadsAsTheFixedPoint) {
    engine::Log::Clear();
    EXPECT_EQ(PrefsKey::PlayerPos(), PrefsKey::FallbackPosition); // missing: no report
    EXPECT_EQ(engine::Log::Count(engine::LogLevel::Warning), 0u);
    Prefs::SetString("PlayerPos", "12_x_4");
    EXPECT_EQ(PrefsKey::PlayerPos(), PrefsKey::FallbackPosition);
    EXPECT_TRUE(
        engine::Log::Contains("stored PlayerPos '12_x_4' is not a position", engine::LogLevel::Warning));
}

} // namespace

namespace {

class PointerOverUITest : public primeval::testing::UiTest {};

TEST_F(PointerOverUITest, AfterTheGraceOnlyTheFirstTouchCounts) {
    engine::InputSystem& input = engine::InputSystem::Current();
    MakeImage(MakeCanvas("Canvas"), "Panel", {0, 0}, {400, 200});
    // Three frames of 0.25 s make 0.75 s, past the half second in which the answer is true
    // regardless, so from here the touches decide.
    World().SetFrameTime(0.25);
    World().StepFrames(3);
    input.MouseMove({640, 360}); // the mouse is not asked
    // The first finger is in a corner off the panel and the second on the panel's centre, so the
    // answer tells which of them was asked.
    input.TouchDown(0, {10, 10});
    input.TouchDown(1, {640, 360});
    World().Step();
    EXPECT_FALSE(PrefsKey::IsPointerOverUI());
    input.TouchUp(0);
    World().StepFrames(2); // the second finger is the first touch now
    EXPECT_TRUE(PrefsKey::IsPointerOverUI());
}

} // namespace
