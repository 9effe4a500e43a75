// Pop-ups in front: every window the home screen, the stage windows and the battle open can
// raise the level-up window, the reward pop-up and a message; each must be the top-most object
// at its OK button (what the player's touch reaches) and close with it. Pop-ups that would open
// over one another take turns.
#include <functional>
#include <string>
#include <vector>

#include "battle/PlayPause.h"
#include "battle/Player.h"
#include "data/StageDatabase.h"
#include "battle/StageInfoUI.h"
#include "battle/StageResultUI.h"
#include "battle/StageScene.h"
#include "battle/SuportPetSettingUI.h"
#include "content/BattlePassUI.h"
#include "content/DailyAttendanceUI.h"
#include "content/IdleRewardUI.h"
#include "content/MailBoxUI.h"
#include "content/MissionUI.h"
#include "content/RouletteUI.h"
#include "content/ShopUI.h"
#include "content/TutorialManager.h"
#include "core/PlayerLevelUp.h"
#include "core/PoolManager.h"
#include "core/PopUpUI.h"
#include "core/SettingUI.h"
#include "daily_fixture.h"
#include "equipment/EquipmentUI.h"
#include "data/ItemDatabase.h"
#include "equipment/SkillUpgradeUI.h"
#include "equipment/UpgradeUI.h"
#include "pets/PetDrawUI.h"
#include "pets/PetListUI.h"
#include "pets/PetTamingUI.h"

namespace {

class WindowFront : public DailyScene {
protected:
    // Every window gets a level-up and a reward within a few seconds: more grants and saves than
    // a player's write windows allow (the owed grants would then hold the queue).
    WindowFront() {
        serverLimits.inventoryWritesPerWindow = 1000;
        serverLimits.keyWritesPerWindow = 1000;
    }

    // The pop-up that `raise` opens, found once it is up.
    struct PopUpKind {
        const char* name;
        std::function<void()> raise;
        std::function<engine::GameObject*()> window;  // the pop-up's own object, null when not up
        std::function<engine::GameObject*()> ok;
    };

    std::vector<PopUpKind> Kinds() {
        return {
            {"level-up", [this] { hub->AddPlayerExp(hub->GetPlayerLevelMaxExp()); },
             [this] { return Up(hub->playerLevelUp->gameObject()); },
             [this] { return hub->playerLevelUp->buttonOK->gameObject(); }},
            {"reward pop-up",
             [this] {
                 Item gold = ItemDatabase::Get().GetItemInfo(90000)->ShallowCopy();
                 gold.nItemCount = 500;
                 hub->missionRewardUI->SetData(gold);
             },
             [this] { return Up(hub->missionRewardUI->gameObject()); },
             [this] { return hub->missionRewardUI->buttonOk->gameObject(); }},
            {"message", [this] { hub->PopUpText(true, "front", 0, ""); }, [this] { return OpenMessage(); },
             [this] {
                 engine::GameObject* w = OpenMessage();
                 return w ? w->GetComponent<PopUpUI>()->buttonOk->gameObject() : nullptr;
             }},
        };
    }

    static std::string PathOf(engine::GameObject* g) {
        std::string path = g->name;
        for (engine::Transform* t = g->transform()->parent(); t; t = t->parent()) path = t->gameObject()->name + "/" + path;
        return path;
    }
    static engine::GameObject* Up(engine::GameObject* g) { return g && g->activeInHierarchy() ? g : nullptr; }
    engine::GameObject* OpenMessage() const {
        for (engine::GameObject* g : hub->popupPoolManager->listPopUpPools)
            if (g->activeInHierarchy()) return g;
        return nullptr;
    }

