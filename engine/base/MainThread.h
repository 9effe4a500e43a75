#pragma once
#include <functional>
#include <mutex>
#include <vector>

namespace engine {

// Work handed to the game's one thread. Any thread may post; the frame loop drains the queue
// once a frame, before the per-frame updates. Work posted while draining runs on the next drain,
// so a reply is never delivered inside the call that asked for it.
class MainThreadQueue {
public:
    static void Post(std::function<void()> work);
    // Runs what was posted before this call; returns how many ran.
    static int Drain();
    static size_t Pending();
    static void Clear();

private:
    static std::mutex& Mutex();
    static std::vector<std::function<void()>>& Items();
};

}  // namespace engine
