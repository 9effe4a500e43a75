/*
 * Connects co_await on the wait objects to the engine's scheduler. An await_suspend names its kind
 * of wait through Engine::Suspend, then stores what that wait needs on the current routine's
 * state. The coroutine frame belongs to the Routine until Release hands it on, and a RoutineState
 * destroys the handle it holds.
 */
#include "engine/core/Routine.h"

#include "engine/base/Log.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"

namespace engine {

bool RoutineHandle::IsRunning() const { return state_ && !state_->done; }

// An empty handle or a finished target does not suspend: the awaiting routine carries straight on.
bool RoutineHandle::Awaiter::await_ready() const noexcept { return !target || target->done; }

void RoutineHandle::Awaiter::await_suspend(std::coroutine_handle<>) {
    Engine& e = Engine::Get();
    e.Suspend(WaitKind::Routine);
    if (auto* s = e.CurrentRoutine()) s->child = target;
}

void Routine::promise_type::unhandled_exception() noexcept {
    std::string who;
    // A routine stops before its owner goes, so the owner is still there while it runs.
    if (auto s = state.lock(); s && s->owner && s->owner->gameObject()) who = s->owner->gameObject()->name;
    try {
        // Rethrows the exception being handled, so that its type can be told apart below; none
        // leaves this noexcept function.
        throw;
    } catch (const std::exception& ex) {
        Log::Error("routine of '" + who + "' ended by an exception: " + ex.what());
    } catch (...) {
        Log::Error("routine of '" + who + "' ended by an unknown exception");
    }
}

Routine& Routine::operator=(Routine&& o) noexcept {
    if (this != &o) {
        if (handle_) handle_.destroy();
        handle_ = o.handle_;
        o.handle_ = {};
    }
    return *this;
}

Routine::~Routine() {
    if (handle_) handle_.destroy();
}

RoutineState::~RoutineState() {
    if (handle) handle.destroy();
}

void SecondsAwaiter::await_suspend(std::coroutine_handle<>) const {
    Engine& e = Engine::Get();
    e.Suspend(realTime ? WaitKind::RealSeconds : WaitKind::GameSeconds);
    // An absolute time on the chosen clock: 2 seconds awaited at 12.5 gives 14.5.
    if (auto* s = e.CurrentRoutine()) s->deadline = (realTime ? e.realTime() : Time::GameTimeD()) + seconds;
}

void WaitUntil::Awaiter::await_suspend(std::coroutine_handle<>) const {
    Engine& e = Engine::Get();
    e.Suspend(WaitKind::Condition);
    // Borrowed from the named WaitUntil, which must outlive the wait.
    if (auto* s = e.CurrentRoutine()) s->condition = condition;
}

void WaitUntil::OwningAwaiter::await_suspend(std::coroutine_handle<>) const {
    Engine& e = Engine::Get();
    e.Suspend(WaitKind::Condition);
    if (auto* s = e.CurrentRoutine()) s->ownedCondition = condition;
}

void NextFrame::Awaiter::await_suspend(std::coroutine_handle<>) const { Engine::Get().Suspend(WaitKind::NextFrame); }

void WaitForFixedUpdate::Awaiter::await_suspend(std::coroutine_handle<>) const {
    Engine::Get().Suspend(WaitKind::FixedStep);
}

}  // namespace engine
