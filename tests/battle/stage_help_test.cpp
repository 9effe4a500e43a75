// The help pop-up opened from the stage select, which lies on its own canvas above the home
// screen's: the pop-up must show over it and close by its own button, as it does over a home window.
#include <gtest/gtest.h>

#include "battle/StageScene.h"
#include "content/NoticeUI.h"
#include "core/hub_fixture.h"

namespace {

class StageHelp : public HubScene {
protected:
    void SetUp() override {
        HubScene::SetUp();
        hub->nTutorialTalkIndex = 22;
        Cool();
    }
};

}  // namespace

TEST_F(StageHelp, TheHelpPopUpShowsOverItsWindowAndClosesByItsButton) {
    struct Case {
        const char* window;  // the window whose help button is pressed
        std::function<void(GameManager&)> open;
    };
    const Case cases[] = {
        {"stageScene", [](GameManager& g) { g.PushStageSelect(); }},
        {"equipmentUI", [](GameManager& g) { g.PushEquipment(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.window);
        c.open(*hub);
        Frame(15);
        Cool();
        ASSERT_TRUE(Shown(c.window));
        TapIn(Find(c.window), "buttonHelp");
        ASSERT_TRUE(Shown("noticeUI"));
        Cool();
        // A tap at the close button's centre reaches it only when nothing covers the pop-up.
        TapIn(Find("noticeUI"), "buttonClose");
        EXPECT_FALSE(Shown("noticeUI"));
        EXPECT_TRUE(Shown(c.window));
        Back();
        Cool();
        EXPECT_FALSE(Shown(c.window));
    }
}
