#pragma once
#include <cstdint>
#include <mutex>
#include <string>
#include <unordered_map>

namespace server {

// Counts events per key in fixed windows: a window opens with its key's first event and lasts
// `windowMs`; within it at most `limit` events are allowed. Thread-safe. Times are the caller's
// clock (the server's, so tests move it by hand). Expired windows are dropped as keys pile up.
class RateLimiter {
public:
    RateLimiter(int limit, int64_t windowMs);

    // Milliseconds until `key` may act again; 0 when it may act now.
    [[nodiscard]] int64_t WaitMs(const std::string& key, int64_t now) const;
    // Counts one event whether or not the key is over its limit.
    void Count(const std::string& key, int64_t now);
    // Counts one event only if the key is under its limit. False, with the wait, when it is not.
    // `windowStartMs` receives the window the event was counted in, for Release.
    [[nodiscard]] bool TryTake(const std::string& key, int64_t now, int64_t* waitMs, int64_t* windowStartMs = nullptr);
    // Takes back one event counted by TryTake, unless its window is already over.
    void Release(const std::string& key, int64_t windowStartMs);
    void Forget(const std::string& key);

private:
    struct Window {
        int64_t startMs = 0;
        int count = 0;
    };
    int64_t WaitLocked(const Window& w, int64_t now) const;
    Window& Current(const std::string& key, int64_t now);

    const int limit_;
    const int64_t windowMs_;
    mutable std::mutex mutex_;
    std::unordered_map<std::string, Window> windows_;
    size_t pruneAt_ = 4096;
};

// Seconds to tell a client to wait: a partial second counts as a whole one.
inline int WaitSeconds(int64_t waitMs) { return static_cast<int>((waitMs + 999) / 1000); }

}  // namespace server
