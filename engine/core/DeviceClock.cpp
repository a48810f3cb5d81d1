/*
 * Provides calendar arithmetic and a clock that reads either the system's local time or a fixed
 * time moved by hand. Dates are turned into seconds from 1970, changed as plain numbers and turned
 * back, with no time zone or daylight saving in between. Set selects the fixed clock, Advance
 * moves only that one, and UseSystemTime returns to the system's.
 */
#include "engine/core/DeviceClock.h"

#include <cmath>
#include <cstdio>
#include <ctime>

namespace engine {
namespace {

constexpr long long SecondsPerDay = 86400;

// Floor division, for day and second counts before the epoch.
long long FloorDiv(long long a, long long b) {
    // Integer division truncates toward zero, so an inexact quotient of operands with different
    // signs is lowered by one: -1 / 86400 gives 0, FloorDiv gives -1.
    return a / b - ((a % b != 0) && ((a < 0) != (b < 0)));
}

// Days from 1970-01-01 to the given civil date. The year is counted from March, so the
// leap day is the last day of its year; 400 years are 146097 days.
long long DaysFromCivil(long long year, int month, int day) {
    // January and February belong to the year before in this count: 2024-02-29 falls in year 2023.
    year -= month <= 2;
    long long era = FloorDiv(year, 400);
    long long yearOfEra = year - era * 400;                                         // 0..399
    // The fraction gives the days before a month counted from March as 0: April is (153 + 2) / 5 =
    // 31, May is (306 + 2) / 5 = 61.
    long long dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1; // 0..365, from March
    long long dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    // 719468 is the day count from 0000-03-01 to 1970-01-01. For that last date the era is 4 and
    // dayOfEra 135080, so 584388 + 135080 - 719468 = 0.
    return era * 146097 + dayOfEra - 719468;
}

// The civil date of a day count from 1970-01-01.
void CivilFromDays(long long days, int& year, int& month, int& day) {
    days += 719468;
    long long era = FloorDiv(days, 146097);
    long long dayOfEra = days - era * 146097; // 0..146096
    // Leap days are taken out before dividing by 365. For the era's last day, 146096 - 100 + 4 - 1
    // = 145999 gives year 399; dividing 146096 directly would give 400.
    long long yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365; // 0..399
    long long dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);            // 0..365
    long long monthFromMarch = (5 * dayOfYear + 2) / 153;                                            // 0..11
    day = static_cast<int>(dayOfYear - (153 * monthFromMarch + 2) / 5 + 1);
    month = static_cast<int>(monthFromMarch < 10 ? monthFromMarch + 3 : monthFromMarch - 9);
    // January and February go back to the following civil year, undoing the shift in
    // DaysFromCivil.
    year = static_cast<int>(yearOfEra + era * 400 + (month <= 2));
}

// Seconds from 1970-01-01 00:00:00; out-of-range fields count as carried over.
long long ToSeconds(const DateTime& t) {
    // One running month count carries months over: month 13 of 2023 is 24276 + 12 = 24288, which
    // splits into year 2024, month 1.
    long long months = static_cast<long long>(t.year) * 12 + (t.month - 1);
    long long year = FloorDiv(months, 12);
    int month = static_cast<int>(months - year * 12) + 1;
    // Days are added to the first of the month, so day 0 means the last day of the month before.
    long long days = DaysFromCivil(year, month, 1) + (t.day - 1);
    return days * SecondsPerDay + static_cast<long long>(t.hour) * 3600 +
           static_cast<long long>(t.minute) * 60 + t.second;
}

DateTime FromSeconds(long long seconds) {
    long long days = FloorDiv(seconds, SecondsPerDay);
    // Floor division keeps this in 0..86399 before the epoch too: -1 second is day -1 with 86399
    // left, or 1969-12-31 23:59:59.
    long long within = seconds - days * SecondsPerDay;
    DateTime t;
    CivilFromDays(days, t.year, t.month, t.day);
    t.hour = static_cast<int>(within / 3600);
    t.minute = static_cast<int>(within / 60 % 60);
    t.second = static_cast<int>(within % 60);
    return t;
}

// Reads exactly `count` decimal digits at `at`.
bool ReadDigits(std::string_view text, std::size_t at, std::size_t count, int& value) {
    value = 0;
    // No bound is checked here: at + count must lie within the text, which FromText ensures by
    // comparing sizes first.
    for (std::size_t i = at; i < at + count; ++i) {
        if (text[i] < '0' || text[i] > '9') return false;
        value = value * 10 + (text[i] - '0');
    }
    return true;
}

struct ClockState {
    bool fixed = false;
    DateTime base;
    // Kept apart from base, which holds whole seconds only, so that fractions from several Advance
    // calls add up.
    long long advancedMicroseconds = 0;
};

ClockState& Clock() {
    static ClockState state;
    return state;
}

} // namespace

