#include "engine/core/Engine.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <iterator>

#include "engine/base/Log.h"
#include "engine/base/MainThread.h"
#include "engine/core/Input.h"

namespace engine {

namespace {
// Durations come in float seconds (0.1f is 0.1000000015, 0.02f is 0.0199999996) while the clocks
// add up in double: a microsecond of slack lets a deadline or physics step that float rounding puts
// just past a frame still fall on that frame, never one later.
constexpr double kFloatSecondSlack = 1e-6;
// The longest a lockstep frame waits for the back end: beyond every call's own time-out.
constexpr double kLockstepWaitSeconds = 60;
}  // namespace

namespace {
Engine* g_current = nullptr;
std::atomic<bool> g_signalQuit{false};
std::unique_ptr<Engine> g_default;  // made on demand when code runs without an engine
}  // namespace

// ---- World ----

World::~World() {
    // Every component hears OnDisable and OnDestroy once before the objects are freed.
    std::vector<GameObject*> roots = roots_;
    for (auto* r : roots) DestroyObject(r);
    FlushDestroyed();
}

GameObject* World::NewObject(const std::string& name, Transform* parent, bool active) {
    auto obj = std::unique_ptr<GameObject>(new GameObject(name));
    GameObject* raw = obj.get();
    raw->activeSelf_ = active;
    objects_.emplace(raw, std::move(obj));
    if (parent) {
        raw->transform_.parent_ = parent;
        parent->children_.push_back(&raw->transform_);
    } else {
        roots_.push_back(raw);
    }
    raw->RefreshActiveInHierarchy();
    return raw;
}

GameObject* World::Find(const std::string& name) const {
    GameObject* found = nullptr;
    std::function<void(GameObject*)> walk = [&](GameObject* g) {
        if (found || g->IsDestroyed() || !g->activeSelf()) return;
        if (g->name == name) {
            found = g;
            return;
        }
        for (auto* c : g->transform()->children()) walk(c->gameObject());
    };
    for (auto* r : roots_) walk(r);
    return found;
}

namespace {
// Whether the component's class has its own version of that per-frame method: the function its
// virtual table holds for it differs from Component's. (A g++ extension reads the table; with
// another compiler every component counts as having each.)
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wpmf-conversions"
bool HasOwn(Component* c, void (Component::*method)()) {
    using Fn = void (*)(Component*);
    static Component base;
    return reinterpret_cast<Fn>(c->*method) != reinterpret_cast<Fn>(base.*method);
}
#pragma GCC diagnostic pop
#else
bool HasOwn(Component*, void (Component::*)()) { return true; }
#endif

constexpr void (Component::*kPerFrameMethod[])() = {&Component::Update, &Component::FixedUpdate,
                                                     &Component::LateUpdate};
}  // namespace

void World::Register(Component* c) {
    c->creationOrder_ = nextCreationOrder_++;
    for (int m = 0; m < kPerFrameCount; ++m)
        if (HasOwn(c, kPerFrameMethod[m])) perFrame_[m].push_back(c);
}

void World::DropFixedUpdate(Component* c) {
    auto& list = perFrame_[kFixedUpdate];
    // Called just after the component was made, so it is near the end.
    auto it = std::find(list.rbegin(), list.rend(), c);
    if (it != list.rend()) list.erase(std::next(it).base());
}

void World::ForgetComponents(const std::vector<Component*>& gone) {
    if (gone.empty()) return;
    // Every component still listed is alive, so the mark can be read; the ones going are marked.
    for (Component* c : gone) c->destroyed_ = true;
    auto marked = [](Component* c) { return c->destroyed_; };
    std::erase_if(pendingStart_, marked);
    for (auto& list : perFrame_) std::erase_if(list, marked);
}

void World::Enable(Component* c) {
    if (c->enabledCalled_ || c->destroyed_) return;
    c->enabledCalled_ = true;
    c->OnEnable();
    if (!c->started_) pendingStart_.push_back(c);
}

void World::Disable(Component* c) {
    if (!c->enabledCalled_) return;
    c->enabledCalled_ = false;
    c->OnDisable();
}

void World::OnBecameActive(GameObject* g) {
    if (suspendLifecycle_ > 0) return;
    // Awake first for the components of this object, then enable, then the children. Those
    // added meanwhile are not visited (they had their own Awake when added); slots stay put
    // until the end of the frame, so an index keeps its component.
    const size_t n = g->components_.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = g->components_[i].component.get();
        if (c->destroyed_) continue;
        if (!c->awoken_) {
            c->awoken_ = true;
            c->Awake();
        }
        if (!g->activeInHierarchy()) return;  // Awake may hide its own object
        if (c->enabled_ && !c->destroyed_) Enable(c);
    }
    std::vector<Transform*> kids = g->transform()->children();
    for (auto* k : kids) {
        GameObject* child = k->gameObject();
        if (child->activeSelf() && !child->IsDestroyed() && child->activeInHierarchy()) OnBecameActive(child);
    }
}

