/*
 * Works out from saved dates whether the daily mail is due, and maps day labels to terms. Read
 * takes one snapshot of the clock and the preferences, and the queries use just those fields, so a
 * snapshot kept past midnight or past a later save is out of date.
 */
#include "game/ui/game/MailDays.h"

#include "engine/core/DeviceClock.h"
#include "engine/storage/Prefs.h"

namespace {
constexpr MailDays::DayLabel kDays[MailDays::kTableDays] = {
    {"First Day Reward", "Number_First"},   {"Second Day Reward", "Number_Second"},
    {"Third Day Reward", "Number_Third"},   {"Fourth Day Reward", "Number_Fourth"},
    {"Fifth Day Reward", "Number_Fifth"},   {"Sixth Day Reward", "Number_Sixth"},
    {"Seventh Day Reward", "Number_Seventh"},
};
constexpr MailDays::DayLabel kLaterDay{"Reward", "Number_Many"};
} // namespace

const MailDays::DayLabel& MailDays::LabelOf(int dayIndex) {
    return dayIndex >= 0 && dayIndex < kTableDays ? kDays[dayIndex] : kLaterDay;
}

std::string_view MailDays::TermOfLabel(std::string_view label) {
    for (const DayLabel& d : kDays)
        if (d.label == label) return d.term;
    return kLaterDay.term;
}

MailDays MailDays::Read() {
    const engine::DateTime now = engine::DeviceClock::Now();
    MailDays d;
    d.year = now.year;
    d.day = now.DayOfYear();
    d.lastYear = engine::Prefs::GetInt(Keys::Year, d.year);
    // With neither year nor day saved, the defaults mean yesterday: Interval gives day - (day - 1)
    // = 1, so a first mail is due.
    d.lastDay = engine::Prefs::GetInt(Keys::Day, d.day - 1);
    d.rewardDay = engine::Prefs::GetInt(Keys::RewardDay, 0);
    // The key is built from year and day, so both must be filled in first.
    d.today = engine::Prefs::GetInt(d.TodayKey(), kNone);
    return d;
}

std::string MailDays::TodayKey(int year, int day) {
    return std::string(Keys::DayPrefix) + std::to_string(year) + "_" + std::to_string(day);
}

int MailDays::Interval() const {
    if (lastYear == year) return day - lastDay;
    // Day 3 after a last mail on day 360 of the previous year gives 3 - 360 + 365 = 8.
    if (lastYear == year - 1) return day - lastDay + kDaysInYear;
    return kFarInterval;
}

bool MailDays::NoMailDue() const {
    // A saved year outside these two, a later one included, never blocks a mail.
    return (lastYear == year || lastYear == year - 1) && Interval() <= 0;
}

bool MailDays::MailWaiting() const {
    if (today == kClaimed) return false;
    if (today == kNone) return !NoMailDue();
    return true;
}
