#include "equipment/RatingFrames.h"

#include "engine/ui/UI.h"
#include "equipment/WindowStyle.h"

RatingFrames BuildRatingFrames(engine::Transform* parent, const std::string& prefix, engine::Vector2 size,
                               const engine::Color (&colors)[5]) {
    RatingFrames frames{};
    for (int i = 0; i < 5; ++i) {
        auto* frame = engine::UI::CreateImage(parent, prefix + "_" + windowstyle::kRatingName[i], {0, 0}, size, colors[i]);
        frame->raycastTarget = false;
        frame->gameObject()->SetActive(false);
        frames[i] = frame->gameObject();
    }
    return frames;
}

void ShowRatingFrame(const RatingFrames& frames, int rating) {
    for (int i = 0; i < 5; ++i)
        if (frames[i]) frames[i]->SetActive(i == rating);
}
