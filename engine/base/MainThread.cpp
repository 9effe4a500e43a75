#include "engine/base/MainThread.h"

namespace engine {

std::mutex& MainThreadQueue::Mutex() {
    static std::mutex m;
    return m;
}

std::vector<std::function<void()>>& MainThreadQueue::Items() {
    static std::vector<std::function<void()>> items;
    return items;
}

void MainThreadQueue::Post(std::function<void()> work) {
    std::lock_guard lock(Mutex());
    Items().push_back(std::move(work));
}

int MainThreadQueue::Drain() {
    std::vector<std::function<void()>> batch;
    {
        std::lock_guard lock(Mutex());
        batch.swap(Items());
    }
    for (auto& w : batch) w();
    return static_cast<int>(batch.size());
}

size_t MainThreadQueue::Pending() {
    std::lock_guard lock(Mutex());
    return Items().size();
}

void MainThreadQueue::Clear() {
    std::lock_guard lock(Mutex());
    Items().clear();
}

}  // namespace engine
