/*
 * Turns window reports into component callbacks on the game's thread. A report is only posted;
 * when the queue is drained, it is compared with the shared State, stored, and told to the
 * listeners.
 */
#include "engine/core/Application.h"

#include <functional>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/base/MainThread.h"

namespace engine {

namespace {
struct State {
    bool focused = true;
    bool paused = false;
};
State& S() {
    static State s;
    return s;
}

// An inactive or destroyed object cuts off its whole subtree; parents are listed before their
// children.
void CollectListeners(GameObject* g, std::vector<Component*>& out) {
    if (g->IsDestroyed() || !g->activeSelf()) return;
    for (auto* c : g->AllComponents())
        if (c->enabled()) out.push_back(c);
    for (auto* child : g->transform()->children()) CollectListeners(child->gameObject(), out);
}

void Tell(const std::function<void(Component&)>& call) {
    Engine* eng = Engine::Current();
    if (!eng) return;
    // Listed first, called after, so handlers may change the hierarchy. Destroyed components stay
    // allocated until the frame's final flush, so these pointers can still be asked.
    std::vector<Component*> listeners;
    for (auto* root : eng->world().Roots()) CollectListeners(root, listeners);
    // A handler may hide, disable or destroy others: ask again just before each call.
    for (auto* c : listeners)
        if (c->isActiveAndEnabled() && !c->gameObject()->IsDestroyed()) call(*c);
}
}  // namespace

bool Application::isFocused() { return S().focused; }
bool Application::isPaused() { return S().paused; }

void Application::ReportFocus(bool focused) {
    MainThreadQueue::Post([focused] {
        if (S().focused == focused) return;
        // Stored before telling, so a handler that asks isFocused() gets the new value.
        S().focused = focused;
        Tell([focused](Component& c) { c.OnApplicationFocus(focused); });
    });
}

void Application::ReportPause(bool paused) {
    MainThreadQueue::Post([paused] {
        if (S().paused == paused) return;
        S().paused = paused;
        Tell([paused](Component& c) { c.OnApplicationPause(paused); });
    });
}

void Application::Reset() { S() = State{}; }

}  // namespace engine
