#pragma once

#include <string>
#include <string_view>

// The daily reward mail's saved days, read from the preference store with the
// device's local date: the current year Y and day of the year D, the last day
// a mail was issued ("Mail_Year", "Mail_Day"), the streak position
// ("Mail_RewardDay") and today's state ("Mail_" + Y + "_" + D: -1 no mail yet,
// 0 or more the day index of today's unclaimed mail, -2 claimed).
struct MailDays {
    struct Keys {
        static constexpr std::string_view Year = "Mail_Year";
        static constexpr std::string_view Day = "Mail_Day";
        static constexpr std::string_view RewardDay = "Mail_RewardDay";
        static constexpr std::string_view DayPrefix = "Mail_";
    };
    static constexpr int kNone = -1;
    static constexpr int kClaimed = -2;
    // A year counts as this many days, whatever its length.
    static constexpr int kDaysInYear = 365;
    // The interval of a last mail further back than the previous year.
    static constexpr int kFarInterval = 5;

    // The label and day-word term of a streak's day index; any index outside 0..6 is "Reward".
    struct DayLabel {
        std::string_view label;
        std::string_view term;
    };
    static constexpr int kTableDays = 7;
    static const DayLabel& LabelOf(int dayIndex);
    // The day-word term of a label; a label outside the table gives the term of "Reward".
    static std::string_view TermOfLabel(std::string_view label);

    int year = 0;
    int day = 0;
    int lastYear = 0;
    int lastDay = 0;
    int rewardDay = 0;
    int today = kNone;

    static MailDays Read();
    static std::string TodayKey(int year, int day);
    std::string TodayKey() const { return TodayKey(year, day); }

    // Days since the last mail: within this year, across one new year, or kFarInterval.
    int Interval() const;
    // No mail is due today although none was issued: the last mail was today or
    // (by a clock set back) later, within this or the previous year.
    bool NoMailDue() const;
    // A mail is waiting: issued today and unclaimed, or due.
    bool MailWaiting() const;
};
