#pragma once
#include <chrono>
#include <thread>

namespace engine {

// Where the frame loop gets real time from. The app uses the real clock; tests use a manual one
// so that a run of frames gives the same result every time.
class Clock {
public:
    virtual ~Clock() = default;
    virtual double Now() const = 0;  // seconds
    virtual void SleepUntil(double t) = 0;
};

class RealClock : public Clock {
public:
    double Now() const override {
        using namespace std::chrono;
        return duration<double>(steady_clock::now() - start_).count();
    }
    void SleepUntil(double t) override {
        double wait = t - Now();
        if (wait > 0) std::this_thread::sleep_for(std::chrono::duration<double>(wait));
    }

private:
    std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
};

class ManualClock : public Clock {
public:
    double Now() const override { return now_; }
    void SleepUntil(double t) override {
        if (t > now_) now_ = t;
    }
    void Set(double t) { now_ = t; }

private:
    double now_ = 0;
};

}  // namespace engine
