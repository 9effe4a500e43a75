#include <memory>
#include <string>
#include <vector>

#include "apps/game/Scenes.h"
#include "data/UserData.h"
#include "battle/Player.h"
#include "battle/PlayerShield.h"
#include "pets/PetIdleMovement.h"
#include "content/TutorialManager.h"
#include "core/AudioManager.h"
#include "core/BackButtonManager.h"
#include "core/PopUpUI.h"
#include "core/SettingUI.h"
#include "core/UIWindow.h"
#include "engine/base/Log.h"
#include "engine/platform/Config.h"
#include "engine/platform/Desktop.h"
#include "engine/ui/Slider.h"
#include "hub_fixture.h"

namespace {

using WindowsTest = HubScene;

// A window that can be asked to stay open, as one waiting for the back end does.
class BusyWindow : public UIWindow {
public:
    bool busy = false;
    int asked = 0;
    void Hide() override {
        ++asked;
        if (!busy) CloseWindow();
    }
};

BusyWindow* MakeBusyWindow(const std::string& name) {
    auto* w = engine::GameObject::Create(name)->AddComponent<BusyWindow>();
    return w;
}

TEST_F(WindowsTest, TheBackKeyClosesTheLastWindowAndAskedAgainWhenItRefused) {
    Back();  // nothing registered: nothing happens, the game goes on
    EXPECT_EQ(quits, 0);

    BusyWindow* a = MakeBusyWindow("a");
    BusyWindow* b = MakeBusyWindow("b");
    a->Show();
    b->Show();
    b->busy = true;
    Back();
    EXPECT_EQ(b->asked, 1);
    EXPECT_TRUE(b->IsShown()) << "a busy window stays open";
    EXPECT_EQ(BackButtonManager::Instance()->Top(), b) << "and stays on top of the stack";
    b->busy = false;
    Back();
    EXPECT_EQ(b->asked, 2) << "the next back key asks it again";
    EXPECT_FALSE(b->IsShown());
    EXPECT_EQ(BackButtonManager::Instance()->Top(), a);
    Back();
    EXPECT_FALSE(a->IsShown());
    EXPECT_EQ(BackButtonManager::Instance()->Count(), 0);
}

TEST_F(WindowsTest, TheStackKeepsOrderAndIgnoresTheBackKeyDuringTheTutorial) {
    BusyWindow* a = MakeBusyWindow("a");
    BusyWindow* b = MakeBusyWindow("b");
    BusyWindow* c = MakeBusyWindow("c");
    a->Show();
    b->Show();
    engine::LogCapture log;
    a->Show();  // already registered: keeps its place below b
    EXPECT_TRUE(log.Contains("Contain ui"));
    c->Show();
    b->Hide();  // from the middle
    auto* back = BackButtonManager::Instance();
    EXPECT_EQ(back->Count(), 2);

    hub->tutorialManager->ShowTutorial();
    Back();
    EXPECT_TRUE(c->IsShown()) << "the tutorial panel takes the back key";
    hub->tutorialManager->EndTutorial();
    EXPECT_EQ(hub->nTutorialTalkIndex, 1);
    Back();
    EXPECT_FALSE(c->IsShown());
    EXPECT_TRUE(a->IsShown());
    Back();
    EXPECT_FALSE(a->IsShown());
}

// Every way of closing a pop-up, its answer, and the window going back to the pool.
TEST_F(WindowsTest, PopUpsAnswerYesOnlyForYes) {
    struct Case {
        const char* how;
        bool yes;
    };
    for (const Case& c : {Case{"buttonYes", true}, Case{"buttonNo", false}, Case{"back", false},
                          Case{"Popup_Panel", false}, Case{"box", false}}) {
        auto result = hub->PopUpText(false, "질문", 0, "");
        Frame();
        ASSERT_TRUE(result->bIsActivated);
        engine::GameObject* window = hub->popupPoolManager->listPopUpPools.back();
        const std::string how = c.how;
        if (how == "back") {
            Back();
        } else if (how == "Popup_Panel") {
            TapAt({100, 100});  // the backdrop, off the box
        } else if (how == "box") {
            TapIn(window, "objectBox");  // the box itself closes nothing
            EXPECT_TRUE(result->bIsActivated) << how;
            TapIn(window, "objectYesOrNoButton/buttonNo");
        } else {
            TapIn(window, "objectYesOrNoButton/" + how);
        }
        EXPECT_FALSE(result->bIsActivated) << how;
        EXPECT_EQ(result->GetResult(), c.yes) << how;
        EXPECT_FALSE(window->activeSelf()) << how << ": back in the pool";
        Cool();
    }
    EXPECT_EQ(hub->popupPoolManager->listPopUpPools.size(), 1u) << "one window served every question";
}

// The same pooled window taken again in the frame it closed: the first caller still reads its own
// answer, not the second question's open state.
TEST_F(WindowsTest, EachPopUpUseKeepsItsOwnAnswer) {
    auto first = hub->PopUpText(false, "첫 질문", 0, "");
    auto* ui = hub->popupPoolManager->listPopUpPools[0]->GetComponent<PopUpUI>();
    ui->PushYes();
    auto second = hub->PopUpText(false, "두 번째 질문", 0, "");
    EXPECT_EQ(hub->popupPoolManager->listPopUpPools.size(), 1u) << "the window was reused";
    EXPECT_FALSE(first->bIsActivated);
    EXPECT_TRUE(first->GetResult());
    EXPECT_TRUE(second->bIsActivated);
    ui->PushNoOrOk();
    EXPECT_TRUE(first->GetResult()) << "the second answer does not overwrite the first";
    EXPECT_FALSE(second->GetResult());
}

TEST_F(WindowsTest, TwoPopUpsAreTwoWindowsClosedLastFirst) {
    auto first = hub->PopUpText(true, "하나", 1234567, "Point");
    auto second = hub->PopUpText(true, "둘", 0, "");
    ASSERT_EQ(hub->popupPoolManager->listPopUpPools.size(), 2u);
    engine::GameObject* w0 = hub->popupPoolManager->listPopUpPools[0];
    engine::GameObject* w1 = hub->popupPoolManager->listPopUpPools[1];
    EXPECT_EQ(w0->transform()->Find("textSentence")->gameObject()->GetComponent<engine::Text>()->text(), "하나");
    EXPECT_EQ(w0->transform()->Find("objectPrice/textValue")->gameObject()->GetComponent<engine::Text>()->text(),
              "1,234,567");
    EXPECT_TRUE(w0->transform()->Find("objectPrice")->gameObject()->activeSelf());
    EXPECT_FALSE(w1->transform()->Find("objectPrice")->gameObject()->activeSelf()) << "a price of 0 hides the row";
    EXPECT_TRUE(w1->transform()->Find("objectOkButton")->gameObject()->activeSelf());
    EXPECT_FALSE(w1->transform()->Find("objectYesOrNoButton")->gameObject()->activeSelf());
    Back();
    EXPECT_FALSE(second->bIsActivated);
    EXPECT_TRUE(first->bIsActivated);
    Back();
    EXPECT_FALSE(first->bIsActivated);
}

TEST_F(WindowsTest, TheTouchGuardIgnoresASecondTouchWithinItsCoolDown) {
    Cool();
    EXPECT_TRUE(hub->CheckCanTouch(0.4f));
    Frame(5);  // 0.1 s
    EXPECT_FALSE(hub->CheckCanTouch(0.4f));
    Frame(14);  // 19 steps of 0.02 s: 0.02 s left
    EXPECT_FALSE(hub->CheckCanTouch(0.4f));
    Frame(1);
    EXPECT_TRUE(hub->CheckCanTouch(0.4f));

    // It counts in unscaled steps, so it also runs out while the fight stands still.
    engine::Time::SetTimeScale(0);
    Frame(20);
    EXPECT_TRUE(hub->CheckCanTouch(0.4f));
    engine::Time::SetTimeScale(1);

    // The locked idle-reward button uses up the touch and stays silent.
    Cool();
    hub->nPlayerMaxStage = 4;
    hub->PushIdleReward();
    EXPECT_GT(hub->fTouchCoolDown, 0.0f);
}

TEST_F(WindowsTest, GameSpeedCyclesOnlyInsideAStage) {
    hub->PushGameSpeed();
    EXPECT_EQ(hub->nGameSpeed, 1) << "the button does nothing on the main screen";
    hub->bIsStageStart = true;
    auto* label = engine::GameObject::Create("textGameSpeed")->AddComponent<engine::RectTransform>();
    (void)label;
    hub->textGameSpeed = engine::GameObject::Find("textGameSpeed")->AddComponent<engine::Text>();
    const std::vector<std::pair<const char*, float>> expected = {{"x1.5", 1.5f}, {"x2.0", 2.0f}, {"x1.0", 1.0f}};
    for (auto [text, scale] : expected) {
        hub->PushGameSpeed();
        EXPECT_EQ(hub->textGameSpeed->text(), text);
        EXPECT_FLOAT_EQ(engine::Time::TimeScale(), scale);
    }
    hub->nGameSpeed = 7;
    hub->SetGameTimeScale();
    EXPECT_EQ(hub->textGameSpeed->text(), "x1.0");
    hub->bIsStageStart = false;
    hub->nGameSpeed = 3;
    hub->SetGameTimeScale();
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 1.0f) << "outside a stage time runs at 1";
}

