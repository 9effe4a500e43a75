#pragma once
#include <optional>
#include <string_view>

namespace engine {

enum class Ease {
    Linear,
    InSine, OutSine, InOutSine,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InQuart, OutQuart, InOutQuart,
    InQuint, OutQuint, InOutQuint,
    InExpo, OutExpo, InOutExpo,
    InCirc, OutCirc, InOutCirc,
    InElastic, OutElastic, InOutElastic,
    InBack, OutBack, InOutBack,
    InBounce, OutBounce, InOutBounce,
};

// The eased position for t in 0..1 (0 -> 0, 1 -> 1; back and elastic overshoot between).
float EaseValue(Ease ease, float t);
// "OutQuad", "InOutSine", ... (the usual curve names).
std::optional<Ease> EaseFromName(std::string_view name);

}  // namespace engine
