#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/gfx/RenderSystem.h"
#include "engine/ui/UI.h"
#include "data/PetDatabase.h"
#include "pets/PetSpriteUI.h"

namespace {

// The picture steps through Idle 0, 1, 2, 3, 0, ... one frame per 0.2 s of game time, and stops
// when its object is switched off.
TEST(PetSpriteUI, CyclesTheFourIdleFramesEveryFifthOfASecond) {
    engine::Engine eng;
    eng.GetSystem<engine::RenderSystem>().UseNone(engine::kReferenceWidth, engine::kReferenceHeight);
    engine::Canvas* canvas = engine::UI::CreateCanvas("Canvas");
    PetSpriteUI* picture = BuildPetSpriteUI(canvas->transform(), "petSpriteUI", {0, 0}, 300);
    eng.AdvanceFrames(1);

    picture->SetPetAni(PetType::PinkPig);
    const engine::SpriteLibraryRef library = PetDatabase::Get().GetPetInfo(PetType::PinkPig)->spriteLibraryData;
    ASSERT_EQ(picture->libraryAsset, library);
    std::vector<engine::SpriteRef> frames;
    for (int n = 0; n < 4; ++n) frames.push_back(library->GetSprite("Idle", std::to_string(n)));
    ASSERT_NE(frames[0], frames[1]);

    // Which frame is shown after each 1/60 s step: a change never comes before 0.2 s (12 steps)
    // and the engine ends a wait at most one frame late.
    std::vector<int> shown;
    std::vector<int> changedAt;
    auto current = [&] {
        for (int n = 0; n < 4; ++n)
            if (picture->image->sprite == frames[static_cast<size_t>(n)]) return n;
        return -1;
    };
    shown.push_back(current());
    for (int step = 1; step <= 70; ++step) {
        eng.AdvanceFrames(1);
        if (current() != shown.back()) {
            shown.push_back(current());
            changedAt.push_back(step);
        }
    }
    ASSERT_GE(shown.size(), 5u);
    EXPECT_EQ(std::vector<int>(shown.begin(), shown.begin() + 5), (std::vector<int>{0, 1, 2, 3, 0}));
    int previous = 0;
    for (int at : changedAt) {
        EXPECT_GE(at - previous, 12);
        EXPECT_LE(at - previous, 13);
        previous = at;
    }

    picture->gameObject()->SetActive(false);
    const engine::SpriteRef stopped = picture->image->sprite;
    picture->gameObject()->SetActive(true);
    eng.AdvanceFrames(30);
    EXPECT_EQ(picture->image->sprite, stopped) << "switching the object off ended the loop";
}

}  // namespace
