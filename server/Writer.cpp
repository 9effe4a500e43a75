#include "server/Writer.h"

#include <chrono>

namespace server {

namespace {
thread_local const Writer* tInsideJobOf = nullptr;
}

Writer::Writer(std::unique_ptr<Db> db, size_t maxBatch)
    : db_(std::move(db)), maxBatch_(maxBatch > 0 ? maxBatch : 1), thread_([this] { Loop(); }) {}

Writer::~Writer() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    thread_.join();
}

void Writer::Run(const std::function<void(Db&)>& work) {
    if (tInsideJobOf == this) {
        work(*db_);
        return;
    }
    Job job{&work, nullptr};
    {
        std::lock_guard lock(mutex_);
        queue_.push_back(&job);
    }
    wake_.notify_one();
    job.done.acquire();
    if (job.error) std::rethrow_exception(job.error);
}

void Writer::Submit(std::function<void(Db&)> work, std::function<void(std::exception_ptr)> then) {
    auto* job = new Job{nullptr, nullptr};
    job->owned = std::move(work);
    job->work = &job->owned;
    job->then = std::move(then);
    {
        std::lock_guard lock(mutex_);
        queue_.push_back(job);
    }
    wake_.notify_one();
}

uint64_t Writer::Commits() const {
    std::lock_guard lock(mutex_);
    return commits_;
}

uint64_t Writer::Jobs() const {
    std::lock_guard lock(mutex_);
    return jobs_;
}

Writer::Times Writer::Spent() const {
    std::lock_guard lock(mutex_);
    return spent_;
}

void Writer::Loop() {
    using Clock = std::chrono::steady_clock;
    auto seconds = [](Clock::duration d) { return std::chrono::duration<double>(d).count(); };
    tInsideJobOf = this;
    std::vector<Job*> batch;
    auto answered = Clock::now();
    for (;;) {
        {
            std::unique_lock lock(mutex_);
            spent_.answering += seconds(Clock::now() - answered);
            const auto idle = Clock::now();
            wake_.wait(lock, [&] { return stopping_ || !queue_.empty(); });
            spent_.waiting += seconds(Clock::now() - idle);
            if (queue_.empty()) return;
            const size_t n = std::min(queue_.size(), maxBatch_);
            batch.assign(queue_.begin(), queue_.begin() + static_cast<std::ptrdiff_t>(n));
            queue_.erase(queue_.begin(), queue_.begin() + static_cast<std::ptrdiff_t>(n));
        }
        const auto started = Clock::now();
        Clock::time_point committing;
        RunBatch(batch, committing);
        const auto committed = Clock::now();
        {
            std::lock_guard lock(mutex_);
            ++commits_;
            jobs_ += batch.size();
            spent_.working += seconds(committing - started);
            spent_.committing += seconds(committed - committing);
        }
        // A job's caller may return (and its job go) the moment it is released.
        for (Job* j : batch) {
            if (j->then) {
                j->then(j->error);
                delete j;
            } else {
                j->done.release();
            }
        }
        answered = committed;
    }
}

void Writer::RunBatch(const std::vector<Job*>& batch, std::chrono::steady_clock::time_point& committing) {
    committing = std::chrono::steady_clock::now();
    try {
        db_->Exec("BEGIN IMMEDIATE");
        for (Job* j : batch) {
            db_->Exec("SAVEPOINT job");
            try {
                (*j->work)(*db_);
            } catch (...) {
                j->error = std::current_exception();
                // Undo this job alone; if even that fails the whole transaction is lost.
                db_->Exec("ROLLBACK TO job");
            }
            db_->Exec("RELEASE job");
        }
        committing = std::chrono::steady_clock::now();
        db_->Exec("COMMIT");
    } catch (...) {
        const auto error = std::current_exception();
        try {
            db_->Exec("ROLLBACK");
        } catch (...) {
            // SQLite may have rolled back already; nothing is committed either way.
        }
        for (Job* j : batch)
            if (!j->error) j->error = error;
    }
}

}  // namespace server
