/*
 * Keeps a moment as one count of whole seconds since 0001-01-01 and derives calendar fields from
 * it on demand. Input passes through TryMake, Parse, the Unix conversions or the Add family, each
 * of which checks the range 0..kMaxSeconds before calling FromRaw, which checks nothing itself.
 * Because the count is therefore not negative, plain integer division and remainder split it into
 * day and time of day. DaysFromCivil and CivilFromDays are inverses and carry the calendar
 * arithmetic. The Try forms and Parse report bad input as nullopt, while the constructor, the Add
 * family and the From functions throw.
 */
#include "engine/text/DateTime.h"

#include <chrono>
#include <cmath>
#include <limits>
#include <stdexcept>

namespace engine {

namespace {

constexpr int64_t kSecondsPerDay = 86400;
constexpr int64_t kUnixEpochDays = 719162;  // 0001-01-01 to 1970-01-01
constexpr int64_t kUnixEpochSeconds = kUnixEpochDays * kSecondsPerDay;

// Days from 0001-01-01 to the date (proleptic Gregorian), after H. Hinnant's civil algorithms.
int64_t DaysFromCivil(int64_t y, int m, int d) {
    // Counting years from March puts the leap day at the very end of a year, so month offsets do
    // not depend on leap years. January and February belong to the year before.
    y -= m <= 2 ? 1 : 0;
    // Division rounds toward zero, so the negative branch shifts first to get a floor and keep yoe
    // within 0..399.
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const int64_t yoe = y - era * 400;
    // March becomes 0 and February 11.
    const int64_t mp = m > 2 ? m - 3 : m + 9;
    // The fraction yields the days before each month in the 31/30 pattern: April (mp 1) gives 155
    // / 5 = 31, May (mp 2) gives 308 / 5 = 61.
    const int64_t doy = (153 * mp + 2) / 5 + d - 1;
    const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // An era of 400 years has 146097 days, and 719468 is the distance from 0000-03-01 to
    // 1970-01-01. For 0001-01-01, y is 0 and doe is 306, so the result is 306 - 719468 + 719162 =
    // 0.
    return era * 146097 + doe - 719468 + kUnixEpochDays;
}

// Inverse of DaysFromCivil, working in the same March-based years. Day 0 gives z = 306, yoe 0, mp
// 10, and so 0001-01-01.
void CivilFromDays(int64_t daysSinceMin, int& year, int& month, int& day) {
    int64_t z = daysSinceMin - kUnixEpochDays + 719468;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const int64_t doe = z - era * 146097;
    // Takes the leap days out before dividing by 365. On the last day of an era, 146096 - 100 + 4
    // - 1 = 145999, which still gives year 399 rather than 400.
    const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const int64_t mp = (5 * doy + 2) / 153;
    day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    // January and February were counted in the previous March-based year, so the year moves
    // forward again here.
    year = static_cast<int>(yoe + era * 400 + (month <= 2 ? 1 : 0));
}

bool InRange(int64_t s) { return s >= 0 && s <= DateTime::kMaxSeconds; }

// The overflow test comes first because r is only meaningful as a sum when nothing wrapped;
// InRange then applies the calendar's limits.
int64_t CheckedAdd(int64_t base, int64_t delta) {
    int64_t r;
    if (__builtin_add_overflow(base, delta, &r) || !InRange(r)) {
        throw std::out_of_range("DateTime: the result is outside 0001-01-01..9999-12-31");
    }
    return r;
}

// Tests only for 64-bit overflow. A product that fits but is too large for the calendar is caught
// by the CheckedAdd that receives it.
int64_t CheckedMul(int64_t a, int64_t b) {
    int64_t r;
    if (__builtin_mul_overflow(a, b, &r)) {
        throw std::out_of_range("DateTime: the result is outside 0001-01-01..9999-12-31");
    }
    return r;
}

int64_t TruncateSeconds(double seconds) {
    // The bound lies above kMaxSeconds (about 3.16e11), so a larger delta would leave the calendar
    // from any starting point. It also keeps the cast below defined, as NaN, infinities and huge
    // values do not reach it.
    if (!std::isfinite(seconds) || std::fabs(seconds) > 4.0e11) {
        throw std::out_of_range("DateTime: the result is outside 0001-01-01..9999-12-31");
    }
    return static_cast<int64_t>(seconds);  // toward zero
}

// The minus sign is not counted in the width: -5 with width 2 gives "-05". Longer numbers are not
// cut.
void Pad(std::string& out, int64_t v, int width) {
    std::string s = std::to_string(v < 0 ? -v : v);
    if (v < 0) out.push_back('-');
    if (static_cast<int>(s.size()) < width) out.append(static_cast<size_t>(width) - s.size(), '0');
    out += s;
}

// A tiny scanner for Parse.
struct Scanner {
    std::string_view s;
    size_t i = 0;
    bool End() const { return i >= s.size(); }
    // Advances only on a match, so callers can try alternatives one after another.
    bool Eat(char c) {
        if (i < s.size() && s[i] == c) {
            ++i;
            return true;
        }
        return false;
    }
    char Peek() const { return i < s.size() ? s[i] : '\0'; }
    // Exactly `minDigits`..`maxDigits` decimal digits.
    bool Number(int minDigits, int maxDigits, int& value) {
        // Digits beyond maxDigits stay unread and make the caller's next Eat or End test fail. On
        // failure the position is not restored, so a caller must give up rather than try another
        // reading.
        int n = 0;
        value = 0;
        while (i < s.size() && n < maxDigits && s[i] >= '0' && s[i] <= '9') {
            value = value * 10 + (s[i] - '0');
            ++i;
            ++n;
        }
        return n >= minDigits;
    }
};

}  // namespace

std::string TimeSpan::ToString() const {
    std::string out;
    int64_t s = seconds_;
    // The magnitude of INT64_MIN seconds does not fit; no date difference comes near it.
    if (s < 0) {
        out.push_back('-');
        s = s == std::numeric_limits<int64_t>::min() ? std::numeric_limits<int64_t>::max() : -s;
    }
    int64_t days = s / 86400;
    // The day part appears only when it is not zero: 3661 s gives "01:01:01" and -90061 s gives
    // "-1.01:01:01".
    if (days != 0) {
        out += std::to_string(days);
        out.push_back('.');
    }
    Pad(out, s / 3600 % 24, 2);
    out.push_back(':');
    Pad(out, s / 60 % 60, 2);
    out.push_back(':');
    Pad(out, s % 60, 2);
    return out;
}

std::optional<DateTime> DateTime::TryMake(int year, int month, int day, int hour, int minute, int second) {
    if (year < 1 || year > 9999 || month < 1 || month > 12) return std::nullopt;
    // The month must already be known to be 1..12 here, since DaysInMonth returns 0 for others.
    if (day < 1 || day > DaysInMonth(year, month)) return std::nullopt;
    if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59) return std::nullopt;
    return FromRaw(DaysFromCivil(year, month, day) * kSecondsPerDay + hour * 3600 + minute * 60 + second);
}

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second) {
    // Shares TryMake's rules, so both forms accept exactly the same dates; the text below is built
    // only for the exception.
    auto d = TryMake(year, month, day, hour, minute, second);
    if (!d) {
        std::string text;
        Pad(text, year, 4);
        text += "-";
        Pad(text, month, 2);
        text += "-";
        Pad(text, day, 2);
        text += " ";
        Pad(text, hour, 2);
        text += ":";
        Pad(text, minute, 2);
        text += ":";
        Pad(text, second, 2);
        throw std::invalid_argument("DateTime: " + text + " is not a valid date and time");
    }
    seconds_ = d->seconds_;
}

