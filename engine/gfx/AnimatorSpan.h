#pragma once
#include <functional>
#include <string>
#include <typeinfo>
#include <utility>

#include "engine/core/Object.h"

namespace engine {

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

}  // namespace engine
