/*
 * Serialises windows through a first-in, first-out queue. Open shows a window or queues it, while
 * Closed, Forget and Poll free the current place and hand over to OpenNext. current_ is the entry
 * that holds the place, and opening_ is set while OpenNext runs a show callback.
 */
#include "core/WindowQueue.h"

#include <algorithm>
#include <utility>

void WindowQueue::Open(const void* window, std::function<void()> show, std::function<bool()> isShown) {
    if (!window || !show) return;
    // Polling first clears a window that vanished without closing and lets those already waiting
    // go ahead of this one.
    Poll();
    // A repeat request for the current window passes even while the blocker answers true.
    if ((current_.window && current_.window != window) || (!current_.window && Blocked())) {
        waiting_.push_back({window, std::move(show), std::move(isShown)});
        return;
    }
    // show is copied, not moved, because the callback may call Closed, which clears current_ while
    // the local copy is still running.
    current_ = {window, show, std::move(isShown)};
    show();
}

void WindowQueue::Closed(const void* window) {
    if (!window || current_.window != window || opening_) return;
    current_ = {};
    OpenNext();
}

void WindowQueue::Forget(const void* window) {
    waiting_.erase(std::remove_if(waiting_.begin(), waiting_.end(), [window](const Entry& e) { return e.window == window; }),
                   waiting_.end());
    if (current_.window == window) {
        current_ = {};
        OpenNext();
    }
}

void WindowQueue::Poll() {
    if (opening_) return;
    if (current_.window && current_.isShown && !current_.isShown()) current_ = {};
    if (!current_.window) OpenNext();
}

bool WindowQueue::IsWaiting(const void* window) const {
    return std::any_of(waiting_.begin(), waiting_.end(), [window](const Entry& e) { return e.window == window; });
}

void WindowQueue::OpenNext() {
    // The shown window's own Closed (from inside show) must not start the one after it.
    while (!current_.window && !waiting_.empty() && !Blocked()) {
        current_ = std::move(waiting_.front());
        waiting_.pop_front();
        opening_ = true;
        current_.show();
        opening_ = false;
        // Closed was ignored during show, so a window that shut itself there is detected here and
        // the loop goes on to the next.
        if (current_.isShown && !current_.isShown()) current_ = {};
    }
}
