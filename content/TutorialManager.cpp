#include "content/TutorialManager.h"

#include "data/ContentEnums.h"
#include "core/AudioManager.h"
#include "core/GameManager.h"
#include "core/UISound.h"
#include "core/UIWindow.h"
#include "engine/assets/LocaleTable.h"
#include "engine/base/Log.h"
#include "engine/text/Utf8.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UI.h"

void TutorialManager::Awake() {
    tutorialScript = TutorialScript::MakeAll();
    if (buttonPanel) buttonPanel->onClick.AddListener([this] { PushPanel(); });
    for (int step = 0; step < kStepCount; ++step)
        if (engine::GameObject* frame = FocusFrame(step)) frame->SetActive(false);
    gameObject()->SetActive(false);
}

int TutorialManager::Step() const {
    if (nPastStep_ >= 0) return nPastStep_;
    const GameManager* hub = GameManager::instance;
    return hub ? hub->nTutorialTalkIndex : 0;
}

engine::GameObject* TutorialManager::FocusFrame(int step) const {
    switch (static_cast<TutorialLevel>(step)) {
        case TutorialLevel::PetTaming: return objectPetGetFocus;
        case TutorialLevel::PetInformation: return objectPetButtonFocus;
        case TutorialLevel::Inventory: return objectInventoryButtonFocus;
        case TutorialLevel::Upgrade: return objectUpgradeButtonFocus;
        case TutorialLevel::SkillUpgrade: return objectSkillUpgradeButtonFocus;
        case TutorialLevel::PetSummon: return objectPetSummonButtonFocus;
        case TutorialLevel::Stage: return objectStageButtonFocus;
        case TutorialLevel::Stage_1: return objectStageLeftRightButtonFocus;
        case TutorialLevel::Stage_2: return objectStageInfoButtonFocus;
        case TutorialLevel::Stage_3: return objectPetDeckButtonFocus;
        case TutorialLevel::Stage_4: return objectSuportPetButtonFocus;
        case TutorialLevel::Stage_5: return objectSuportPetDeckButtonFocus;
        default: return nullptr;
    }
}

void TutorialManager::SetFocusTarget(int step, engine::GameObject* target) {
    if (step < 0 || step >= kStepCount) {
        engine::Log::Error("TutorialManager::SetFocusTarget: no step " + std::to_string(step));
        return;
    }
    focusTargets_[static_cast<size_t>(step)] = target;
}

void TutorialManager::PlaceFocusFrame(int step) {
    engine::GameObject* frame = FocusFrame(step);
    engine::GameObject* target = focusTargets_[static_cast<size_t>(step)];
    auto* frameRect = engine::RectTransform::Of(frame);
    auto* targetRect = engine::RectTransform::Of(target);
    if (!frameRect || !targetRect || !frameRect->parentRect()) return;
    // A little larger than the widget, so that the frame surrounds it instead of covering its edge.
    constexpr float kMargin = 24;
    const engine::Rect r = targetRect->CanvasRect();
    const engine::Vector2 centre = frameRect->parentRect()->CanvasToLocal(r.Center());
    frameRect->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    frameRect->SetPivot({0.5f, 0.5f});
    frameRect->SetAnchoredPosition(centre);
    frameRect->SetSizeDelta({r.width + kMargin, r.height + kMargin});
}

void TutorialManager::ShowPastTutorial(int step) {
    const GameManager* hub = GameManager::instance;
    if (!hub || step >= hub->nTutorialTalkIndex) {
        ShowTutorial();
        return;
    }
    ShowStep(step);
}

void TutorialManager::ShowTutorial() { ShowStep(-1); }

void TutorialManager::ShowStep(int pastStep) {
    GameManager* hub = GameManager::instance;
    if (!hub) {
        nPastStep_ = pastStep;
        ShowTalk();
        return;
    }
    // The talk waits for a level-up window or reward pop-up that is up, and they for it.
    if (hub->windowQueue.IsWaiting(this)) return;
    hub->windowQueue.Open(this, [this, pastStep] {
        nPastStep_ = pastStep;
        ShowTalk();
    }, [this] { return IsShowing(); });
}

void TutorialManager::ShowTalk() {
    const int step = Step();
    if (step < 0 || step >= static_cast<int>(tutorialScript.size())) {
        engine::Log::Warning("TutorialManager::ShowTutorial: no talk for step " + std::to_string(step));
        return;
    }
    GameManager* hub = GameManager::instance;
    // The battle stands still while the talk is shown.
    if (hub && hub->bIsStageStart && !bHoldsPause_) {
        bHoldsPause_ = true;
        hub->TakePause();
    }
    gameObject()->SetActive(true);
    if (tutorialPanel) tutorialPanel->SetActive(true);
    nCurrentTalk = 0;
    if (engine::GameObject* frame = FocusFrame(step)) {
        PlaceFocusFrame(step);
        frame->SetActive(true);
    }
    DisplayDialogue();
}

