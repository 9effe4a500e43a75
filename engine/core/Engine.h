#pragma once
#include <atomic>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace engine {

// A piece of the engine that takes part in every frame (input, physics, tweens, drawing).
// Systems are owned by the engine and made on first use with Engine::GetSystem<T>().
class EngineSystem {
public:
    virtual ~EngineSystem() = default;
    virtual int Order() const { return 0; }  // lower runs first within a phase
    virtual void OnFrameBegin() {}               // input, before the updates
    virtual void OnPhysicsStep(float /*dt*/) {}  // after the per-step updates
    virtual void OnLateFrame(float /*dt*/, float /*unscaledDt*/) {}  // tweens
    virtual void OnRender() {}
    virtual void OnObjectDestroyed(GameObject*) {}  // before its components are freed
};

// Every object, component and routine of one running game.
class World {
public:
    World() = default;
    World(const World&) = delete;
    ~World();

    const std::vector<GameObject*>& Roots() const { return roots_; }
    GameObject* Find(const std::string& name) const;
    size_t ObjectCount() const { return objects_.size(); }

    // The component whose FixedUpdate runs now, or null outside that pass.
    const Component* FixedUpdateRunning() const { return fixedRunning_; }
    // For an owner that steps many components' FixedUpdate work as one group: this component
    // is no longer called (nor visited) by the pass.
    void DropFixedUpdate(Component* c);

private:
    friend class GameObject;
    friend class Component;
    friend class Transform;
    friend class Engine;

    GameObject* NewObject(const std::string& name, Transform* parent, bool active);
    void Register(Component* c);
    void OnBecameActive(GameObject* g);
    void OnBecameInactive(GameObject* g);
    void Enable(Component* c);
    void Disable(Component* c);
    void DestroyObject(GameObject* g);
    void DestroyComponent(Component* c);
    void FlushDestroyed();
    void RunPendingStarts();
    void ReRoot(GameObject* g, Transform* oldParent, Transform* newParent);
    // The per-frame methods, each with the components whose class has its own version of it
    // (the empty one of Component is not worth a call), in creation order.
    enum PerFrame { kUpdate, kFixedUpdate, kLateUpdate, kPerFrameCount };
    // Calls one per-frame method on every started, active and enabled component that has it, in
    // creation order; components added meanwhile wait for the next pass.
    void RunComponents(PerFrame which);
    // Takes these components out of every list before they are freed.
    void ForgetComponents(const std::vector<Component*>& gone);

    std::unordered_map<GameObject*, std::unique_ptr<GameObject>> objects_;
    std::vector<GameObject*> roots_;
    std::vector<Component*> perFrame_[kPerFrameCount];
    std::vector<Component*> pendingStart_;
    std::vector<GameObject*> pendingDestroy_;
    std::vector<std::pair<GameObject*, Component*>> pendingComponentDestroy_;
    int suspendLifecycle_ = 0;
    uint64_t nextCreationOrder_ = 1;
    const Component* fixedRunning_ = nullptr;
};

struct EngineOptions {
    double frameRate = 60.0;
    float fixedDeltaTime = 0.02f;
    float maximumDeltaTime = 1.0f / 3.0f;  // a stalled frame feeds at most this much game time
};

class Engine {
public:
    // Becomes the current engine until destroyed; then the one that was current before it is
    // current again (engines may be destroyed in any order). Without a clock it uses a manual clock.
    explicit Engine(std::unique_ptr<Clock> clock = nullptr, EngineOptions options = {});
    ~Engine();
    Engine(const Engine&) = delete;

    // The current engine; one with a manual clock is made on first use when none exists.
    static Engine& Get();
    static Engine* Current();

    World& world() { return *world_; }
    Clock& clock() { return *clock_; }
    const EngineOptions& options() const { return options_; }