// Two windows that stop the fight: the first one closed must not resume it under the other.
TEST_F(WindowsTest, ThePauseHoldsUntilTheLastWindowGivesItBack) {
    hub->bIsStageStart = true;
    hub->nGameSpeed = 3;
    BusyWindow* choice = MakeBusyWindow("optionSelectUI");
    choice->bPausesGame = true;
    choice->Show();
    hub->tutorialManager->ShowTutorial();
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 0.0f);
    EXPECT_EQ(hub->PauseCount(), 2);
    choice->Hide();
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 0.0f) << "the tutorial still holds the fight";
    hub->SetGameTimeScale();  // what the taming window does when it opens
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 0.0f);
    hub->tutorialManager->EndTutorial();
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 2.0f) << "the last one resumes at the game speed";
    EXPECT_EQ(hub->PauseCount(), 0);
}

TEST_F(WindowsTest, TheSettingsVolumesActAtOnceAndAreKeptForTheNextStart) {
    Cool();
    Tap("buttonSetting");
    ASSERT_TRUE(Shown("settingUI/objectPanel"));
    EXPECT_EQ(BackButtonManager::Instance()->Top(), hub->settingUI);
    auto* bgm = Get<engine::Slider>("sliderBgm");
    auto* sfx = Get<engine::Slider>("sliderSfx");
    EXPECT_FLOAT_EQ(bgm->value(), 1.0f);
    bgm->SetValue(0.3f);
    sfx->SetValue(0.0f);
    Frame();
    EXPECT_FLOAT_EQ(hub->fBGMScale, 0.3f);
    EXPECT_FLOAT_EQ(AudioManager::instance->bgmPlayer->volume(), 0.3f) << "heard before the window closes";
    EXPECT_FLOAT_EQ(AudioManager::instance->sfxPlayers[0]->volume(), 0.0f);
    EXPECT_FALSE(engine::Settings::Instance().HasKey("fBgm")) << "nothing stored while open";

    Back();  // closes exactly as the close button
    EXPECT_FALSE(Shown("settingUI/objectPanel"));
    EXPECT_FLOAT_EQ(engine::Settings::Instance().GetFloat("fBgm", -1), 0.3f);
    EXPECT_FLOAT_EQ(engine::Settings::Instance().GetFloat("fSfx", -1), 0.0f) << "0, not the default 1";

    Build();  // the next start of the game
    EXPECT_FLOAT_EQ(hub->fBGMScale, 0.3f);
    EXPECT_FLOAT_EQ(hub->fSFXScale, 0.0f);
    EXPECT_FLOAT_EQ(AudioManager::instance->bgmPlayer->volume(), 0.3f);
    Cool();
    Tap("buttonSetting");
    EXPECT_FLOAT_EQ(Get<engine::Slider>("sliderBgm")->value(), 0.3f);
    Get<engine::Slider>("sliderSfx")->SetValue(0.6f);
    Frame();
    Tap("settingUI/objectPanel/buttonClose");
    EXPECT_FLOAT_EQ(engine::Settings::Instance().GetFloat("fSfx", -1), 0.6f);
}

