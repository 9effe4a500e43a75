#include "engine/base/MainThread.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <map>
#include <string>

#include "engine/base/Log.h"

namespace engine {

namespace {

struct Answered {
    uint64_t sentFrame;  // never run in the frame that sent it
    double due;
    std::function<void()> work;
};

struct LockstepState {
    std::atomic<bool> on{false};
    std::atomic<double> frameTime{0};
    uint64_t frame = 0;  // counts SetFrameTime calls
    uint64_t nextTicket = 1;
    struct Open {
        uint64_t sentFrame;
        double sent;        // the frame time it was sent at
        bool late = false;  // given up waiting for: its answer runs at the first drain after it came
    };
    std::map<uint64_t, Open> open;
    std::map<uint64_t, Answered> ready;   // answered, run in ticket order once due
    std::condition_variable answered;
};

LockstepState& L() {
    static LockstepState s;
    return s;
}

// Frame times are sums of 1/60 s steps: allow for their rounding.
constexpr double kSlack = 1e-6;

}  // namespace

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
        auto& ready = L().ready;
        const double now = L().frameTime.load();
        for (auto it = ready.begin(); it != ready.end();) {
            if (it->second.sentFrame < L().frame && it->second.due <= now + kSlack) {
                batch.push_back(std::move(it->second.work));
                it = ready.erase(it);
            } else {
                ++it;
            }
        }
    }
    for (auto& w : batch) w();
    return static_cast<int>(batch.size());
}

size_t MainThreadQueue::Pending() {
    std::lock_guard lock(Mutex());
    return Items().size() + L().ready.size();
}

void MainThreadQueue::Clear() {
    std::lock_guard lock(Mutex());
    Items().clear();
    L().ready.clear();
    L().open.clear();
    // The next game's frames count from zero: an old frame time would make its first calls due
    // only once its own clock caught up with the last game's.
    L().frameTime.store(0);
    L().answered.notify_all();
}

void MainThreadQueue::SetLockstep(bool on) { L().on.store(on); }

bool MainThreadQueue::Lockstep() { return L().on.load(); }

void MainThreadQueue::SetFrameTime(double seconds) {
    std::lock_guard lock(Mutex());
    L().frameTime.store(seconds);
    ++L().frame;
}

double MainThreadQueue::FrameTime() { return L().frameTime.load(); }

uint64_t MainThreadQueue::Expect() {
    if (!Lockstep()) return 0;
    std::lock_guard lock(Mutex());
    const uint64_t ticket = L().nextTicket++;
    L().open.emplace(ticket, LockstepState::Open{L().frame, L().frameTime.load()});
    return ticket;
}

void MainThreadQueue::Answer(uint64_t ticket, std::function<void()> work, double delaySeconds) {
    if (ticket == 0) {
        Post(std::move(work));
        return;
    }
    std::lock_guard lock(Mutex());
    auto it = L().open.find(ticket);
    // Cleared meanwhile: the call belongs to a game that is gone.
    if (it == L().open.end()) return;
    const bool late = it->second.late;
    const double due = late ? 0 : it->second.sent + std::max(0.0, delaySeconds);
    L().ready.emplace(ticket, Answered{late ? 0 : it->second.sentFrame, due, std::move(work)});
    L().open.erase(it);
    L().answered.notify_all();
}

size_t MainThreadQueue::Unanswered() {
    std::lock_guard lock(Mutex());
    return L().open.size();
}

namespace {
bool AllLate() {
    for (const auto& [ticket, o] : L().open)
        if (!o.late) return false;
    return true;
}
}  // namespace

bool MainThreadQueue::WaitForAnswers(double limitSeconds) {
    std::unique_lock lock(Mutex());
    if (L().answered.wait_for(lock, std::chrono::duration<double>(limitSeconds), [] { return AllLate(); }))
        return true;
    size_t n = 0;
    for (auto& [ticket, o] : L().open)
        if (!o.late) {
            o.late = true;
            ++n;
        }
    lock.unlock();
    Log::Error("lockstep: " + std::to_string(n) + (n == 1 ? " call" : " calls") + " still unanswered after " +
               std::to_string(static_cast<int>(limitSeconds)) + " s; the frame goes on without waiting");
    return false;
}

}  // namespace engine
