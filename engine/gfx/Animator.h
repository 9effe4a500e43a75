#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"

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

// A call a state's clip makes on its object when the state's normalized time reaches `time`:
// once for a state that plays once, once every loop for a looping one.
struct AnimationEvent {
    AnimationEvent(float time = 0, std::string function = {}, std::string stringParameter = {},
                   int intParameter = 0, float floatParameter = 0)
        : time(time),
          function(std::move(function)),
          stringParameter(std::move(stringParameter)),
          intParameter(intParameter),
          floatParameter(floatParameter) {}
    float time;  // normalized, 0..1
    std::string function;
    std::string stringParameter;
    int intParameter;
    float floatParameter;
};

// A component that takes clip calls. Each call goes to every enabled receiver on the animator's
// own object, as a component with a method of that name would hear it. Receivers answer by name,
// not by callbacks registered on the animator, so that a clone from a template calls its own
// components and never the template's.
class AnimationEventReceiver {
public:
    virtual ~AnimationEventReceiver() = default;
    // Runs the handler named e.function and answers true, or answers false when there is none here.
    virtual bool OnAnimationEvent(const AnimationEvent& e) = 0;
};

// Keeps a child object, or a component on the object at `path`, switched on while the state's
// normalized time lies in [start, end) (within each loop for a looping state) and off for the rest
// of the state; a state that plays once switches it off when it has played through. Several spans
// on the same target add up. Leaving the state switches its targets off unless the next state
// drives them too. A span crossed within one frame still switches its target on for that frame,
// so that a short hit area is not lost at a high game speed.
struct AnimatorSpan {
    std::string path;  // below the animator's object, "a/b"; "" is the object itself (components only)
    float start = 0;
    float end = 1;
    std::string componentType;  // empty: the object at `path` is shown and hidden
    std::function<Component*(const GameObject&)> findComponent;

    static AnimatorSpan ChildObject(std::string path, float start, float end) {
        return {std::move(path), start, end, {}, {}};
    }
    // The first T on the object at `path` is enabled and disabled (a collider, a sprite renderer).
    template <class T>
    static AnimatorSpan EnabledComponent(std::string path, float start, float end) {
        return {std::move(path), start, end, typeid(T).name(),
                [](const GameObject& g) -> Component* { return g.GetComponent<T>(); }};
    }
    // Spans on the same object and kind of component drive one target.
    std::string TargetKey() const { return path + '\x1f' + componentType; }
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

struct AnimatorStateInfo {
    std::string name;
    // Seconds in the state / its length (at speed 1); keeps growing past 1 (loops count whole).
    float normalizedTime = 0;
    float length = 0;
    bool loop = false;
    bool IsName(const std::string& n) const { return n == name; }
};

// Runs a controller on game time, after the frame's updates (LateUpdate): time advances by the
// frame's game delta × speed, the clip calls passed on the way are made in time order, then at
// most one transition is taken (the calls at the start of the state it enters are made in the same
// frame) and the spans are applied. Frames of the current state go to the SpriteResolver on this
// object or below. Re-enabling the object starts over in the default state with the parameters'
// initial values, so a pooled object plays its clip from the start again. A call whose handler
// changes the state or switches the animator off ends the calls of that frame.
class Animator : public Component {
public:
    float speed = 1.0f;

    void SetController(AnimatorControllerRef controller);
    const AnimatorControllerRef& controller() const { return controller_; }

    void SetBool(const std::string& name, bool value);
    bool GetBool(const std::string& name) const;
    void SetTrigger(const std::string& name);
    void ResetTrigger(const std::string& name);
    bool IsTriggerSet(const std::string& name) const;

    AnimatorStateInfo GetCurrentStateInfo(int layer = 0) const;
    // Jumps to a state at a normalized time.
    void Play(const std::string& state, float normalizedTime = 0);
    // Back to the default state and the initial parameter values.
    void Rebind();
    // Advances by dt seconds of game time (LateUpdate calls it with the frame's delta).
    void Tick(float dt);

    void OnEnable() override { Rebind(); }
    void LateUpdate() override;

private:
    void EnterState(const AnimatorState* state, float normalizedTime);
    // False when a handler changed the state or switched the animator off.
    bool FireEvents();
    void Dispatch(const AnimationEvent& e);
    // `from` < 0: the state was just entered (no span was crossed on the way). Missing targets are
    // reported only from a frame's tick: while a scene is built, its children may still be to come.
    void ApplySpans(double from, bool report);
    void SetTarget(const AnimatorSpan& span, bool on, bool report);
    void ApplyFrame();
    bool ConditionsHold(const AnimatorTransition& t) const;
    AnimatorControllerRef controller_;
    std::map<std::string, bool> bools_;
    std::map<std::string, bool> triggers_;
    const AnimatorState* current_ = nullptr;
    const AnimatorTimeline* timeline_ = nullptr;
    double time_ = 0;         // seconds in the current state (double: long loops stay exact)
    double eventCursor_ = 0;  // state time up to which the clip's calls have been made
    uint64_t entries_ = 0;    // counts state entries, so that a call can tell the state changed
};

}  // namespace engine
