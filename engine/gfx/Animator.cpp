#include "engine/gfx/Animator.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "engine/base/Log.h"
#include "engine/core/Engine.h"
#include "engine/gfx/SpriteLibrary.h"

namespace engine {

namespace {
void WarnMissing(const std::string& what, const std::string& name) {
    static std::set<std::string> said;
    if (said.insert(what + name).second) Log::Warning("Animator: " + what + " \"" + name + "\" does not exist");
}
}  // namespace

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

const AnimatorState* AnimatorController::FindState(const std::string& name) const {
    for (auto& s : states_)
        if (s.name == name) return &s;
    return nullptr;
}

bool AnimatorController::HasTrigger(const std::string& name) const {
    return std::find(triggers_.begin(), triggers_.end(), name) != triggers_.end();
}

void Animator::SetController(AnimatorControllerRef controller) {
    controller_ = std::move(controller);
    Rebind();
}

void Animator::Rebind() {
    bools_.clear();
    triggers_.clear();
    current_ = nullptr;
    time_ = 0;
    if (!controller_) return;
    bools_ = controller_->bools();
    current_ = controller_->FindState(controller_->defaultState());
    ApplyFrame();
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
    info.normalizedTime = current_->length > 0 ? time_ / current_->length : 1.0f;
    return info;
}

void Animator::Play(const std::string& state, float normalizedTime) {
    if (!controller_) return;
    const AnimatorState* s = controller_->FindState(state);
    if (!s) {
        WarnMissing("state", state);
        return;
    }
    current_ = s;
    time_ = normalizedTime * s->length;
    ApplyFrame();
}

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
    time_ += dt * speed;
    const float nt = GetCurrentStateInfo().normalizedTime;
    // Transitions from any state first, then the current state's, each in the order added.
    for (int pass = 0; pass < 2; ++pass) {
        for (auto& t : controller_->transitions()) {
            bool anyState = t.from.empty();
            if ((pass == 0) != anyState) continue;
            if (!anyState && t.from != current_->name) continue;
            if (anyState && t.to == current_->name && !t.canTransitionToSelf) continue;
            if (t.hasExitTime && nt < t.exitTime) continue;
            if (!ConditionsHold(t)) continue;
            const AnimatorState* next = controller_->FindState(t.to);
            if (!next) {
                WarnMissing("state", t.to);
                continue;
            }
            for (auto& c : t.conditions)
                if (c.mode == AnimatorConditionMode::Trigger) triggers_.erase(c.parameter);
            current_ = next;
            time_ = 0;
            ApplyFrame();
            return;
        }
    }
    ApplyFrame();
}

void Animator::LateUpdate() { Tick(Time::DeltaTime()); }

void Animator::ApplyFrame() {
    if (!current_ || current_->spriteLabels.empty() || current_->spriteCategory.empty() || !gameObject()) return;
    auto* resolver = gameObject()->GetComponentInChildren<SpriteResolver>();
    if (!resolver) return;
    const int n = static_cast<int>(current_->spriteLabels.size());
    float nt = current_->length > 0 ? time_ / current_->length : 1.0f;
    int frame = static_cast<int>(std::floor(std::max(0.0f, nt) * static_cast<float>(n)));
    frame = current_->loop ? frame % n : std::min(frame, n - 1);
    const std::string& label = current_->spriteLabels[static_cast<size_t>(frame)];
    if (resolver->GetCategory() != current_->spriteCategory || resolver->GetLabel() != label)
        resolver->SetCategoryAndLabel(current_->spriteCategory, label);
}

}  // namespace engine
