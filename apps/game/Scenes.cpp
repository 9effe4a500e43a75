#include "apps/game/Scenes.h"

#include "engine/core/Math.h"
#include "engine/ui/UI.h"

namespace game {

namespace {
constexpr const char* kTitle = "Shield Defence";
}

void BuildScenes() {
    // The empty canvas with the game's title, until the game's scenes are built.
    auto* canvas = engine::UI::CreateCanvas("Canvas");
    engine::UI::CreateText(canvas->transform(), "Title", {0, 0}, {2000, 300}, kTitle, 120, engine::Color::White(),
                           engine::TextAnchor::MiddleCenter);
}

}  // namespace game
