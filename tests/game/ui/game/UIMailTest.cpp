/*
 * Moves the device clock from date to date and checks which daily reward the mail panel offers,
 * what it stores and how coins and badge follow. OpenOn sets the date, reopens the panel and turns
 * the listed mails into one string; ClaimFirst then presses the first mail's button. The streak
 * lives in Prefs as the last year, day of the year and reward day, plus one key per date that
 * tells whether its mail was claimed. The steps of a case therefore build on each other and must
 * run in order, and a new case must first delete those keys.
 */
#include "game/ui/game/UIMail.h"

#include "engine/core/DeviceClock.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/Button.h"
#include "game/player/save/PrefsKey.h"
#include "game/ui/game/MailDays.h"
#include "game/ui/game/UIMailControl.h"
#include "tests/game/ui/game/HubFixture.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

class UIMailTest : public primeval::testing::HubTest {
protected:
    UIMail& Mail() const { return *Panel("MailPanel").GetComponent<UIMail>(); }
    std::vector<SceneObject*> Entries() const {
        std::vector<SceneObject*> out;
        // A mail being destroyed can still hang in the list, so it is skipped; otherwise a claimed
        // mail would count as open.
        for (SceneObject* e : Panel("MailPanel/List").Children())
            if (!e->IsDestroying()) out.push_back(e);
        return out;
    }
    // Opens the panel on a date and tells what it shows: "coins label" per mail, or "none".
    std::string OpenOn(const DateTime& date) {
        DeviceClock::Set(date);
        // Switched off first, because the mail is worked out when the panel opens; activating a
        // panel that is already open would not make it look at the new date.
        Panel("MailPanel").SetActive(false);
        Panel("MailPanel").SetActive(true);
        World().Step();
        std::string shown;
        for (SceneObject* e : Entries())
            shown += (shown.empty() ? "" : ", ") + e->Name() + " " +
                     e->Find(UIMail::kDayLabel)->GetComponent<Text>()->GetText();
        // Checked at each opening: Collect can be pressed exactly when at least one mail is
        // listed.
        EXPECT_EQ(Panel("MailPanel/Collect").GetComponent<Button>()->Interactable(), !shown.empty());
        return shown.empty() ? "none" : shown;
    }
    void ClaimFirst() {
        // at() throws on an empty list, so a missing mail fails the test instead of reading past
        // the end.
        Entries().at(0)->Find(UIMail::kApplyButton)->GetComponent<Button>()->onClick.Invoke();
        World().Step();
    }
    bool Badge() const { return Shown("MailButton/MailPoint"); }
};

TEST_F(UIMailTest, TheFirstMailIsADayOneRewardAndRecordsTheDay) {
    EXPECT_TRUE(Badge());
    EXPECT_EQ(OpenOn({2026, 3, 14, 9, 0, 0}), "100 First Day Reward");
    // The 14th of March is day 73 of 2026: 31 + 28 + 14. The value 0 stands for a mail that was
    // shown but not claimed; claiming turns it into kClaimed.
    EXPECT_EQ(Prefs::GetInt(MailDays::TodayKey(2026, 73)), 0);
    EXPECT_EQ(Prefs::GetInt(MailDays::Keys::RewardDay), 1);
    EXPECT_EQ(Prefs::GetInt(MailDays::Keys::Year), 2026);
    EXPECT_EQ(Prefs::GetInt(MailDays::Keys::Day), 73);
    EXPECT_EQ(TextOf("MailPanel/Count"), "1");
}

