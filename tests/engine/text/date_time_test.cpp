/*
 * Checks a calendar type that counts whole seconds from 0001-01-01 to the end of 9999, together
 * with its time span. The tests compare it with fixed dates, with an independent day-by-day walk,
 * and with itself through text and Unix time and back. Two ways of failing run through them: the
 * Try and Parse forms give an empty result, while constructors and arithmetic throw. Fractions are
 * treated in two ways as well: adding a double cuts toward zero, but Unix milliseconds round down.
 */
#include "engine/text/DateTime.h"

#include <gtest/gtest.h>

#include <ctime>
#include <limits>
#include <stdexcept>

using namespace engine;

namespace {

// One expected row; dayOfYear counts from 1.
struct KnownDate {
    int y, m, d;
    DayOfWeek weekday;
    int dayOfYear;
};

TEST(DateTimeTest, KnownDates) {
    // 1900 was no leap year, so 28 February is day 59 and 1 March is day 60. In 2024 day 60 is 29
    // February. 30 September 2016 is day 274 because that year's February had 29 days.
    const KnownDate cases[] = {
        {1, 1, 1, DayOfWeek::Monday, 1},          {1900, 2, 28, DayOfWeek::Wednesday, 59},
        {1900, 3, 1, DayOfWeek::Thursday, 60},    {1970, 1, 1, DayOfWeek::Thursday, 1},
        {2000, 1, 1, DayOfWeek::Saturday, 1},     {2016, 9, 30, DayOfWeek::Friday, 274},
        {2024, 2, 29, DayOfWeek::Thursday, 60},   {9999, 12, 31, DayOfWeek::Friday, 365},
    };
    for (const auto& c : cases) {
        DateTime t(c.y, c.m, c.d);
        EXPECT_EQ(t.Year(), c.y);
        EXPECT_EQ(t.Month(), c.m);
        EXPECT_EQ(t.Day(), c.d);
        EXPECT_EQ(t.DayOfWeek(), c.weekday) << t.ToString();
        EXPECT_EQ(t.DayOfYear(), c.dayOfYear) << t.ToString();
    }
    EXPECT_EQ(DateTime(), DateTime(1, 1, 1));
    // The last moment is a whole second; the type holds nothing finer.
    EXPECT_EQ(DateTime::MaxValue(), DateTime(9999, 12, 31, 23, 59, 59));
}

// Walks every day of the calendar and checks it against a plain day-by-day count.
TEST(DateTimeTest, EveryDayFollowsTheCalendar) {
    // The walk starts on a Monday, which the enum numbers 1; Sunday is 0, as the modulo 7 below
    // needs.
    int y = 1, m = 1, d = 1, doy = 1, weekday = 1;
    DateTime t;
    // Integer division drops the 23:59:59, leaving the zero-based number of the last day.
    const int64_t lastDay = DateTime::MaxValue().SecondsSinceMin() / 86400;
    for (int64_t day = 0; day <= lastDay; ++day) {
        // Noon instead of midnight, so that a time of day inside the count must not disturb the
        // date.
        DateTime cur = DateTime::FromSecondsSinceMin(day * 86400 + 43200);
        // ASSERT and not EXPECT: one wrong day would usually make the millions after it fail too.
        ASSERT_EQ(cur.Year(), y);
        ASSERT_EQ(cur.Month(), m);
        ASSERT_EQ(cur.Day(), d);
        ASSERT_EQ(static_cast<int>(cur.DayOfWeek()), weekday);
        ASSERT_EQ(cur.DayOfYear(), doy);
        // The walk trusts DaysInMonth for its month ends; the next test pins that function to
        // fixed values.
        if (++d > DateTime::DaysInMonth(y, m)) {
            d = 1;
            if (++m > 12) {
                m = 1;
                ++y;
                // Zero, because the increment below brings it to 1 for 1 January.
                doy = 0;
            }
        }
        ++doy;
        weekday = (weekday + 1) % 7;
    }
    // After 9999-12-31 the counters roll over once more, which proves that the loop reached the
    // last day.
    EXPECT_EQ(y, 10000);
}

TEST(DateTimeTest, LeapYearsAndMonthLengths) {
    // Years divisible by 100 are leap years only if 400 divides them too: 1900 and 2100 are not,
    // 1600 and 2000 are.
    EXPECT_FALSE(DateTime::IsLeapYear(1900));
    EXPECT_TRUE(DateTime::IsLeapYear(2000));
    EXPECT_TRUE(DateTime::IsLeapYear(2024));
    EXPECT_FALSE(DateTime::IsLeapYear(2023));
    EXPECT_FALSE(DateTime::IsLeapYear(2100));
    EXPECT_TRUE(DateTime::IsLeapYear(1600));
    EXPECT_EQ(DateTime::DaysInMonth(1900, 2), 28);
    EXPECT_EQ(DateTime::DaysInMonth(2000, 2), 29);
    EXPECT_EQ(DateTime::DaysInMonth(2024, 2), 29);
    EXPECT_EQ(DateTime::DaysInMonth(2023, 2), 28);
    EXPECT_EQ(DateTime::DaysInMonth(2023, 4), 30);
    EXPECT_EQ(DateTime::DaysInMonth(2023, 12), 31);
    // A month that does not exist gives 0 days and no exception.
    EXPECT_EQ(DateTime::DaysInMonth(2023, 13), 0);
}

TEST(DateTimeTest, InvalidDatesAreRejected) {
    struct Bad {
        int y, mo, d, h, mi, s;
    };
    // Each row breaks one limit and keeps the other fields valid. Second 60 is refused, so leap
    // seconds cannot be represented.
    const Bad cases[] = {
        {2023, 2, 29, 0, 0, 0}, {1900, 2, 29, 0, 0, 0}, {2023, 4, 31, 0, 0, 0},  {2023, 13, 1, 0, 0, 0},
        {2023, 0, 1, 0, 0, 0},  {2023, 1, 0, 0, 0, 0},  {0, 1, 1, 0, 0, 0},      {10000, 1, 1, 0, 0, 0},
        {2023, 1, 1, 24, 0, 0}, {2023, 1, 1, 0, 60, 0}, {2023, 1, 1, 0, 0, 60},  {2023, 1, 1, -1, 0, 0},
    };
    for (const auto& c : cases) {
        EXPECT_FALSE(DateTime::TryMake(c.y, c.mo, c.d, c.h, c.mi, c.s)) << c.y << "-" << c.mo << "-" << c.d;
        // The constructor applies the same rules as TryMake but throws.
        EXPECT_THROW(DateTime(c.y, c.mo, c.d, c.h, c.mi, c.s), std::invalid_argument);
    }
    EXPECT_TRUE(DateTime::TryMake(2024, 2, 29, 23, 59, 59));
    // A count outside the range is a different error from an invalid field, hence the other
    // exception type.
    EXPECT_THROW(DateTime::FromSecondsSinceMin(-1), std::out_of_range);
}

TEST(DateTimeTest, AddingCrossesMonthAndYearEnds) {
    EXPECT_EQ(DateTime(2023, 12, 31).AddDays(1), DateTime(2024, 1, 1));
    EXPECT_EQ(DateTime(2024, 2, 28).AddDays(1), DateTime(2024, 2, 29));
    EXPECT_EQ(DateTime(2023, 2, 28).AddDays(1), DateTime(2023, 3, 1));
    EXPECT_EQ(DateTime(2024, 3, 1).AddDays(-1), DateTime(2024, 2, 29));
    EXPECT_EQ(DateTime(2024, 1, 31, 23, 59, 59).AddSeconds(1), DateTime(2024, 2, 1));
    EXPECT_EQ(DateTime(2024, 1, 1, 0, 30, 0).AddHours(-1), DateTime(2023, 12, 31, 23, 30, 0));
    EXPECT_EQ(DateTime(2024, 1, 1).AddMinutes(90), DateTime(2024, 1, 1, 1, 30, 0));
    EXPECT_EQ(DateTime(2024, 1, 1).AddDays(366), DateTime(2025, 1, 1));
    // The double forms drop the fraction of a second, toward zero.
    EXPECT_EQ(DateTime(2024, 1, 1).AddDays(1.9), DateTime(2024, 1, 2, 21, 36, 0));
    // Half a second cut toward zero is nothing, so the time stays; rounding down would have given
    // second 0.
    EXPECT_EQ(DateTime(2024, 1, 1, 0, 0, 1).AddSeconds(-0.5), DateTime(2024, 1, 1, 0, 0, 1));
    EXPECT_EQ(DateTime(2024, 1, 1).AddSeconds(59.99), DateTime(2024, 1, 1, 0, 0, 59));
    EXPECT_EQ(DateTime(2024, 1, 1).AddHours(0.5), DateTime(2024, 1, 1, 0, 30, 0));
    EXPECT_EQ(DateTime(2024, 1, 1) + TimeSpan::FromDays(2), DateTime(2024, 1, 3));

    EXPECT_THROW(DateTime::MaxValue().AddSeconds(1), std::out_of_range);
    EXPECT_THROW(DateTime::MinValue().AddSeconds(-1), std::out_of_range);
    // This many days overflows 64 bits once turned into seconds, so the range has to be checked
    // before the multiplication.
    EXPECT_THROW(DateTime().AddDays(std::numeric_limits<int64_t>::max()), std::out_of_range);
    // Converting a double this large to an integer is undefined in C++, so it must be refused
    // while still a double.
    EXPECT_THROW(DateTime().AddDays(1e300), std::out_of_range);
}

TEST(DateTimeTest, DateAndTimeOfDay) {
    DateTime t(2024, 5, 6, 7, 8, 9);
    EXPECT_EQ(t.Date(), DateTime(2024, 5, 6));
    EXPECT_EQ(t.TimeOfDay().WholeSeconds(), 7 * 3600 + 8 * 60 + 9);
    EXPECT_EQ(t.Hour(), 7);
    EXPECT_EQ(t.Minute(), 8);
    EXPECT_EQ(t.Second(), 9);
}

TEST(DateTimeTest, DifferencesAsTimeSpan) {
    // Twelve hours are left of 28 February and the leap day adds 24, so the span is 36 hours. The
    // Total forms give all of it in one unit; Days and Hours split it into 1 and 12.
    TimeSpan s = DateTime(2024, 3, 1) - DateTime(2024, 2, 28, 12, 0, 0);
    EXPECT_DOUBLE_EQ(s.TotalDays(), 1.5);
    EXPECT_DOUBLE_EQ(s.TotalHours(), 36.0);
    EXPECT_DOUBLE_EQ(s.TotalMinutes(), 2160.0);
    EXPECT_DOUBLE_EQ(s.TotalSeconds(), 129600.0);
    EXPECT_EQ(s.Days(), 1);
    EXPECT_EQ(s.Hours(), 12);
    EXPECT_EQ(s.Minutes(), 0);

    TimeSpan neg = DateTime(2024, 1, 1) - DateTime(2024, 1, 1, 0, 1, 30);
    EXPECT_EQ(neg.WholeSeconds(), -90);
    // The parts of a negative span all carry the sign: -90 s is -1 minute and -30 seconds, not -2
    // minutes and +30. The text shows the sign once, in front.
    EXPECT_EQ(neg.Minutes(), -1);
    EXPECT_EQ(neg.Seconds(), -30);
    EXPECT_EQ(neg.ToString(), "-00:01:30");
    EXPECT_EQ(TimeSpan(86400 + 2 * 3600 + 3 * 60 + 4).ToString(), "1.02:03:04");
    EXPECT_LT(neg, TimeSpan());
}

TEST(DateTimeTest, CalendarDaysBetweenCountsMidnights) {
    DateTime lateNight(2024, 2, 28, 23, 59, 59);
    // Two seconds apart, but one midnight lies between them. The next line is almost a whole day
    // apart within one date and gives 0.
    EXPECT_EQ(DateTime::CalendarDaysBetween(lateNight, DateTime(2024, 2, 29, 0, 0, 1)), 1);
    EXPECT_EQ(DateTime::CalendarDaysBetween(lateNight, DateTime(2024, 2, 28, 0, 0, 0)), 0);
    EXPECT_EQ(DateTime::CalendarDaysBetween(DateTime(2024, 2, 29, 0, 0, 1), lateNight), -1);
    EXPECT_EQ(DateTime::CalendarDaysBetween(DateTime(2024, 2, 1), DateTime(2024, 3, 1)), 29);
    EXPECT_EQ(DateTime::CalendarDaysBetween(DateTime(2023, 2, 1), DateTime(2023, 3, 1)), 28);
    // Only 365.5 days pass, yet 366 midnights are crossed, the last one being the end point
    // itself.
    EXPECT_EQ(DateTime::CalendarDaysBetween(DateTime(2023, 12, 31, 12, 0, 0), DateTime(2024, 12, 31)), 366);
    // Just under a day apart but across midnight.
    EXPECT_EQ((DateTime(2024, 1, 2, 0, 0, 1) - DateTime(2024, 1, 1, 23, 59, 59)).Days(), 0);
}

TEST(DateTimeTest, UnixMilliseconds) {
    EXPECT_EQ(DateTime::FromUnixMilliseconds(0), DateTime(1970, 1, 1));
    EXPECT_EQ(DateTime(1970, 1, 1).ToUnixMilliseconds(), 0);
    EXPECT_EQ(DateTime::FromUnixMilliseconds(1475247600000), DateTime(2016, 9, 30, 15, 0, 0));
    EXPECT_EQ(DateTime(2016, 9, 30, 15, 0, 0).ToUnixMilliseconds(), 1475247600000);
    EXPECT_EQ(DateTime::FromUnixMilliseconds(999), DateTime(1970, 1, 1));
    // Rounding goes down, not toward zero: -1 ms belongs to the second before 1970, and -1001 ms
    // to the one before that. Cutting toward zero would put -1 and 999 in the same second.
    EXPECT_EQ(DateTime::FromUnixMilliseconds(-1), DateTime(1969, 12, 31, 23, 59, 59));
    EXPECT_EQ(DateTime::FromUnixMilliseconds(-1000), DateTime(1969, 12, 31, 23, 59, 59));
    EXPECT_EQ(DateTime::FromUnixMilliseconds(-1001), DateTime(1969, 12, 31, 23, 59, 58));
    EXPECT_EQ(DateTime(1969, 12, 31, 23, 59, 59).ToUnixMilliseconds(), -1000);
    EXPECT_EQ(DateTime::MinValue().ToUnixMilliseconds(), -62135596800000);
    EXPECT_EQ(DateTime::FromUnixMilliseconds(-62135596800000), DateTime::MinValue());
    // One millisecond before the first moment rounds down to a second outside the calendar, so the
    // result is empty.
    EXPECT_FALSE(DateTime::TryFromUnixMilliseconds(-62135596800001));
    // The extremes of the type must be refused without overflowing while the offset to year 1 is
    // added.
    EXPECT_FALSE(DateTime::TryFromUnixMilliseconds(std::numeric_limits<int64_t>::max()));
    EXPECT_FALSE(DateTime::TryFromUnixMilliseconds(std::numeric_limits<int64_t>::min()));
    EXPECT_THROW(DateTime::FromUnixMilliseconds(std::numeric_limits<int64_t>::max()), std::out_of_range);
}

TEST(DateTimeTest, Formatting) {
    DateTime t(2016, 9, 30, 5, 7, 9);
    EXPECT_EQ(t.ToString(), "2016-09-30 05:07:09");
    EXPECT_EQ(t.ToIso8601(), "2016-09-30T05:07:09Z");
    EXPECT_EQ(DateTime().ToString(), "0001-01-01 00:00:00");
    EXPECT_EQ(t.ToString("yyyy.MM.dd"), "2016.09.30");
    EXPECT_EQ(t.ToString("HH:mm"), "05:07");
    // Single letters print without padding, yy keeps two digits and h runs on a 12-hour clock.
    EXPECT_EQ(t.ToString("M/d/yy h:m:s tt"), "9/30/16 5:7:9 AM");
    EXPECT_EQ(DateTime(2016, 9, 30, 17, 0, 0).ToString("hh tt"), "05 PM");
    // Midnight is 12 on that clock, not 0.
    EXPECT_EQ(DateTime(2016, 9, 30, 0, 0, 0).ToString("h"), "12");
    EXPECT_EQ(t.ToString("'Day' dd"), "Day 30");
    // The pattern is \d dd once C++ has read the literal: the backslash makes the first d plain
    // text, as the quotes do for a whole word above.
    EXPECT_EQ(t.ToString("\\d dd"), "d 30");
}

TEST(DateTimeTest, ParseAcceptedForms) {
    const DateTime expected(2016, 9, 30, 15, 0, 0);
    // All of these name the same moment. An offset is subtracted to reach UTC, so 18:00 at +03:00
    // and 20:30 at +0530 are both 15:00. Text without an offset is taken as UTC, and fractions of
    // a second are dropped.
    const char* accepted[] = {
        "2016-09-30 15:00:00",           "2016-09-30T15:00:00Z",       "2016-09-30T15:00:00.123Z",
        "2016-09-30T15:00:00.1234567Z",  "2016-09-30T15:00:00+00:00",  "2016-09-30T18:00:00+03:00",
        "2016-09-30T10:00:00-05:00",     "2016-09-30T15:00:00",        "  2016-09-30 15:00:00 \n",
        "2016-09-30T15:00Z",             "2016-9-30 15:0:0",           "2016-09-30T20:30:00+0530",
    };
    for (const char* text : accepted) {
        auto t = DateTime::Parse(text);
        // ASSERT guards the dereference below, since a failed parse has no value.
        ASSERT_TRUE(t) << text;
        EXPECT_EQ(*t, expected) << text;
    }
    EXPECT_EQ(DateTime::Parse("2016-09-30"), DateTime(2016, 9, 30));
    // Ten hours back from 01:00 on 1 October crosses into September.
    EXPECT_EQ(DateTime::Parse("2016-10-01T01:00:00+10:00"), DateTime(2016, 9, 30, 15, 0, 0));
}

TEST(DateTimeTest, ParseRejectsBadText) {
    // Some entries are only incomplete: a T with no time, an hour without minutes, a point without
    // digits. The last two are valid as written but leave the calendar when moved to UTC; 23:00 at
    // -02:00 would be 01:00 in year 10000.
    const char* rejected[] = {
        "",
        "abc",
        "2016-09-31 00:00:00",
        "2016-13-01 00:00:00",
        "2016-02-30",
        "2016-09-30 25:00:00",
        "2016-09-30 15:60:00",
        "2016-09-30 15:00:00 garbage",
        "16-09-30",
        "2016/09/30",
        "2016-09-30T",
        "2016-09-30 15",
        "2016-09-30T15:00:00.Z",
        "2016-09-30T15:00:00+25:00",
        "0001-01-01T00:00:00+01:00",  // before the first moment of the calendar
        "9999-12-31T23:00:00-02:00",  // after the last
    };
    for (const char* text : rejected) EXPECT_FALSE(DateTime::Parse(text)) << text;
}

TEST(DateTimeTest, ParseFormatRoundTrip) {
    // The step is 389 days, 2 hours, 3 minutes and 8 seconds, so the samples vary in time of day
    // as well as in date. The LL suffix keeps the product in 64 bits.
    for (int64_t s = 0; s <= DateTime::kMaxSeconds; s += 86399LL * 389 + 7777) {
        DateTime t = DateTime::FromSecondsSinceMin(s);
        auto back = DateTime::Parse(t.ToString());
        ASSERT_TRUE(back) << t.ToString();
        EXPECT_EQ(*back, t);
        EXPECT_EQ(DateTime::Parse(t.ToIso8601()), t);
        EXPECT_EQ(DateTime::FromUnixMilliseconds(t.ToUnixMilliseconds()), t);
    }
    // The steps need not land on the last moment, so it is checked separately.
    EXPECT_EQ(DateTime::Parse(DateTime::MaxValue().ToIso8601()), DateTime::MaxValue());
}

TEST(DateTimeTest, UtcNowFollowsTheSystemClock) {
    // The clock may tick between the calls, so the value is bracketed by two readings and not
    // compared for equality.
    int64_t before = static_cast<int64_t>(std::time(nullptr));
    int64_t now = DateTime::UtcNow().ToUnixSeconds();
    int64_t after = static_cast<int64_t>(std::time(nullptr));
    EXPECT_GE(now, before);
    EXPECT_LE(now, after);
}

}  // namespace
