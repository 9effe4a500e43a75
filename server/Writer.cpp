#include "server/Writer.h"

#include <pthread.h>
#include <sqlite3.h>

#include <chrono>
#include <string>

#include "engine/base/Log.h"

namespace server {

namespace {
thread_local const Writer* tInsideJobOf = nullptr;
}

Writer::Writer(std::unique_ptr<Db> db, size_t maxBatch, std::unique_ptr<Db> checkpointer)
    : db_(std::move(db)), maxBatch_(maxBatch > 0 ? maxBatch : 1), checkpointDb_(std::move(checkpointer)) {
    if (checkpointDb_) {
        db_->Exec("PRAGMA wal_autocheckpoint=0");
        sqlite3_wal_hook(db_->Handle(), &Writer::OnCommit, this);
        checkpointThread_ = std::thread([this] { CheckpointLoop(); });
    }
    answerThread_ = std::thread([this] { AnswerLoop(); });
    thread_ = std::thread([this] { Loop(); });
}

Writer::~Writer() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    thread_.join();
    {
        std::lock_guard lock(answerMutex_);
        answerStopping_ = true;
    }
    answerWake_.notify_all();
    answerThread_.join();
    if (checkpointDb_) {
        {
            std::lock_guard lock(checkpointMutex_);
            checkpointStopping_ = true;
        }
        checkpointWake_.notify_all();
        checkpointThread_.join();
        sqlite3_wal_hook(db_->Handle(), nullptr, nullptr);
    }
}

// Called by SQLite on the writer's thread after each commit, with the pages now in the log.
int Writer::OnCommit(void* self, sqlite3* db, const char* name, int pages) {
    auto* w = static_cast<Writer*>(self);
    // The log starts over only once all of it is in the database, and the checkpointer never
    // gets there while commits go on: after its pass the writer copies the few pages committed
    // meanwhile itself (two checkpoints cannot run at once, so it is not woken again before).
    // Should the checkpointer fall behind, the writer copies all, as SQLite would.
    const int phase = w->checkpointPhase_.load();
    if (phase == kBackfilled || (phase == kIdle && pages >= kCheckpointInlinePages)) {
        sqlite3_wal_checkpoint_v2(db, name, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
        w->checkpointPhase_ = kIdle;
    } else if (phase == kIdle && pages >= kCheckpointPages) {
        w->checkpointPhase_ = kCopying;
        {
            std::lock_guard lock(w->checkpointMutex_);
            w->checkpointWanted_ = true;
        }
        w->checkpointWake_.notify_one();
    }
    return SQLITE_OK;
}

void Writer::AnswerLoop() {
    pthread_setname_np(pthread_self(), "db-answer");
    std::vector<Job*> jobs;
    for (;;) {
        {
            std::unique_lock lock(answerMutex_);
            answerWake_.wait(lock, [&] { return answerStopping_ || !answerQueue_.empty(); });
            if (answerQueue_.empty()) return;
            jobs.swap(answerQueue_);
        }
        for (Job* j : jobs) {
            j->then(j->error);
            delete j;
        }
        jobs.clear();
    }
}

void Writer::CheckpointLoop() {
    pthread_setname_np(pthread_self(), "db-checkpoint");
    for (;;) {
        {
            std::unique_lock lock(checkpointMutex_);
            checkpointWake_.wait(lock, [&] { return checkpointStopping_ || checkpointWanted_; });
            if (checkpointStopping_) return;
            checkpointWanted_ = false;
        }
        // Passive: it copies what no reader still needs and never holds up the writer. The log
        // starts over at the writer's next transaction once all of it is in the database.
        const int rc = sqlite3_wal_checkpoint_v2(checkpointDb_->Handle(), nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
        if (rc != SQLITE_OK && rc != SQLITE_BUSY)
            engine::Log::Warning(std::string("server: checkpoint of the write-ahead log failed: ") + sqlite3_errstr(rc));
        checkpointPhase_ = rc == SQLITE_OK ? kBackfilled : kIdle;
        std::lock_guard lock(checkpointMutex_);
        ++checkpoints_;
    }
}

uint64_t Writer::Checkpoints() const {
    std::lock_guard lock(checkpointMutex_);
    return checkpoints_;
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
    pthread_setname_np(pthread_self(), "db-writer");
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
        // A job's caller may return (and its job go) the moment it is released. The submitted
        // jobs' replies are made on a thread of their own while the next batch runs.
        bool toAnswer = false;
        for (Job* j : batch) {
            if (j->then) toAnswer = true;
            else j->done.release();
        }
        if (toAnswer) {
            {
                std::lock_guard lock(answerMutex_);
                for (Job* j : batch)
                    if (j->then) answerQueue_.push_back(j);
            }
            answerWake_.notify_one();
        }
        answered = committed;
    }
}

void Writer::RunBatch(const std::vector<Job*>& batch, std::chrono::steady_clock::time_point& committing) {
    committing = std::chrono::steady_clock::now();
    try {
        // Prepared once, as the savepoints are.
        db_->Prepare("BEGIN IMMEDIATE").Run();
        for (Job* j : batch) {
            // A batch opens and releases as many savepoints as it has jobs.
            db_->Prepare("SAVEPOINT job").Run();
            try {
                (*j->work)(*db_);
            } catch (...) {
                j->error = std::current_exception();
                // Undo this job alone; if even that fails the whole transaction is lost.
                db_->Exec("ROLLBACK TO job");
            }
            db_->Prepare("RELEASE job").Run();
        }
        committing = std::chrono::steady_clock::now();
        db_->Prepare("COMMIT").Run();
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