void World::OnBecameInactive(GameObject* g) {
    const size_t n = g->components_.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = g->components_[i].component.get();
        if (c->destroyed_) continue;
        Disable(c);
        Engine::Get().StopRoutinesOf(c);
    }
    std::vector<Transform*> kids = g->transform()->children();
    for (auto* k : kids) {
        GameObject* child = k->gameObject();
        if (child->activeSelf() && !child->IsDestroyed()) OnBecameInactive(child);
    }
}

void World::DestroyObject(GameObject* g) {
    if (g->destroyed_) return;
    if (g->activeInHierarchy()) OnBecameInactive(g);
    std::function<void(GameObject*)> mark = [&](GameObject* o) {
        o->destroyed_ = true;
        o->SetActiveInHierarchy(false);  // and so for the whole subtree, marked here
        for (auto& s : o->components_) Engine::Get().StopRoutinesOf(s.component.get());
        for (auto* k : o->transform()->children()) mark(k->gameObject());
    };
    mark(g);
    pendingDestroy_.push_back(g);
}

void World::DestroyComponent(Component* c) {
    if (c->destroyed_) return;
    Disable(c);
    Engine::Get().StopRoutinesOf(c);
    c->destroyed_ = true;
    pendingComponentDestroy_.emplace_back(c->gameObject_, c);
}

void World::FlushDestroyed() {
    while (!pendingComponentDestroy_.empty()) {
        auto batch = std::move(pendingComponentDestroy_);
        pendingComponentDestroy_.clear();
        for (auto& [g, c] : batch) {
            if (objects_.find(g) == objects_.end()) continue;
            if (c->awoken_) c->OnDestroy();
            ForgetComponents({c});
            auto& slots = g->components_;
            slots.erase(std::remove_if(slots.begin(), slots.end(),
                                       [c](const GameObject::Slot& s) { return s.component.get() == c; }),
                        slots.end());
            g->componentLookups_.clear();
        }
    }
    while (!pendingDestroy_.empty()) {
        auto batch = std::move(pendingDestroy_);
        pendingDestroy_.clear();
        for (auto* g : batch) {
            if (objects_.find(g) == objects_.end()) continue;
            // Collect the subtree, children last so that parents hear OnDestroy first.
            std::vector<GameObject*> subtree;
            std::function<void(GameObject*)> collect = [&](GameObject* o) {
                subtree.push_back(o);
                for (auto* k : o->transform()->children()) collect(k->gameObject());
            };
            collect(g);
            for (auto* o : subtree) {
                if (auto* e = Engine::Current())
                    for (auto& sys : e->systems_) sys->OnObjectDestroyed(o);
                for (auto& s : o->components_)
                    if (s.component->awoken_) s.component->OnDestroy();
            }
            // Detach from the parent or the roots.
            if (Transform* p = g->transform_.parent_) {
                auto& ch = p->children_;
                ch.erase(std::remove(ch.begin(), ch.end(), &g->transform_), ch.end());
            } else {
                roots_.erase(std::remove(roots_.begin(), roots_.end(), g), roots_.end());
            }
            std::vector<Component*> gone;
            for (auto* o : subtree)
                for (auto& s : o->components_) gone.push_back(s.component.get());
            ForgetComponents(gone);
            for (auto it = subtree.rbegin(); it != subtree.rend(); ++it) objects_.erase(*it);
        }
    }
}

