/*
 * Reads the system's wall clock as Unix milliseconds and formats such a time as ISO 8601 text in
 * UTC.
 */
#include "server/Clock.h"

#include <chrono>
#include <cstdio>

namespace server {

int64_t SystemClock::NowMs() const {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

namespace {
// Days since 1970-01-01 to a proleptic Gregorian date (H. Hinnant's civil_from_days).
void CivilFromDays(int64_t z, int64_t& y, unsigned& m, unsigned& d) {
    // Moves day 0 to 1 March of year 0. With years starting in March the leap day comes last, so
    // month lengths need no leap-year case.
    z += 719468;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    y = static_cast<int64_t>(yoe) + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    d = doy - (153 * mp + 2) / 5 + 1;
    m = mp < 10 ? mp + 3 : mp - 9;
    if (m <= 2) ++y;
}
}  // namespace

std::string FormatIsoTime(int64_t unixMs) {
    int64_t days = unixMs / 86400000;
    int64_t rest = unixMs % 86400000;
    // Division truncates toward zero, so times before 1970 need a borrow: -1 ms becomes day -1
    // with 86399999 ms left, printed as 1969-12-31T23:59:59.999Z.
    if (rest < 0) {
        rest += 86400000;
        --days;
    }
    int64_t y;
    unsigned m, d;
    CivilFromDays(days, y, m, d);
    const int hh = static_cast<int>(rest / 3600000);
    const int mm = static_cast<int>(rest / 60000 % 60);
    const int ss = static_cast<int>(rest / 1000 % 60);
    const int ms = static_cast<int>(rest % 1000);
    char buf[40];
    std::snprintf(buf, sizeof buf, "%04lld-%02u-%02uT%02d:%02d:%02d.%03dZ", static_cast<long long>(y), m, d, hh,
                  mm, ss, ms);
    return buf;
}

}  // namespace server
