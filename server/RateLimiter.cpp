/*
 * Keeps one counting window per key in a map behind one mutex. The public methods take the lock;
 * WaitLocked and Current expect it held. WaitMs merely ignores an expired window, and Current is
 * what restarts or prunes it.
 */
#include "server/RateLimiter.h"

namespace server {

RateLimiter::RateLimiter(int limit, int64_t windowMs) : limit_(limit), windowMs_(windowMs) {}

int64_t RateLimiter::WaitLocked(const Window& w, int64_t now) const {
    // A clock set back before the window's start ends it too, so no key waits on a future start.
    // Otherwise, with a 1000 ms window opened at 2000 and full, a call at 2300 waits 700.
    if (now < w.startMs || now - w.startMs >= windowMs_) return 0;  // the window is over
    if (w.count < limit_) return 0;
    return w.startMs + windowMs_ - now;
}

RateLimiter::Window& RateLimiter::Current(const std::string& key, int64_t now) {
    if (windows_.size() >= pruneAt_) {
        for (auto it = windows_.begin(); it != windows_.end();)
            it = (now - it->second.startMs >= windowMs_ || now < it->second.startMs) ? windows_.erase(it) : std::next(it);
        // Doubling spreads the cost of full sweeps: 1000 survivors put the next one at 6096 keys.
        pruneAt_ = windows_.size() * 2 + 4096;
    }
    Window& w = windows_[key];
    if (w.count == 0 || now < w.startMs || now - w.startMs >= windowMs_) w = Window{now, 0};
    return w;
}

int64_t RateLimiter::WaitMs(const std::string& key, int64_t now) const {
    std::lock_guard lock(mutex_);
    auto it = windows_.find(key);
    return it == windows_.end() ? 0 : WaitLocked(it->second, now);
}

void RateLimiter::Count(const std::string& key, int64_t now) {
    std::lock_guard lock(mutex_);
    ++Current(key, now).count;
}

bool RateLimiter::TryTake(const std::string& key, int64_t now, int64_t* waitMs, int64_t* windowStartMs) {
    std::lock_guard lock(mutex_);
    Window& w = Current(key, now);
    const int64_t wait = WaitLocked(w, now);
    if (waitMs) *waitMs = wait;
    if (wait > 0) return false;
    ++w.count;
    if (windowStartMs) *windowStartMs = w.startMs;
    return true;
}

void RateLimiter::Release(const std::string& key, int64_t windowStartMs) {
    std::lock_guard lock(mutex_);
    auto it = windows_.find(key);
    // The start time must match, so a late release cannot lower a newer window's count.
    if (it != windows_.end() && it->second.startMs == windowStartMs && it->second.count > 0) --it->second.count;
}

void RateLimiter::Forget(const std::string& key) {
    std::lock_guard lock(mutex_);
    windows_.erase(key);
}

}  // namespace server
