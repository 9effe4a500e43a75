#pragma once
#include <memory>

#include "core/UIWindow.h"
#include "engine/core/Routine.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

// The pause panel of a running stage: stops game time, names the battle, and offers to continue
// or (after a Yes/No question) to give the stage up.
class PlayPause : public UIWindow {
public:
    PlayPause() = default;
    PlayPause(const PlayPause&) = delete;

    engine::Text* textCurStage = nullptr;
    engine::Button* buttonContinue = nullptr;
    engine::Button* buttonGiveup = nullptr;
    engine::GameObject* objectPanel = nullptr;

    void Awake() override;
    void Show() override;
    void Hide() override;
    void PushGiveup();

    // The name of the running battle as the pause panel shows it.
    static std::string CurrentStageLabel();

private:
    engine::Routine CoGiveUp();
};

// The pause panel under the canvas, closed.
PlayPause* BuildPlayPause(engine::Transform* canvas);
