/*
 * Lends connections from an idle list and opens a new one only when that list is empty. A lease's
 * destructor hands its connection back through Return, and one mutex guards the list and the
 * count.
 */
#include "server/DbPool.h"

namespace server {

DbPool::Lease DbPool::Acquire() {
    {
        std::lock_guard lock(mutex_);
        if (!idle_.empty()) {
            auto db = std::move(idle_.back());
            idle_.pop_back();
            return Lease(*this, std::move(db));
        }
    }
    // Opened outside the lock so that a slow open does not block other callers; if it throws,
    // opened_ is unchanged.
    auto db = open_();
    std::lock_guard lock(mutex_);
    ++opened_;
    return Lease(*this, std::move(db));
}

void DbPool::Return(std::unique_ptr<Db> db) {
    std::lock_guard lock(mutex_);
    idle_.push_back(std::move(db));
}

void DbPool::Reserve(size_t count) {
    for (;;) {
        {
            std::lock_guard lock(mutex_);
            if (opened_ >= count) return;
        }
        auto db = open_();
        std::lock_guard lock(mutex_);
        ++opened_;
        idle_.push_back(std::move(db));
    }
}

size_t DbPool::Opened() const {
    std::lock_guard lock(mutex_);
    return opened_;
}

}  // namespace server
