#pragma once
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/Math.h"
#include "data/PetEnums.h"

namespace engine {
class AnimatorController;
}

// How far a pet skill's hit area reaches and how often it strikes. A skill's description promises
// the player a number of hits ("... <color=cyan>3</color> 회 준다."); the area's clip switches its
// hit box on that many times, and each switching-on may hit every monster in the box once (Skill).
struct PetSkillShape {
    engine::Vector2 size;  // the hit box in world units, centred where the target stood
    int nHitCount = 1;     // 0: the area only shows (a pure heal)
};

namespace petskill {
// Timing of every area's clip, in seconds of game time at animator speed 1.
inline constexpr float kLeadIn = 0.2f;    // from the cast to the first hit: the effect winds up
inline constexpr float kHitOn = 0.1f;     // each hit keeps the box on this long (several physics steps)
inline constexpr float kHitEvery = 0.2f;  // from one hit's start to the next one's
inline constexpr float kTail = 0.2f;      // after the last hit the picture fades

// One hit's span of its clip: [start, end) in seconds.
struct HitSpan {
    float start;
    float end;
};
}  // namespace petskill

// The shape of kind eType (any value in 0..45; others get the shape of a plain area).
[[nodiscard]] const PetSkillShape& GetPetSkillShape(SkillType eType);

// The clip of an area that hits nHitCount times: its length, and the spans over which the box is on.
[[nodiscard]] float PetSkillClipLength(int nHitCount);
[[nodiscard]] std::vector<petskill::HitSpan> PetSkillHitSpans(int nHitCount);

// The animation of kind eType's area: one state "Play" that runs once and switches the BoxCollider2D
// on the area's own object on over each hit's span.
[[nodiscard]] std::shared_ptr<engine::AnimatorController> PetSkillController(SkillType eType);
