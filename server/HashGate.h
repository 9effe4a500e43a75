#pragma once
#include <condition_variable>
#include <cstdint>
#include <mutex>

namespace server {

// Bounds how many password hashes run at once: each argon2id hash takes tens of MiB, so a crowd
// of logins must queue instead of taking the machine's memory.
class HashGate {
public:
    // `slots` <= 0: one per processor core.
    explicit HashGate(int slots);

    template <class F>
    auto Run(F&& work) {
        Enter();
        struct Leave {
            HashGate* gate;
            ~Leave() { gate->Exit(); }
        } leave{this};
        return work();
    }

    int Slots() const { return slots_; }
    // The most hashes that ever ran at once.
    int Peak() const;
    // Hashes run so far.
    uint64_t Runs() const;

private:
    void Enter();
    void Exit();
    int slots_;
    int busy_ = 0;
    int peak_ = 0;
    uint64_t runs_ = 0;
    mutable std::mutex mutex_;
    std::condition_variable free_;
};

}  // namespace server
