/*
 * Answers back-end calls from a service object in the same process, with simulated latency,
 * time-outs and lost replies. Send queues a job, and a single worker thread passes jobs to the
 * service one at a time in queue order. Without a lockstep ticket, the finished reply waits in
 * deliveries_ until it is due; with one, it goes straight to the main-thread queue along with its
 * delay. Destruction waits for the worker, which first answers everything still open.
 */
#include "backend/client/InProcessTransport.h"

#include "backend/client/BackendTypes.h"
#include "engine/base/MainThread.h"
#include "server/Service.h"

InProcessTransport::InProcessTransport(std::shared_ptr<server::Service> service, InProcessTransportOptions options)
    : service_(std::move(service)), options_(options) {
    worker_ = std::thread([this] { Run(); });
}

InProcessTransport::~InProcessTransport() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    // Waits for a service call under way to finish; its reply is still handed over.
    if (worker_.joinable()) worker_.join();
}

void InProcessTransport::Send(TransportRequest request, ReplyHandler onReply) {
    const uint64_t ticket = engine::MainThreadQueue::Expect();
    {
        std::lock_guard lock(mutex_);
        jobs_.push_back(Job{std::move(request), std::move(onReply), ticket});
    }
    wake_.notify_all();
}

void InProcessTransport::Deliver(TransportReply reply, ReplyHandler onReply, uint64_t ticket, double delaySeconds) {
    engine::MainThreadQueue::Answer(
        ticket, [reply = std::move(reply), onReply = std::move(onReply)]() mutable { onReply(std::move(reply)); },
        delaySeconds);
}

void InProcessTransport::Run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        // Hand over every reply that is due.
        auto now = std::chrono::steady_clock::now();
        // Several replies can fall due during one long service call, hence a loop.
        while (!deliveries_.empty() && deliveries_.top().due <= now) {
            Delivery d = deliveries_.top();
            deliveries_.pop();
            Deliver(std::move(d.reply), std::move(d.onReply), d.ticket);
        }
        if (stopping_) {
            // Calls still open when the transport goes away fail rather than vanish.
            while (!deliveries_.empty()) {
                // Finished replies go out at once, without waiting for their due time, and ahead
                // of the failures for unsent jobs.
                Delivery d = deliveries_.top();
                deliveries_.pop();
                Deliver(std::move(d.reply), std::move(d.onReply), d.ticket);
            }
            for (auto& job : jobs_) {
                TransportReply r;
                r.localErrorCode = static_cast<int>(BackendLocalError::ConnectionError);
                r.localErrorMessage = "The back end was shut down before the call was sent.";
                Deliver(std::move(r), std::move(job.onReply), job.ticket);
            }
            jobs_.clear();
            return;
        }
        if (!jobs_.empty()) {
            Job job = std::move(jobs_.front());
            jobs_.pop_front();
            // The service runs without the lock, so Send does not block while a call is being
            // handled.
            lock.unlock();
            const auto sent = std::chrono::steady_clock::now();
            server::Headers headers;
            // A header name that occurs twice keeps its last value.
            for (auto& [k, v] : job.request.headers) headers[k] = v;
            server::Reply reply = service_->Handle(job.request.route, headers, job.request.body);
            TransportReply out;
            auto wait = std::chrono::milliseconds(options_.latencyMs + reply.delayMs);
            // The service has already carried out the call by now; only its reply is replaced.
            // With timeoutMs 1000, latencyMs 200 and delayMs 900, the wait of 1100 is cut to 1000
            // and the caller gets an error then. A timeoutMs of 0 or less turns the limit off.
            if (options_.timeoutMs > 0 && wait > std::chrono::milliseconds(options_.timeoutMs)) {
                wait = std::chrono::milliseconds(options_.timeoutMs);
                out.localErrorCode = static_cast<int>(BackendLocalError::ConnectionError);
                out.localErrorMessage =
                    "No reply within " + std::to_string(options_.timeoutMs) + " ms (" + job.request.route + ").";
            } else if (reply.drop) {
                out.localErrorCode = static_cast<int>(BackendLocalError::ConnectionError);
                out.localErrorMessage = "The connection was lost before the reply arrived (" + job.request.route + ").";
            } else {
                out.httpStatus = reply.status;
                out.body = std::move(reply.body);
                out.retryAfterSeconds = reply.retryAfterSeconds;
            }
            // Must be held again before deliveries_ is touched and before either continue, since
            // the top of the loop expects it.
            lock.lock();
            if (job.ticket != 0) {
                // Lockstep: the wait is counted in frame time by the main-thread queue.
                Deliver(std::move(out), std::move(job.onReply), job.ticket,
                        std::chrono::duration<double>(wait).count());
                continue;
            }
            // Due time counts from before the service ran: with a wait of 100 ms and 30 ms of
            // handling, 70 ms remain. The worker does not sleep through it, so waits of successive
            // calls overlap.
            deliveries_.push(Delivery{sent + wait, nextOrder_++, std::move(out), std::move(job.onReply), 0});
            continue;
        }
        // No wait condition is needed, as any wake-up, even a spurious one, leads back to the top
        // where everything is checked again.
        if (deliveries_.empty()) wake_.wait(lock);
        else wake_.wait_until(lock, deliveries_.top().due);
    }
}
