#pragma once
#include <array>
#include <string>
#include <vector>

#include "content/TutorialScript.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

// The guided tutorial: 22 short talks, one per step. The step due is
// GameManager::nTutorialTalkIndex (0 for a new player, 22 once done); each window names its own
// step with ShowTutorialAt (core/UIWindow.h), which calls ShowTutorial when that step is due. The
// talk types its lines letter by letter in real time; a touch completes the line being typed, the
// next touch goes on, and after the last line the step ends: the step number rises and the record
// is saved. While the tutorial's object is on, the back key does nothing and touches reach nothing
// below it; during a stage the fight stands still (the tutorial holds the hub's pause) until the
// talk ends.
class TutorialManager : public engine::Component {
public:
    static constexpr int kStepCount = 22;  // TutorialLevel::Count: the step number once the tutorial is done
    static constexpr int kLastStep = kStepCount;
    static constexpr float kSecondsPerCharacter = 0.05f;  // real time, so it also types at time scale 0

    TutorialManager() = default;
    TutorialManager(const TutorialManager&) = delete;

    std::vector<TutorialScript> tutorialScript;          // steps 0 to 21, filled when the component wakes
    std::vector<engine::Vector2> transformPanelPosList;  // the panel's anchored position per step
    engine::Text* dialogueText = nullptr;
    engine::GameObject* tutorialPanel = nullptr;
    engine::GameObject* objectNext = nullptr;  // shown once a line is complete
    bool isDialogueRunning = false;            // a line is being typed
    engine::RoutineHandle typingRoutine;
    engine::GameObject* objectPetGetFocus = nullptr;               // step 1
    engine::GameObject* objectPetButtonFocus = nullptr;            // step 2
    engine::GameObject* objectInventoryButtonFocus = nullptr;      // step 5
    engine::GameObject* objectUpgradeButtonFocus = nullptr;        // step 8
    engine::GameObject* objectSkillUpgradeButtonFocus = nullptr;   // step 10
    engine::GameObject* objectPetSummonButtonFocus = nullptr;      // step 12
    engine::GameObject* objectStageButtonFocus = nullptr;          // step 15
    engine::GameObject* objectStageLeftRightButtonFocus = nullptr;  // step 16
    engine::GameObject* objectStageInfoButtonFocus = nullptr;      // step 17
    engine::GameObject* objectPetDeckButtonFocus = nullptr;        // step 18
    engine::GameObject* objectSuportPetButtonFocus = nullptr;      // step 19
    engine::GameObject* objectSuportPetDeckButtonFocus = nullptr;  // step 20
    int nCurrentTalk = 0;                                          // the line shown, within the step
    engine::Button* buttonPanel = nullptr;                         // a touch on it moves the talk on

    void Awake() override;

    // Shows the talk of the current step from its first line (also when it is already showing:
    // a trigger that comes again starts the step over), once no level-up window or reward pop-up
    // is up (GameManager::windowQueue).
    void ShowTutorial();
    // Shows the talk of a step the game has already moved past (its grant came first, so that
    // nothing can undo it); ending it leaves the step number where it is.
    void ShowPastTutorial(int step);
    void PushPanel();
    void DisplayDialogue();
    engine::Routine TypeSentence(std::string sentence);
    void SkipDialogue();
    void OnNextDialogue();
    // Ends the step's talk: hides the frame and the panel, lets time run again at the game speed,
    // advances the step and saves.
    void EndTutorial();
    bool IsShowing() const;

    // The focus frame of a step, or null for the steps without one.
    engine::GameObject* FocusFrame(int step) const;
    // The widget a step's frame is laid over when the step shows (it follows the widget's place).
    void SetFocusTarget(int step, engine::GameObject* target);

private:
    void ShowTalk();
    void PlaceFocusFrame(int step);
    int Step() const;
    void ShowStep(int pastStep);

    int nPastStep_ = -1;  // the past step whose talk is shown, or -1 for the current step
    std::array<engine::GameObject*, kStepCount> focusTargets_{};
    std::string strCurrentSentence_;  // the localized line being shown
    bool bHoldsPause_ = false;
    const engine::WaitForSecondsRealtime waitTyping_{kSecondsPerCharacter};
};

// The focus frames' targets, by step (null: the frame keeps its place from the layout).
struct TutorialFocusTargets {
    std::array<engine::GameObject*, TutorialManager::kStepCount> byStep{};
};

// Builds the tutorial under its own canvas, above the windows and below the pop-ups and veils.
TutorialManager* BuildTutorialManager(engine::Transform* canvas, const TutorialFocusTargets& targets);