// The language buttons switch the string table and the hub, and the screen's labels follow.
TEST_F(WindowsTest, TheLanguageButtonsSwitchTheLabels) {
    Cool();
    Tap("buttonSetting");
    struct Case {
        const char* button;
        engine::Locale locale;
        const char* stage;
        const char* close;
    };
    const Case cases[] = {
        {"buttonLocale_Eng", engine::Locale::English, "Stage", "Close"},
        {"buttonLocale_Jan", engine::Locale::Japanese, "ステージ", "閉じる"},
        {"buttonLocale_Kor", engine::Locale::Korean, "스테이지", "닫기"},
    };
    for (const Case& c : cases) {
        Tap(c.button);
        Frame();
        EXPECT_EQ(hub->currentLocale, c.locale) << c.button;
        EXPECT_EQ(hub->nLanguageIndex, static_cast<int>(c.locale)) << c.button;
        EXPECT_EQ(engine::LocaleTable::Instance().GetLocale(), c.locale) << c.button;
        EXPECT_EQ(TextOf("objectStageSelectButton/Text"), c.stage) << c.button;
        EXPECT_EQ(TextOf("buttonClose/Text"), c.close) << c.button;
        EXPECT_TRUE(Shown("settingUI/objectPanel")) << "the window stays open";
    }
    engine::LogCapture log;
    hub->SetUserData(UserData());  // a language index of 0 from an empty record is fine
    EXPECT_EQ(hub->nLanguageIndex, 0);
}