void World::RunPendingStarts() {
    while (!pendingStart_.empty()) {
        auto batch = std::move(pendingStart_);
        pendingStart_.clear();
        for (auto* c : batch) {
            if (!c || c->destroyed_ || c->started_ || !c->isActiveAndEnabled()) continue;
            c->started_ = true;
            c->Start();
        }
    }
}

void World::RunComponents(PerFrame which) {
    const std::vector<Component*>& list = perFrame_[which];
    void (Component::*method)() = kPerFrameMethod[which];
    const size_t n = list.size();
    const bool fixed = which == kFixedUpdate;
    for (size_t i = 0; i < n && i < list.size(); ++i) {
        Component* c = list[i];
        if (c->started_ && !c->destroyed_ && c->isActiveAndEnabled()) {
            if (fixed) fixedRunning_ = c;
            (c->*method)();
        }
    }
    if (fixed) fixedRunning_ = nullptr;
}

void World::ReRoot(GameObject* g, Transform* oldParent, Transform* newParent) {
    Transform* t = &g->transform_;
    if (oldParent) {
        auto& ch = oldParent->children_;
        ch.erase(std::remove(ch.begin(), ch.end(), t), ch.end());
    } else {
        roots_.erase(std::remove(roots_.begin(), roots_.end(), g), roots_.end());
    }
    t->parent_ = newParent;
    if (newParent) newParent->children_.push_back(t);
    else roots_.push_back(g);
    // Both kept answers depend on the parent.
    t->MarkWorldDirty();
    g->RefreshActiveInHierarchy();
}

// ---- Engine ----

Engine::Engine(std::unique_ptr<Clock> clock, EngineOptions options)
    : clock_(clock ? std::move(clock) : std::make_unique<ManualClock>()), options_(options) {
    previous_ = g_current;
    g_current = this;
    world_ = std::make_unique<World>();
}

Engine::~Engine() {
    // The world's last callbacks (OnDisable, OnDestroy, the systems' OnObjectDestroyed) reach
    // their own engine through Engine::Get(), also while a newer engine is current.
    Engine* const current = g_current;
    g_current = this;
    for (auto& r : routines_) StopRoutine(r);
    world_.reset();
    routines_.clear();
    systems_.clear();
    systemSlots_.clear();
    if (current == this) {
        g_current = previous_;
        return;
    }
    g_current = current;
    // A newer engine is current: the one made right after this one now falls back past it.
    for (Engine* e = g_current; e; e = e->previous_) {
        if (e->previous_ == this) {
            e->previous_ = previous_;
            break;
        }
    }
}

Engine* Engine::Current() { return g_current; }

Engine& Engine::Get() {
    if (!g_current) {
        g_default = std::make_unique<Engine>();
    }
    return *g_current;
}

void Engine::AddSystem(std::unique_ptr<EngineSystem> sys, size_t slot) {
    if (slot >= systemSlots_.size()) systemSlots_.resize(slot + 1, nullptr);
    systemSlots_[slot] = sys.get();
    systems_.push_back(std::move(sys));
    std::stable_sort(systems_.begin(), systems_.end(),
                     [](const auto& a, const auto& b) { return a->Order() < b->Order(); });
}

size_t Engine::NextSystemSlot() {
    static std::atomic<size_t> next{0};
    return next++;
}

template <class F>
void Engine::ForEachSystem(F f) {
    std::vector<EngineSystem*> list;
    for (auto& s : systems_) list.push_back(s.get());
    for (auto* s : list) f(*s);
}

