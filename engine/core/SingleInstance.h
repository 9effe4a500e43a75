#pragma once
#include <memory>

namespace engine {

// The one published instance of a table or manager T, declared as
// `class T : public engine::SingleInstance<T>`. T::instance is the published one (null when none
// is); T::Get() gives it, or else makes one on first use that lives until the process ends. T
// publishes itself with Publish() (from its constructor, or from Awake for one placed in a
// scene); the instance withdraws by itself when destroyed, or earlier with Withdraw().
// A T that builds its rows when published hides Publish() with its own (calling this one) and
// befriends SingleInstance<T> so that Get() calls it.
template <class T>
class SingleInstance {
    static inline T* published_ = nullptr;
    static inline const SingleInstance* holder_ = nullptr;

public:
    // Read-only for everyone but T.
    static inline T* const& instance = published_;

    static T& Get() {
        if (published_) return *published_;
        static std::unique_ptr<T> fallback;
        if (!fallback) fallback = std::make_unique<T>();
        fallback->Publish();
        return *fallback;
    }

protected:
    SingleInstance() = default;
    ~SingleInstance() { Withdraw(); }
    SingleInstance(const SingleInstance&) = delete;
    SingleInstance& operator=(const SingleInstance&) = delete;

    void Publish() {
        published_ = static_cast<T*>(this);
        holder_ = this;
    }
    // Only the published instance withdraws; another one's call changes nothing.
    void Withdraw() {
        if (holder_ != this) return;
        holder_ = nullptr;
        published_ = nullptr;
    }
};

}  // namespace engine