void TutorialManager::DisplayDialogue() {
    const int step = Step();
    if (step < 0 || step >= static_cast<int>(tutorialScript.size()) ||
        nCurrentTalk >= static_cast<int>(tutorialScript[static_cast<size_t>(step)].listTalk.size())) {
        EndTutorial();
        return;
    }
    if (objectNext) objectNext->SetActive(false);
    if (tutorialPanel && step < static_cast<int>(transformPanelPosList.size()))
        if (auto* rt = engine::RectTransform::Of(tutorialPanel))
            rt->SetAnchoredPosition(transformPanelPosList[static_cast<size_t>(step)]);
    const std::string& key = tutorialScript[static_cast<size_t>(step)].listTalk[static_cast<size_t>(nCurrentTalk)];
    const GameManager* hub = GameManager::instance;
    strCurrentSentence_ = engine::LocaleTable::Instance().Get(
        key, hub ? hub->currentLocale : engine::LocaleTable::Instance().GetLocale());
    // One line types at a time.
    if (typingRoutine) StopCoroutine(typingRoutine);
    typingRoutine = {};
    typingRoutine = StartCoroutine(TypeSentence(strCurrentSentence_));
}

engine::Routine TutorialManager::TypeSentence(std::string sentence) {
    isDialogueRunning = true;
    std::string shown;
    if (dialogueText) dialogueText->SetText(shown);
    for (const std::string& c : engine::SplitCodePoints(sentence)) {
        shown += c;
        if (dialogueText) dialogueText->SetText(shown);
        co_await waitTyping_;
    }
    typingRoutine = {};
    isDialogueRunning = false;
    if (objectNext) objectNext->SetActive(true);
}

void TutorialManager::PushPanel() {
    if (!AcceptTouch()) return;
    if (isDialogueRunning) SkipDialogue();
    else OnNextDialogue();
}

void TutorialManager::SkipDialogue() {
    if (!typingRoutine.IsRunning()) return;
    StopCoroutine(typingRoutine);
    typingRoutine = {};
    if (dialogueText) dialogueText->SetText(strCurrentSentence_);
    isDialogueRunning = false;
    if (objectNext) objectNext->SetActive(true);
}

void TutorialManager::OnNextDialogue() {
    PlayUISound(AudioManager::Sfx::Touch);
    ++nCurrentTalk;
    DisplayDialogue();
}

void TutorialManager::EndTutorial() {
    if (engine::GameObject* frame = FocusFrame(Step())) frame->SetActive(false);
    if (typingRoutine) StopCoroutine(typingRoutine);
    typingRoutine = {};
    isDialogueRunning = false;
    GameManager* hub = GameManager::instance;
    if (bHoldsPause_) {
        // Giving the pause back applies the game speed (unless another window still holds one).
        bHoldsPause_ = false;
        if (hub) hub->GivePause();
    } else if (hub) {
        hub->SetGameTimeScale();
    }
    if (tutorialPanel) tutorialPanel->SetActive(false);
    gameObject()->SetActive(false);
    if (hub && nPastStep_ < 0) {
        ++hub->nTutorialTalkIndex;
        hub->UpdateData();
    }
    nPastStep_ = -1;
    engine::Log::Info("튜토리얼 종료!");
    if (hub) hub->windowQueue.Closed(this);
}

bool TutorialManager::IsShowing() const { return gameObject() && gameObject()->activeInHierarchy(); }

namespace {

using engine::Color;
using engine::UI;
using engine::Vector2;

const Color kFrameColour(1, 0.85f, 0.2f, 1);

// A frame of four bars that stretch with its rectangle; it takes no touches.
engine::GameObject* BuildFocusFrame(engine::Transform* parent, const std::string& name) {
    auto* frame = UI::CreateRect(parent, name, {0, 0}, {200, 200});
    constexpr float kBar = 10;
    struct Bar {
        const char* name;
        Vector2 anchorMin, anchorMax, offsetMin, offsetMax;
    };
    const Bar bars[] = {
        {"imageTop", {0, 1}, {1, 1}, {0, -kBar}, {0, 0}},
        {"imageBottom", {0, 0}, {1, 0}, {0, 0}, {0, kBar}},
        {"imageLeft", {0, 0}, {0, 1}, {0, 0}, {kBar, 0}},
        {"imageRight", {1, 0}, {1, 1}, {-kBar, 0}, {0, 0}},
    };
    for (const Bar& b : bars) {
        engine::Image* image = UI::CreateImage(frame->transform(), b.name, {0, 0}, {0, 0}, kFrameColour);
        image->raycastTarget = false;
        auto* rt = image->rectTransform();
        rt->SetAnchors(b.anchorMin, b.anchorMax);
        rt->SetOffsetMin(b.offsetMin);
        rt->SetOffsetMax(b.offsetMax);
    }
    return frame->gameObject();
}

}  // namespace

