#pragma once

#include <compare>
#include <string>
#include <string_view>

namespace engine {

// A local date and time to the second on the proleptic Gregorian calendar, with
// no time zone: what the device's clock shows. The arithmetic is plain civil-date
// arithmetic (days counted from a fixed day), valid for every year.
struct DateTime {
    int year = 1;
    int month = 1; // 1..12
    int day = 1;   // 1..31
    int hour = 0;
    int minute = 0;
    int second = 0;

    // The device culture's general date-and-time format of this system, to the second. It is
    // fixed rather than taken from the machine's locale, so a date saved as text reads back on
    // every device.
    static constexpr std::string_view TextFormat = "yyyy-MM-dd HH:mm:ss";

    static bool IsLeapYear(int year);
    static int DaysInMonth(int year, int month);

    // Year 1..9999, month, day, hour, minute and second all in range.
    bool IsValid() const;
    int DayOfYear() const; // 1..366
    int DayOfWeek() const; // 0 = Sunday .. 6 = Saturday

    // Fields out of range are carried over (the 32nd of January is the 1st of February).
    [[nodiscard]] DateTime AddSeconds(long long seconds) const;
    [[nodiscard]] DateTime AddDays(int days) const;
    // b - a in seconds.
    static long long SecondsBetween(const DateTime& a, const DateTime& b);

    // Text in TextFormat, e.g. "2024-02-29 23:59:59".
    std::string ToText() const;
    // Reads TextFormat exactly (every digit, no spaces around) into `out`; false, leaving `out`
    // untouched, for any other text or a date that does not exist.
    static bool FromText(std::string_view text, DateTime& out);

    friend bool operator==(const DateTime&, const DateTime&) = default;
    friend auto operator<=>(const DateTime&, const DateTime&) = default;
};

// The device's local date and time. By default the system's local time; a test or
// the command line can fix it, after which it moves only by Advance.
class DeviceClock {
public:
    static DateTime Now();
    // Seconds from `time` to now, with the fraction of the current second (negative when
    // `time` is later than now).
    static double SecondsSince(const DateTime& time);
    // Fixes the clock at `time`.
    static void Set(const DateTime& time);
    // Moves a fixed clock on by `seconds` (fractions add up; negative turns it back).
    // Does nothing while the clock follows the system.
    static void Advance(double seconds);
    static void UseSystemTime();
    static bool IsFixed();
};

} // namespace engine