DateTime DateTime::FromSecondsSinceMin(int64_t seconds) {
    if (!InRange(seconds)) throw std::out_of_range("DateTime: seconds outside 0001-01-01..9999-12-31");
    return FromRaw(seconds);
}

void DateTime::Civil(int& year, int& month, int& day) const {
    CivilFromDays(seconds_ / kSecondsPerDay, year, month, day);
}

int DateTime::Year() const {
    int y, m, d;
    Civil(y, m, d);
    return y;
}
int DateTime::Month() const {
    int y, m, d;
    Civil(y, m, d);
    return m;
}
int DateTime::Day() const {
    int y, m, d;
    Civil(y, m, d);
    return d;
}
int DateTime::DayOfYear() const {
    int y, m, d;
    Civil(y, m, d);
    // The difference is 0 on 1 January, hence the added 1; 31 December of a leap year gives 366.
    return static_cast<int>(seconds_ / kSecondsPerDay - DaysFromCivil(y, 1, 1)) + 1;
}

DateTime DateTime::AddSeconds(int64_t s) const { return FromRaw(CheckedAdd(seconds_, s)); }
DateTime DateTime::AddMinutes(int64_t m) const { return FromRaw(CheckedAdd(seconds_, CheckedMul(m, 60))); }
DateTime DateTime::AddHours(int64_t h) const { return FromRaw(CheckedAdd(seconds_, CheckedMul(h, 3600))); }
DateTime DateTime::AddDays(int64_t d) const { return FromRaw(CheckedAdd(seconds_, CheckedMul(d, kSecondsPerDay))); }
// The double forms scale to seconds before truncating, so AddDays(0.5) adds 43200 s and
// AddMinutes(-0.01), which is -0.6 s, adds nothing.
DateTime DateTime::AddSeconds(double s) const { return AddSeconds(TruncateSeconds(s)); }
DateTime DateTime::AddMinutes(double m) const { return AddSeconds(TruncateSeconds(m * 60.0)); }
DateTime DateTime::AddHours(double h) const { return AddSeconds(TruncateSeconds(h * 3600.0)); }
DateTime DateTime::AddDays(double d) const { return AddSeconds(TruncateSeconds(d * 86400.0)); }

