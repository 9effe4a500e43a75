/*
 * Worker threads sleep until there is work or the pool is stopping, and run each item with the
 * mutex released, so others can submit or take work meanwhile.
 */
#include "server/WorkerPool.h"

#include <pthread.h>

namespace server {

WorkerPool::WorkerPool(int threads) {
    if (threads < 1) threads = 1;
    for (int i = 0; i < threads; ++i) threads_.emplace_back([this] { Loop(); });
}

WorkerPool::~WorkerPool() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    for (auto& t : threads_) t.join();
}

void WorkerPool::Submit(std::function<void()> work) {
    {
        std::lock_guard lock(mutex_);
        queue_.push_back(std::move(work));
    }
    wake_.notify_one();
}

void WorkerPool::Loop() {
    pthread_setname_np(pthread_self(), "http-worker");
    for (;;) {
        std::function<void()> work;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [&] { return stopping_ || !queue_.empty(); });
            // The wait ends with an empty queue only when stopping_ is set, so testing the queue
            // is enough.
            if (queue_.empty()) return;
            work = std::move(queue_.front());
            queue_.pop_front();
        }
        work();
    }
}

}  // namespace server
