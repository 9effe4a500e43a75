/*
 * Sends back-end calls as HTTP POSTs from a pool of worker threads, each with its own keep-alive
 * connection. Send queues a job and wakes one worker, which takes the oldest job, posts it and
 * hands the outcome to the main-thread queue, so the caller's handler does not run on a worker.
 * The mutex guards the job queue and the stop flag; the connections are complete before the first
 * thread starts. On destruction, the workers answer jobs still queued with a ConnectionError
 * before they are joined.
 */
#include "backend/client/HttpTransport.h"

#include <httplib.h>

#include "backend/client/BackendTypes.h"
#include "engine/base/MainThread.h"

namespace {

std::string NormaliseBase(std::string base) {
    while (!base.empty() && base.back() == '/') base.pop_back();
    if (base.find("://") == std::string::npos) base = "http://" + base;
    return base;
}

// The ticket must be the one Expect gave for this call. The lambda moves the stored reply into the
// handler, so it is good for one run only.
void Post(TransportReply reply, BackendTransport::ReplyHandler onReply, uint64_t ticket) {
    engine::MainThreadQueue::Answer(
        ticket, [reply = std::move(reply), onReply = std::move(onReply)]() mutable { onReply(std::move(reply)); });
}

std::string DescribeError(httplib::Error e, const HttpTransportOptions& o) {
    switch (e) {
        case httplib::Error::Connection:
            return "Could not connect to the server";
        case httplib::Error::ConnectionTimeout:
            return "No connection within " + std::to_string(o.connectTimeoutMs) + " ms";
        // A lost connection and a read time-out both arrive as Error::Read, so the text has to
        // name both.
        case httplib::Error::Read:
            return "The connection was lost or no reply came within " + std::to_string(o.readTimeoutMs) + " ms";
        case httplib::Error::Write:
            return "The connection was lost while sending";
        case httplib::Error::SSLConnection:
        case httplib::Error::SSLServerVerification:
        case httplib::Error::SSLLoadingCerts:
            return "The secure connection failed (" + httplib::to_string(e) + ")";
        default:
            return "The call failed (" + httplib::to_string(e) + ")";
    }
}

}  // namespace

struct HttpTransport::Connection {
    // Null when the address cannot be used; every call then fails with a clear message.
    std::unique_ptr<httplib::Client> client;
};

HttpTransport::HttpTransport(std::string baseAddress, HttpTransportOptions options)
    : base_(NormaliseBase(std::move(baseAddress))), options_(options) {
    int n = options_.workers > 0 ? options_.workers : 1;
    for (int i = 0; i < n; ++i) {
        auto c = std::make_unique<Connection>();
        const bool knownScheme = base_.rfind("http://", 0) == 0 || base_.rfind("https://", 0) == 0;
        try {
            if (knownScheme) c->client = std::make_unique<httplib::Client>(base_);
        } catch (const std::exception&) {
            c->client.reset();
        }
        if (c->client && c->client->is_valid()) {
            auto& client = *c->client;
            client.set_tcp_nodelay(true);
            client.set_keep_alive(true);
            client.set_connection_timeout(std::chrono::milliseconds(options_.connectTimeoutMs));
            client.set_read_timeout(std::chrono::milliseconds(options_.readTimeoutMs));
            client.set_write_timeout(std::chrono::milliseconds(options_.writeTimeoutMs));
        } else {
            c->client.reset();
        }
        connections_.push_back(std::move(c));
    }
    // A second loop, because Run indexes connections_ without the lock: the vector must have
    // stopped growing before a worker reads it.
    for (int i = 0; i < n; ++i) workers_.emplace_back([this, i] { Run(static_cast<size_t>(i)); });
}

HttpTransport::~HttpTransport() {
    {
        std::lock_guard lock(mutex_);
        // Set under the mutex so that a worker between testing its wait condition and falling
        // asleep cannot miss the wake-up.
        stopping_ = true;
    }
    wake_.notify_all();
    // A call under way is cut off rather than waited for.
    for (auto& c : connections_)
        if (c->client) c->client->stop();
    for (auto& t : workers_)
        if (t.joinable()) t.join();
}

void HttpTransport::Send(TransportRequest request, ReplyHandler onReply) {
    {
        std::lock_guard lock(mutex_);
        // The ticket is drawn under the same lock as the push, so ticket order matches queue order
        // even when several threads send. With more than one worker, replies can finish in another
        // order.
        jobs_.push_back(Job{std::move(request), std::move(onReply), engine::MainThreadQueue::Expect()});
    }
    wake_.notify_one();
}

void HttpTransport::Run(size_t index) {
    httplib::Client* client = connections_[index]->client.get();

    for (;;) {
        Job job;
        {
            std::unique_lock lock(mutex_);
            // Stopping alone does not end a worker: it keeps taking jobs until the queue is empty,
            // so that each one is answered.
            wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
            if (jobs_.empty()) return;  // stopping, nothing left
            job = std::move(jobs_.front());
            jobs_.pop_front();
            if (stopping_) {
                // Calls not yet sent when the transport goes away fail rather than vanish.
                TransportReply r;
                r.localErrorCode = static_cast<int>(BackendLocalError::ConnectionError);
                r.localErrorMessage = "The connection was closed before the call was sent.";
                Post(std::move(r), std::move(job.onReply), job.ticket);
                continue;
            }
        }
        TransportReply out;
        if (!client) {
            out.localErrorCode = static_cast<int>(BackendLocalError::ConnectionError);
            out.localErrorMessage = "The server address \"" + base_ + "\" cannot be used (http:// or https://).";
            Post(std::move(out), std::move(job.onReply), job.ticket);
            continue;
        }
        httplib::Headers headers;
        std::string contentType = "application/json";
        for (const auto& [k, v] : job.request.headers) {
            // Post takes the content type as an argument of its own, so it is kept out of the
            // header list. The name is matched by exact case.
            if (k == "Content-Type") contentType = v;
            else headers.emplace(k, v);
        }
        auto result = client->Post(job.request.route, headers, job.request.body, contentType);
        // False only when no HTTP response was had. A 404 or 503 takes the other branch and
        // travels on with its status and body.
        if (!result) {
            out.localErrorCode = static_cast<int>(BackendLocalError::ConnectionError);
            out.localErrorMessage = DescribeError(result.error(), options_) + " (" + base_ + job.request.route + ").";
        } else {
            out.httpStatus = result->status;
            out.body = std::move(result->body);
            if (result->has_header("Retry-After")) {
                try {
                    // Only a leading number is understood: "5" gives 5, while the date form of
                    // Retry-After makes stoi throw and counts as 0.
                    out.retryAfterSeconds = std::stoi(result->get_header_value("Retry-After"));
                } catch (...) {
                    out.retryAfterSeconds = 0;
                }
            }
        }
        Post(std::move(out), std::move(job.onReply), job.ticket);
    }
}