    // Raises each kind of pop-up over what is shown, checks that the player's touch at its OK
    // reaches it, and closes it with that touch.
    void CheckPopUpsOver(const std::string& opener) {
        for (const PopUpKind& kind : Kinds()) {
            SCOPED_TRACE(opener + ", " + kind.name);
            kind.raise();
            ASSERT_TRUE(RunUntil([&] { return kind.window() != nullptr; })) << "not shown; messages open: " << PopUps().size()
                                                                             << " " << LastPopUp();
            // As a player would, once the back end has answered and its veil is gone.
            ASSERT_TRUE(SavesDone());
            ASSERT_TRUE(RunUntil([&] { return hub->ServerLoadingCount() == 0; })) << "the veil stays up";
            engine::GameObject* window = kind.window();
            engine::GameObject* ok = kind.ok();
            const engine::Vector2 centre = ok->GetComponent<engine::RectTransform>()->CanvasRect().Center();
            const auto hits = engine::EventSystem::Current().RaycastAll(centre);
            ASSERT_FALSE(hits.empty());
            EXPECT_TRUE(hits[0].gameObject->transform()->IsChildOf(ok->transform()))
                << "covered by " << PathOf(hits[0].gameObject);
            // The back end's veil may come up on the very frame of the tap (the level-up's
            // payments): the player then taps again once it is gone.
            for (int attempt = 0; attempt < 3 && window->activeInHierarchy(); ++attempt) {
                ASSERT_TRUE(RunUntil([&] { return hub->ServerLoadingCount() == 0; })) << "the veil stays up";
                TapAt(centre);
            }
            EXPECT_FALSE(window->activeInHierarchy()) << "its OK did not close it";
        }
    }

