#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/gfx/AnimationEvent.h"
#include "engine/gfx/AnimatorSpan.h"

namespace engine {

// One state of a body's animation: its length in seconds at speed 1, whether it loops, and
// optionally the sprite frames it steps through (labels of a sprite library category).
struct AnimatorState {
    std::string name;
    float length = 1.0f;
    bool loop = true;
    std::string spriteCategory;
    std::vector<std::string> spriteLabels;
};

// What a state's clip does besides the passing of time.
struct AnimatorTimeline {
    std::vector<AnimationEvent> events;  // by time; equal times in the order added
    std::vector<AnimatorSpan> spans;
};

enum class AnimatorConditionMode { If, IfNot, Trigger };  // bool true, bool false, trigger set

struct AnimatorCondition {
    std::string parameter;
    AnimatorConditionMode mode = AnimatorConditionMode::If;
};

// A switch from one state (empty: from any state) to another when every condition holds and,
// with an exit time, once the state's normalized time has reached it. Triggers used are consumed.
struct AnimatorTransition {
    std::string from;
    std::string to;
    std::vector<AnimatorCondition> conditions;
    bool hasExitTime = false;
    float exitTime = 1.0f;
    bool canTransitionToSelf = false;  // for transitions from any state
};

// The states, parameters and transitions of one kind of body, written in code.
// The first state added is the default state unless another is set.
class AnimatorController {
public:
    AnimatorController& AddBool(const std::string& name, bool initial = false);
    AnimatorController& AddTrigger(const std::string& name);
    AnimatorController& AddState(AnimatorState state);
    AnimatorController& AddTransition(AnimatorTransition transition);
    AnimatorController& SetDefaultState(const std::string& name);
    // Clip calls and switched spans of a state (which may be added later). A time outside 0..1 or
    // an empty span is refused with a log line, as is a span that would hide the animator's own object.
    AnimatorController& AddEvent(const std::string& state, AnimationEvent event);
    AnimatorController& AddSpan(const std::string& state, AnimatorSpan span);

    const AnimatorState* FindState(const std::string& name) const;
    // Null when the state has neither events nor spans.
    const AnimatorTimeline* FindTimeline(const std::string& state) const;
    const std::vector<AnimatorState>& states() const { return states_; }
    const std::vector<AnimatorTransition>& transitions() const { return transitions_; }
    const std::map<std::string, bool>& bools() const { return bools_; }
    bool HasTrigger(const std::string& name) const;
    const std::string& defaultState() const { return default_; }

private:
    std::vector<AnimatorState> states_;
    std::vector<AnimatorTransition> transitions_;
    std::map<std::string, bool> bools_;
    std::vector<std::string> triggers_;
    std::string default_;
    std::map<std::string, AnimatorTimeline> timelines_;
};
using AnimatorControllerRef = std::shared_ptr<const AnimatorController>;

}  // namespace engine
