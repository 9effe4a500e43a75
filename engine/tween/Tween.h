#pragma once
#include <functional>
#include <limits>
#include <memory>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Math.h"
#include "engine/tween/Ease.h"

namespace engine {

enum class LoopType { Restart, Yoyo, Incremental };

// One tween or sequence. Driven by the TweenSystem after the frame's updates, in game time
// (following the time scale) unless SetUpdate(true) asks for real time.
class TweenCore : public std::enable_shared_from_this<TweenCore> {
public:
    virtual ~TweenCore() = default;

    float duration = 0;
    float delay = 0;
    int loops = 1;  // -1 = forever
    LoopType loopType = LoopType::Restart;
    Ease ease = Ease::OutQuad;
    bool realTime = false;
    const void* target = nullptr;
    std::function<void()> onStart, onUpdate, onStepComplete, onComplete, onKill;

    bool IsActive() const { return !killed_; }
    bool IsPlaying() const { return !killed_ && !paused_ && !completed_; }
    bool IsComplete() const { return completed_; }
    float Elapsed() const { return elapsed_; }
    float FullDuration() const {
        return loops < 0 ? std::numeric_limits<float>::infinity() : duration * static_cast<float>(loops);
    }

    void Pause() { paused_ = true; }
    void Play() { paused_ = false; }
    // Ends it now; with complete, first jumps to the end value and calls onComplete.
    void Kill(bool complete = false);
    // Jumps to the end (of the last loop) and completes.
    void Complete();
    // Back to the start values and plays again.
    void Restart();

    // Advances by dt seconds (already chosen game or real). Returns false once finished or killed.
    bool Step(float dt);
    // Puts the tween at time t of its loops (0..FullDuration), applying values.
    void Goto(float t);

    bool inSequence = false;

protected:
    friend class SequenceTween;
    // Captures the start values the first time the tween starts.
    virtual void Begin() {}
    // Applies the state at position p (0..duration) of loop cycle `cycle`.
    virtual void Apply(float p, int cycle) = 0;
    // Start values change per loop for incremental loops; sequences rewind their children.
    virtual void OnLoopRestart() {}

