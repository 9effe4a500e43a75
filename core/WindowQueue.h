#pragma once
#include <deque>
#include <functional>

// The windows that open by themselves over whatever is shown (the level-up window, the reward
// pop-up, the tutorial's talk) show one at a time: one asked for while another is up waits until
// it has closed, so none opens unseen behind another or covers another's OK. Keys are the windows
// themselves; a window asked for again while it is up refreshes at once.
class WindowQueue {
public:
    // `show` opens the window; `isShown` tells whether it is still up (a window switched off by a
    // scene change without closing does not hold the queue).
    void Open(const void* window, std::function<void()> show, std::function<bool()> isShown);
    // The window closed: the first one waiting opens.
    void Closed(const void* window);
    // The window goes away: it is dropped from the queue, shown or waiting.
    void Forget(const void* window);
    // Opens the next window when the one up has gone without closing (called once a frame).
    void Poll();

    bool IsWaiting(const void* window) const;
    // While it answers true (a message pop-up is open) nothing more opens: what comes waits.
    std::function<bool()> blocker;
    const void* Current() const { return current_.window; }
    size_t WaitingCount() const { return waiting_.size(); }

private:
    struct Entry {
        const void* window = nullptr;
        std::function<void()> show;
        std::function<bool()> isShown;
    };
    void OpenNext();
    bool Blocked() const { return blocker && blocker(); }

    Entry current_;
    std::deque<Entry> waiting_;
    bool opening_ = false;
};
