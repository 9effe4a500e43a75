#pragma once
#include <cstdint>
#include <map>
#include <string>

#include "engine/core/Object.h"
#include "engine/gfx/AnimatorController.h"

namespace engine {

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
