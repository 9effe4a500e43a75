#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

// Sends the player record to the back end in order: one save in flight at a time, the newest
// snapshot always the one sent next (an older one never lands after a newer one), a save that
// failed for a passing reason sent again with the newest snapshot, and at most `maxPerWindow`
// confirmed saves per window of real time (the back end limits writes per key; game time would
// stop while the game is paused).
class SavePump {
public:
    enum class Result {
        Saved,  // the back end confirmed the write
        Retry,  // a passing failure (busy, rate limit, no reply): send the newest snapshot later
        Failed, // refused for good: this snapshot is dropped, a newer one is still sent
        Stop,   // this device may no longer save (another device owns the account)
    };
    struct Reply {
        Result result = Result::Saved;
        uint32_t dataVersion = 0;   // of a Saved reply
        int retryAfterSeconds = 0;  // of a Retry reply, when the back end asked for a wait
    };
    using Done = std::function<void(Reply)>;
    // Sends one record; `retry` is true when an earlier send of the chain failed (the caller then
    // checks the device binding first). `done` must be called exactly once.
    using Sender = std::function<void(const std::string& record, bool retry, Done done)>;

    struct Timing {
        int maxPerWindow = 13;  // saves
        double firstWindowSeconds = 15;
        double windowSeconds = 13;
        double firstRetrySeconds = 5;  // after the first failure of a chain
        double retrySeconds = 1;       // after each later one
    };

    explicit SavePump(Sender sender) : SavePump(std::move(sender), Timing{}) {}
    SavePump(Sender sender, Timing timing);
    SavePump(const SavePump&) = delete;
    SavePump& operator=(const SavePump&) = delete;

    // The newest snapshot; replaces one that has not been sent yet. Sent at once when the pump is free.
    void Submit(std::string record);
    // Advances the window and the retry wait by that much real time; may send.
    void Tick(double realSeconds);
    // Forgets the waiting snapshot (a reply still in flight is handled as it comes).
    void ClearPending();

    bool IsInFlight() const { return inFlight_; }
    bool IsStopped() const { return stopped_; }
    // A snapshot waits because the window is full (the server-loading veil shows meanwhile).
    bool IsWaitingForWindow() const { return waitingForWindow_; }
    // The snapshot that waits to be sent, if any.
    const std::optional<std::string>& Pending() const { return pending_; }
    int SavesInWindow() const { return savesInWindow_; }
    double WindowSecondsLeft() const { return windowLeft_; }
    double RetryWaitLeft() const { return retryWait_; }

    // Told when a snapshot starts and stops waiting for the window.
    std::function<void(bool waiting)> onWindowWait;
    // Told after every confirmed save, with the back end's data version; `newest` is true when
    // nothing newer waits.
    std::function<void(uint32_t dataVersion, bool newest)> onSaved;

private:
    void TrySend();
    void OnReply(std::string record, Reply reply);
    void SetWaitingForWindow(bool waiting);

    Sender sender_;
    Timing timing_;
    std::optional<std::string> pending_;
    bool inFlight_ = false;
    bool stopped_ = false;
    bool waitingForWindow_ = false;
    bool retrying_ = false;  // the chain has failed at least once since its last success
    double retryWait_ = 0;   // real seconds left before the retry
    double windowLeft_;      // real seconds left in this window
    int savesInWindow_ = 0;
};