int64_t DateTime::CalendarDaysBetween(const DateTime& a, const DateTime& b) {
    // Each side is cut to its day before subtracting; the result is negative when b falls on an
    // earlier day.
    return b.seconds_ / kSecondsPerDay - a.seconds_ / kSecondsPerDay;
}

bool DateTime::IsLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int DateTime::DaysInMonth(int year, int month) {
    static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // Must precede the table lookup, which would otherwise index outside kDays.
    if (month < 1 || month > 12) return 0;
    if (month == 2 && IsLeapYear(year)) return 29;
    return kDays[month - 1];
}

std::string DateTime::ToString() const { return ToString("yyyy-MM-dd HH:mm:ss"); }

std::string DateTime::ToIso8601() const { return ToString("yyyy-MM-dd'T'HH:mm:ss'Z'"); }

std::string DateTime::ToString(std::string_view fmt) const {
    int y, mo, d;
    Civil(y, mo, d);
    const int h = Hour(), mi = Minute(), s = Second();
    std::string out;
    size_t i = 0;
    while (i < fmt.size()) {
        char c = fmt[i];
        if (c == '\'' || c == '"') {
            size_t end = fmt.find(c, i + 1);
            // An unclosed quote makes the rest of the format literal. The index may then pass the
            // end, which the loop condition tolerates.
            if (end == std::string_view::npos) end = fmt.size();
            out.append(fmt.substr(i + 1, end - i - 1));
            i = end + 1;
            continue;
        }
        if (c == '\\') {
            if (i + 1 < fmt.size()) out.push_back(fmt[i + 1]);
            i += 2;
            continue;
        }
        size_t run = 1;
        while (i + run < fmt.size() && fmt[i + run] == c) ++run;
        switch (c) {
            case 'y':
                // One or two letters print the year within its century (2016 as "16"); longer runs
                // print the whole year padded to the run's length.
                if (run <= 2) Pad(out, y % 100, static_cast<int>(run));
                else Pad(out, y, static_cast<int>(run));
                i += run;
                continue;
            case 'M':
            case 'd':
            case 'H':
            case 'h':
            case 'm':
            case 's': {
                // Takes at most two letters at a time; a longer run continues as a new field on
                // the next pass.
                size_t take = run >= 2 ? 2 : 1;
                // The last branch is the 12-hour clock: 0 and 12 both show 12, and 13 shows 1.
                int v = c == 'M' ? mo : c == 'd' ? d : c == 'H' ? h : c == 'm' ? mi : c == 's' ? s : (h % 12 == 0 ? 12 : h % 12);
                Pad(out, v, static_cast<int>(take));
                i += take;
                continue;
            }
            case 't':
                if (run >= 2) {
                    out += h < 12 ? "AM" : "PM";
                    i += 2;
                } else {
                    out += h < 12 ? "A" : "P";
                    i += 1;
                }
                continue;
            default:
                out.push_back(c);
                ++i;
                continue;
        }
    }
    return out;
}

