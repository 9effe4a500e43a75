#pragma once
#include <string>
#include <utility>

namespace engine {

// A call a state's clip makes on its object when the state's normalized time reaches `time`:
// once for a state that plays once, once every loop for a looping one.
struct AnimationEvent {
    AnimationEvent(float time = 0, std::string function = {}, std::string stringParameter = {},
                   int intParameter = 0, float floatParameter = 0)
        : time(time),
          function(std::move(function)),
          stringParameter(std::move(stringParameter)),
          intParameter(intParameter),
          floatParameter(floatParameter) {}
    float time;  // normalized, 0..1
    std::string function;
    std::string stringParameter;
    int intParameter;
    float floatParameter;
};

// A component that takes clip calls. Each call goes to every enabled receiver on the animator's
// own object, as a component with a method of that name would hear it. Receivers answer by name,
// not by callbacks registered on the animator, so that a clone from a template calls its own
// components and never the template's.
class AnimationEventReceiver {
public:
    virtual ~AnimationEventReceiver() = default;
    // Runs the handler named e.function and answers true, or answers false when there is none here.
    virtual bool OnAnimationEvent(const AnimationEvent& e) = 0;
};

}  // namespace engine