    bool begun_ = false;
    bool killed_ = false;
    bool paused_ = false;
    bool completed_ = false;
    float elapsed_ = 0;
    float delayElapsed_ = 0;
    int lastCycle_ = 0;
};

// A value tween from the getter's value at start to `end`.
template <class T>
class ValueTween : public TweenCore {
public:
    ValueTween(std::function<T()> getter, std::function<void(T)> setter, T end, float dur)
        : get_(std::move(getter)), set_(std::move(setter)), end_(end) {
        duration = dur;
    }
    void SetFrom(T from) {
        from_ = from;
        hasFrom_ = true;
    }
    bool relative = false;

protected:
    void Begin() override {
        start_ = hasFrom_ ? from_ : get_();
        change_ = relative ? end_ : end_ - start_;
    }
    void Apply(float p, int cycle) override {
        float t = duration <= 0 ? 1.0f : p / duration;
        bool reverse = loopType == LoopType::Yoyo && (cycle % 2 == 1);
        if (reverse) t = 1 - t;
        float e = EaseValue(ease, t);
        T base = start_;
        if (loopType == LoopType::Incremental) base = start_ + change_ * static_cast<float>(cycle);
        set_(base + change_ * e);
    }

private:
    std::function<T()> get_;
    std::function<void(T)> set_;
    T end_;
    T start_{}, change_{}, from_{};
    bool hasFrom_ = false;
};

// An offset over time added to a rest value captured at start; ends exactly at rest.
class OffsetTween : public TweenCore {
public:
    OffsetTween(std::function<Vector3()> getter, std::function<void(Vector3)> setter,
                std::function<Vector3(float progress)> offset, float dur)
        : get_(std::move(getter)), set_(std::move(setter)), offset_(std::move(offset)) {
        duration = dur;
        ease = Ease::Linear;
    }

protected:
    void Begin() override { rest_ = get_(); }
    void Apply(float p, int) override {
        float t = duration <= 0 ? 1.0f : p / duration;
        set_(t >= 1 ? rest_ : rest_ + offset_(EaseValue(ease, t)));
    }

private:
    std::function<Vector3()> get_;
    std::function<void(Vector3)> set_;
    std::function<Vector3(float)> offset_;
    Vector3 rest_{};
};

// Punch's swing on one transform's local position, scale or rotation (in x), with the same
// sums and no function objects: every hit punches a body and its number.
class TransformPunchTween : public TweenCore {
public:
    enum class Part { Position, Scale, Rotation };
    TransformPunchTween(Transform* t, Part part, Vector3 punch, float dur, int vibrato, float elasticity);

protected:
    void Begin() override { rest_ = Get(); }
    void Apply(float p, int) override;

private:
    Vector3 Get() const;
    void Set(Vector3 v) const;
    Transform* transform_;
    Part part_;
    Vector3 punch_;
    float swings_;
    float elasticity_;
    Vector3 rest_{};
};

class SequenceTween : public TweenCore {
public:
    SequenceTween() { ease = Ease::Linear; }
    void Append(std::shared_ptr<TweenCore> t);
    void Join(std::shared_ptr<TweenCore> t);
    void Insert(float at, std::shared_ptr<TweenCore> t);
    void AppendInterval(float seconds);
    void PrependInterval(float seconds);
    void AppendCallback(std::function<void()> cb);
    void InsertCallback(float at, std::function<void()> cb);

protected:
    void Apply(float p, int cycle) override;
    void OnLoopRestart() override;

private:
    struct Item {
        float start;
        std::shared_ptr<TweenCore> tween;  // null for a callback
        std::function<void()> callback;
        bool fired = false;
    };
    void Place(float at, std::shared_ptr<TweenCore> t);
    std::vector<Item> items_;
    float lastAppendStart_ = 0;
};

// A chaining handle around a tween. Empty handles accept every call and do nothing.
class Tween {
public:
    Tween() = default;
    explicit Tween(std::shared_ptr<TweenCore> c) : core_(std::move(c)) {}

    Tween& SetEase(Ease e) {
        if (core_) core_->ease = e;
        return *this;
    }
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart) {
        if (core_) {
            core_->loops = loops == 0 ? 1 : loops;
            core_->loopType = type;
        }
        return *this;
    }
    Tween& SetDelay(float d) {
        if (core_) core_->delay = d;
        return *this;
    }
    // true: runs in real time, also while the game is paused.
    Tween& SetUpdate(bool independentOfTimeScale) {
        if (core_) core_->realTime = independentOfTimeScale;
        return *this;
    }
    Tween& SetTarget(const void* target) {
        if (core_) core_->target = target;
        return *this;
    }
    Tween& OnComplete(std::function<void()> f) {
        if (core_) core_->onComplete = std::move(f);
        return *this;
    }
    Tween& OnUpdate(std::function<void()> f) {
        if (core_) core_->onUpdate = std::move(f);
        return *this;
    }
    Tween& OnStart(std::function<void()> f) {
        if (core_) core_->onStart = std::move(f);
        return *this;
    }
    Tween& OnStepComplete(std::function<void()> f) {
        if (core_) core_->onStepComplete = std::move(f);
        return *this;
    }
    Tween& OnKill(std::function<void()> f) {
        if (core_) core_->onKill = std::move(f);
        return *this;
    }

    void Kill(bool complete = false) {
        if (core_) core_->Kill(complete);
    }
    void Complete() {
        if (core_) core_->Complete();
    }
    void Pause() {
        if (core_) core_->Pause();
    }
    void Play() {
        if (core_) core_->Play();
    }
    void Restart() {
        if (core_) core_->Restart();
    }
    bool IsActive() const { return core_ && core_->IsActive(); }
    bool IsPlaying() const { return core_ && core_->IsPlaying(); }
    explicit operator bool() const { return IsActive(); }
    const std::shared_ptr<TweenCore>& Core() const { return core_; }

private:
    std::shared_ptr<TweenCore> core_;
};

