#pragma once
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "backend/client/BackendTransport.h"

struct HttpTransportOptions {
    int connectTimeoutMs = 3000;
    int readTimeoutMs = 10000;   // the longest wait for a reply
    int writeTimeoutMs = 10000;
    int workers = 2;             // calls under way at once
};

// Calls a back end over HTTP(S) from worker threads (cpp-httplib); replies are posted to the
// main-thread queue (in lockstep the frame waits for them, within the call's own time-outs, and
// they run in the order the calls were sent). A refused connection, a lost connection or a time-out arrives as a
// ConnectionError reply.
class HttpTransport : public BackendTransport {
public:
    // `baseAddress`: "http://127.0.0.1:8080", "https://host" or "127.0.0.1:8080" (taken as http).
    HttpTransport(std::string baseAddress, HttpTransportOptions options = {});
    ~HttpTransport() override;

    void Send(TransportRequest request, ReplyHandler onReply) override;
    std::string Describe() const override { return base_; }

private:
    struct Job {
        TransportRequest request;
        ReplyHandler onReply;
        uint64_t ticket = 0;  // lockstep's, 0 outside it
    };
    void Run(size_t index);

    std::string base_;
    HttpTransportOptions options_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<Job> jobs_;
    bool stopping_ = false;
    std::vector<std::thread> workers_;
    struct Connection;
    std::vector<std::unique_ptr<Connection>> connections_;  // one per worker
};