std::optional<DateTime> DateTime::Parse(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r' ||
                             text.back() == '\n')) {
        text.remove_suffix(1);
    }
    Scanner sc{text};
    int y, mo, d, h = 0, mi = 0, s = 0;
    if (!sc.Number(4, 4, y) || !sc.Eat('-') || !sc.Number(1, 2, mo) || !sc.Eat('-') || !sc.Number(1, 2, d)) {
        return std::nullopt;
    }
    int64_t offsetSeconds = 0;
    // With a date alone, the time stays at the midnight set above.
    if (!sc.End()) {
        if (!sc.Eat('T') && !sc.Eat(' ')) return std::nullopt;
        if (!sc.Number(1, 2, h) || !sc.Eat(':') || !sc.Number(1, 2, mi)) return std::nullopt;
        if (sc.Eat(':') && !sc.Number(1, 2, s)) return std::nullopt;
        if (sc.Eat('.')) {
            int ignored;
            if (!sc.Number(1, 1, ignored)) return std::nullopt;
            // Consumes the remaining fraction digits, however many there are; the value is
            // dropped, not rounded.
            while (sc.Number(1, 1, ignored)) {
            }
        }
        if (sc.Eat('Z') || sc.Eat('z')) {
        } else if (sc.Peek() == '+' || sc.Peek() == '-') {
            bool minus = sc.Peek() == '-';
            sc.Eat(sc.Peek());
            int oh, om = 0;
            if (!sc.Number(2, 2, oh)) return std::nullopt;
            if (sc.Eat(':')) {
                if (!sc.Number(2, 2, om)) return std::nullopt;
            } else {
                // The minutes may follow without a colon or be absent: "+0530" gives 30, and "+05"
                // leaves om at 0.
                sc.Number(2, 2, om);
            }
            if (oh > 23 || om > 59) return std::nullopt;
            offsetSeconds = (minus ? -1 : 1) * (oh * 3600 + om * 60);
        }
        if (!sc.End()) return std::nullopt;
    }
    auto local = TryMake(y, mo, d, h, mi, s);
    if (!local) return std::nullopt;
    // An offset east of UTC is ahead of it, so it is subtracted: 15:00+02:00 becomes 13:00. This
    // can cross either end of the calendar, hence the second range test.
    int64_t utc = local->seconds_ - offsetSeconds;
    if (!InRange(utc)) return std::nullopt;
    return FromRaw(utc);
}

std::optional<DateTime> DateTime::TryFromUnixMilliseconds(int64_t ms) {
    int64_t secs = ms / 1000;
    // Division rounds toward zero, so negative remainders need one second less: -1 ms gives second
    // -1, which is 1969-12-31 23:59:59.
    if (ms % 1000 < 0) secs -= 1;  // floor
    int64_t s;
    if (__builtin_add_overflow(secs, kUnixEpochSeconds, &s) || !InRange(s)) return std::nullopt;
    return FromRaw(s);
}

DateTime DateTime::FromUnixMilliseconds(int64_t ms) {
    auto d = TryFromUnixMilliseconds(ms);
    if (!d) throw std::out_of_range("DateTime: Unix time outside 0001-01-01..9999-12-31");
    return *d;
}

int64_t DateTime::ToUnixSeconds() const { return seconds_ - kUnixEpochSeconds; }
// Cannot overflow, because the calendar's range is about 2.5e11 s after 1970 at most.
int64_t DateTime::ToUnixMilliseconds() const { return ToUnixSeconds() * 1000; }

DateTime DateTime::UtcNow() {
    using namespace std::chrono;
    int64_t ms = duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
    return FromUnixMilliseconds(ms);
}

}  // namespace engine
