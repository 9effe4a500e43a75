#pragma once
#include <cstdint>
#include <functional>
#include <mutex>
#include <vector>

namespace engine {

// Work handed to the game's one thread. Any thread may post; the frame loop drains the queue
// once a frame, before the per-frame updates. Work posted while draining runs on the next drain,
// so a reply is never delivered inside the call that asked for it.
//
// Lockstep (fast play and scene tests): a call sent during one frame is answered on a fixed later
// frame whatever the wall clock says. The caller takes a ticket as it sends (Expect) and hands the
// reply back with it (Answer); the frame loop waits for every ticket before it starts a frame
// (WaitForAnswers) and runs the answers that are due in ticket order (Drain).
class MainThreadQueue {
public:
    static void Post(std::function<void()> work);
    // Runs what was posted before this call, then the lockstep answers due by FrameTime() in
    // ticket order; returns how many ran.
    static int Drain();
    static size_t Pending();
    // Drops what was posted, the answers waiting and the tickets still open, and sets the frame
    // time back to zero (a new game starts).
    static void Clear();

    static void SetLockstep(bool on);
    static bool Lockstep();
    // The real time of the frame under way, in seconds (set by the frame loop before it drains;
    // each call starts a new frame for the lockstep answers).
    static void SetFrameTime(double seconds);
    static double FrameTime();
    // Main thread, as a call is sent: the ticket to answer it with; 0 outside lockstep.
    static uint64_t Expect();
    // Any thread: the reply to a ticket. In lockstep it runs at the first drain of a later frame
    // whose frame time is at least the sending frame's time plus `delaySeconds`, never in the
    // frame that sent it; ticket 0 is an ordinary Post.
    static void Answer(uint64_t ticket, std::function<void()> work, double delaySeconds = 0);
    // Tickets not answered yet.
    static size_t Unanswered();
    // Blocks until every ticket has been answered; false (and an error in the log) when
    // `limitSeconds` of wall time pass first.
    static bool WaitForAnswers(double limitSeconds);

private:
    static std::mutex& Mutex();
    static std::vector<std::function<void()>>& Items();
};

}  // namespace engine