bool DateTime::IsLeapYear(int year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int DateTime::DaysInMonth(int year, int month) {
    static constexpr int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // Returning 0 here also keeps the table index in range.
    if (month < 1 || month > 12) return 0;
    return month == 2 && IsLeapYear(year) ? 29 : days[month - 1];
}

bool DateTime::IsValid() const {
    return year >= 1 && year <= 9999 && month >= 1 && month <= 12 && day >= 1 &&
           day <= DaysInMonth(year, month) && hour >= 0 && hour <= 23 && minute >= 0 && minute <= 59 &&
           second >= 0 && second <= 59;
}

int DateTime::DayOfYear() const {
    // The difference of two day numbers takes care of leap years: 2024-03-01 is 60 days after
    // January 1, so day 61.
    return static_cast<int>(DaysFromCivil(year, month, day) - DaysFromCivil(year, 1, 1)) + 1;
}

int DateTime::DayOfWeek() const {
    // 1970-01-01 was a Thursday.
    long long days = DaysFromCivil(year, month, day);
    // Sunday is 0, so day 0 gives 4. The floor keeps earlier dates in 0..6: day -5 gives -1 + 7 =
    // 6, a Saturday.
    return static_cast<int>(days + 4 - FloorDiv(days + 4, 7) * 7);
}

DateTime DateTime::AddSeconds(long long seconds) const {
    return FromSeconds(ToSeconds(*this) + seconds);
}

DateTime DateTime::AddDays(int days) const {
    return AddSeconds(static_cast<long long>(days) * SecondsPerDay);
}

long long DateTime::SecondsBetween(const DateTime& a, const DateTime& b) {
    return ToSeconds(b) - ToSeconds(a);
}

std::string DateTime::ToText() const {
    char text[64];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", year, month, day, hour, minute, second);
    return text;
}

bool DateTime::FromText(std::string_view text, DateTime& out) {
    if (text.size() != TextFormat.size()) return false;
    for (std::size_t i = 0; i < TextFormat.size(); ++i) {
        bool separator = TextFormat[i] == '-' || TextFormat[i] == ' ' || TextFormat[i] == ':';
        if (separator && text[i] != TextFormat[i]) return false;
    }
    DateTime t;
    if (!ReadDigits(text, 0, 4, t.year) || !ReadDigits(text, 5, 2, t.month) ||
        !ReadDigits(text, 8, 2, t.day) || !ReadDigits(text, 11, 2, t.hour) ||
        !ReadDigits(text, 14, 2, t.minute) || !ReadDigits(text, 17, 2, t.second) || !t.IsValid()) {
        return false;
    }
    // Written only on success, so a failed parse leaves the caller's value as it was.
    out = t;
    return true;
}

namespace {
// Now, and how far into its second, from one reading of the clock.
DateTime NowWithFraction(double& fraction) {
    const ClockState& clock = Clock();
    if (clock.fixed) {
        // Rounding down keeps the fraction in 0..1 after a negative advance: -250000 microseconds
        // give -1 whole second and a fraction of 0.75.
        const long long whole = FloorDiv(clock.advancedMicroseconds, 1000000);
        fraction = static_cast<double>(clock.advancedMicroseconds - whole * 1000000) / 1e6;
        return clock.base.AddSeconds(whole);
    }
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    std::tm local{};
    localtime_r(&now.tv_sec, &local);
    fraction = static_cast<double>(now.tv_nsec) / 1e9;
    // A leap second reported as 60 becomes 59, the highest that IsValid accepts.
    return DateTime{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
                    local.tm_hour,        local.tm_min,     local.tm_sec > 59 ? 59 : local.tm_sec};
}
} // namespace

DateTime DeviceClock::Now() {
    double fraction = 0;
    return NowWithFraction(fraction);
}

double DeviceClock::SecondsSince(const DateTime& time) {
    double fraction = 0;
    const DateTime now = NowWithFraction(fraction);
    // Both parts come from one reading, so they can't straddle a second change. From 10:00:03 to
    // 10:00:05.25 gives 2 + 0.25; a later time gives a negative result.
    return static_cast<double>(DateTime::SecondsBetween(time, now)) + fraction;
}

void DeviceClock::Set(const DateTime& time) {
    ClockState& clock = Clock();
    clock.fixed = true;
    clock.base = time;
    clock.advancedMicroseconds = 0;
}

void DeviceClock::Advance(double seconds) {
    ClockState& clock = Clock();
    // Has no effect on the system clock. The step is rounded to whole microseconds, so 0.0000004
    // seconds adds nothing.
    if (clock.fixed) clock.advancedMicroseconds += std::llround(seconds * 1e6);
}

void DeviceClock::UseSystemTime() {
    ClockState& clock = Clock();
    clock.fixed = false;
    clock.advancedMicroseconds = 0;
}

bool DeviceClock::IsFixed() {
    return Clock().fixed;
}

} // namespace engine