    // Every tween, physics query and sound asks for its system: the lookup is an index by a
    // number each system class draws once, not a hash of the class's name.
    template <class T>
    T& GetSystem() {
        if (T* found = FindSystem<T>()) return *found;
        auto sys = std::make_unique<T>();
        T& ref = *sys;
        AddSystem(std::move(sys), SystemSlot<T>());
        return ref;
    }
    template <class T>
    T* FindSystem() {
        const size_t slot = SystemSlot<T>();
        return slot < systemSlots_.size() ? static_cast<T*>(systemSlots_[slot]) : nullptr;
    }

    // One frame of realDelta seconds of real time.
    void Frame(double realDelta);
    // Runs frames at the frame rate for that much real time (tests; deterministic).
    void Advance(double seconds);
    void AdvanceFrames(int frames);
    // The app's loop: frames paced by the clock until Quit() or maxFrames (-1 = no limit).
    void Run(long maxFrames = -1);
    void Quit() { quit_ = true; }
    static void RequestQuitFromSignal();  // async-signal-safe
    bool QuitRequested() const;

    // The clock, in seconds (see engine::Time for the game-facing accessors). Game time runs at
    // the time scale and at most options().maximumDeltaTime a frame; real time is unscaled.
    double gameTime() const { return gameTime_; }
    double realTime() const { return realTime_; }
    double fixedTime() const { return fixedTime_; }  // game time of the last physics step
    float deltaTime() const { return deltaTime_; }
    float unscaledDeltaTime() const { return unscaledDeltaTime_; }
    float timeScale() const { return timeScale_; }
    // Negative (or NaN) scales become 0: game time stops, it never runs back.
    void SetTimeScale(float scale);
    long frameCount() const { return frameCount_; }
    bool inFixedStep() const { return inFixedStep_; }
    long physicsSteps() const { return physicsSteps_; }

    // Routine scheduler.
    RoutineHandle StartRoutine(Component* owner, Routine routine);
    void StopRoutine(const std::shared_ptr<RoutineState>& s);
    void StopRoutinesOf(Component* owner);
    RoutineState* CurrentRoutine() const { return running_.empty() ? nullptr : running_.back(); }
    void Suspend(WaitKind kind);  // called by the wait objects
    size_t RoutineCount() const;

private:
    friend class World;
    void AddSystem(std::unique_ptr<EngineSystem> sys, size_t slot);
    static size_t NextSystemSlot();
    template <class T>
    static size_t SystemSlot() {
        static const size_t slot = NextSystemSlot();
        return slot;
    }
    void Resume(RoutineState& s);
    void Finish(RoutineState& s);
    enum class Pass { Fixed, Frame };
    void RunRoutinePass(Pass pass);
    template <class F>
    void ForEachSystem(F f);

    std::unique_ptr<Clock> clock_;
    EngineOptions options_;
    double gameTime_ = 0, realTime_ = 0, fixedTime_ = 0;
    float deltaTime_ = 0, unscaledDeltaTime_ = 0;
    float timeScale_ = 1;
    long frameCount_ = 0;
    bool inFixedStep_ = false;
    long physicsSteps_ = 0;
    std::unique_ptr<World> world_;
    std::vector<std::unique_ptr<EngineSystem>> systems_;
    std::vector<EngineSystem*> systemSlots_;  // by SystemSlot<T>(); null where none was made
    std::vector<std::shared_ptr<RoutineState>> routines_;
    std::vector<RoutineState*> running_;
    uint64_t passSeq_ = 0;
    int passDepth_ = 0;  // routine passes running (one inside a routine's step is nested)
    bool quit_ = false;
    Engine* previous_ = nullptr;
};

// The game-facing clock values of the current engine. Inside a physics step, GameTime is the
// physics time and DeltaTime the fixed step, as game code expects there.
class Time {
public:
    static float GameTime();
    static double GameTimeD();
    static float RealTime();
    static float DeltaTime();
    static float UnscaledDeltaTime();
    static float FixedDeltaTime();
    static float TimeScale();
    static void SetTimeScale(float scale);
    static long FrameCount();
};

}  // namespace engine
