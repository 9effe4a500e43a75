#pragma once
#include <functional>
#include <utility>
#include <vector>

namespace engine {

// Listeners of a widget event (a button's click, a slider's value change). Listeners are added in
// code and are NOT copied when a widget is cloned from a template: the copy starts with none, so a
// clone never calls into the template's handlers. Bind them after cloning (for example in Start).
template <class... Args>
class UIEvent {
public:
    using Listener = std::function<void(Args...)>;

    UIEvent() = default;
    UIEvent(const UIEvent&) {}
    UIEvent& operator=(const UIEvent&) { return *this; }

    // Returns an id for RemoveListener.
    int AddListener(Listener f) {
        listeners_.push_back({++lastId_, std::move(f)});
        return lastId_;
    }
    void RemoveListener(int id) {
        for (auto it = listeners_.begin(); it != listeners_.end(); ++it)
            if (it->first == id) {
                listeners_.erase(it);
                return;
            }
    }
    void RemoveAllListeners() { listeners_.clear(); }
    int ListenerCount() const { return static_cast<int>(listeners_.size()); }

    // Calls every listener in the order added. A listener may add or remove listeners; the call
    // goes to the ones present when Invoke began.
    void Invoke(Args... args) const {
        auto snapshot = listeners_;
        for (auto& [id, f] : snapshot)
            if (f) f(args...);
    }

private:
    std::vector<std::pair<int, Listener>> listeners_;
    int lastId_ = 0;
};

}  // namespace engine
