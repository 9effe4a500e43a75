/*
 * Plays the states of a controller on a game object. LateUpdate feeds Tick, which advances the
 * state's time, makes the clip calls that came due, and then either takes one transition or
 * refreshes the sprite label and the span targets. Every change of state goes through EnterState,
 * which resets the time and the event cursor and raises an entry counter. Handlers may call back
 * into the animator, so the code that runs them compares that counter afterwards and stops when
 * the state it was working on has been left.
 */
#include "engine/gfx/Animator.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "engine/base/Log.h"
#include "engine/core/Engine.h"
#include "engine/gfx/SpriteResolver.h"

namespace engine {

namespace {
// The set is shared by all animators, so a given missing name is logged once per process and not
// once per object or frame.
void WarnMissing(const std::string& what, const std::string& name) {
    static std::set<std::string> said;
    if (said.insert(what + name).second) Log::Warning("Animator: " + what + " \"" + name + "\" does not exist");
}

void WarnOnce(const std::string& message) {
    static std::set<std::string> said;
    if (said.insert(message).second) Log::Warning(message);
}

// Float frame deltas summed up land a hair before a call's time as often as after it: a call due
// within this many seconds counts as reached.
constexpr double kReach = 1e-6;
// More calls than this in one frame means a clip far shorter than a frame: the rest are dropped.
constexpr size_t kMaxCallsPerFrame = 1000;

// State times (seconds) in (from, to] at which normalized time t of a state of that length comes.
void Occurrences(float t, double from, double to, bool loop, double length, std::vector<double>& out) {
    if (length <= 0) {  // a state without length is reached at once, and once
        // EnterState puts the cursor just below 0, so the first check after entry passes here and
        // later ones, starting at 0 or above, do not.
        if (from < 0 && to >= 0) out.push_back(0);
        return;
    }
    if (!loop) {
        double at = t * length;
        if (at > from && at <= to) out.push_back(at);
        return;
    }
    // Starts near the loop that holds from, and never before loop 0. With length 2, t 0.25 and the
    // range (3, 5], k starts at 1; 2.5 is not past 3, so k becomes 2 and 4.5 is added, while 6.5
    // ends the search.
    double k = std::max(0.0, std::floor(from / length - t));
    while ((k + t) * length <= from) k += 1;
    for (; (k + t) * length <= to && out.size() < kMaxCallsPerFrame; k += 1) out.push_back((k + t) * length);
}
}  // namespace

void Animator::SetController(AnimatorControllerRef controller) {
    // The old one lives on until its state's targets are switched off.
    AnimatorControllerRef old = std::move(controller_);
    controller_ = std::move(controller);
    Rebind();
}

// Puts the bools back to the controller's defaults, forgets pending triggers and enters the
// default state. Without a controller it enters no state, which still switches off the targets of
// the old one.
void Animator::Rebind() {
    bools_.clear();
    triggers_.clear();
    if (controller_) bools_ = controller_->bools();
    EnterState(controller_ ? controller_->FindState(controller_->defaultState()) : nullptr, 0);
}

void Animator::EnterState(const AnimatorState* state, float normalizedTime) {
    const AnimatorTimeline* old = timeline_;
    current_ = state;
    timeline_ = state && controller_ ? controller_->FindTimeline(state->name) : nullptr;
    // Entering a 2 second state at 0.5 starts it at 1 second.
    time_ = state ? static_cast<double>(normalizedTime) * state->length : 0;
    eventCursor_ = time_ - kReach;  // calls at the entry time are still to come
    // Counts re-entry of the same state too, which comparing current_ would miss. It rises before
    // any target is switched, since switching can run other components' callbacks.
    ++entries_;
    if (old && gameObject()) {
        for (auto& span : old->spans) {
            // A target that the new state also drives is left alone here, so it is not switched
            // off and on again; ApplySpans below decides its value.
            bool kept = timeline_ && std::any_of(timeline_->spans.begin(), timeline_->spans.end(),
                                                 [&](const AnimatorSpan& s) { return s.TargetKey() == span.TargetKey(); });
            if (!kept) SetTarget(span, false, false);
        }
    }
    ApplyFrame();
    // A negative from means no time has passed: just the spans that cover the entry time count,
    // and missing targets are not logged.
    ApplySpans(-1, false);
}

void Animator::SetBool(const std::string& name, bool value) {
    auto it = bools_.find(name);
    if (it == bools_.end()) {
        WarnMissing("bool", name);
        return;
    }
    it->second = value;
}

bool Animator::GetBool(const std::string& name) const {
    auto it = bools_.find(name);
    return it != bools_.end() && it->second;
}

void Animator::SetTrigger(const std::string& name) {
    if (!controller_ || !controller_->HasTrigger(name)) {
        WarnMissing("trigger", name);
        return;
    }
    // Stays set until a transition that names it is taken, or until ResetTrigger or Rebind clears
    // it.
    triggers_[name] = true;
}

void Animator::ResetTrigger(const std::string& name) { triggers_.erase(name); }

bool Animator::IsTriggerSet(const std::string& name) const { return triggers_.count(name) != 0; }

AnimatorStateInfo Animator::GetCurrentStateInfo(int) const {
    AnimatorStateInfo info;
    if (!current_) return info;
    info.name = current_->name;
    info.length = current_->length;
    info.loop = current_->loop;
    // Not wrapped for loops: 3 seconds into a 2 second loop gives 1.5. A state without length
    // counts as complete, so an exit time up to 1 passes at once.
    info.normalizedTime = current_->length > 0 ? static_cast<float>(time_ / current_->length) : 1.0f;
    return info;
}

void Animator::Play(const std::string& state, float normalizedTime) {
    if (!controller_) return;
    const AnimatorState* s = controller_->FindState(state);
    if (!s) {
        WarnMissing("state", state);
        return;
    }
    EnterState(s, normalizedTime);
}

// True for a transition without conditions. Triggers are just read here; Tick clears them once the
// transition is really taken.
bool Animator::ConditionsHold(const AnimatorTransition& t) const {
    for (auto& c : t.conditions) {
        switch (c.mode) {
            case AnimatorConditionMode::If:
                if (!GetBool(c.parameter)) return false;
                break;
            case AnimatorConditionMode::IfNot:
                if (GetBool(c.parameter)) return false;
                break;
            case AnimatorConditionMode::Trigger:
                if (!IsTriggerSet(c.parameter)) return false;
                break;
        }
    }
    return true;
}

void Animator::Tick(float dt) {
    if (!controller_ || !current_) return;
    const double from = time_;
    time_ += static_cast<double>(dt) * speed;
    // False when a handler entered another state or the animator was switched off; the rest of
    // this tick would then act on a state that is no longer the one it advanced.
    if (!FireEvents()) return;
    const float nt = GetCurrentStateInfo().normalizedTime;
    // Transitions from any state first, then the current state's, each in the order added.
    for (int pass = 0; pass < 2; ++pass) {
        for (auto& t : controller_->transitions()) {
            bool anyState = t.from.empty();
            // Pass 0 takes the transitions with an empty from, pass 1 those that name a state.
            if ((pass == 0) != anyState) continue;
            if (!anyState && t.from != current_->name) continue;
            if (anyState && t.to == current_->name && !t.canTransitionToSelf) continue;
            if (t.hasExitTime && nt < t.exitTime) continue;
            if (!ConditionsHold(t)) continue;
            const AnimatorState* next = controller_->FindState(t.to);
            if (!next) {
                WarnMissing("state", t.to);
                // The triggers stay set, and a later transition may still use them.
                continue;
            }
            // Cleared before the entry, so that a trigger set again by a callback during
            // EnterState is kept for the next tick.
            for (auto& c : t.conditions)
                if (c.mode == AnimatorConditionMode::Trigger) triggers_.erase(c.parameter);
            EnterState(next, 0);
            // Makes the calls placed at the very start of the new state in this same tick.
            // EnterState has already applied its frame and spans, and no second transition is
            // tried until the next tick.
            FireEvents();
            return;
        }
    }
    ApplyFrame();
    ApplySpans(from, true);
}

// Makes the calls between the cursor and the current time, in time order. Returns false when the
// caller must not go on with the state.
bool Animator::FireEvents() {
    if (!timeline_ || timeline_->events.empty()) return true;
    const double to = time_ + kReach;
    // Time stood still or ran backwards, so nothing new was reached.
    if (to <= eventCursor_) return true;
    const double from = eventCursor_;
    eventCursor_ = to;  // before the calls: a handler that ticks again makes none twice
    std::vector<std::pair<double, size_t>> due;
    std::vector<double> at;
    for (size_t i = 0; i < timeline_->events.size(); ++i) {
        at.clear();
        Occurrences(timeline_->events[i].time, from, to, current_->loop, current_->length, at);
        for (double t : at) due.push_back({t, i});
    }
    if (due.size() >= kMaxCallsPerFrame) {
        WarnOnce("Animator on '" + gameObject()->name + "': state \"" + current_->name +
                 "\" is too short for its calls at this speed; some were dropped");
        due.resize(kMaxCallsPerFrame);
    }
    // Pairs compare by time and then by index, so calls due at the same moment keep their order in
    // the timeline.
    std::stable_sort(due.begin(), due.end());
    // Keep a copy: a handler may replace the controller.
    AnimatorControllerRef keep = controller_;
    const AnimatorTimeline* timeline = timeline_;
    const uint64_t entry = entries_;
    for (auto& [t, i] : due) {
        Dispatch(timeline->events[i]);
        // The remaining calls are dropped for good: the cursor has already moved past them.
        if (entries_ != entry || !isActiveAndEnabled()) return false;
    }
    return true;
}

void Animator::Dispatch(const AnimationEvent& e) {
    GameObject* g = gameObject();
    if (!g) return;
    const uint64_t entry = entries_;
    bool handled = false;
    for (auto* receiver : g->GetComponents<AnimationEventReceiver>()) {
        auto* c = dynamic_cast<Component*>(receiver);
        // A receiver that is not a Component has no enabled flag and is always asked.
        if (c && !c->enabled()) continue;
        if (receiver->OnAnimationEvent(e)) handled = true;
        // Checked after each receiver, so those further down the list do not hear a call from a
        // state that was left.
        if (entries_ != entry || !isActiveAndEnabled()) return;
    }
    if (!handled)
        WarnOnce("Animator on '" + g->name + "': no handler for the clip's call \"" + e.function + "\"");
}

// Switches the target of each span on or off for the current time. With from at 0 or above, a span
// whose start was passed since then also counts, even if it has already ended.
void Animator::ApplySpans(double from, bool report) {
    if (!timeline_ || timeline_->spans.empty() || !current_ || !gameObject()) return;
    const double length = current_->length;
    const bool loop = current_->loop && length > 0;
    const double now = time_ + kReach;
    double nt = length > 0 ? now / length : 1;
    // 5 seconds into a 2 second loop gives 2.5, wrapped to 0.5; a state that does not loop stays
    // at 1.
    nt = loop ? nt - std::floor(nt) : std::min(nt, 1.0);
    const auto& spans = timeline_->spans;
    std::vector<double> at;
    for (size_t i = 0; i < spans.size(); ++i) {
        const std::string key = spans[i].TargetKey();
        bool first = true;
        for (size_t j = 0; j < i && first; ++j) first = spans[j].TargetKey() != key;
        if (!first) continue;  // driven with the first span of its target
        bool on = false;
        // Spans with the same target are joined: it is on if one of them is. Setting it span by
        // span would let the last one win.
        for (size_t j = i; j < spans.size() && !on; ++j) {
            if (spans[j].TargetKey() != key) continue;
            // The end is excluded, so spans 0 to 0.5 and 0.5 to 1 do not overlap.
            on = nt >= spans[j].start && nt < spans[j].end;
            if (!on && from >= 0) {
                at.clear();
                // Shows a span shorter than a frame for one frame. In a 1 second state, a step
                // from 0.45 to 0.55 skips a span from 0.5 to 0.51, but its start lies in between,
                // so it is on now and off at the next step.
                Occurrences(spans[j].start, from + kReach, now, loop, length, at);
                on = !at.empty();
            }
        }
        SetTarget(spans[i], on, report);
    }
}

// An empty path means the animator's own object. Without findComponent the span drives the
// object's active flag, otherwise the enabled flag of the component found.
void Animator::SetTarget(const AnimatorSpan& span, bool on, bool report) {
    GameObject* self = gameObject();
    GameObject* target = self;
    if (!span.path.empty()) {
        Transform* t = self->transform()->Find(span.path);
        target = t ? t->gameObject() : nullptr;
    }
    if (!target) {
        if (report) WarnOnce("Animator on '" + self->name + "': no object \"" + span.path + "\" for a span");
        return;
    }
    if (!span.findComponent) {
        // Switched on a change alone, as this runs at every tick.
        if (target->activeSelf() != on) target->SetActive(on);
        return;
    }
    Component* c = span.findComponent(*target);
    if (!c) {
        if (report) WarnOnce("Animator on '" + self->name + "': no component " + span.componentType + " on \"" + span.path +
                 "\" for a span");
        return;
    }
    if (c->enabled() != on) c->SetEnabled(on);
}

void Animator::LateUpdate() { Tick(Time::DeltaTime()); }

void Animator::ApplyFrame() {
    if (!current_ || current_->spriteLabels.empty() || current_->spriteCategory.empty() || !gameObject()) return;
    auto* resolver = gameObject()->GetComponentInChildren<SpriteResolver>();
    if (!resolver) return;
    const int n = static_cast<int>(current_->spriteLabels.size());
    float nt = current_->length > 0 ? static_cast<float>(time_ / current_->length) : 1.0f;
    // With 4 labels, 0.6 of the state gives floor(2.4), label 2. The max keeps a negative time on
    // label 0.
    int frame = static_cast<int>(std::floor(std::max(0.0f, nt) * static_cast<float>(n)));
    // At 1.3 the raw frame is 5: a loop wraps it to 1, a state that plays once holds its last
    // label, 3.
    frame = current_->loop ? frame % n : std::min(frame, n - 1);
    const std::string& label = current_->spriteLabels[static_cast<size_t>(frame)];
    if (resolver->GetCategory() != current_->spriteCategory || resolver->GetLabel() != label)
        resolver->SetCategoryAndLabel(current_->spriteCategory, label);
}

}  // namespace engine