void Engine::RequestQuitFromSignal() { g_signalQuit.store(true); }

bool Engine::QuitRequested() const { return quit_ || g_signalQuit.load(); }

void Engine::Frame(double realDelta) {
    // Lockstep: every call sent before this frame is answered before its time moves on (so a
    // back end that reads the frame time sees the sending frame's), and its answer runs below.
    if (MainThreadQueue::Lockstep()) MainThreadQueue::WaitForAnswers(kLockstepWaitSeconds);
    if (realDelta < 0) realDelta = 0;
    frameCount_++;
    unscaledDeltaTime_ = static_cast<float>(realDelta);
    realTime_ += realDelta;
    double scaled = std::min(realDelta, static_cast<double>(options_.maximumDeltaTime)) * timeScale_;
    deltaTime_ = static_cast<float>(scaled);
    gameTime_ += scaled;

    MainThreadQueue::SetFrameTime(realTime_);
    MainThreadQueue::Drain();
    Input::BeginFrame();
    ForEachSystem([](EngineSystem& s) { s.OnFrameBegin(); });
    World& w = *world_;
    w.RunPendingStarts();

    // Physics steps of fixed game time; none while the time scale is 0.
    const double fixedDt = options_.fixedDeltaTime;
    while (fixedTime_ + fixedDt <= gameTime_ + kFloatSecondSlack) {
        fixedTime_ += fixedDt;
        inFixedStep_ = true;
        physicsSteps_++;
        w.RunPendingStarts();
        w.RunComponents(World::kFixedUpdate);
        ForEachSystem([&](EngineSystem& s) { s.OnPhysicsStep(static_cast<float>(fixedDt)); });
        RunRoutinePass(Pass::Fixed);
        inFixedStep_ = false;
    }

    w.RunPendingStarts();
    w.RunComponents(World::kUpdate);
    RunRoutinePass(Pass::Frame);
    w.RunComponents(World::kLateUpdate);
    ForEachSystem([&](EngineSystem& s) { s.OnLateFrame(deltaTime_, unscaledDeltaTime_); });
    ForEachSystem([](EngineSystem& s) { s.OnRender(); });
    w.FlushDestroyed();
}

void Engine::SetTimeScale(float scale) { timeScale_ = scale > 0 ? scale : 0; }

void Engine::Advance(double seconds) {
    long frames = std::lround(seconds * options_.frameRate);
    AdvanceFrames(static_cast<int>(frames));
}

void Engine::AdvanceFrames(int frames) {
    const double dt = 1.0 / options_.frameRate;
    for (int i = 0; i < frames && !QuitRequested(); ++i) {
        clock_->SleepUntil(clock_->Now() + dt);
        Frame(dt);
    }
}

void Engine::Run(long maxFrames) {
    const double dt = 1.0 / options_.frameRate;
    double last = clock_->Now() - dt;
    for (long i = 0; (maxFrames < 0 || i < maxFrames) && !QuitRequested(); ++i) {
        double start = clock_->Now();
        Frame(start - last);
        last = start;
        clock_->SleepUntil(start + dt);
    }
}

// ---- Routines ----

RoutineHandle Engine::StartRoutine(Component* owner, Routine routine) {
    auto h = routine.Release();
    if (!h) return {};
    auto s = std::make_shared<RoutineState>();
    s->handle = h;
    s->owner = owner;
    if (owner) owner->liveRoutines_++;
    h.promise().state = s;
    routines_.push_back(s);
    Resume(*s);
    return RoutineHandle(s);
}

void Engine::Finish(RoutineState& s) {
    if (!s.done && s.owner) s.owner->liveRoutines_--;
    s.done = true;
    s.wait = WaitKind::None;
    s.child.reset();
    s.ownedCondition.reset();
    s.condition = nullptr;
    if (s.handle) {
        auto h = s.handle;
        s.handle = {};
        h.destroy();
    }
}

