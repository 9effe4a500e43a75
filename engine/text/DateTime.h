#pragma once
#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// A length of time in whole seconds; components and totals as .NET's TimeSpan.
class TimeSpan {
public:
    constexpr TimeSpan() = default;
    constexpr explicit TimeSpan(int64_t seconds) : seconds_(seconds) {}
    static constexpr TimeSpan FromSeconds(int64_t s) { return TimeSpan(s); }
    static constexpr TimeSpan FromMinutes(int64_t m) { return TimeSpan(m * 60); }
    static constexpr TimeSpan FromHours(int64_t h) { return TimeSpan(h * 3600); }
    static constexpr TimeSpan FromDays(int64_t d) { return TimeSpan(d * 86400); }

    // The whole length in seconds.
    constexpr int64_t WholeSeconds() const { return seconds_; }

    double TotalSeconds() const { return static_cast<double>(seconds_); }
    double TotalMinutes() const { return static_cast<double>(seconds_) / 60.0; }
    double TotalHours() const { return static_cast<double>(seconds_) / 3600.0; }
    double TotalDays() const { return static_cast<double>(seconds_) / 86400.0; }

    // Components; each carries the sign of the whole (-90 s: Minutes -1, Seconds -30).
    constexpr int64_t Days() const { return seconds_ / 86400; }
    constexpr int Hours() const { return static_cast<int>(seconds_ / 3600 % 24); }
    constexpr int Minutes() const { return static_cast<int>(seconds_ / 60 % 60); }
    constexpr int Seconds() const { return static_cast<int>(seconds_ % 60); }

    constexpr TimeSpan operator+(TimeSpan o) const { return TimeSpan(seconds_ + o.seconds_); }
    constexpr TimeSpan operator-(TimeSpan o) const { return TimeSpan(seconds_ - o.seconds_); }
    constexpr TimeSpan operator-() const { return TimeSpan(-seconds_); }
    constexpr auto operator<=>(const TimeSpan&) const = default;

    // "[-][d.]hh:mm:ss", as .NET's TimeSpan.ToString().
    std::string ToString() const;

private:
    int64_t seconds_ = 0;
};

enum class DayOfWeek { Sunday = 0, Monday, Tuesday, Wednesday, Thursday, Friday, Saturday };

// A calendar date and time of day at whole seconds, on the proleptic Gregorian calendar from
// 0001-01-01 00:00:00 (a Monday; the default value) to 9999-12-31 23:59:59, with no time zone:
// the game keeps every date in UTC server time.
class DateTime {
public:
    constexpr DateTime() = default;
    // Throws std::invalid_argument for a date or time that does not exist (2023-02-29, 24:00:00,
    // month 13, year 0 or 10000). Nothing is clamped; TryMake is the non-throwing form.
    DateTime(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);
    static std::optional<DateTime> TryMake(int year, int month, int day, int hour = 0, int minute = 0,
                                           int second = 0);

    static constexpr int64_t kMaxSeconds = 315537897599;  // 9999-12-31 23:59:59
    static constexpr DateTime MinValue() { return DateTime(); }
    static constexpr DateTime MaxValue() { return FromRaw(kMaxSeconds); }
    // Seconds since 0001-01-01 00:00:00; throws std::out_of_range outside the calendar's range.
    static DateTime FromSecondsSinceMin(int64_t seconds);
    constexpr int64_t SecondsSinceMin() const { return seconds_; }

    int Year() const;
    int Month() const;
    int Day() const;
    int Hour() const { return static_cast<int>(seconds_ / 3600 % 24); }
    int Minute() const { return static_cast<int>(seconds_ / 60 % 60); }
    int Second() const { return static_cast<int>(seconds_ % 60); }
    engine::DayOfWeek DayOfWeek() const { return static_cast<engine::DayOfWeek>((seconds_ / 86400 + 1) % 7); }
    int DayOfYear() const;  // 1..366

    // The Add* results must stay within the calendar's range, else std::out_of_range (as .NET).
    // The double forms drop the fraction of a second (toward zero).
    DateTime AddSeconds(int64_t s) const;
    DateTime AddMinutes(int64_t m) const;
    DateTime AddHours(int64_t h) const;
    DateTime AddDays(int64_t d) const;
    DateTime AddSeconds(double s) const;
    DateTime AddMinutes(double m) const;
    DateTime AddHours(double h) const;
    DateTime AddDays(double d) const;
    // Guards against an int argument being ambiguous between the int64 and double forms.
    DateTime AddSeconds(int s) const { return AddSeconds(static_cast<int64_t>(s)); }
    DateTime AddMinutes(int m) const { return AddMinutes(static_cast<int64_t>(m)); }
    DateTime AddHours(int h) const { return AddHours(static_cast<int64_t>(h)); }
    DateTime AddDays(int d) const { return AddDays(static_cast<int64_t>(d)); }
    DateTime operator+(TimeSpan t) const { return AddSeconds(t.WholeSeconds()); }
    DateTime operator-(TimeSpan t) const { return AddSeconds(-t.WholeSeconds()); }

    DateTime Date() const { return FromRaw(seconds_ - seconds_ % 86400); }  // the same day at 00:00:00
    TimeSpan TimeOfDay() const { return TimeSpan(seconds_ % 86400); }

    TimeSpan operator-(const DateTime& o) const { return TimeSpan(seconds_ - o.seconds_); }
    constexpr auto operator<=>(const DateTime&) const = default;

    // b.Date() - a.Date() in days: 23:59 to 00:01 of the next day is 1.
    static int64_t CalendarDaysBetween(const DateTime& a, const DateTime& b);

    static bool IsLeapYear(int year);
    static int DaysInMonth(int year, int month);  // 0 for an invalid month

    // "yyyy-MM-dd HH:mm:ss", the form of the player record.
    std::string ToString() const;
    // Custom format: yyyy yy MM M dd d HH H hh h mm m ss s tt; 'text' and \c are literal; any other
    // character is copied.
    std::string ToString(std::string_view fmt) const;
    // "2016-09-30T15:00:00Z".
    std::string ToIso8601() const;

    // Accepts "yyyy-MM-dd HH:mm:ss", "yyyy-MM-dd" and ISO 8601 "2016-09-30T15:00:00Z", with
    // fractional seconds (dropped) and a "Z" or "+hh:mm"/"-hh:mm" offset (converted to UTC).
    // Surrounding spaces are ignored. Anything else, or a date that does not exist, gives nullopt.
    static std::optional<DateTime> Parse(std::string_view text);

    // Unix time in milliseconds (1970-01-01 epoch; negative before it). Milliseconds are floored
    // to the second. FromUnixMilliseconds throws std::out_of_range outside the calendar's range.
    static DateTime FromUnixMilliseconds(int64_t ms);
    static std::optional<DateTime> TryFromUnixMilliseconds(int64_t ms);
    int64_t ToUnixMilliseconds() const;
    int64_t ToUnixSeconds() const;

    // The system clock in UTC, at whole seconds.
    static DateTime UtcNow();

private:
    static constexpr DateTime FromRaw(int64_t s) {
        DateTime d;
        d.seconds_ = s;
        return d;
    }
    void Civil(int& year, int& month, int& day) const;

    int64_t seconds_ = 0;
};

}  // namespace engine
