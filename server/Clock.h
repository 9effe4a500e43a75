#pragma once
#include <atomic>
#include <cstdint>
#include <memory>
#include <string>

namespace server {

// The server's time source, in Unix milliseconds (UTC). The operator's clock offset is added on
// top by the service; tests use a ManualClock so that ticket expiry needs no sleeping.
class Clock {
public:
    virtual ~Clock() = default;
    virtual int64_t NowMs() const = 0;
};

class SystemClock : public Clock {
public:
    int64_t NowMs() const override;
};

class ManualClock : public Clock {
public:
    explicit ManualClock(int64_t startMs = 1700000000000) : now_(startMs) {}
    int64_t NowMs() const override { return now_.load(); }
    void Set(int64_t ms) { now_.store(ms); }
    void AdvanceSeconds(double seconds) { now_.fetch_add(static_cast<int64_t>(seconds * 1000.0)); }
    void AdvanceMs(int64_t ms) { now_.fetch_add(ms); }

private:
    std::atomic<int64_t> now_;
};

// ISO 8601 in UTC with milliseconds: "2016-09-30T15:00:00.000Z".
std::string FormatIsoTime(int64_t unixMs);

}  // namespace server
