#pragma once
#include "engine/core/Object.h"

// The guided tutorial. The step due is GameManager::nTutorialTalkIndex (0 for a new player, 22
// once done); windows test it for their own step and call ShowTutorial. While the tutorial's
// object is on, the back key does nothing; during a stage the fight stands still (the tutorial
// holds the hub's pause) until the step's talk ends.
class TutorialManager : public engine::Component {
public:
    static constexpr int kLastStep = 22;

    TutorialManager() = default;
    TutorialManager(const TutorialManager&) = delete;

    engine::GameObject* objectPanel = nullptr;  // the dialogue panel

    // Shows the dialogue of the current step.
    void ShowTutorial();
    // Ends the step's talk: hides the panel, lets time run again, advances the step and saves.
    void EndTutorial();
    bool IsShowing() const;

private:
    bool bHoldsPause_ = false;
};
