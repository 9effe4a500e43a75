#pragma once
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <semaphore>
#include <thread>
#include <vector>

#include "server/Db.h"

namespace server {

// The one connection that writes, on a thread of its own. Jobs from any number of threads run one
// after another, so writers never wait in SQLite's busy handler; the jobs that are waiting
// together share one transaction, so one sync to disk acknowledges all of them (group commit).
class Writer {
public:
    // `checkpointer`, a second connection to the same file, copies the write-ahead log into the
    // database on a thread of its own, so that no commit waits for that copy and its sync. Null:
    // SQLite does it inside the commit that fills the log.
    explicit Writer(std::unique_ptr<Db> db, size_t maxBatch = 256, std::unique_ptr<Db> checkpointer = nullptr);
    ~Writer();  // runs what is queued, then stops
    Writer(const Writer&) = delete;
    Writer& operator=(const Writer&) = delete;

    // Runs `job` in the shared transaction, in a savepoint of its own, and returns once that
    // transaction has committed. An exception from the job undoes the job's changes alone and is
    // rethrown here; a failed commit is rethrown to every job of its batch. Called from inside a
    // job it runs the work at once (it is already in the transaction).
    void Run(const std::function<void(Db&)>& job);

    // Queues `job` like Run, but returns at once: `then` is called once the job's transaction has
    // committed, with the job's exception or the failed commit's (else null), on the writer's
    // answering thread, in the order of the jobs. `then` must be short and must not throw.
    void Submit(std::function<void(Db&)> job, std::function<void(std::exception_ptr)> then);

    // Transactions committed and jobs run so far.
    uint64_t Commits() const;
    uint64_t Jobs() const;
    // Checkpoints the checkpointer's thread has run.
    uint64_t Checkpoints() const;
    // Pages in the log after which the checkpointer is woken, and after which, should it fall
    // behind, the writer checkpoints itself so the log cannot grow without end.
    static constexpr int kCheckpointPages = 1000;
    static constexpr int kCheckpointInlinePages = 4000;

    // Where the writer's thread spent its time so far, in seconds: waiting for jobs, running
    // them, committing (the sync to disk), and releasing their callers.
    struct Times {
        double waiting = 0, working = 0, committing = 0, answering = 0;
    };
    Times Spent() const;

private:
    struct Job {
        const std::function<void(Db&)>* work;
        std::exception_ptr error;
        // Released once its transaction has committed: only its own caller wakes, not every waiter.
        std::binary_semaphore done{0};
        // A submitted job owns its work and is told through `then` instead.
        std::function<void(Db&)> owned{};
        std::function<void(std::exception_ptr)> then{};
    };
    void Loop();
    void CheckpointLoop();
    void AnswerLoop();
    static int OnCommit(void* self, sqlite3* db, const char* name, int pages);
    void RunBatch(const std::vector<Job*>& batch, std::chrono::steady_clock::time_point& committing);

    std::unique_ptr<Db> db_;
    const size_t maxBatch_;
    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::vector<Job*> queue_;
    bool stopping_ = false;
    uint64_t commits_ = 0;
    uint64_t jobs_ = 0;
    Times spent_;
    std::thread thread_;

    std::mutex answerMutex_;
    std::condition_variable answerWake_;
    std::vector<Job*> answerQueue_;  // committed submitted jobs, their `then` still to call
    bool answerStopping_ = false;
    std::thread answerThread_;

    std::unique_ptr<Db> checkpointDb_;
    mutable std::mutex checkpointMutex_;
    std::condition_variable checkpointWake_;
    bool checkpointWanted_ = false;
    bool checkpointStopping_ = false;
    // Idle; the checkpointer copying; done, the writer to copy what came meanwhile.
    enum { kIdle, kCopying, kBackfilled };
    std::atomic<int> checkpointPhase_{kIdle};
    uint64_t checkpoints_ = 0;
    std::thread checkpointThread_;
};

}  // namespace server
