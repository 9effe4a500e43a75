#pragma once
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <queue>
#include <thread>
#include <vector>

#include "backend/client/BackendTransport.h"

namespace server {
class Service;
}

struct InProcessTransportOptions {
    int latencyMs = 0;     // added before every reply is delivered
    int timeoutMs = 10000; // a reply held longer than this (an operator's delay) arrives as a time-out
};

// The embedded server: calls run on a worker thread against a server::Service in this process,
// and each reply is posted to the main-thread queue, so it arrives on a later frame.
class InProcessTransport : public BackendTransport {
public:
    InProcessTransport(std::shared_ptr<server::Service> service, InProcessTransportOptions options = {});
    ~InProcessTransport() override;

    void Send(TransportRequest request, ReplyHandler onReply) override;
    std::string Describe() const override { return "embedded"; }

    server::Service& Service() { return *service_; }

private:
    struct Job {
        TransportRequest request;
        ReplyHandler onReply;
    };
    struct Delivery {
        std::chrono::steady_clock::time_point due;
        uint64_t order;
        TransportReply reply;
        ReplyHandler onReply;
        bool operator>(const Delivery& o) const { return due != o.due ? due > o.due : order > o.order; }
    };
    void Run();
    void Deliver(TransportReply reply, ReplyHandler onReply);

    std::shared_ptr<server::Service> service_;
    InProcessTransportOptions options_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<Job> jobs_;
    std::priority_queue<Delivery, std::vector<Delivery>, std::greater<Delivery>> deliveries_;
    uint64_t nextOrder_ = 0;
    bool stopping_ = false;
    std::thread worker_;
};