    void StartStage() {
        hub->nTutorialTalkIndex = 22;
        hub->nCurSelectStage = 0;
        hub->PushStartStage();
        ASSERT_TRUE(RunUntil([&] { return hub->bIsStageStart && !hub->objectLoading->activeSelf(); }));
    }
};

TEST_F(WindowFront, EveryPopUpIsInFrontOfEveryWindowThatOpensIt) {
    struct Opener {
        const char* name;
        std::function<void()> open;
        std::function<void()> close;
    };
    const Opener home[] = {
        {"home screen", [] {}, [] {}},
        {"equipment", [this] { hub->equipmentUI->Show(); }, [this] { hub->equipmentUI->Hide(); }},
        {"upgrade",
         [this] {
             hub->player->nEquipItemId[1] = 20001;  // the upgrade screen opens for a worn item
             hub->upgradeUI->Show();
         },
         [this] { hub->upgradeUI->Hide(); }},
        {"skill upgrade", [this] { hub->skillUpgradeUI->Show(); }, [this] { hub->skillUpgradeUI->Hide(); }},
        {"pet list", [this] { hub->petListUI->Show(); }, [this] { hub->petListUI->Hide(); }},
        {"pet draw", [this] { hub->petDrawUI->Show(); }, [this] { hub->petDrawUI->Hide(); }},
        {"shop", [this] { hub->shopUI->Show(); }, [this] { hub->shopUI->Hide(); }},
        {"missions", [this] { hub->missionUI->Show(); }, [this] { hub->missionUI->Hide(); }},
        {"attendance",
         [this] {
             // The board takes today's day when it opens: its own reward comes first.
             hub->dailyAttendanceUI->Show();
             if (RunUntil([&] { return hub->missionRewardUI->bIsActive; }, 3)) CloseRewardPopUp();
         },
         [this] { hub->dailyAttendanceUI->Hide(); }},
        {"idle reward", [this] { hub->idleRewardUI->Show(); }, [this] { hub->idleRewardUI->Hide(); }},
        {"battle pass", [this] { hub->battlePassUI->Show(); }, [this] { hub->battlePassUI->Hide(); }},
        {"mailbox", [this] { hub->mailBoxUI->Show(); }, [this] { hub->mailBoxUI->Hide(); }},
        {"roulette", [this] { hub->rouletteUI->Show(); }, [this] { hub->rouletteUI->Hide(); }},
        {"settings", [this] { hub->settingUI->Show(); }, [this] { hub->settingUI->Hide(); }},
        {"stage select", [this] { hub->stageScene->Show(); }, [this] { hub->stageScene->HideWindow(); }},
        {"stage information",
         [this] {
             hub->stageScene->Show();
             hub->ShowStageInfo();
         },
         [this] {
             hub->stageInfoUI->Hide();
             hub->stageScene->HideWindow();
         }},
        {"support pets",
         [this] {
             hub->stageScene->Show();
             hub->ShowStageInfo();
             hub->stageInfoUI->suportPetSettingUI->Show();
         },
         [this] {
             hub->stageInfoUI->suportPetSettingUI->Hide();
             hub->stageInfoUI->Hide();
             hub->stageScene->HideWindow();
         }},
        {"sweep results",
         [this] {
             hub->stageScene->Show();
             hub->stageResultUI->ShowResult(hub->stageDatabase->listStageResultInfo.at(0), true);
         },
         [this] {
             ASSERT_TRUE(RunUntil([&] { return hub->stageResultUI->CanTouch(); }));
             hub->stageResultUI->Hide();
             hub->stageScene->HideWindow();
         }},
    };
    for (const Opener& o : home) {
        SCOPED_TRACE(o.name);
        o.open();
        Frame();
        ASSERT_TRUE(PopUps().empty()) << "refused: " << LastPopUp();
        CheckPopUpsOver(o.name);
        o.close();
        Frame();
    }

    // The battle and the windows it opens.
    StartStage();
    CheckPopUpsOver("battle");
    hub->playPause->Show();
    Frame();
    CheckPopUpsOver("pause panel");
    hub->playPause->Hide();
    hub->petTamingUI->Show(PetType::BrownBear, true);
    Frame();
    CheckPopUpsOver("taming");
    hub->petTamingUI->Hide();
    Frame();
    hub->bIsStageWon = true;
    hub->stageResultUI->ShowResult(hub->stageDatabase->listStageResultInfo.at(0), false);
    Frame();
    CheckPopUpsOver("stage results");
}

TEST_F(WindowFront, TheFirstClearBoxShowsWhatItPaidOverTheStageSelect) {
    hub->bIsCanReceiveStageReward[0] = true;
    Cool();
    Tap("objectStageSelectButton");
    ASSERT_TRUE(RunUntil([&] { return Shown("stageScene"); }));
    Cool();
    TapIn("stageScene", "objectStagePanel/transformContents/stageData_0/buttonBox");
    ASSERT_TRUE(RunUntil([&] { return hub->missionRewardUI->IsShown(); }));
    EXPECT_EQ(RewardPopUp(), (std::vector<std::string>{"90001 x 3000"}));
    engine::GameObject* ok = hub->missionRewardUI->buttonOk->gameObject();
    const engine::Vector2 centre = ok->GetComponent<engine::RectTransform>()->CanvasRect().Center();
    const auto hits = engine::EventSystem::Current().RaycastAll(centre);
    ASSERT_FALSE(hits.empty());
    EXPECT_TRUE(hits[0].gameObject->transform()->IsChildOf(ok->transform())) << "covered by " << PathOf(hits[0].gameObject);
    CloseRewardPopUp();
    EXPECT_FALSE(hub->missionRewardUI->IsShown());
}

TEST_F(WindowFront, PopUpsThatComeTogetherOpenOneAfterAnother) {
    // A level-up and a reward at once (the results' doubling after a level-up): the reward waits.
    const int points = hub->nCurPoint;
    hub->AddPlayerExp(hub->GetPlayerLevelMaxExp());
    Item gold = ItemDatabase::Get().GetItemInfo(90000)->ShallowCopy();
    gold.nItemCount = 500;
    hub->missionRewardUI->SetData(gold);
    Frame();
    EXPECT_TRUE(hub->playerLevelUp->IsShown());
    EXPECT_FALSE(hub->missionRewardUI->IsShown()) << "opened over the level-up window";
    EXPECT_TRUE(hub->missionRewardUI->bIsActive) << "callers wait for it meanwhile";
    const int level = hub->GetPlayerLevel();
    EXPECT_EQ(level, 2);

    // A second level-up while the first is up shows in the same window, paid again.
    ASSERT_TRUE(RunUntil([&] { return hub->nCurPoint == points + 3000; })) << hub->nCurPoint;
    hub->AddPlayerExp(hub->GetPlayerLevelMaxExp());
    EXPECT_TRUE(RunUntil([&] { return hub->nCurPoint == points + 6000; })) << hub->nCurPoint;
    EXPECT_EQ(hub->playerLevelUp->textPlayerLevel->text(), "3");

    // The tutorial's talk waits too.
    hub->nTutorialTalkIndex = 3;
    hub->tutorialManager->ShowTutorial();
    Frame();
    EXPECT_FALSE(hub->tutorialManager->IsShowing()) << "talked over the level-up window";

    ASSERT_TRUE(SavesDone());
    TapIn("playerLevelUp", "buttonOK");
    EXPECT_FALSE(hub->playerLevelUp->IsShown());
    EXPECT_TRUE(hub->missionRewardUI->IsShown()) << "the waiting reward opens once the level-up closes";
    EXPECT_EQ(RewardPopUp(), (std::vector<std::string>{"90000 x 500"}));
    EXPECT_FALSE(hub->tutorialManager->IsShowing());
    CloseRewardPopUp();
    EXPECT_FALSE(hub->missionRewardUI->bIsActive);
    EXPECT_TRUE(hub->tutorialManager->IsShowing()) << "the talk comes last";
}

}  // namespace
