#pragma once
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

#include "server/Db.h"

namespace server {

// Reading connections, opened when first needed and then kept: the pool grows to the number of
// requests that ever ran at once (the worker count) and never opens a connection per request.
class DbPool {
public:
    explicit DbPool(std::function<std::unique_ptr<Db>()> open) : open_(std::move(open)) {}

    class Lease {
    public:
        Lease(DbPool& pool, std::unique_ptr<Db> db) : pool_(&pool), db_(std::move(db)) {}
        Lease(Lease&&) = default;
        Lease(const Lease&) = delete;
        ~Lease() {
            if (db_) pool_->Return(std::move(db_));
        }
        Db& operator*() const { return *db_; }
        Db* operator->() const { return db_.get(); }

    private:
        DbPool* pool_;
        std::unique_ptr<Db> db_;
    };

    Lease Acquire();
    // Opens connections now until `count` are open, so that later requests never need a new
    // descriptor for one. Throws DbError like the opening function.
    void Reserve(size_t count);
    size_t Opened() const;

private:
    void Return(std::unique_ptr<Db> db);
    std::function<std::unique_ptr<Db>()> open_;
    mutable std::mutex mutex_;
    std::vector<std::unique_ptr<Db>> idle_;
    size_t opened_ = 0;
};

}  // namespace server
