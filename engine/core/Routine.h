#pragma once
#include <coroutine>
#include <functional>
#include <memory>
#include <string>

namespace engine {

class Component;
struct RoutineState;

// A handle to a started routine. Empty when nothing was started.
class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::shared_ptr<RoutineState> s) : state_(std::move(s)) {}
    bool IsRunning() const;
    explicit operator bool() const { return static_cast<bool>(state_); }
    const std::shared_ptr<RoutineState>& State() const { return state_; }
    bool operator==(const RoutineHandle& o) const { return state_ == o.state_; }

    // co_await handle: waits until that routine has finished (or was stopped).
    struct Awaiter {
        std::shared_ptr<RoutineState> target;
        bool await_ready() const noexcept;
        void await_suspend(std::coroutine_handle<> h);
        void await_resume() const noexcept {}
    };
    Awaiter operator co_await() const { return Awaiter{state_}; }

private:
    std::shared_ptr<RoutineState> state_;
};

// What a suspended routine is waiting for.
enum class WaitKind { None, GameSeconds, RealSeconds, Condition, NextFrame, FixedStep, Routine };

// The coroutine type of a timed routine: `engine::Routine CoRun() { co_await WaitForSeconds(1); }`.
// Nothing runs until it is handed to Component::StartCoroutine, which runs the first step at once.
class Routine {
public:
    struct promise_type {
        std::weak_ptr<RoutineState> state;
        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept;
    };

    Routine() = default;
    explicit Routine(std::coroutine_handle<promise_type> h) : handle_(h) {}
    Routine(Routine&& o) noexcept : handle_(o.handle_) { o.handle_ = {}; }
    Routine& operator=(Routine&& o) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    std::coroutine_handle<promise_type> Release() {
        auto h = handle_;
        handle_ = {};
        return h;
    }

private:
    std::coroutine_handle<promise_type> handle_;
};

// Wait objects. They hold only their duration or condition, so one object can be shared by many
// routines at once; each co_await records its own deadline.
// A wait of some seconds of game time (following the time scale) or of real time.
struct SecondsAwaiter {
    float seconds;
    bool realTime;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> h) const;
    void await_resume() const noexcept {}
};

struct WaitForSeconds {
    float seconds;
    explicit WaitForSeconds(float s) : seconds(s) {}
    SecondsAwaiter operator co_await() const { return {seconds, false}; }
};

struct WaitForSecondsRealtime {
    float seconds;
    explicit WaitForSecondsRealtime(float s) : seconds(s) {}
    SecondsAwaiter operator co_await() const { return {seconds, true}; }
};

// Polled once a frame, also while the time scale is 0.
// g++ 12 destroys a lambda's captures twice when the lambda is a temporary inside a co_await
// (`co_await WaitUntil([p] {...})` with a shared_ptr p corrupts its count): capture only pointers
// there, or name the wait first (`const WaitUntil w(...); co_await w;`).
struct WaitUntil {
    std::function<bool()> condition;
    explicit WaitUntil(std::function<bool()> c) : condition(std::move(c)) {}
    struct Awaiter {
        const std::function<bool()>* condition;
        bool await_ready() const noexcept { return false; }
        void await_suspend(std::coroutine_handle<> h) const;
        void await_resume() const noexcept {}
    };
    Awaiter operator co_await() const& { return {&condition}; }
    // A temporary must own its condition for the whole wait.
    struct OwningAwaiter {
        std::shared_ptr<std::function<bool()>> condition;
        bool await_ready() const noexcept { return false; }
        void await_suspend(std::coroutine_handle<> h) const;
        void await_resume() const noexcept {}
    };
    OwningAwaiter operator co_await() && {
        return {std::make_shared<std::function<bool()>>(std::move(condition))};
    }
};

struct WaitWhile {
    std::function<bool()> condition;
    explicit WaitWhile(std::function<bool()> c) : condition(std::move(c)) {}
    WaitUntil::OwningAwaiter operator co_await() const {
        auto c = condition;
        return {std::make_shared<std::function<bool()>>([c] { return !c(); })};
    }
};

struct NextFrame {
    struct Awaiter {
        bool await_ready() const noexcept { return false; }
        void await_suspend(std::coroutine_handle<> h) const;
        void await_resume() const noexcept {}
    };
    Awaiter operator co_await() const { return {}; }
};

struct WaitForFixedUpdate {
    struct Awaiter {
        bool await_ready() const noexcept { return false; }
        void await_suspend(std::coroutine_handle<> h) const;
        void await_resume() const noexcept {}
    };
    Awaiter operator co_await() const { return {}; }
};

// Internal state of one started routine (shared between the scheduler and handles).
struct RoutineState {
    std::coroutine_handle<Routine::promise_type> handle;
    Component* owner = nullptr;
    WaitKind wait = WaitKind::None;
    double deadline = 0;
    std::function<bool()> const* condition = nullptr;
    std::shared_ptr<std::function<bool()>> ownedCondition;
    std::shared_ptr<RoutineState> child;
    uint64_t suspendedInPass = 0;
    bool running = false;  // its code is executing right now
    bool done = false;     // finished or stopped
    bool stopRequested = false;
    ~RoutineState();
};

}  // namespace engine