// Several end states at once: the first one closed ends the app, once, and nothing crashes.
TEST_F(WindowsTest, EndStatesQuitOnceWhicheverClosesFirst) {
    hub->bIsLogin = true;
    hub->QuitGame();
    hub->ServerCheckState();
    hub->RecommendRestart("InvalidParams", "GetUserData");
    EXPECT_EQ(hub->popupPoolManager->listPopUpPools.size(), 3u);
    auto text = [&](int i) {
        return hub->popupPoolManager->listPopUpPools[i]
            ->transform()
            ->Find("textSentence")
            ->gameObject()
            ->GetComponent<engine::Text>()
            ->text();
    };
    EXPECT_EQ(text(2), engine::LocaleTable::Instance().Get("서버 오류. 재접속 해주세요.", hub->currentLocale) +
                           "\nerror message : InvalidParams\nGetUserData");
    Frame();
    Back();
    Frame(2);
    EXPECT_EQ(quits, 1);
    Back();
    Back();
    Frame(2);
    EXPECT_EQ(quits, 1) << "the app ends once";
}

// An outdated app stops the fight under its pop-up and sends the player to the store page.
TEST_F(WindowsTest, AnOutdatedAppLeadsToTheStore) {
    std::vector<std::string> opened;
    engine::Desktop::SetLauncher([&](const std::vector<std::string>& argv) {
        opened = argv;
        return true;
    });
    engine::Desktop::SetOpenerEnabled(true);
    hub->DiffAppVersion();
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 0.0f);
    EXPECT_TRUE(opened.empty()) << "not before the pop-up is closed";
    Back();
    Frame(2);
    engine::Desktop::SetOpenerEnabled(false);
    engine::Desktop::SetLauncher({});
    ASSERT_FALSE(opened.empty());
    EXPECT_EQ(opened.back(), engine::Config::GetString("StoreUrl"));
    EXPECT_EQ(quits, 1);
    engine::Time::SetTimeScale(1);
}

TEST_F(WindowsTest, ServerCheckBeforeLoginShowsNothing) {
    hub->bIsLogin = false;
    hub->ServerCheckState();
    EXPECT_TRUE(hub->popupPoolManager->listPopUpPools.empty());
}

TEST_F(WindowsTest, LogoutStoresTheSettingsAndTurnsAutomaticLoginOff) {
    engine::ProtectedStorage::Instance().SetInt("AutoLogIn", 1);
    Cool();
    Tap("buttonSetting");
    Get<engine::Slider>("sliderBgm")->SetValue(0.4f);
    Frame();
    Tap("buttonLogout");
    EXPECT_EQ(engine::ProtectedStorage::Instance().GetInt("AutoLogIn", -1), 0) << "where the login keeps it";
    EXPECT_FLOAT_EQ(engine::Settings::Instance().GetFloat("fBgm", -1), 0.4f) << "the open window's volume is kept";
    EXPECT_TRUE(Shown("settingUI/objectPanel")) << "the window stays under the logout pop-up";
    EXPECT_FALSE(hub->bIsLogin);
    EXPECT_EQ(quits, 0);
    Back();  // the logout pop-up
    Frame(2);
    EXPECT_EQ(quits, 1);
}