void Engine::Resume(RoutineState& s) {
    if (s.done || s.running) return;
    if (s.stopRequested) {
        Finish(s);
        return;
    }
    s.running = true;
    s.wait = WaitKind::None;
    running_.push_back(&s);
    s.handle.resume();
    running_.pop_back();
    s.running = false;
    if (s.stopRequested || s.handle.done()) Finish(s);
}

void Engine::StopRoutine(const std::shared_ptr<RoutineState>& s) {
    if (!s || s->done) return;
    s->stopRequested = true;
    if (!s->running) Finish(*s);
}

void Engine::StopRoutinesOf(Component* owner) {
    if (owner && owner->liveRoutines_ == 0) return;  // most components never start one
    std::vector<std::shared_ptr<RoutineState>> mine;
    for (auto& r : routines_)
        if (r->owner == owner && !r->done) mine.push_back(r);
    for (auto& r : mine) StopRoutine(r);
}

size_t Engine::RoutineCount() const {
    size_t n = 0;
    for (auto& r : routines_)
        if (!r->done) n++;
    return n;
}

void Engine::Suspend(WaitKind kind) {
    RoutineState* s = CurrentRoutine();
    if (!s) return;
    s->wait = kind;
    s->suspendedInPass = passSeq_;
    s->deadline = 0;
}

void Engine::RunRoutinePass(Pass pass) {
    ++passSeq_;
    ++passDepth_;
    const uint64_t seq = passSeq_;
    // The routines of this pass, as plain pointers: a busy fight runs hundreds, and a copy of the
    // shared handles would count each one up and down. None is freed before the outermost pass
    // ends (only its erase below drops them), so the pointers stay good while the routines run.
    std::vector<RoutineState*> snapshot;
    snapshot.reserve(routines_.size());
    for (const auto& r : routines_) snapshot.push_back(r.get());
    for (RoutineState* s : snapshot) {
        if (s->done || s->running || s->suspendedInPass >= seq) continue;
        bool ready = false;
        switch (s->wait) {
            case WaitKind::FixedStep: ready = pass == Pass::Fixed; break;
            case WaitKind::Routine: ready = !s->child || s->child->done; break;
            case WaitKind::NextFrame: ready = pass == Pass::Frame; break;
            case WaitKind::GameSeconds: ready = pass == Pass::Frame && gameTime_ >= s->deadline - kFloatSecondSlack; break;
            case WaitKind::RealSeconds: ready = pass == Pass::Frame && realTime_ >= s->deadline - kFloatSecondSlack; break;
            case WaitKind::Condition:
                if (pass == Pass::Frame) {
                    const std::function<bool()>* c = s->ownedCondition ? s->ownedCondition.get() : s->condition;
                    ready = !c || !*c || (*c)();
                }
                break;
            case WaitKind::None: break;
        }
        if (ready && !s->done) {
            s->child.reset();
            s->ownedCondition.reset();
            Resume(*s);
        }
    }
    --passDepth_;
    if (passDepth_ > 0) return;
    routines_.erase(std::remove_if(routines_.begin(), routines_.end(), [](const auto& r) { return r->done; }),
                    routines_.end());
}

// ---- Time ----

float Time::GameTime() { return static_cast<float>(GameTimeD()); }
double Time::GameTimeD() {
    Engine& e = Engine::Get();
    return e.inFixedStep() ? e.fixedTime() : e.gameTime();
}
float Time::RealTime() { return static_cast<float>(Engine::Get().realTime()); }
float Time::DeltaTime() {
    Engine& e = Engine::Get();
    return e.inFixedStep() ? e.options().fixedDeltaTime : e.deltaTime();
}
float Time::UnscaledDeltaTime() { return Engine::Get().unscaledDeltaTime(); }
float Time::FixedDeltaTime() { return Engine::Get().options().fixedDeltaTime; }
float Time::TimeScale() { return Engine::Get().timeScale(); }
void Time::SetTimeScale(float scale) { Engine::Get().SetTimeScale(scale); }
long Time::FrameCount() { return Engine::Get().frameCount(); }

}  // namespace engine