TEST_F(UIMailTest, EachOpeningDayFollowsTheStreakRules) {
    // One opening of the panel: the date, the text OpenOn must return, and whether the mail is
    // then claimed.
    struct Step {
        DateTime date;
        const char* shows;
        bool claim;
    };
    struct Case {
        const char* name;
        std::vector<Step> steps;
    };
    const DateTime d0{2026, 5, 1, 10, 0, 0};
    auto day = [&](int n) { return d0.AddDays(n); };
    // Opening the panel advances the streak, claiming does not: after an unclaimed first day the
    // next shows only the second reward, and the old mail is gone. With the clock set back, the
    // record stays at its latest day: having reached day(1), neither day(-3) nor day(1) gives a
    // mail, and day(2) continues with the third.
    const Case cases[] = {
        {"eight days in a row",
         {{day(0), "100 First Day Reward", true}, {day(1), "200 Second Day Reward", true},
          {day(2), "400 Third Day Reward", true}, {day(3), "600 Fourth Day Reward", true},
          {day(4), "800 Fifth Day Reward", true}, {day(5), "1000 Sixth Day Reward", true},
          {day(6), "1500 Seventh Day Reward", true}, {day(7), "1500 Daily Day Reward", true},
          {day(8), "1500 Daily Day Reward", false}}},
        {"a missed day restarts",
         {{day(0), "100 First Day Reward", true}, {day(1), "200 Second Day Reward", true},
          {day(2), "400 Third Day Reward", true}, {day(4), "100 First Day Reward", true},
          {day(5), "200 Second Day Reward", true}}},
        {"an unclaimed mail still counts for the streak",
         {{day(0), "100 First Day Reward", false}, {day(1), "200 Second Day Reward", false}}},
        {"the same day again, before and after claiming",
         {{day(0), "100 First Day Reward", false}, {day(0).AddSeconds(3600), "100 First Day Reward", true},
          {day(0).AddSeconds(7200), "none", false}, {day(1), "200 Second Day Reward", false}}},
        {"over the new year",
         {{{2025, 12, 31, 20, 0, 0}, "100 First Day Reward", true}, {{2026, 1, 1, 8, 0, 0}, "200 Second Day Reward", true}}},
        {"after the 366th day the 1st of January counts as the same day",
         {{{2024, 12, 30, 20, 0, 0}, "100 First Day Reward", true}, {{2024, 12, 31, 20, 0, 0}, "200 Second Day Reward", true},
          {{2025, 1, 1, 8, 0, 0}, "none", false}, {{2025, 1, 2, 8, 0, 0}, "400 Third Day Reward", true}}},
        {"two years back restarts",
         {{{2024, 6, 1, 8, 0, 0}, "100 First Day Reward", true}, {{2024, 6, 2, 8, 0, 0}, "200 Second Day Reward", true},
          {{2026, 6, 3, 8, 0, 0}, "100 First Day Reward", true}}},
        {"a clock set back gives nothing until the recorded day has passed",
         {{day(0), "100 First Day Reward", true}, {day(1), "200 Second Day Reward", true},
          {day(-3), "none", false}, {day(1), "none", false}, {day(2), "400 Third Day Reward", true}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Cases share one Prefs store, so a streak left by the previous case would change the
        // first reward of this one. rfind with position 0 tests for the prefix.
        for (const std::string& key : Prefs::Keys())
            if (key.rfind("Mail_", 0) == 0) Prefs::DeleteKey(key);
        for (const Step& s : c.steps) {
            SCOPED_TRACE(s.date.ToText());
            const int coins = PrefsKey::GameCoins();
            // An assertion, not an expectation: a wrong mail here would make the later steps of
            // the case meaningless.
            ASSERT_EQ(OpenOn(s.date), s.shows);
            Panel("MailButton").GetComponent<UIMailControl>()->RefreshMail(); // the badge of a new day
            EXPECT_EQ(Badge(), std::string(s.shows) != "none");
            if (!s.claim) continue;
            // A mail's object is named after its coins, so "200" is both what the text showed and
            // what the claim must pay.
            const int amount = std::stoi(Entries().at(0)->Name());
            ClaimFirst();
            EXPECT_EQ(PrefsKey::GameCoins(), coins + amount);
            EXPECT_EQ(TextOf("MailPanel/RewardPanel/content/middle/text_num"), "+" + std::to_string(amount));
            EXPECT_FALSE(Badge());
            EXPECT_TRUE(Entries().empty());
            EXPECT_FALSE(Panel("MailPanel/Collect").GetComponent<Button>()->Interactable());
            // Closed by hand, so that the next step does not start with the reward still on
            // display.
            Mail().HideRewardPanel();
        }
    }
}

TEST_F(UIMailTest, CollectingAllPaysTheSumAndAClaimFinishesWithoutABadge) {
    OpenOn({2026, 3, 14, 9, 0, 0});
    const int coins = PrefsKey::GameCoins();
    Mail().GetAll();
    World().Step();
    EXPECT_EQ(PrefsKey::GameCoins(), coins + 100);
    EXPECT_EQ(TextOf("MailPanel/Count"), "0");
    EXPECT_EQ(Prefs::GetInt(MailDays::TodayKey(2026, 73)), MailDays::kClaimed);
    EXPECT_FALSE(Badge());

    // Without the badge's object the claim has nothing to refresh. It must log a warning and still
    // pay, mark the day and empty the list.
    DestroyImmediate(&Panel("MailButton"));
    EXPECT_EQ(OpenOn({2026, 3, 15, 9, 0, 0}), "200 Second Day Reward");
    ClaimFirst();
    EXPECT_TRUE(Log::Contains("no UIMailControl", LogLevel::Warning));
    // 100 from the collected first day plus 200 from this one, both measured from the balance
    // before them.
    EXPECT_EQ(PrefsKey::GameCoins(), coins + 300);
    EXPECT_EQ(Prefs::GetInt(MailDays::TodayKey(2026, 74)), MailDays::kClaimed);
    EXPECT_TRUE(Entries().empty());
    EXPECT_FALSE(Panel("MailPanel/Collect").GetComponent<Button>()->Interactable());
}

} // namespace