class Sequence : public Tween {
public:
    Sequence() = default;
    explicit Sequence(std::shared_ptr<SequenceTween> s) : Tween(s), seq_(std::move(s)) {}
    Sequence& Append(const Tween& t);
    Sequence& Join(const Tween& t);
    Sequence& Insert(float at, const Tween& t);
    Sequence& AppendInterval(float seconds);
    Sequence& PrependInterval(float seconds);
    Sequence& AppendCallback(std::function<void()> cb);
    Sequence& InsertCallback(float at, std::function<void()> cb);

private:
    std::shared_ptr<SequenceTween> seq_;
};

// Updates every running tween once a frame and drops tweens whose target object is destroyed.
class TweenSystem : public EngineSystem {
public:
    int Order() const override { return 100; }
    void OnLateFrame(float dt, float unscaledDt) override;
    void OnObjectDestroyed(GameObject* obj) override;

    void Add(std::shared_ptr<TweenCore> t);
    void Remove(const TweenCore* t);
    // Kills every tween whose target is `target`; returns how many.
    int KillTarget(const void* target, bool complete = false);
    int ActiveCount() const;

private:
    std::vector<std::shared_ptr<TweenCore>> tweens_;
    bool stepping_ = false;
    std::vector<const TweenCore*> removed_;  // taken into a sequence while the frame's pass ran
};

// Making tweens. Everything below starts playing at once.
namespace Tweens {

Tween To(std::function<float()> getter, std::function<void(float)> setter, float end, float duration);
Tween To(std::function<Vector2()> getter, std::function<void(Vector2)> setter, Vector2 end, float duration);
Tween To(std::function<Vector3()> getter, std::function<void(Vector3)> setter, Vector3 end, float duration);
Tween To(std::function<Color()> getter, std::function<void(Color)> setter, Color end, float duration);
// A counter from `from` to `to`, rounded to whole numbers for the setter.
Tween Counter(int from, int to, float duration, std::function<void(int)> setter);
// A tween that only waits (a timer with a completion).
Tween Delay(float seconds, std::function<void()> onComplete);
// A punch: an offset that swings `vibrato` times and settles back at rest. Elasticity 0..1
// scales the swings past rest (higher values are clamped to 1).
Tween Punch(std::function<Vector3()> getter, std::function<void(Vector3)> setter, Vector3 punch, float duration,
            int vibrato = 10, float elasticity = 1.0f);
// A shake: random offsets of `strength` at `vibrato` shakes per second within `randomness`
// degrees of the previous direction, fading out when asked, ending at rest.
Tween Shake(std::function<Vector3()> getter, std::function<void(Vector3)> setter, Vector3 strength, float duration,
            int vibrato = 10, float randomness = 90, bool fadeOut = true);
Sequence NewSequence();

int Kill(const void* target, bool complete = false);
int ActiveCount();

// Shortcuts on transforms (the target is the transform, so Kill(transform) stops them).
Tween DOMove(Transform* t, Vector3 end, float duration);
Tween DOLocalMove(Transform* t, Vector3 end, float duration);
Tween DOScale(Transform* t, Vector3 end, float duration);
Tween DOScale(Transform* t, float end, float duration);
// Z rotation in degrees; goes the long way round when asked for more than 360.
Tween DOLocalRotate(Transform* t, float endDegrees, float duration);
Tween DORotate(Transform* t, float endDegrees, float duration);
Tween DOPunchPosition(Transform* t, Vector3 punch, float duration, int vibrato = 10, float elasticity = 1);
Tween DOPunchScale(Transform* t, Vector3 punch, float duration, int vibrato = 10, float elasticity = 1);
Tween DOPunchRotation(Transform* t, float punchDegrees, float duration, int vibrato = 10, float elasticity = 1);
Tween DOShakePosition(Transform* t, float duration, float strength = 1, int vibrato = 10, float randomness = 90,
                      bool fadeOut = true);
Tween DOShakeScale(Transform* t, float duration, float strength = 1, int vibrato = 10, float randomness = 90,
                   bool fadeOut = true);

}  // namespace Tweens

}  // namespace engine
