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
// and each reply is posted to the main-thread queue, so it arrives on a later frame. In lockstep
// (engine::MainThreadQueue) the latency and an operator's delay count in frame time instead of on
// the wall clock: a call sent at frame time t is answered at the first frame at t + the delay.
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
        uint64_t ticket = 0;  // lockstep's, 0 outside it
    };
    struct Delivery {
        std::chrono::steady_clock::time_point due;
        uint64_t order;
        TransportReply reply;
        ReplyHandler onReply;
        uint64_t ticket = 0;
        bool operator>(const Delivery& o) const { return due != o.due ? due > o.due : order > o.order; }
    };
    void Run();
    void Deliver(TransportReply reply, ReplyHandler onReply, uint64_t ticket, double delaySeconds = 0);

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
