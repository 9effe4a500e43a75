// Every main-screen button of a player at home opens what it should: its window, or the
// question or refusal that comes first.
#include <string>

#include "daily_fixture.h"

namespace {

class HomeButtons : public DailyScene {
protected:
    // A window by its object's name, or "root/inner" for one whose root always stays active.
    bool Open(const std::string& window) const {
        const size_t slash = window.find('/');
        if (slash == std::string::npos) return Shown(window);
        return ShownIn(window.substr(0, slash), window.substr(slash + 1));
    }
};

TEST_F(HomeButtons, EachOpensItsWindowOrItsQuestion) {
    hub->nPlayerMaxStage = 5;  // the idle reward opens from the fifth stage on
    hub->nCurEnergy = 10;      // below the cap: the paid refill is offered
    struct Case {
        const char* button;
        const char* window;  // shown after the press, or nullptr
        const char* popUp;   // the pop-up's sentence, or nullptr
        const char* close = nullptr;  // the window's own close button, for one the back key leaves open
    };
    const Case cases[] = {
        {"objectStageSelectButton", "stageScene", nullptr},
        {"buttonEquipment", "equipmentUI", nullptr},
        {"buttonUpgrade", nullptr, "장비를 장착한 이후에 이용할 수 있습니다."},
        {"buttonPlayerSkillUpgrade", "skillUpgradeUI", nullptr},
        {"buttonPetList", "petListUI", nullptr},
        {"buttonPetSummon", "petDrawUI", nullptr},
        {"buttonShop", "shopUI", nullptr},
        {"buttonMission", "missionUI", nullptr},
        {"buttonAttendance", "dailyAttendanceUI", nullptr, "buttonOk"},
        {"buttonIdleReward", "idleRewardUI", nullptr},
        {"buttonBattlePass", "battlePassUI", nullptr},
        {"buttonMailBox", "mailBoxUI", nullptr},
        {"buttonLuckyRoulette", "rouletteUI", nullptr},
        {"buttonSetting", "settingUI/objectPanel", nullptr},
        {"buttonAddPlayerEnergy", nullptr, "비용을 지불하고 에너지를 50 회복 하시겠습니까?"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        ASSERT_TRUE(SavesDone());
        ASSERT_TRUE(RunUntil([&] { return hub->ServerLoadingCount() == 0; }));
        Cool();
        Tap(c.button);
        if (c.window) { EXPECT_TRUE(RunUntil([&] { return Open(c.window); }, 3)) << c.window << " is not shown"; }
        if (c.popUp) { EXPECT_TRUE(RunUntil([&] { return LastPopUp() == En(c.popUp); }, 3)) << LastPopUp(); }
        Settle(2);
        CloseAllPopUps();
        // Closed again by the back key, as a player does, so the next button is reachable.
        for (int i = 0; i < 3 && c.window && Open(c.window); ++i) {
            Cool();
            if (hub->missionRewardUI->bIsActive) CloseRewardPopUp();  // a reward the window paid on opening
            Cool();
            if (c.close) TapIn(c.window, c.close);
            else Back();
            Frame(10);
        }
        if (c.window) { ASSERT_FALSE(Open(c.window)); }
        CloseAllPopUps();
        if (hub->missionRewardUI->bIsActive) CloseRewardPopUp();
    }
}

}  // namespace