// Requests in flight are counted: the first reply must not hide the overlay over the others.
TEST_F(WindowsTest, TheServerOverlayStaysUntilTheLastReply) {
    hub->ShowServerLoading();
    hub->ShowServerLoading();
    EXPECT_TRUE(Shown("objectServerLoading"));
    hub->HideServerLoading();
    EXPECT_TRUE(Shown("objectServerLoading"));
    hub->HideServerLoading();
    EXPECT_FALSE(Shown("objectServerLoading"));
    hub->HideServerLoading();  // an extra reply does not go below zero
    hub->ShowServerLoading();
    EXPECT_TRUE(Shown("objectServerLoading"));

    hub->ShowGameLoading();
    EXPECT_TRUE(Shown("objectLoading"));
    EXPECT_FALSE(TextOf("textTip").empty());
    hub->HideGameLoading();
    EXPECT_FALSE(Shown("objectLoading"));
}

// The main-screen buttons whose windows are not in the scene yet take the touch and stay quiet.
TEST_F(WindowsTest, MainScreenButtonsTakeTheTouchGuard) {
    for (const char* name : {"buttonEquipment", "buttonUpgrade", "buttonPlayerSkillUpgrade", "buttonPetList",
                             "buttonPetSummon", "buttonShop", "buttonMailBox", "buttonLuckyRoulette", "objectStageSelectButton"}) {
        Cool();
        engine::LogCapture log;
        Tap(name);
        EXPECT_GT(hub->fTouchCoolDown, 0.3f) << name;
        for (const auto& [level, line] : log.Lines()) EXPECT_LT(level, engine::LogLevel::Warning) << name << ": " << line;
        Back();  // closes the window the button opened, if its window is in the game
    }
}

}  // namespace

namespace {

// Home and battle do not bleed into each other: the home pets walk only at home, the hero, his
// shield and the battle screen (its summon and skill buttons) show only in a stage, also after
// the way back.
TEST_F(WindowsTest, EachScreenShowsOnlyItsOwnObjects) {
    hub->nTutorialTalkIndex = 22;
    hub->bIsLogin = true;
    hub->petDataInfoList[0].bIsOpenPet = true;
    hub->nSelectSummonPetListIndex[0] = 0;  // one pet in the deck: its summon button shows in battle
    hub->SetMainIdlePet();
    Frame();
    engine::GameObject* pet = hub->petIdleMovements[0]->gameObject();
    engine::GameObject* body = hub->player->transform()->Find("Body")->gameObject();
    engine::GameObject* summon = Find("battleCanvas/transformSummonList/buttonSummon_0");
    engine::GameObject* skill = Find("battleCanvas/transformSkillButtons/skillButton_0");
    ASSERT_NE(summon, nullptr);
    ASSERT_NE(skill, nullptr);
    const engine::Vector2 summonAt = CenterOf(summon);
    auto reachable = [](engine::GameObject* g, engine::Vector2 at) {
        for (const engine::RaycastResult& hit : engine::EventSystem::Current().RaycastAll(at))
            if (hit.gameObject->transform()->IsChildOf(g->transform())) return true;
        return false;
    };
    struct Expected {
        const char* screen;
        bool home;
    };
    auto check = [&](const Expected& e) {
        SCOPED_TRACE(e.screen);
        EXPECT_EQ(pet->activeInHierarchy(), e.home) << "home pet";
        EXPECT_EQ(hub->objectHomeCanvas->activeInHierarchy(), e.home);
        EXPECT_EQ(hub->objectBattleCanvas->activeInHierarchy(), !e.home) << "battle screen";
        EXPECT_EQ(body->activeInHierarchy(), !e.home) << "hero";
        EXPECT_EQ(hub->player->playerShield->transformShieldContents->gameObject()->activeInHierarchy(), !e.home)
            << "shield";
        EXPECT_FALSE(e.home && skill->activeInHierarchy()) << "a skill button at home";
        // A summon button is shown in battle only once the deck fills it; at home none can be reached.
        if (e.home) {
            EXPECT_FALSE(reachable(summon, summonAt)) << "a summon button can be pressed at home";
        }
    };
    check({"home after the start", true});

    hub->PushStartStage();
    Frame(70);  // the loading second
    ASSERT_TRUE(hub->bIsStageStart);
    check({"battle", false});
    EXPECT_TRUE(reachable(summon, summonAt)) << "the deck's summon button in battle";

    hub->ReturnToMain();
    Frame(70);
    ASSERT_FALSE(hub->bIsSceneChange);
    check({"home after the stage", true});
}

}  // namespace
