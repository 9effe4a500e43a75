#pragma once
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

    const AnimatorState* FindState(const std::string& name) const;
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
// frame's game delta × speed, then at most one transition is taken. Frames of the current state
// go to the SpriteResolver on this object or below. Re-enabling the object starts over in the
// default state with the parameters' initial values.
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
    void ApplyFrame();
    bool ConditionsHold(const AnimatorTransition& t) const;
    AnimatorControllerRef controller_;
    std::map<std::string, bool> bools_;
    std::map<std::string, bool> triggers_;
    const AnimatorState* current_ = nullptr;
    float time_ = 0;
};

}  // namespace engine