TutorialManager* BuildTutorialManager(engine::Transform* canvas, const TutorialFocusTargets& targets) {
    auto* root = UI::CreateStretched(canvas, "tutorialManager");
    root->gameObject()->SetActive(false);
    auto* tm = root->gameObject()->AddComponent<TutorialManager>();
    engine::Transform* t = root->transform();

    // The whole screen is the touch area: a touch anywhere moves the talk on, and none reaches
    // the windows below while it shows.
    tm->buttonPanel = UI::CreateButton(t, "buttonPanel", {0, 0}, {2340, 1110}, "", Color(0, 0, 0, 0.3f));

    tm->objectPetGetFocus = BuildFocusFrame(t, "objectPetGetFocus");
    tm->objectPetButtonFocus = BuildFocusFrame(t, "objectPetButtonFocus");
    tm->objectInventoryButtonFocus = BuildFocusFrame(t, "objectInventoryButtonFocus");
    tm->objectUpgradeButtonFocus = BuildFocusFrame(t, "objectUpgradeButtonFocus");
    tm->objectSkillUpgradeButtonFocus = BuildFocusFrame(t, "objectSkillUpgradeButtonFocus");
    tm->objectPetSummonButtonFocus = BuildFocusFrame(t, "objectPetSummonButtonFocus");
    tm->objectStageButtonFocus = BuildFocusFrame(t, "objectStageButtonFocus");
    tm->objectStageLeftRightButtonFocus = BuildFocusFrame(t, "objectStageLeftRightButtonFocus");
    tm->objectStageInfoButtonFocus = BuildFocusFrame(t, "objectStageInfoButtonFocus");
    tm->objectPetDeckButtonFocus = BuildFocusFrame(t, "objectPetDeckButtonFocus");
    tm->objectSuportPetButtonFocus = BuildFocusFrame(t, "objectSuportPetButtonFocus");
    tm->objectSuportPetDeckButtonFocus = BuildFocusFrame(t, "objectSuportPetDeckButtonFocus");
    for (int step = 0; step < TutorialManager::kStepCount; ++step)
        if (engine::GameObject* target = targets.byStep[static_cast<size_t>(step)]) tm->SetFocusTarget(step, target);

    // The talk box; it takes no touches itself, the touch area below it does.
    engine::Image* panel = UI::CreateImage(t, "tutorialPanel", {0, 0}, {1700, 260}, Color(0.08f, 0.1f, 0.18f, 0.95f));
    panel->raycastTarget = false;
    tm->tutorialPanel = panel->gameObject();
    engine::Image* edge = UI::CreateImage(panel->transform(), "imagePanelEdge", {0, 125}, {1700, 10}, kFrameColour);
    edge->raycastTarget = false;
    tm->dialogueText = UI::CreateText(panel->transform(), "dialogueText", {-30, 0}, {1560, 200}, "", 42,
                                      Color::White(), engine::TextAnchor::MiddleLeft);
    tm->dialogueText->raycastTarget = false;
    engine::Image* next = UI::CreateImage(panel->transform(), "objectNext", {800, -90}, {48, 48}, kFrameColour, "UI/Next");
    next->raycastTarget = false;
    tm->objectNext = next->gameObject();

    // Where the box stands in each step: away from the widget the step points at.
    tm->transformPanelPosList = {
        {0, 230},    // 0 the first fight: the summon buttons are at the bottom
        {0, 390},    // 1 taming
        {0, 80},     // 2 home: the pet button is at the bottom
        {0, -390},   // 3 pet list
        {0, -390},   // 4 pet information
        {0, 80},     // 5 home: the equipment button
        {0, 390},    // 6 equipment screen
        {0, 390},    // 7 item equipped
        {0, 80},     // 8 home: the upgrade button
        {0, 390},    // 9 upgrade screen
        {0, 80},     // 10 home: the skill button
        {0, 390},    // 11 skill upgrade screen
        {0, 80},     // 12 home: the pet summon button
        {0, -390},   // 13 pet draw
        {0, 390},    // 14 draw result
        {-250, 80},  // 15 home: the stage button at the lower right
        {0, 390},    // 16 stage select: the arrows at the sides
        {-250, 390}, // 17 stage select: the information button at the lower right
        {0, 390},    // 18 stage information: the deck at the bottom
        {-300, 390}, // 19 stage information: the support-pet button
        {0, 390},    // 20 support pets: the deck in the middle
        {-300, 390}, // 21 stage information: the start button
    };

    root->gameObject()->SetActive(true);  // wakes: binds the touch area, hides itself
    return tm;
}
