// The guided tutorial in the real scene: the typing in real time, the touches on the panel, the
// battle held still by the first stage's talk, the focus frames over the buttons they light, and
// the step saved only when a talk ends.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "backend/account_fixture.h"
#include "battle/StageInfoUI.h"
#include "battle/StageScene.h"
#include "battle/SuportPetSettingUI.h"
#include "content/TutorialManager.h"
#include "core/GameManager.h"
#include "core/hub_fixture.h"
#include "engine/base/Log.h"
#include "engine/core/Engine.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "equipment/EquipmentUI.h"
#include "pets/PetDrawUI.h"
#include "pets/PetInformationUI.h"
#include "pets/PetListUI.h"
#include "pets/PetTamingUI.h"

namespace {

class Tutorial : public HubScene {
protected:
    TutorialManager* tm() const { return hub->tutorialManager; }
    std::string Typed() const { return tm()->dialogueText->text(); }
    bool NextShown() const { return tm()->objectNext->activeInHierarchy(); }
    // A touch on the talk, after the touch guard has run out.
    void TouchPanel() {
        Cool();
        Tap("buttonPanel");
    }
    // Touches until the step's talk has ended (a bounded number of touches).
    void FinishTalk() {
        for (int i = 0; i < 40 && tm()->IsShowing(); ++i) TouchPanel();
        ASSERT_FALSE(tm()->IsShowing());
    }
    static std::string Line(int step, int line, engine::Locale locale) {
        return engine::LocaleTable::Instance().Get(TutorialScript::MakeAll()[static_cast<size_t>(step)].listTalk[static_cast<size_t>(line)],
                                                   locale);
    }
    void UseLocale(engine::Locale locale) {
        hub->currentLocale = locale;
        engine::LocaleTable::Instance().SetLocale(locale);
    }
};

TEST_F(Tutorial, TheScriptsHoldTheFortyEightLinesOfTheTwentyTwoSteps) {
    const std::vector<TutorialScript> scripts = TutorialScript::MakeAll();
    ASSERT_EQ(scripts.size(), 22u);
    const size_t counts[] = {3, 3, 3, 2, 5, 2, 1, 1, 2, 2, 2, 2, 2, 2, 3, 1, 1, 2, 3, 2, 3, 1};
    size_t total = 0;
    for (size_t s = 0; s < scripts.size(); ++s) {
        EXPECT_EQ(scripts[s].listTalk.size(), counts[s]) << "step " << s;
        total += scripts[s].listTalk.size();
        for (const std::string& line : scripts[s].listTalk)
            for (engine::Locale l : {engine::Locale::English, engine::Locale::Japanese})
                EXPECT_NE(engine::LocaleTable::Instance().Get(line, l), line) << "no translation of " << line;
    }
    EXPECT_EQ(total, 48u);
    EXPECT_EQ(scripts[15].listTalk[0], "오른쪽 하단의 스테이지를 눌러보세요.");
    EXPECT_EQ(Line(2, 2, engine::Locale::English), "Please press the pet button.");
}

// "오른쪽 하단의 스테이지를 눌러보세요." is 20 characters: 0.05 s each, one second in all, in
// real time while the battle stands still.
TEST_F(Tutorial, ATwentyCharacterLineTakesExactlyOneSecondAlsoAtTimeScaleZero) {
    UseLocale(engine::Locale::Korean);
    hub->nTutorialTalkIndex = 15;
    hub->bIsStageStart = true;  // the talk stops the fight
    const double gameTime = engine::Time::GameTimeD();
    tm()->ShowTutorial();
    EXPECT_EQ(engine::Time::TimeScale(), 0.0f);
    const std::string line = Line(15, 0, engine::Locale::Korean);
    // Characters, not bytes: a Hangul syllable is one letter typed.
    struct Case {
        int frame;  // frames after ShowTutorial
        const char* shown;
        bool next;
    } cases[] = {
        {0, "오", false},  {2, "오", false},  {3, "오른", false},
        {57, "오른쪽 하단의 스테이지를 눌러보세요.", false},
        {59, "오른쪽 하단의 스테이지를 눌러보세요.", false},
        {60, "오른쪽 하단의 스테이지를 눌러보세요.", true},
    };
    int at = 0;
    for (const Case& c : cases) {
        Frame(c.frame - at);
        at = c.frame;
        EXPECT_EQ(Typed(), c.shown) << "frame " << c.frame;
        EXPECT_EQ(NextShown(), c.next) << "frame " << c.frame;
        EXPECT_EQ(tm()->isDialogueRunning, !c.next) << "frame " << c.frame;
    }
    EXPECT_EQ(Typed(), line);
    EXPECT_EQ(engine::Time::GameTimeD(), gameTime) << "game time stood still meanwhile";
}

TEST_F(Tutorial, ATouchWhileTypingCompletesTheLineAndTheNextTouchGoesOn) {
    hub->nTutorialTalkIndex = 3;
    tm()->ShowTutorial();
    Frame(10);
    const std::string first = Line(3, 0, engine::Locale::English);
    ASSERT_LT(Typed().size(), first.size());
    Tap("buttonPanel");  // the guard of the scene's start has run out
    EXPECT_EQ(Typed(), first);
    EXPECT_TRUE(NextShown());
    EXPECT_FALSE(tm()->isDialogueRunning);
    EXPECT_EQ(tm()->nCurrentTalk, 0) << "the touch completed the line and did not go on";
    Frame(5);
    Tap("buttonPanel");  // within 0.4 s: ignored
    EXPECT_EQ(tm()->nCurrentTalk, 0);
    TouchPanel();
    EXPECT_EQ(tm()->nCurrentTalk, 1);
    EXPECT_EQ(Typed(), Line(3, 1, engine::Locale::English).substr(0, 1)) << "the next line types from its start";
    EXPECT_FALSE(NextShown());
    EXPECT_EQ(hub->nTutorialTalkIndex, 3);
    // The last line: complete it, then the touch after it ends the step.
    TouchPanel();
    EXPECT_TRUE(tm()->IsShowing());
    engine::LogCapture log;
    TouchPanel();
    EXPECT_FALSE(tm()->IsShowing());
    EXPECT_EQ(hub->nTutorialTalkIndex, 4);
    EXPECT_TRUE(log.Contains("튜토리얼 종료!"));
}

TEST_F(Tutorial, OneLineStepsEndAtTheFirstTouchAfterTheLine) {
    for (int step : {6, 7, 15, 16, 21}) {
        SCOPED_TRACE("step " + std::to_string(step));
        hub->nTutorialTalkIndex = step;
        tm()->ShowTutorial();
        Frame(static_cast<int>(Line(step, 0, engine::Locale::English).size()) * 3 + 1);  // typed out
        ASSERT_TRUE(NextShown());
        TouchPanel();
        EXPECT_FALSE(tm()->IsShowing());
        EXPECT_EQ(hub->nTutorialTalkIndex, step + 1);
    }
}

TEST_F(Tutorial, TheFirstStageStandsStillDuringItsTalkAndResumesAtTheChosenSpeed) {
    hub->nTutorialTalkIndex = 0;
    hub->nGameSpeed = 3;  // x2
    hub->PushStartStage();
    Frame(60);  // the loading second
    ASSERT_TRUE(hub->bIsStageStart);
    EXPECT_FALSE(Shown("buttonPause")) << "no pause in the guided first stage";
    EXPECT_FALSE(tm()->IsShowing());
    Frame(60);  // the wave loop's first 2 s of game time, at x2
    ASSERT_TRUE(tm()->IsShowing()) << "the talk opens as the waves begin";
    EXPECT_EQ(engine::Time::TimeScale(), 0.0f);
    const int wave = hub->nCurWave;
    const double gameTime = engine::Time::GameTimeD();
    for (int line = 0; line < 3; ++line) {
        EXPECT_EQ(tm()->nCurrentTalk, line);
        TouchPanel();  // completes the line
        EXPECT_EQ(Typed(), Line(0, line, engine::Locale::English));
        if (line < 2) {
            TouchPanel();
            EXPECT_EQ(engine::Time::TimeScale(), 0.0f) << "still standing after line " << line + 1;
        }
    }
    EXPECT_EQ(engine::Time::GameTimeD(), gameTime) << "no game time passed during the talk";
    EXPECT_EQ(hub->nCurWave, wave);
    TouchPanel();  // after the third line
    EXPECT_FALSE(tm()->IsShowing());
    EXPECT_EQ(engine::Time::TimeScale(), 2.0f) << "the chosen stage speed again";
    EXPECT_EQ(hub->PauseCount(), 0);
    EXPECT_EQ(hub->nTutorialTalkIndex, 1);
    Frame(1);
    EXPECT_GT(engine::Time::GameTimeD(), gameTime);
}

// Each focus frame stands over the button it lights, and only the current step's is shown.
TEST_F(Tutorial, FocusFramesLightTheButtonsOfTheirSteps) {
    StageInfoUI* info = hub->stageInfoUI;
    ASSERT_NE(info, nullptr);
    struct Case {
        int step;
        engine::GameObject* frame;
        engine::GameObject* target;
    } cases[] = {
        {1, tm()->objectPetGetFocus, hub->petTamingUI->buttonAdvencedTaming->gameObject()},
        {2, tm()->objectPetButtonFocus, hub->buttonPetList->gameObject()},
        {5, tm()->objectInventoryButtonFocus, hub->buttonEquipment->gameObject()},
        {8, tm()->objectUpgradeButtonFocus, hub->buttonUpgrade->gameObject()},
        {10, tm()->objectSkillUpgradeButtonFocus, hub->buttonPlayerSkillUpgrade->gameObject()},
        {12, tm()->objectPetSummonButtonFocus, hub->buttonPetSummon->gameObject()},
        {15, tm()->objectStageButtonFocus, hub->objectStageSelectButton},
        {16, tm()->objectStageLeftRightButtonFocus, hub->stageScene->buttonRight->gameObject()},
        {17, tm()->objectStageInfoButtonFocus, hub->stageScene->buttonStageInfo->gameObject()},
        {18, tm()->objectPetDeckButtonFocus, info->transformPlayerDeckContents->gameObject()},
        {19, tm()->objectSuportPetButtonFocus, info->buttonSuportPetSetting->gameObject()},
        {20, tm()->objectSuportPetDeckButtonFocus, info->suportPetSettingUI->transformPlayerDeckContents->gameObject()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("step " + std::to_string(c.step));
        ASSERT_NE(c.frame, nullptr);
        hub->nTutorialTalkIndex = c.step;
        tm()->ShowTutorial();
        Frame();
        EXPECT_TRUE(c.frame->activeInHierarchy());
        for (int other = 0; other < TutorialManager::kStepCount; ++other)
            if (engine::GameObject* f = tm()->FocusFrame(other); f && other != c.step) {
                EXPECT_FALSE(f->activeInHierarchy()) << "frame of step " << other;
            }
        const engine::Rect frame = engine::RectTransform::Of(c.frame)->CanvasRect();
        const engine::Rect target = engine::RectTransform::Of(c.target)->CanvasRect();
        EXPECT_NEAR(frame.Center().x, target.Center().x, 0.01f);
        EXPECT_NEAR(frame.Center().y, target.Center().y, 0.01f);
        EXPECT_NEAR(frame.width, target.width + 24, 0.01f);
        EXPECT_NEAR(frame.height, target.height + 24, 0.01f);
        // The box stands where the step puts it, clear of the lit button.
        const engine::Rect box = engine::RectTransform::Of(tm()->tutorialPanel)->CanvasRect();
        EXPECT_FALSE(box.x < frame.x + frame.width && frame.x < box.x + box.width && box.y < frame.y + frame.height &&
                     frame.y < box.y + box.height)
            << "the talk box covers the lit button";
        tm()->EndTutorial();
        EXPECT_FALSE(c.frame->activeInHierarchy()) << "the step's end hides its frame";
    }
    for (int step : {0, 3, 4, 6, 7, 9, 11, 13, 14, 21}) EXPECT_EQ(tm()->FocusFrame(step), nullptr) << step;
}

TEST_F(Tutorial, ClosingThePetListAtStepFiveLightsTheInventoryButton) {
    hub->nTutorialTalkIndex = 5;
    Cool();
    Tap("buttonPetList");
    ASSERT_TRUE(hub->petListUI->IsShown());
    EXPECT_FALSE(tm()->IsShowing()) << "opening the list is step 3's trigger";
    Cool();
    hub->petListUI->Hide();
    ASSERT_TRUE(tm()->IsShowing());
    EXPECT_TRUE(tm()->objectInventoryButtonFocus->activeInHierarchy());
    Frame();
    EXPECT_EQ(Typed(), Line(5, 0, engine::Locale::English).substr(0, 1));
    EXPECT_EQ(CenterOf(tm()->objectInventoryButtonFocus).x, CenterOf(hub->buttonEquipment->gameObject()).x);
    FinishTalk();
    EXPECT_EQ(hub->nTutorialTalkIndex, 6);
    EXPECT_FALSE(tm()->objectInventoryButtonFocus->activeInHierarchy());
    // The lit button now opens the equipment screen with step 6's talk.
    Cool();
    Tap("buttonEquipment");
    EXPECT_TRUE(tm()->IsShowing());
}

// At step 22 the tutorial is over: none of its triggers shows a talk.
TEST_F(Tutorial, AtStepTwentyTwoNoCallerShowsATalk) {
    hub->nTutorialTalkIndex = 22;
    const std::vector<std::pair<const char*, std::function<void()>>> triggers = {
        {"taming", [this] { hub->petTamingUI->Show(PetType::BrownBear, true); }},
        {"taming closes", [this] { hub->petTamingUI->Hide(); }},
        {"pet list", [this] { hub->petListUI->Show(); }},
        {"pet information", [this] { hub->petInformationUI->Show(2); }},
        {"pet information closes", [this] { hub->petInformationUI->Hide(); }},
        {"pet list closes", [this] { hub->petListUI->Hide(); }},
        {"equipment", [this] { hub->equipmentUI->Show(); }},
        {"equipment closes", [this] { hub->equipmentUI->Hide(); }},
        {"pet draw", [this] { hub->petDrawUI->Show(); }},
        {"pet draw closes", [this] { hub->petDrawUI->Hide(); }},
        {"stage select", [this] { hub->stageScene->Show(); }},
        {"next stage", [this] { hub->stageScene->MoveRight(); }},
        {"stage information", [this] { hub->stageInfoUI->Show(); }},
        {"support pets", [this] { hub->stageInfoUI->suportPetSettingUI->Show(); }},
        {"support pets close", [this] { hub->stageInfoUI->suportPetSettingUI->Hide(); }},
        {"the tutorial itself", [this] { tm()->ShowTutorial(); }},
    };
    for (const auto& [what, run] : triggers) {
        Cool();
        run();
        Frame();
        EXPECT_FALSE(tm()->IsShowing()) << what;
    }
    EXPECT_EQ(hub->nTutorialTalkIndex, 22);
}

// Each window's trigger shows the talk of its own step, and not that of the step after it.
TEST_F(Tutorial, EachWindowShowsTheTalkOfItsOwnStep) {
    const auto closeAll = [this] {
        hub->nTutorialTalkIndex = 22;
        hub->petTamingUI->Hide();
        hub->petInformationUI->Hide();
        hub->petListUI->Hide();
        hub->equipmentUI->Hide();
        hub->petDrawUI->Hide();
        hub->stageInfoUI->suportPetSettingUI->Hide();
        hub->stageInfoUI->Hide();
        hub->stageScene->Hide();
    };
    const std::vector<std::pair<int, std::function<void()>>> triggers = {
        {1, [this] { hub->petTamingUI->Show(PetType::BrownBear, true); }},
        {3, [this] { hub->petListUI->Show(); }},
        {4, [this] { hub->petInformationUI->Show(2); }},
        {5, [this] { hub->petListUI->Show(); hub->petListUI->Hide(); }},
        {6, [this] { hub->equipmentUI->Show(); }},
        {8, [this] { hub->equipmentUI->Show(); hub->equipmentUI->Hide(); }},
        {13, [this] { hub->petDrawUI->Show(); }},
        {15, [this] { hub->petDrawUI->Show(); hub->petDrawUI->Hide(); }},
        {16, [this] { hub->stageScene->Show(); }},
        {17, [this] { hub->stageScene->Show(); hub->stageScene->MoveRight(); }},
        {18, [this] { hub->stageInfoUI->Show(); }},
        {20, [this] { hub->stageInfoUI->suportPetSettingUI->Show(); }},
        {21, [this] { hub->stageInfoUI->suportPetSettingUI->Show(); hub->stageInfoUI->suportPetSettingUI->Hide(); }},
    };
    for (const auto& [step, run] : triggers) {
        SCOPED_TRACE("step " + std::to_string(step));
        closeAll();
        hub->nTutorialTalkIndex = step + 1;
        run();
        EXPECT_FALSE(tm()->IsShowing()) << "the step after it";
        closeAll();
        hub->nTutorialTalkIndex = step;
        run();
        EXPECT_TRUE(tm()->IsShowing());
        Frame();
        EXPECT_EQ(Typed(), Line(step, 0, engine::Locale::English).substr(0, 1));
        tm()->EndTutorial();
    }
}

// A window's close is its step's trigger only when the window was open: the scene hides every
// window once when it wakes, and other code hides windows that may not be open.
TEST_F(Tutorial, AHideOfAWindowThatIsNotOpenShowsNoTalk) {
    const std::vector<std::pair<int, std::function<void()>>> closes = {
        {5, [this] { hub->petListUI->Hide(); }},
        {8, [this] { hub->equipmentUI->Hide(); }},
        {15, [this] { hub->petDrawUI->Hide(); }},
        {21, [this] { hub->stageInfoUI->suportPetSettingUI->Hide(); }},
    };
    for (const auto& [step, close] : closes) {
        hub->nTutorialTalkIndex = step;
        close();
        EXPECT_FALSE(tm()->IsShowing()) << "step " << step;
    }
}

TEST_F(Tutorial, ATriggerThatComesAgainStartsTheStepOver) {
    hub->nTutorialTalkIndex = 4;
    tm()->ShowTutorial();
    TouchPanel();
    TouchPanel();
    TouchPanel();
    ASSERT_EQ(tm()->nCurrentTalk, 1);
    tm()->ShowTutorial();
    EXPECT_EQ(tm()->nCurrentTalk, 0);
    Frame();
    EXPECT_EQ(Typed(), Line(4, 0, engine::Locale::English).substr(0, 1));
    EXPECT_EQ(hub->nTutorialTalkIndex, 4);
}

// Over the back end: a new player's road into the first stage, and the step saved only when a
// talk has ended.
class TutorialAccount : public AccountScene {
protected:
    void SetUp() override {
        AccountScene::SetUp();
        bStartPastTutorial = false;
    }
    void TouchPanel() {
        Cool();
        Tap("buttonPanel");
    }
    bool TalkShown() const { return hub->tutorialManager->IsShowing(); }
};

TEST_F(TutorialAccount, ANewPlayerLandsInTheFirstStageAndARestartMidTalkShowsItAgain) {
    Start();
    SignUpAndEnter();
    ASSERT_TRUE(RunUntil([&] { return hub->bIsStageStart; }, 5)) << "a new player goes straight into the first stage";
    EXPECT_EQ(hub->nCurSelectStage, 0);
    EXPECT_FALSE(hub->objectMainCanvas->activeInHierarchy()) << "not the home screen";
    EXPECT_EQ(hub->nCurEnergy, 50) << "the guided stage costs no energy";
    ASSERT_TRUE(RunUntil([&] { return TalkShown(); }, 10));
    TouchPanel();
    TouchPanel();  // the second line
    ASSERT_EQ(hub->tutorialManager->nCurrentTalk, 1);
    ASSERT_TRUE(SavesDone());

    // Started again in the middle of the talk: nothing was saved of it, so the same step shows
    // again from its first line.
    Start();
    ASSERT_TRUE(RunUntil([&] { return AtHome(); }));
    ASSERT_TRUE(RunUntil([&] { return TalkShown(); }, 10));
    EXPECT_TRUE(hub->bIsStageStart);
    EXPECT_EQ(hub->nTutorialTalkIndex, 0);
    EXPECT_EQ(hub->tutorialManager->nCurrentTalk, 0);
    for (int i = 0; i < 6; ++i) TouchPanel();
    EXPECT_FALSE(TalkShown());
    EXPECT_EQ(hub->nTutorialTalkIndex, 1);
    ASSERT_TRUE(SavesDone());

    // The talk's end saved the step: the next login leads home.
    Start();
    ASSERT_TRUE(RunUntil([&] { return AtHome() && hub->objectMainCanvas->activeInHierarchy() && !hub->bIsSceneChange; }));
    EXPECT_FALSE(hub->bIsStageStart);
    EXPECT_EQ(hub->nTutorialTalkIndex, 1);
    EXPECT_FALSE(TalkShown());
}

}  // namespace
