/*
 * Enter sleeps until a slot is free and counts the run; Exit frees the slot and wakes one waiter.
 */
#include "server/HashGate.h"

#include <algorithm>
#include <thread>

namespace server {

// hardware_concurrency may return 0 when the count is unknown; without the minimum of 1, Enter
// would wait forever.
HashGate::HashGate(int slots)
    : slots_(slots > 0 ? slots : std::max(1, static_cast<int>(std::thread::hardware_concurrency()))) {}

void HashGate::Enter() {
    std::unique_lock lock(mutex_);
    free_.wait(lock, [&] { return busy_ < slots_; });
    ++busy_;
    ++runs_;
    peak_ = std::max(peak_, busy_);
}

void HashGate::Exit() {
    {
        std::lock_guard lock(mutex_);
        --busy_;
    }
    free_.notify_one();
}

int HashGate::Peak() const {
    std::lock_guard lock(mutex_);
    return peak_;
}

uint64_t HashGate::Runs() const {
    std::lock_guard lock(mutex_);
    return runs_;
}

}  // namespace server
