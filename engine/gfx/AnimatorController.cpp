/*
 * Collects states, transitions, parameters and per-state timelines through calls that return the
 * controller, so a whole setup can be written as one chain. Timelines are keyed by state name and
 * kept apart from the states; no call here checks that a named state exists, so events and spans
 * may come before their state. An event or span that fails its checks is logged and dropped, and
 * the chain goes on.
 */
#include "engine/gfx/AnimatorController.h"

#include <algorithm>
#include <string>

#include "engine/base/Log.h"

namespace engine {

AnimatorController& AnimatorController::AddBool(const std::string& name, bool initial) {
    bools_[name] = initial;
    return *this;
}

AnimatorController& AnimatorController::AddTrigger(const std::string& name) {
    if (!HasTrigger(name)) triggers_.push_back(name);
    return *this;
}

AnimatorController& AnimatorController::AddState(AnimatorState state) {
    if (default_.empty()) default_ = state.name;
    // FindState returns pointers into this vector and growing it can move the states, so no such
    // pointer may be kept across a later AddState.
    states_.push_back(std::move(state));
    return *this;
}

AnimatorController& AnimatorController::AddTransition(AnimatorTransition t) {
    transitions_.push_back(std::move(t));
    return *this;
}

AnimatorController& AnimatorController::SetDefaultState(const std::string& name) {
    default_ = name;
    return *this;
}

AnimatorController& AnimatorController::AddEvent(const std::string& state, AnimationEvent event) {
    // Negated range test, so that a NaN time is refused too.
    if (!(event.time >= 0 && event.time <= 1) || event.function.empty()) {
        Log::Error("AnimatorController::AddEvent: state \"" + state + "\": event \"" + event.function +
                   "\" needs a name and a time from 0 to 1, not " + std::to_string(event.time));
        return *this;
    }
    auto& events = timelines_[state].events;
    // The new event goes in behind those of equal time: adding 0.5 to 0.2, 0.5, 0.9 puts it third.
    auto at = std::upper_bound(events.begin(), events.end(), event.time,
                               [](float t, const AnimationEvent& e) { return t < e.time; });
    events.insert(at, std::move(event));
    return *this;
}

AnimatorController& AnimatorController::AddSpan(const std::string& state, AnimatorSpan span) {
    if (!(span.start >= 0 && span.start < span.end && span.end <= 1)) {
        Log::Error("AnimatorController::AddSpan: state \"" + state + "\": span on \"" + span.path +
                   "\" needs 0 <= start < end <= 1, not " + std::to_string(span.start) + " to " +
                   std::to_string(span.end));
        return *this;
    }
    // Type name and finder must be both given or both absent, and an empty path is accepted only
    // with a finder.
    if (span.componentType.empty() != !span.findComponent || (span.path.empty() && !span.findComponent)) {
        Log::Error("AnimatorController::AddSpan: state \"" + state +
                   "\": a span switches a child object or a component, never the animator's own object");
        return *this;
    }
    timelines_[state].spans.push_back(std::move(span));
    return *this;
}

const AnimatorTimeline* AnimatorController::FindTimeline(const std::string& state) const {
    auto it = timelines_.find(state);
    return it == timelines_.end() ? nullptr : &it->second;
}

const AnimatorState* AnimatorController::FindState(const std::string& name) const {
    // With duplicate names the state added first is found.
    for (auto& s : states_)
        if (s.name == name) return &s;
    return nullptr;
}

bool AnimatorController::HasTrigger(const std::string& name) const {
    return std::find(triggers_.begin(), triggers_.end(), name) != triggers_.end();
}

}  // namespace engine
