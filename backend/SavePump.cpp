#include "backend/SavePump.h"

#include <algorithm>

SavePump::SavePump(Sender sender, Timing timing)
    : sender_(std::move(sender)), timing_(timing), windowLeft_(timing.firstWindowSeconds) {}

void SavePump::Submit(std::string record) {
    if (stopped_) return;
    pending_ = std::move(record);
    TrySend();
}

void SavePump::ClearPending() {
    pending_.reset();
    SetWaitingForWindow(false);
}

void SavePump::Tick(double realSeconds) {
    if (realSeconds < 0) realSeconds = 0;
    // Ticks add up in floating point: a hair of a millisecond is no time left.
    constexpr double kEpsilon = 1e-6;
    windowLeft_ -= realSeconds;
    if (windowLeft_ <= kEpsilon) {
        savesInWindow_ = 0;
        windowLeft_ = timing_.windowSeconds;
    }
    if (retryWait_ > 0) retryWait_ = retryWait_ - realSeconds <= kEpsilon ? 0.0 : retryWait_ - realSeconds;
    TrySend();
}

void SavePump::TrySend() {
    if (stopped_ || inFlight_ || !pending_ || retryWait_ > 0) return;
    if (savesInWindow_ >= timing_.maxPerWindow) {
        SetWaitingForWindow(true);
        return;
    }
    SetWaitingForWindow(false);
    std::string record = std::move(*pending_);
    pending_.reset();
    inFlight_ = true;
    const bool retry = retrying_;
    // The sender may answer at once: take the record along so that the reply knows what it was.
    auto copy = record;
    sender_(record, retry, [this, copy = std::move(copy)](Reply reply) mutable { OnReply(std::move(copy), reply); });
}

void SavePump::OnReply(std::string record, Reply reply) {
    inFlight_ = false;
    switch (reply.result) {
        case Result::Saved:
            retrying_ = false;
            ++savesInWindow_;
            if (onSaved) onSaved(reply.dataVersion, !pending_.has_value());
            break;
        case Result::Retry:
            // The newest snapshot goes next: the failed one only when nothing newer came meanwhile.
            if (!pending_) pending_ = std::move(record);
            retryWait_ = retrying_ ? timing_.retrySeconds : timing_.firstRetrySeconds;
            retryWait_ = std::max(retryWait_, static_cast<double>(reply.retryAfterSeconds));
            retrying_ = true;
            break;
        case Result::Failed:
            break;
        case Result::Stop:
            stopped_ = true;
            pending_.reset();
            SetWaitingForWindow(false);
            return;
    }
    TrySend();
}

void SavePump::SetWaitingForWindow(bool waiting) {
    if (waiting == waitingForWindow_) return;
    waitingForWindow_ = waiting;
    if (onWindowWait) onWindowWait(waiting);
}
