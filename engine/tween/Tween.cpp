/*
 * Runs animations over time: each frame TweenSystem steps its active tweens, Step waits out the
 * delay and adds to the elapsed time, Goto turns that time into a cycle and a position within it,
 * and Apply writes the value. A sequence is itself a tween, whose children leave the system's list
 * and are moved by Goto from the sequence's own position. The functions in Tweens put what they
 * build on the list at once, so it runs without a start call and lives on if the caller drops the
 * handle. When Step returns false, the system kills the tween and drops it after the pass.
 */
#include "engine/tween/Tween.h"

#include <algorithm>
#include <cmath>
#include <unordered_set>

#include "engine/text/Random.h"

namespace engine {

// ---- TweenCore ----

void TweenCore::Kill(bool complete) {
    if (killed_) return;
    // Completing has to come before killed_ is set, because Complete returns at once on a killed
    // tween.
    if (complete && !completed_) Complete();
    killed_ = true;
    if (onKill) onKill();
}

void TweenCore::Complete() {
    if (killed_ || completed_) return;
    if (!begun_) {
        begun_ = true;
        Begin();
    }
    float end = loops < 0 ? duration * static_cast<float>(lastCycle_ + 1) : FullDuration();
    elapsed_ = end;
    Goto(end);
    completed_ = true;
    if (onComplete) onComplete();
}

void TweenCore::Restart() {
    if (killed_) return;
    // begun_ stays set, so neither Begin nor onStart runs a second time. A tween that hasn't begun
    // has nothing to rewind. Either way the delay is waited out again.
    if (begun_) {
        lastCycle_ = 0;
        OnLoopRestart();
        Apply(0, 0);
    }
    elapsed_ = 0;
    delayElapsed_ = 0;
    completed_ = false;
    paused_ = false;
}

void TweenCore::Goto(float t) {
    if (!begun_) {
        begun_ = true;
        Begin();
    }
    // With a duration of 0.5, t = 1.2 gives cycle 2 and p = 0.2. A zero duration gives cycle 0 and
    // p = 0 instead of a division by zero.
    int cycle = duration > 0 ? static_cast<int>(std::floor(t / duration)) : 0;
    float p = duration > 0 ? t - static_cast<float>(cycle) * duration : 0;
    // The very end belongs to the last cycle, not to the start of one more: for two loops of 0.5,
    // t = 1 first gives cycle 2 and p = 0, which become cycle 1 and p = 0.5.
    if (loops >= 0 && cycle >= loops) {
        cycle = std::max(loops - 1, 0);
        p = duration;
    }
    if (duration <= 0) p = 0;
    // A long frame can pass several cycles. Each finished one is first shown at its end and
    // reported, and only then does OnLoopRestart prepare the next.
    while (lastCycle_ < cycle) {
        Apply(duration, lastCycle_);
        if (onStepComplete) onStepComplete();
        lastCycle_++;
        OnLoopRestart();
    }
    Apply(p, cycle);
}

bool TweenCore::Step(float dt) {
    if (killed_) return false;
    if (completed_) return false;
    if (paused_) return true;
    // Frame times are floats: treat a hair short of the mark as reaching it.
    constexpr float kEps = 1e-5f;
    if (delayElapsed_ < delay) {
        delayElapsed_ += dt;
        if (delayElapsed_ + kEps < delay) return true;
        // What is left of the frame after the delay goes into the animation: with a delay of 0.5,
        // 0.49 already waited and a dt of 0.03, that is 0.02.
        dt = std::max(0.0f, delayElapsed_ - delay);
        delayElapsed_ = delay;
    }
    if (!begun_) {
        begun_ = true;
        Begin();
        if (onStart) onStart();
    }
    elapsed_ += dt;
    float full = FullDuration();
    if (elapsed_ + kEps >= full) {
        elapsed_ = full;
        Goto(full);
        // Set before the callbacks, so that Complete or Kill(true) called from one of them doesn't
        // finish the tween again. Goto reports only the cycles before the last, so the last one's
        // onStepComplete is raised here.
        completed_ = true;
        if (onUpdate) onUpdate();
        if (onStepComplete) onStepComplete();
        if (onComplete) onComplete();
        return false;
    }
    Goto(elapsed_);
    if (onUpdate) onUpdate();
    return !killed_;
}

// ---- SequenceTween ----

void SequenceTween::Place(float at, std::shared_ptr<TweenCore> t) {
    if (!t) return;
    // From here on the sequence moves the child; left on the system's list, it would also be
    // stepped on its own time.
    if (auto* sys = Engine::Get().FindSystem<TweenSystem>()) sys->Remove(t.get());
    t->inSequence = true;
    if (t->loops < 0) t->loops = 1;  // a nested endless loop would never let the sequence end
    // The delay becomes part of the start, because children are moved by Goto, which knows nothing
    // of delays. Placed at 1 with a delay of 0.25, the tween starts at 1.25.
    float start = at + t->delay;
    t->delay = 0;
    duration = std::max(duration, start + t->FullDuration());
    items_.push_back(Item{start, std::move(t), {}, false});
}

void SequenceTween::Append(std::shared_ptr<TweenCore> t) {
    // Noted before Place lengthens the sequence, so that Join starts its tween together with this
    // one. If 1 s and then 0.5 s are appended from zero, this ends up as 1 and the duration as
    // 1.5. Appended intervals and callbacks leave it alone.
    lastAppendStart_ = duration;
    Place(duration, std::move(t));
}

void SequenceTween::Join(std::shared_ptr<TweenCore> t) { Place(lastAppendStart_, std::move(t)); }

void SequenceTween::Insert(float at, std::shared_ptr<TweenCore> t) { Place(at, std::move(t)); }

void SequenceTween::AppendInterval(float seconds) { duration += std::max(0.0f, seconds); }

void SequenceTween::PrependInterval(float seconds) {
    seconds = std::max(0.0f, seconds);
    for (auto& it : items_) it.start += seconds;
    // Shifted with the items, so that a later Join still lines up with the last appended tween.
    lastAppendStart_ += seconds;
    duration += seconds;
}

void SequenceTween::AppendCallback(std::function<void()> cb) { InsertCallback(duration, std::move(cb)); }

void SequenceTween::InsertCallback(float at, std::function<void()> cb) {
    // The null tween is what tells Apply that this item is a callback.
    items_.push_back(Item{at, nullptr, std::move(cb), false});
    duration = std::max(duration, at);
}

void SequenceTween::Apply(float p, int cycle) {
    bool reverse = loopType == LoopType::Yoyo && (cycle % 2 == 1);
    // Odd yoyo cycles play backwards: with a duration of 2, p = 0.5 becomes position 1.5.
    float pos = reverse ? duration - p : p;
    for (auto& it : items_) {
        if (!it.tween) {
            // Passing the start is enough, since a frame rarely lands on it exactly. fired then
            // holds the callback back until OnLoopRestart clears it.
            if (!it.fired && pos >= it.start) {
                it.fired = true;
                if (it.callback) it.callback();
            }
            continue;
        }
        TweenCore& child = *it.tween;
        if (child.killed_) continue;
        float local = pos - it.start;
        // A child not reached yet stays unbegun. One that has begun is held at its start when the
        // position moves back before it.
        if (local < 0) {
            if (child.begun_) child.Goto(0);
            continue;
        }
        float full = child.FullDuration();
        // Goto calls Begin when the child is first reached. Finished children are set to their end
        // again on each pass, in list order, so when two reached children write the same value,
        // the one added later wins.
        child.Goto(std::min(local, full));
        // Goto doesn't raise onComplete, so it is raised here. completed_ prevents a repeat until
        // the position is back inside the child or the loop restarts.
        if (local >= full && !child.completed_) {
            child.completed_ = true;
            if (child.onComplete) child.onComplete();
        } else if (local < full) {
            child.completed_ = false;
        }
    }
}

void SequenceTween::OnLoopRestart() {
    for (auto& it : items_) it.fired = false;
    if (loopType == LoopType::Restart || loopType == LoopType::Incremental) {
        // Rewinding from last to first lets the earliest added child write last, so its starting
        // value is the one that stays when several share a property. Yoyo skips this, as its next
        // cycle plays back from where this one ended.
        for (auto rit = items_.rbegin(); rit != items_.rend(); ++rit) {
            if (!rit->tween || !rit->tween->begun_) continue;
            rit->tween->lastCycle_ = 0;
            rit->tween->OnLoopRestart();
            rit->tween->Apply(0, 0);
            rit->tween->completed_ = false;
        }
    }
}

// ---- Handles ----

Sequence& Sequence::Append(const Tween& t) {
    // An empty handle ignores the call and still returns itself, so a chain needs no checks. The
    // calls below do the same.
    if (seq_) seq_->Append(t.Core());
    return *this;
}
Sequence& Sequence::Join(const Tween& t) {
    if (seq_) seq_->Join(t.Core());
    return *this;
}
Sequence& Sequence::Insert(float at, const Tween& t) {
    if (seq_) seq_->Insert(at, t.Core());
    return *this;
}
Sequence& Sequence::AppendInterval(float seconds) {
    if (seq_) seq_->AppendInterval(seconds);
    return *this;
}
Sequence& Sequence::PrependInterval(float seconds) {
    if (seq_) seq_->PrependInterval(seconds);
    return *this;
}
Sequence& Sequence::AppendCallback(std::function<void()> cb) {
    if (seq_) seq_->AppendCallback(std::move(cb));
    return *this;
}
Sequence& Sequence::InsertCallback(float at, std::function<void()> cb) {
    if (seq_) seq_->InsertCallback(at, std::move(cb));
    return *this;
}

// ---- TweenSystem ----

void TweenSystem::Add(std::shared_ptr<TweenCore> t) { tweens_.push_back(std::move(t)); }

void TweenSystem::Remove(const TweenCore* t) {
    if (stepping_) {
        // The frame's pass still steps it, as it steps every tween there was when it began.
        removed_.push_back(t);
        return;
    }
    tweens_.erase(std::remove_if(tweens_.begin(), tweens_.end(), [t](const auto& p) { return p.get() == t; }),
                  tweens_.end());
}

void TweenSystem::OnLateFrame(float dt, float unscaledDt) {
    // The tweens there were when the pass began, by index rather than over a copy (hundreds of
    // shared pointers a frame): those started meanwhile are appended and wait for the next frame.
    const size_t count = tweens_.size();
    stepping_ = true;
    for (size_t i = 0; i < count; ++i) {
        // The list keeps it: nothing is taken out of it before the pass ends.
        TweenCore* t = tweens_[i].get();
        if (!t->IsActive()) continue;
        // False means finished or killed. Kill does nothing to a tween already killed; for a
        // finished one it raises onKill, which therefore follows onComplete.
        if (!t->Step(t->realTime ? unscaledDt : dt)) t->Kill(false);
    }
    stepping_ = false;
    tweens_.erase(std::remove_if(tweens_.begin(), tweens_.end(), [](const auto& p) { return !p->IsActive(); }),
                  tweens_.end());
    std::vector<const TweenCore*> removed;
    removed.swap(removed_);
    // stepping_ is false by now, so Remove erases at once instead of queueing the tween again.
    for (const TweenCore* t : removed) Remove(t);
}

int TweenSystem::KillTarget(const void* target, bool complete) {
    // Null kills nothing, rather than every tween whose target is null.
    if (!target) return 0;
    int n = 0;
    // Kill runs callbacks that may add tweens and so move the list's storage; the copy is
    // unaffected, and tweens added that way aren't killed here.
    auto snapshot = tweens_;
    for (auto& t : snapshot)
        if (t->IsActive() && t->target == target) {
            t->Kill(complete);
            n++;
        }
    return n;
}

// A tween may have the object, its transform or one of its components as target, so all their
// addresses are gathered first. The tweens are killed without completing, which would write end
// values into an object that is going away.
void TweenSystem::OnObjectDestroyed(GameObject* obj) {
    std::unordered_set<const void*> gone{obj, obj->transform()};
    for (auto* c : obj->AllComponents()) gone.insert(c);
    for (auto& t : tweens_)
        if (t->IsActive() && gone.count(t->target)) t->Kill(false);
}

// A sequence counts as one at most, whatever it holds, since Place takes its children off the
// list.
int TweenSystem::ActiveCount() const {
    int n = 0;
    for (auto& t : tweens_)
        if (t->IsActive()) n++;
    return n;
}

// ---- Making tweens ----

namespace {
// With zero swings the sine would be zero throughout and nothing would move.
float PunchSwings(int vibrato) { return static_cast<float>(std::max(1, vibrato)); }
float PunchElasticity(float elasticity) { return std::clamp(elasticity, 0.0f, 1.0f); }
// The offset at progress p of a punch that swings n times, its swings past rest scaled by el.
Vector3 PunchOffset(Vector3 punch, float n, float el, float p) {
    // Each swing is half a sine wave, shrinking as p grows. With n = 4 and el = 0.5, p = 0.125
    // gives 0.875 of the punch, and p = 0.375 gives -0.3125 of it: -1 * 0.5 * 0.625.
    float sw = std::sin(3.14159265358979f * n * p);
    if (sw < 0) sw *= el;
    return punch * ((1 - p) * sw);
}
}  // namespace

TransformPunchTween::TransformPunchTween(Transform* t, Part part, Vector3 punch, float dur, int vibrato,
                                         float elasticity)
    : transform_(t), part_(part), punch_(punch), swings_(PunchSwings(vibrato)), elasticity_(PunchElasticity(elasticity)) {
    duration = dur;
    ease = Ease::Linear;
}

Vector3 TransformPunchTween::Get() const {
    switch (part_) {
        case Part::Position: return transform_->localPosition();
        case Part::Scale: return transform_->localScale();
        // The angle travels in x alone; Set reads it from there, and DOPunchRotation puts its
        // degrees there.
        case Part::Rotation: return Vector3{transform_->localRotation(), 0, 0};
    }
    return {};
}

void TransformPunchTween::Set(Vector3 v) const {
    switch (part_) {
        case Part::Position: transform_->SetLocalPosition(v); break;
        case Part::Scale: transform_->SetLocalScale(v); break;
        case Part::Rotation: transform_->SetLocalRotation(v.x); break;
    }
}

// As an OffsetTween with Punch's offset.
void TransformPunchTween::Apply(float p, int) {
    // A zero duration counts as finished, which avoids the division and sets rest_ itself. Every
    // value is worked out from rest_, not from the one written before, so rounding errors don't
    // build up.
    float t = duration <= 0 ? 1.0f : p / duration;
    Set(t >= 1 ? rest_ : rest_ + PunchOffset(punch_, swings_, elasticity_, EaseValue(ease, t)));
}

namespace Tweens {

namespace {
TweenSystem& Sys() { return Engine::Get().GetSystem<TweenSystem>(); }

template <class T>
Tween Make(std::function<T()> g, std::function<void(T)> s, T end, float duration) {
    auto t = std::make_shared<ValueTween<T>>(std::move(g), std::move(s), end, duration);
    Sys().Add(t);
    return Tween(t);
}
}  // namespace

Tween To(std::function<float()> g, std::function<void(float)> s, float end, float d) { return Make(g, s, end, d); }
Tween To(std::function<Vector2()> g, std::function<void(Vector2)> s, Vector2 end, float d) {
    return Make(g, s, end, d);
}
Tween To(std::function<Vector3()> g, std::function<void(Vector3)> s, Vector3 end, float d) {
    return Make(g, s, end, d);
}
Tween To(std::function<Color()> g, std::function<void(Color)> s, Color end, float d) {
    auto t = std::make_shared<ValueTween<Color>>(std::move(g), std::move(s), end, d);
    Sys().Add(t);
    return Tween(t);
}

Tween Counter(int from, int to, float duration, std::function<void(int)> setter) {
    // Getter and setter share this float, so the fraction is kept between frames while the caller
    // sees whole numbers: 2.5 is passed on as 3.
    auto value = std::make_shared<float>(static_cast<float>(from));
    auto t = std::make_shared<ValueTween<float>>([value] { return *value; },
                                                 [value, setter](float v) {
                                                     *value = v;
                                                     setter(static_cast<int>(std::lround(v)));
                                                 },
                                                 static_cast<float>(to), duration);
    t->ease = Ease::Linear;
    Sys().Add(t);
    return Tween(t);
}

Tween Delay(float seconds, std::function<void()> onComplete) {
    // The value never changes; the tween serves only for its running time and its onComplete.
    auto t = std::make_shared<ValueTween<float>>([] { return 0.0f; }, [](float) {}, 0.0f, seconds);
    t->onComplete = std::move(onComplete);
    Sys().Add(t);
    return Tween(t);
}

Tween Punch(std::function<Vector3()> g, std::function<void(Vector3)> s, Vector3 punch, float duration, int vibrato,
            float elasticity) {
    const float n = PunchSwings(vibrato);
    const float el = PunchElasticity(elasticity);
    auto offset = [punch, n, el](float p) { return PunchOffset(punch, n, el, p); };
    auto t = std::make_shared<OffsetTween>(std::move(g), std::move(s), offset, duration);
    Sys().Add(t);
    return Tween(t);
}

Tween Shake(std::function<Vector3()> g, std::function<void(Vector3)> s, Vector3 strength, float duration,
            int vibrato, float randomness, bool fadeOut) {
    // One point per vibration: a vibrato of 10 over 0.5 s gives 5. They are all drawn now, so the
    // path stays the same when the tween loops.
    int n = std::max(1, static_cast<int>(std::lround(static_cast<float>(vibrato) * duration)));
    std::vector<Vector3> points;
    float angle = Random::Range(0.0f, 360.0f);
    for (int i = 0; i < n; ++i) {
        // Each point lies roughly opposite the one before, off by up to randomness degrees; with 0
        // the shake stays on one line.
        if (i > 0) angle = angle - 180.0f + Random::Range(-randomness, randomness);
        float mag = fadeOut ? 1.0f - static_cast<float>(i) / static_cast<float>(n) : 1.0f;
        float r = angle * kDeg2Rad;
        points.push_back({std::cos(r) * mag * strength.x, std::sin(r) * mag * strength.y, 0});
    }
    // The last point is rest, so the shake ends where it began. With n = 1 it is the only point
    // and nothing moves.
    points.back() = {0, 0, 0};
    auto offset = [points, n](float p) {
        float f = p * static_cast<float>(n);
        // With n = 5, p = 0.5 gives f = 2.5: halfway from points[1] to points[2]. The limit keeps
        // p = 1 in the last segment, with local = 1.
        int seg = std::min(static_cast<int>(f), n - 1);
        float local = f - static_cast<float>(seg);
        Vector3 from = seg == 0 ? Vector3{} : points[seg - 1];
        return Vector3::Lerp(from, points[seg], local);
    };
    auto t = std::make_shared<OffsetTween>(std::move(g), std::move(s), offset, duration);
    Sys().Add(t);
    return Tween(t);
}

Sequence NewSequence() {
    auto s = std::make_shared<SequenceTween>();
    // The sequence is listed while still empty, so fill it before the next OnLateFrame pass steps
    // it.
    Sys().Add(s);
    return Sequence(s);
}

int Kill(const void* target, bool complete) { return Sys().KillTarget(target, complete); }
int ActiveCount() { return Sys().ActiveCount(); }

// The lambdas hold a bare pointer to the transform. Setting it as target, here and in the
// shortcuts below, is what lets OnObjectDestroyed and Kill find the tween.
Tween DOMove(Transform* t, Vector3 end, float d) {
    return To(std::function<Vector3()>([t] { return t->position(); }),
              std::function<void(Vector3)>([t](Vector3 v) { t->SetPosition(v); }), end, d)
        .SetTarget(t);
}
Tween DOLocalMove(Transform* t, Vector3 end, float d) {
    return To(std::function<Vector3()>([t] { return t->localPosition(); }),
              std::function<void(Vector3)>([t](Vector3 v) { t->SetLocalPosition(v); }), end, d)
        .SetTarget(t);
}
Tween DOScale(Transform* t, Vector3 end, float d) {
    return To(std::function<Vector3()>([t] { return t->localScale(); }),
              std::function<void(Vector3)>([t](Vector3 v) { t->SetLocalScale(v); }), end, d)
        .SetTarget(t);
}
Tween DOScale(Transform* t, float end, float d) { return DOScale(t, Vector3{end, end, end}, d); }
Tween DOLocalRotate(Transform* t, float end, float d) {
    return To(std::function<float()>([t] { return t->localRotation(); }),
              std::function<void(float)>([t](float v) { t->SetLocalRotation(v); }), end, d)
        .SetTarget(t);
}
Tween DORotate(Transform* t, float end, float d) {
    return To(std::function<float()>([t] { return t->rotation(); }),
              std::function<void(float)>([t](float v) { t->SetRotation(v); }), end, d)
        .SetTarget(t);
}
namespace {
Tween PunchTransform(Transform* t, TransformPunchTween::Part part, Vector3 punch, float d, int vibrato,
                     float elasticity) {
    auto tween = std::make_shared<TransformPunchTween>(t, part, punch, d, vibrato, elasticity);
    Sys().Add(tween);
    return Tween(tween).SetTarget(t);
}
}  // namespace

Tween DOPunchPosition(Transform* t, Vector3 punch, float d, int vibrato, float elasticity) {
    return PunchTransform(t, TransformPunchTween::Part::Position, punch, d, vibrato, elasticity);
}
Tween DOPunchScale(Transform* t, Vector3 punch, float d, int vibrato, float elasticity) {
    return PunchTransform(t, TransformPunchTween::Part::Scale, punch, d, vibrato, elasticity);
}
Tween DOPunchRotation(Transform* t, float punchDegrees, float d, int vibrato, float elasticity) {
    return PunchTransform(t, TransformPunchTween::Part::Rotation, Vector3{punchDegrees, 0, 0}, d, vibrato, elasticity);
}
Tween DOShakePosition(Transform* t, float d, float strength, int vibrato, float randomness, bool fadeOut) {
    return Shake([t] { return t->localPosition(); }, [t](Vector3 v) { t->SetLocalPosition(v); },
                 Vector3{strength, strength, 0}, d, vibrato, randomness, fadeOut)
        .SetTarget(t);
}
Tween DOShakeScale(Transform* t, float d, float strength, int vibrato, float randomness, bool fadeOut) {
    return Shake([t] { return t->localScale(); }, [t](Vector3 v) { t->SetLocalScale(v); },
                 Vector3{strength, strength, 0}, d, vibrato, randomness, fadeOut)
        .SetTarget(t);
}

}  // namespace Tweens

}  // namespace engine
