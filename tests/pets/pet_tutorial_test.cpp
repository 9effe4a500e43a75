/*
 * Drives the pet windows through their buttons and checks two kinds of help: the tutorial talk
 * that appears at a given step, and the notice behind each help button. Both tests walk a table of
 * cases, and the state they set and read hangs on the fixture's hub.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "apps/game/Scenes.h"
#include "content/NoticeUI.h"
#include "content/TutorialManager.h"
#include "pet_screens_fixture.h"

namespace {

using PetTutorialTest = PetScreens;

// Each pet window shows the tutorial's talk at its own step, and only there.
TEST_F(PetTutorialTest, EachWindowShowsTheTalkOfItsOwnStep) {
    struct Case {
        const char* action;
        int step;
        int quietStep;  // a neighbouring step at which the same action shows nothing
        // Runs only after Build and after the step is set; the lambdas capture the fixture, so
        // they read hub at that moment.
        std::function<void()> run;
    };
    const Case cases[] = {
        {"the list opens", 3, 4, [this] { OpenList(); }},
        {"the list closes", 5, 4,
         [this] {
             OpenList();
             Press("buttonBack");
         }},
        {"the information window opens", 4, 5, [this] { OpenInfo(2); }},
        {"the draw window opens", 13, 12, [this] { Press("buttonPetSummon"); }},
        {"the draw window closes", 15, 14,
         [this] {
             Press("buttonPetSummon");
             TapIn(hub->petDrawUI->gameObject(), "buttonBack");
         }},
    };
    for (const Case& c : cases) {
        for (int step : {c.quietStep, c.step}) {
            SCOPED_TRACE(std::string(c.action) + " at step " + std::to_string(step));
            // Screens are built anew for each step, so a talk opened by the previous run cannot be
            // mistaken for this one's.
            Build();
            Cool();
            hub->nTutorialTalkIndex = step;
            c.run();
            EXPECT_EQ(hub->tutorialManager->IsShowing(), step == c.step);
        }
    }
}

TEST_F(PetTutorialTest, HelpButtonsOpenTheirNotice) {
    struct Case {
        const char* open;    // the home button
        const char* window;  // the window whose help button is pressed
        const char* help;
        NoticeType notice;
    };
    const Case cases[] = {
        {"buttonPetList", "petListUI", "buttonHelp", NoticeType::PetInfo},
        {"buttonPetSummon", "petDrawUI", "buttonDrawProbability", NoticeType::PetDraw},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.window);
        Press(c.open);
        TapIn(Find(c.window), c.help);
        ASSERT_TRUE(Shown("noticeUI"));
        const NoticeUI* notice = hub->noticeUI;
        EXPECT_EQ(notice->textNotice->text(), L(notice->strNoticeText[static_cast<size_t>(c.notice)].c_str()));
        // Two steps back, one for the notice and one for the window under it, so the next case can
        // press its home button.
        Back();
        Back();
        Cool();
    }
}

}  // namespace
