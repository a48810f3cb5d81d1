/*
 * Checks calendar arithmetic, the text form of dates and a device clock that is either fixed or
 * follows the system. Tables of dates cover leap years, century years and month ends. The clock is
 * static state: its test sets it, moves it by hand and returns it to system time at the end.
 */
#include "engine/core/DeviceClock.h"

#include <gtest/gtest.h>

using engine::DateTime;
using engine::DeviceClock;

namespace {

TEST(DateTime, DayOfYearAndDayOfWeekFollowTheGregorianCalendar) {
    struct Case {
        DateTime date;
        int dayOfYear;
        int dayOfWeek; // 0 = Sunday
    };
    // Century years are leap years only when divisible by 400, so 2000 has 366 days and 1900 has
    // 365. 1 March is therefore day 61 in 2024 but day 60 in 2100.
    const Case cases[] = {
        {{2023, 1, 1}, 1, 0},  {{2023, 3, 1}, 60, 3},    {{2023, 12, 31}, 365, 0}, {{2024, 2, 29}, 60, 4},
        {{2024, 3, 1}, 61, 5}, {{2024, 12, 31}, 366, 2}, {{2000, 12, 31}, 366, 0}, {{1900, 12, 31}, 365, 1},
        {{2100, 3, 1}, 60, 1}, {{1970, 1, 1}, 1, 4},     {{1, 1, 1}, 1, 1},        {{2021, 7, 5}, 186, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.date.ToText());
        EXPECT_EQ(c.date.DayOfYear(), c.dayOfYear);
        EXPECT_EQ(c.date.DayOfWeek(), c.dayOfWeek);
    }
}

TEST(DateTime, AddingCarriesAcrossMonthAndYearEnds) {
    struct Case {
        DateTime from;
        long long seconds;
        DateTime to;
    };
    // 146097 days are 400 * 365 + 97 leap days, one full Gregorian cycle, so the same date returns
    // in 2400. From 23:58:00, 129 s are 120 to midnight and 9 beyond.
    const Case cases[] = {
        {{2023, 12, 31, 23, 59, 59}, 1, {2024, 1, 1, 0, 0, 0}},
        {{2024, 2, 28, 23, 59, 59}, 1, {2024, 2, 29, 0, 0, 0}},
        {{2023, 2, 28, 23, 59, 59}, 1, {2023, 3, 1, 0, 0, 0}},
        {{2024, 3, 1, 0, 0, 0}, -1, {2024, 2, 29, 23, 59, 59}},
        {{2024, 1, 1, 0, 0, 0}, -1, {2023, 12, 31, 23, 59, 59}},
        {{2024, 1, 31, 12, 0, 0}, 30LL * 86400, {2024, 3, 1, 12, 0, 0}},
        {{2023, 6, 30, 23, 58, 0}, 129, {2023, 7, 1, 0, 0, 9}},
        {{2000, 1, 1, 0, 0, 0}, 146097LL * 86400, {2400, 1, 1, 0, 0, 0}},
        {{1969, 12, 31, 23, 59, 59}, 1, {1970, 1, 1, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.from.ToText() + " + " + std::to_string(c.seconds));
        EXPECT_EQ(c.from.AddSeconds(c.seconds), c.to);
        // The difference must give back the same signed count, and the ordering must agree with
        // its sign.
        EXPECT_EQ(DateTime::SecondsBetween(c.from, c.to), c.seconds);
        EXPECT_EQ(c.seconds >= 0, c.from <= c.to);
    }
    EXPECT_EQ((DateTime{2024, 3, 1, 8}.AddDays(-1)), (DateTime{2024, 2, 29, 8}));
    EXPECT_EQ((DateTime{2023, 12, 25}.AddDays(7)), (DateTime{2024, 1, 1}));
    EXPECT_LT((DateTime{2024, 1, 1, 0, 0, 59}), (DateTime{2024, 1, 1, 0, 1, 0}));
}

TEST(DateTime, TextRoundTripsInOneFixedFormat) {
    DateTime laid{2024, 2, 29, 7, 5, 9};
    EXPECT_EQ(laid.ToText(), "2024-02-29 07:05:09");
    DateTime read;
    ASSERT_TRUE(DateTime::FromText(laid.ToText(), read));
    EXPECT_EQ(read, laid);
    ASSERT_TRUE(DateTime::FromText("0001-01-01 00:00:00", read));
    // A default DateTime is the first moment of year 1; year 0 is refused below.
    EXPECT_EQ(read, DateTime{});

    // Some entries have the right length of 19 characters, such as the one with a one-digit month
    // and three-digit seconds, so a length check alone would let them through. Others have the
    // right shape but name no real time, such as 29 February 2023.
    const char* malformed[] = {"",
                               "2024-02-29 07:05",
                               "2024-02-29 07:05:09 ",
                               " 2024-02-29 07:05:09",
                               "2024-02-29T07:05:09",
                               "2024/02/29 07:05:09",
                               "2024-2-29 07:05:090",
                               "+024-02-29 07:05:09",
                               "2024-02-29 07:05:-9",
                               "2023-02-29 00:00:00",
                               "2024-02-30 00:00:00",
                               "2024-13-01 00:00:00",
                               "2024-00-10 00:00:00",
                               "2024-01-00 00:00:00",
                               "2024-01-01 24:00:00",
                               "2024-01-01 23:60:00",
                               "2024-01-01 23:59:60",
                               "0000-01-01 00:00:00",
                               "29.02.2024 07:05:09"};
    for (const char* text : malformed) {
        // Filled beforehand to show that a failed parse leaves its output untouched.
        DateTime out = laid;
        EXPECT_FALSE(DateTime::FromText(text, out)) << text;
        EXPECT_EQ(out, laid) << text;
    }
}

TEST(DeviceClock, FixedClockMovesOnlyWhenAdvanced) {
    DateTime start{2021, 7, 4, 23, 59, 59};
    DeviceClock::Set(start);
    EXPECT_TRUE(DeviceClock::IsFixed());
    EXPECT_EQ(DeviceClock::Now(), start);
    // Now shows whole seconds, so the first half second is kept but not seen. The second completes
    // it and carries into the next day.
    DeviceClock::Advance(0.5);
    EXPECT_EQ(DeviceClock::Now(), start);
    DeviceClock::Advance(0.5);
    EXPECT_EQ(DeviceClock::Now(), (DateTime{2021, 7, 5, 0, 0, 0}));
    // 1/60 has no exact binary form, so the sixty parts must still reach the full second despite
    // rounding.
    for (int frame = 0; frame < 60; ++frame) DeviceClock::Advance(1.0 / 60.0);
    EXPECT_EQ(DeviceClock::Now(), (DateTime{2021, 7, 5, 0, 0, 1}));
    DeviceClock::Advance(-3.0); // a clock set back
    EXPECT_EQ(DeviceClock::Now(), (DateTime{2021, 7, 4, 23, 59, 58}));
    DeviceClock::Set(start);
    EXPECT_EQ(DeviceClock::Now(), start);

    // Seconds since a time keep the fraction of the current second, also across a day and backwards.
    DeviceClock::Advance(128.9);
    EXPECT_NEAR(DeviceClock::SecondsSince(start), 128.9, 1e-9);
    // 128.9 - 200 = -71.1.
    EXPECT_NEAR(DeviceClock::SecondsSince(start.AddSeconds(200)), -71.1, 1e-9);
    DeviceClock::Advance(-130.0);
    EXPECT_NEAR(DeviceClock::SecondsSince(start), -1.1, 1e-9);
    // 1.1 s before 23:59:59 is 23:59:57.9, and the shown second is rounded down, also when going
    // backwards.
    EXPECT_EQ(DeviceClock::Now(), (DateTime{2021, 7, 4, 23, 59, 57}));
    DeviceClock::Set(start);

    DeviceClock::UseSystemTime();
    const double sinceStart = DeviceClock::SecondsSince(start);
    // The two sides read the running clock at different moments, and Now drops the fraction, hence
    // the tolerance of a second.
    EXPECT_NEAR(sinceStart, static_cast<double>(DateTime::SecondsBetween(start, DeviceClock::Now())), 1.0);
    EXPECT_FALSE(DeviceClock::IsFixed());
    EXPECT_TRUE(DeviceClock::Now().IsValid());
    EXPECT_GE(DeviceClock::Now().year, 2024);
}

} // namespace
