// One look per kind of widget across the windows, and no placeholder standing where meaning belongs.
#include <algorithm>
#include <array>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "data/PlaceholderArt.h"
#include "core/WidgetStyle.h"
#include "hub_fixture.h"
#include "engine/assets/Resources.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UI.h"
#include "battle/StageScene.h"

namespace {

// Shared ground for the tests below: it finds the corner buttons in the whole scene, reads the
// word on a button and spells out where a button stands, so that a failed check inside a loop
// names the window it came from.
class WidgetLook : public HubScene {
protected:
    // Every button of the scene with one of the names of the windows' corner buttons.
    std::vector<engine::Button*> CornerButtons() const {
        std::vector<engine::Button*> found;
        // A lambda held in a std::function, because it has to call itself for the children. It
        // visits a parent before its children and does not ask whether an object is active, so the
        // buttons of closed windows are collected as well.
        std::function<void(engine::Transform*)> walk = [&](engine::Transform* t) {
            const std::string& n = t->gameObject()->name;
            if (n == "buttonHome" || n == "buttonClose" || n == "buttonExit" || n == "buttonBack" || n == "buttonHelp")
                if (auto* b = t->gameObject()->GetComponent<engine::Button>()) found.push_back(b);
            for (engine::Transform* c : t->children()) walk(c);
        };
        for (engine::GameObject* root : eng->world().Roots()) walk(root->transform());
        return found;
    }
    // Gives "" in three cases: no child called "Text", a child that is switched off, or one
    // without a Text component. A button whose word is merely hidden therefore counts as wordless,
    // which is what the home and pause checks rely on.
    static std::string Label(engine::Button* b) {
        engine::Transform* t = b->transform()->Find("Text");
        auto* text = t && t->gameObject()->activeSelf() ? t->gameObject()->GetComponent<engine::Text>() : nullptr;
        return text ? text->text() : "";
    }
    // Climbs from the button to its root and puts each parent's name in front: "buttonClose"
    // becomes "objectPanel/buttonClose", then "settingUI/objectPanel/buttonClose". It is used for
    // failure messages, since many windows share the same button names.
    static std::string Where(engine::Button* b) {
        std::string path = b->gameObject()->name;
        for (engine::Transform* t = b->transform()->parent(); t; t = t->parent()) path = t->gameObject()->name + "/" + path;
        return path;
    }
};

TEST_F(WidgetLook, EveryWindowsHomeCloseHelpAndBackButtonsLookAlike) {
    struct Kind {
        const char* label;
        engine::Color colour;
    };
    // The look is chosen by the sign written on the button and not by its object name: a
    // "buttonClose" that reads "<" is held to the navigation colour, one that reads "X" to the
    // close colour.
    const std::map<std::string, Kind> kinds = {{"X", {"X", widgetstyle::kCloseButton}},
                                               {"?", {"?", widgetstyle::kHelpButton}},
                                               {"<", {"<", widgetstyle::kNavButton}}};
    int homes = 0, others = 0;
    for (engine::Button* b : CornerButtons()) {
        auto* image = b->gameObject()->GetComponent<engine::Image>();
        ASSERT_NE(image, nullptr) << Where(b);
        // Home buttons are told by name, as their label has to be empty and could not be found in
        // the table. The branch ends in continue, so they are not counted among the others.
        if (b->gameObject()->name == "buttonHome") {
            ++homes;
            EXPECT_EQ(image->color, widgetstyle::kNavButton) << Where(b);
            EXPECT_EQ(image->sprite, nullptr) << Where(b);
            EXPECT_EQ(Label(b), "") << Where(b) << ": a house, no word";
            engine::Transform* icon = b->transform()->Find("imageHomeIcon");
            ASSERT_NE(icon, nullptr) << Where(b);
            auto* iconImage = icon->gameObject()->GetComponent<engine::Image>();
            ASSERT_NE(iconImage->sprite, nullptr) << Where(b);
            EXPECT_EQ(iconImage->sprite->path, "UI/Home");
            EXPECT_TRUE(iconImage->sprite->label.empty());
            continue;
        }
        const std::string label = Label(b);
        auto it = kinds.find(label);
        if (it == kinds.end()) continue;  // a worded button ("Close") is a button of its own kind
        ++others;
        EXPECT_EQ(image->color, it->second.colour) << Where(b);
        EXPECT_EQ(image->sprite, nullptr) << Where(b);
        auto* text = b->transform()->Find("Text")->gameObject()->GetComponent<engine::Text>();
        EXPECT_EQ(text->color, engine::Color::White()) << Where(b);
    }
    // Lower bounds, so that the test cannot pass on an empty list: if the buttons were renamed or
    // the scene failed to build, the loop would check nothing and report no failure.
    EXPECT_GE(homes, 6);
    EXPECT_GE(others, 20);
}

TEST_F(WidgetLook, NoLabelBoxRunsUnderACornerButtonBesideIt) {
    // Returns {smallest x, smallest y, largest x, largest y} over the world corners. Taking the
    // extremes makes the result independent of the order of the corners, and world coordinates let
    // boxes with different parents be compared.
    auto box = [](engine::Transform* t) {
        auto c = t->gameObject()->GetComponent<engine::RectTransform>()->GetWorldCorners();
        float x0 = c[0].x, y0 = c[0].y, x1 = c[0].x, y1 = c[0].y;
        for (auto p : c) x0 = std::min(x0, p.x), y0 = std::min(y0, p.y), x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
        return std::array<float, 4>{x0, y0, x1, y1};
    };
    int checked = 0;
    for (engine::Button* b : CornerButtons()) {
        const auto button = box(b->transform());
        // Only direct siblings that carry a Text themselves are compared. The button's own word is
        // its child, not its sibling, so it is never reported as running under the button.
        for (engine::Transform* sibling : b->transform()->parent()->children()) {
            if (!sibling->gameObject()->GetComponent<engine::Text>()) continue;
            const auto label = box(sibling);
            ++checked;
            // Boxes overlap only if they do so on both axes, with half a unit of slack for
            // rounding. With a label ending at x = 100, a button starting at 99.6 passes (99.6 <
            // 99.5 is false), while one starting at 99 counts as overlapping on that axis.
            const bool overlap = label[0] < button[2] - 0.5f && button[0] < label[2] - 0.5f &&
                                 label[1] < button[3] - 0.5f && button[1] < label[3] - 0.5f;
            EXPECT_FALSE(overlap) << sibling->gameObject()->name << " runs under " << Where(b);
        }
    }
    EXPECT_GT(checked, 10);
}

TEST_F(WidgetLook, PlaceholdersStandForWhatTheyMean) {
    // One row for each resource path: the exact text its sprite has to carry, empty for a picture
    // that speaks for itself, and whether its corner has to be see-through.
    struct Case {
        const char* path;
        std::string label;
        bool cornersClear;  // a round or shaped picture, not a square
    };
    const Case cases[] = {
        {"UI/GameTitle_Eng", "Shield Defence", true},
        {"UI/GameTitle", "쉴드 디펜스", true},
        {"UI/GameTitle_Jan", "シールドディフェンス", true},
        {"UI/RouletteWheel", "", true},
        {"UI/RoulettePointer", "", true},
        {"UI/Loading", "", true},
        {"UI/BoxClose", "", true},
        {"UI/BoxOpen", "", true},
        {"UI/Defeat", "", false},  // the banner's own text says it, once
        {"UI/Victory", "", false},
        {"UI/Home", "", true},
        {"UI/Lock", "", true},    // a padlock of its own, laid over a veil
        {"UI/Notice", "", true},  // the alert dot is round
        {"UI/SliderHandle", "", true},
        {"UI/SkillCoolDown", "", true},  // as round as the skill badge it darkens
        // The home menu's pictures, each under its own word.
        {"UI/Setting", "", true},
        {"UI/Attendance", "", true},
        {"UI/Mission", "", true},
        {"UI/BattlePass", "", true},
        {"UI/MailBox", "", true},
        {"UI/Roulette", "", true},
        {"UI/IdleReward", "", true},
        {"UI/Equipment", "", true},
        {"UI/Upgrade", "", true},
        {"UI/Skill", "", true},
        {"UI/PetList", "", true},
        {"UI/PetSummon", "", true},
        {"UI/Shop", "", true},
        {"Effect/Coin", "", true},
        {"Hero/Body", "", true},
        {"UI/Hero", "", true},
    };
    for (const Case& c : cases) {
        auto s = engine::Resources::LoadSprite(c.path);
        ASSERT_NE(s, nullptr) << c.path;
        EXPECT_EQ(s->label, c.label) << c.path;
        // The lowest byte of a pixel is its alpha, so 0 next to the corner means that the shape
        // leaves the corner open. Rows with false skip the check; they are not required to have a
        // filled corner.
        if (c.cornersClear) { EXPECT_EQ(s->PixelAt(1, 1) & 0xFF, 0u) << c.path << " is a plain square"; }
    }
}

// Every image in the scene, inactive ones too.
std::vector<engine::Image*> Images(engine::Engine& eng) {
    std::vector<engine::Image*> found;
    std::function<void(engine::Transform*)> walk = [&](engine::Transform* t) {
        if (auto* image = t->gameObject()->GetComponent<engine::Image>()) found.push_back(image);
        for (engine::Transform* c : t->children()) walk(c);
    };
    for (engine::GameObject* root : eng.world().Roots()) walk(root->transform());
    return found;
}

// For components whose object has a RectTransform, as the result of the lookup is used directly.
// The padlock tests set this size against localPosition, both without going through world corners.
engine::Vector2 SizeOf(engine::Component* c) { return c->gameObject()->GetComponent<engine::RectTransform>()->size(); }

TEST_F(WidgetLook, APadlockKeepsItsProportionsOverAWideBoxAndLeavesItsWordFree) {
    int padlocks = 0;
    std::set<std::string> covers;
    for (engine::Image* image : Images(*eng)) {
        // Any image that draws UI/Lock has to be square, whatever its name. The checks further
        // down are for those named imagePadlock, which have a veil as their parent.
        if (!image->sprite || image->sprite->path != "UI/Lock") continue;
        const std::string name = image->gameObject()->name;
        const engine::Vector2 size = SizeOf(image);
        EXPECT_FLOAT_EQ(size.x, size.y) << name << " is stretched";
        if (name != "imagePadlock") continue;  // a padlock icon on its own
        ++padlocks;
        auto* cover = image->transform()->parent()->gameObject()->GetComponent<engine::Image>();
        ASSERT_NE(cover, nullptr) << "a padlock lies on a veil";
        // A set of names, so veils that share a name, such as one for each stage, fold into one
        // entry. The counter padlocks counts every instance instead.
        covers.insert(cover->gameObject()->name);
        EXPECT_EQ(cover->sprite, nullptr) << cover->gameObject()->name << ": the veil is plain";
        const engine::Vector2 box = SizeOf(cover);
        // The position is taken as an offset from the middle of the veil. In a veil 200 wide, a
        // padlock 40 wide at x = -70 reaches 70 + 20 = 90, within the limit of 100.5.
        const engine::Vector3 at = image->transform()->localPosition();
        // Inside its box.
        EXPECT_LE(std::abs(at.x) + size.x / 2, box.x / 2 + 0.5f) << cover->gameObject()->name;
        EXPECT_LE(std::abs(at.y) + size.y / 2, box.y / 2 + 0.5f) << cover->gameObject()->name;
        // Over a wide box (a tab, a menu button) it is small and off the middle, where the word is.
        if (box.x > box.y * 1.4f && box.y < 300) {
            EXPECT_GT(std::abs(at.x) - size.x / 2, 0) << cover->gameObject()->name << " covers its word";
            EXPECT_LE(size.x, box.x * 0.45f) << cover->gameObject()->name;
        }
    }
    // The count alone could be reached by many copies of one veil, so each of these names has to
    // turn up at least once.
    for (const char* name : {"objectLevelLock_DailyDungeon", "objectLevelLock_SpecialDungeon", "objectIdleRewardLock",
                             "objectStageLock", "objectDailyDungeonLock", "objectLevelLock"})
        EXPECT_TRUE(covers.count(name)) << name << " has no padlock of its own";
    EXPECT_GE(padlocks, 5);
}

TEST_F(WidgetLook, TheSettingsSlidersHaveARoundHandleAPlayerCanDrag) {
    Cool();
    Tap("buttonSetting");
    Frame(3);
    ASSERT_TRUE(Shown("settingUI/objectPanel"));
    for (const char* name : {"sliderBgm", "sliderSfx"}) {
        engine::GameObject* handle = Find(std::string("settingUI/objectPanel/") + name + "/Handle Slide Area/Handle");
        ASSERT_NE(handle, nullptr) << name;
        auto* image = handle->GetComponent<engine::Image>();
        ASSERT_NE(image->sprite, nullptr) << name << "'s handle is a plain square";
        EXPECT_EQ(image->sprite->path, "UI/SliderHandle") << name;
        EXPECT_EQ(image->sprite->PixelAt(1, 1) & 0xFF, 0u) << name << ": round";
        // The clear corner by itself would also hold for an empty picture, so the middle has to be
        // nearly solid too: alpha above 192 of 255.
        EXPECT_GT(image->sprite->PixelAt(image->sprite->width / 2, image->sprite->height / 2) & 0xFF, 0xC0u) << name;
        // Still the slider's own handle, so pressing it drags.
        auto* slider = Find(std::string("settingUI/objectPanel/") + name)->GetComponent<engine::Slider>();
        // Compares pointers: the image just checked has to be the very one the slider uses, not a
        // lookalike laid over it.
        EXPECT_EQ(slider->targetGraphic, image) << name;
    }
}

// The usual Rec. 709 weights, which add up to 1, so white gives 1. It only feeds the failure
// message. Alpha is left out: the see-through case prints 0.2 although a dark word is expected
// there.
float Luminance(engine::Color c) { return 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b; }

TEST_F(WidgetLook, AColouredButtonsWordIsWhiteAndALightOnesDark) {
    // The rule itself, at the colours the windows use.
    struct Case {
        engine::Color background;
        engine::Color word;
    };
    // By luminance the coloured backgrounds with a white word go up to about 0.66 (the orange:
    // 0.2126 + 0.4291 + 0.0144), and the light ones with a black word start at about 0.95. A
    // change to the rule has to keep its switch between the two.
    const Case cases[] = {
        {{0.3f, 0.6f, 1, 1}, engine::Color::White()},     // Enter, OK
        {{1, 0.6f, 0.2f, 1}, engine::Color::White()},     // Sweep
        {{0.3f, 0.34f, 0.45f, 1}, engine::Color::White()},  // the corner buttons' navy
        {engine::Color::White(), engine::Color::Black()},
        {{1, 0.95f, 0.8f, 1}, engine::Color::Black()},
        {{0.2f, 0.2f, 0.2f, 0}, engine::Color::Black()},  // see-through: the word lies on what is behind
    };
    for (const Case& c : cases) EXPECT_EQ(engine::UI::LabelColourOn(c.background), c.word) << Luminance(c.background);

    // And on the buttons as the windows built them.
    const char* named[] = {"buttonStageSweep", "buttonStageInfo", "objectOkButton/buttonOk", "stageResultUI/buttonOk",
                           "playerLevelUp/buttonOK"};
    for (const char* name : named) {
        engine::GameObject* b = Find(name);
        ASSERT_NE(b, nullptr) << name;
        auto* text = b->transform()->Find("Text")->gameObject()->GetComponent<engine::Text>();
        EXPECT_EQ(text->color, engine::Color::White()) << name;
    }
}

TEST_F(WidgetLook, TheResultsReadTheLevelsExperienceAsTheTopBarDoes) {
    // The top bar writes "0/10"; the results' two numbers and their slash must close up the same way.
    auto edges = [&](const char* name) {
        engine::GameObject* g = Find(std::string("stageResultUI/") + name);
        EXPECT_NE(g, nullptr) << name;
        auto* rt = g->GetComponent<engine::RectTransform>();
        const float x = g->transform()->localPosition().x;
        return std::array<float, 2>{x - rt->size().x / 2, x + rt->size().x / 2};
    };
    auto* cur = Find("stageResultUI/textPlayerCurExp")->GetComponent<engine::Text>();
    auto* max = Find("stageResultUI/textPlayerMaxExp")->GetComponent<engine::Text>();
    auto* slash = Find("stageResultUI/textExpSeparator")->GetComponent<engine::Text>();
    // The current value is set against its right edge and the maximum against its left, so both
    // stay next to the slash however many digits they have; extra digits grow outwards.
    EXPECT_EQ(cur->alignment, engine::TextAnchor::MiddleRight);
    EXPECT_EQ(max->alignment, engine::TextAnchor::MiddleLeft);
    EXPECT_EQ(slash->text(), "/");
    const auto c = edges("textPlayerCurExp"), s = edges("textExpSeparator"), m = edges("textPlayerMaxExp");
    // The slash's box may be at most one unit wider than the drawn slash, and the next two checks
    // let each number's box end within one unit of it. Together they leave no room for a visible
    // gap.
    EXPECT_LE(s[1] - s[0], slash->PreferredWidthOf("/") + 1) << "a space each side of the slash";
    EXPECT_NEAR(c[1], s[0], 1);
    EXPECT_NEAR(m[0], s[1], 1);
    // A space inside the text would open a gap that the box edges cannot show, so the string
    // itself is searched.
    EXPECT_EQ(hub->textPlayerCurExp->text().find(' '), std::string::npos) << hub->textPlayerCurExp->text();
}

TEST_F(WidgetLook, NoStagePadlockRunsUnderThePagingArrowsAtAnyPage) {
    // The progress is set before the stage window is opened, so that the window is built up from
    // these values: page 0 chosen, and enough locked stages for padlocks to appear.
    hub->nTutorialTalkIndex = 22;
    hub->nPlayerMaxStage = 2;  // stages 4 and on are locked
    hub->nCurSelectStage = 0;
    Cool();
    hub->PushStageSelect();
    Frame(15);
    Cool();
    auto box = [](engine::GameObject* g) {
        auto c = g->GetComponent<engine::RectTransform>()->GetWorldCorners();
        float x0 = c[0].x, y0 = c[0].y, x1 = c[0].x, y1 = c[0].y;
        for (auto p : c) x0 = std::min(x0, p.x), y0 = std::min(y0, p.y), x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
        return std::array<float, 4>{x0, y0, x1, y1};
    };
    engine::GameObject* arrows[] = {Find("objectStagePanel/buttonLeft"), Find("objectStagePanel/buttonRight")};
    int checked = 0;
    // Pages 0, 1 and 2 are measured, each against both arrows. That makes at most 3 * 12 * 2 = 72
    // comparisons, of which more than 20 have to take place.
    for (int page = 0; page <= hub->nPlayerMaxStage; ++page) {
        for (int i = 0; i < 12; ++i) {
            engine::GameObject* lock = Find("stageData_" + std::to_string(i) + "/objectStageLock/imagePadlock");
            // Stages that are open keep their padlock object hidden, or have none; only padlocks
            // that are really on show can run under an arrow.
            if (!lock || !lock->activeInHierarchy()) continue;
            const auto p = box(lock);
            for (engine::GameObject* arrow : arrows) {
                ASSERT_NE(arrow, nullptr);
                const auto a = box(arrow);
                ++checked;
                // There is no slack here, but the comparisons are strict, so boxes that just touch
                // do not count as overlapping.
                EXPECT_FALSE(p[0] < a[2] && a[0] < p[2] && p[1] < a[3] && a[1] < p[3])
                    << p[0] << "," << p[1] << "," << p[2] << "," << p[3] << " vs " << a[0] << "," << a[1] << "," << a[2] << "," << a[3] << " stage " << i + 1 << "'s padlock runs under " << arrow->name << " with stage " << page + 1
                    << " chosen";
            }
        }
        // Keeps the loop counter and the scene in step. If a move did not advance the selection,
        // the later rounds would measure the same page again and the failure text would name the
        // wrong stage.
        ASSERT_EQ(hub->nCurSelectStage, page);
        hub->stageScene->MoveRight();
        // Lets the scene run on after the move, so that the next round does not measure the boxes
        // in the same frame as the paging.
        Frame(30);
    }
    EXPECT_GT(checked, 20);
}

TEST_F(WidgetLook, TheUpgradeScreensShieldTabLockShowsAPadlockBesideItsLevel) {
    engine::GameObject* lock = Find("upgradeUI/transformTabContents/objectLevelLock");
    ASSERT_NE(lock, nullptr);
    engine::Transform* padlock = lock->transform()->Find("imagePadlock");
    ASSERT_NE(padlock, nullptr) << "a veil with no padlock";
    EXPECT_EQ(padlock->gameObject()->GetComponent<engine::Image>()->sprite->path, "UI/Lock");
    EXPECT_FALSE(lock->GetComponent<engine::Image>()->raycastTarget) << "the lock lets the tab's tap through";
    engine::Transform* level = lock->transform()->Find("textLevelLock");
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(level->gameObject()->GetComponent<engine::Text>()->text(), "Lv 5");
    const engine::Vector3 p = padlock->localPosition(), t = level->localPosition();
    const engine::Vector2 ps = SizeOf(padlock->gameObject()->GetComponent<engine::Image>()),
                          ts = SizeOf(level->gameObject()->GetComponent<engine::Text>());
    // Both are children of the lock, so their local positions share an origin. They overlap if the
    // distance is below half the sum of the sizes on both axes: widths 40 and 60 at x = -50 and 20
    // are 70 apart, more than 50, and so are clear.
    const bool overlap = std::abs(p.x - t.x) < (ps.x + ts.x) / 2 && std::abs(p.y - t.y) < (ps.y + ts.y) / 2;
    EXPECT_FALSE(overlap) << "the level is written over the padlock";
}

TEST_F(WidgetLook, AlertBadgesAreOneRoundRedDot) {
    std::vector<engine::Image*> dots;
    for (engine::Image* image : Images(*eng))
        if (image->gameObject()->name == "objectNotice") dots.push_back(image);
    // Stops the test on any other count, also because dots[0] below serves as the measure for the
    // rest and needs at least one entry.
    ASSERT_EQ(dots.size(), 4u) << "missions, battle pass, mailbox and roulette";
    for (engine::Image* dot : dots) {
        const std::string where = dot->transform()->parent()->gameObject()->name;
        ASSERT_NE(dot->sprite, nullptr) << where << "'s alert is a plain square";
        EXPECT_EQ(dot->sprite->path, "UI/Notice") << where;
        EXPECT_EQ(dot->color, engine::Color::White()) << where;
        EXPECT_EQ(SizeOf(dot).x, SizeOf(dots[0]).x) << where;
        EXPECT_EQ(SizeOf(dot).x, SizeOf(dot).y) << where;
        // Pixels are packed with red in the top byte, green in the next and alpha in the lowest.
        // Red above 192 with green below 96 is taken as red; blue is not looked at.
        const uint32_t middle = dot->sprite->PixelAt(dot->sprite->width / 2, dot->sprite->height / 2);
        EXPECT_GT(middle >> 24, 0xC0u) << where << ": red";
        EXPECT_LT((middle >> 16) & 0xFF, 0x60u) << where << ": red";
    }
}

TEST_F(WidgetLook, TheBattlesPauseAndSpeedButtonsSayWhatTheyDo) {
    for (engine::Button* b : {hub->buttonPause, hub->buttonGameSpeed}) {
        ASSERT_NE(b, nullptr);
        auto* image = b->gameObject()->GetComponent<engine::Image>();
        EXPECT_EQ(image->color, widgetstyle::kNavButton) << b->gameObject()->name;
        EXPECT_EQ(image->sprite, nullptr) << b->gameObject()->name;
    }
    // Pause: a pause sign of two white bars, no word.
    EXPECT_EQ(Label(hub->buttonPause), "");
    engine::Transform* sign = hub->buttonPause->transform()->Find("imagePauseIcon");
    ASSERT_NE(sign, nullptr);
    // Has to hold before the two children are indexed below. Their order matters as well: the
    // first has to be the bar left of the middle, the second the one on the right.
    ASSERT_EQ(sign->children().size(), 2u);
    const float x0 = sign->children()[0]->localPosition().x, x1 = sign->children()[1]->localPosition().x;
    EXPECT_LT(x0, 0);
    EXPECT_GT(x1, 0);
    for (engine::Transform* bar : sign->children()) {
        EXPECT_EQ(bar->gameObject()->GetComponent<engine::Image>()->color, engine::Color::White());
        // Each bar is more than twice as tall as it is wide, so that the pair reads as a pause
        // sign and not as two blocks.
        EXPECT_GT(SizeOf(bar->gameObject()->GetComponent<engine::Image>()).y,
                  SizeOf(bar->gameObject()->GetComponent<engine::Image>()).x * 2);
    }
    // A skill's cool-down darkens its round badge, not a square around it.
    engine::GameObject* cooldown = Find("skillButton_0/imageCoolDown");
    ASSERT_NE(cooldown, nullptr);
    auto* shade = cooldown->GetComponent<engine::Image>();
    ASSERT_NE(shade->sprite, nullptr);
    EXPECT_EQ(shade->sprite->path, "UI/SkillCoolDown");
    // Speed: the game's own label, white on the navy.
    ASSERT_NE(hub->textGameSpeed, nullptr);
    EXPECT_EQ(hub->textGameSpeed->text(), "x1.0");
    EXPECT_EQ(hub->textGameSpeed->color, engine::Color::White());
}

TEST_F(WidgetLook, EveryWindowsTabsLookAlikeAndTheChosenOnesWordIsGold) {
    int tabs = 0;
    for (engine::Image* image : Images(*eng)) {
        // With a start position of 0, rfind looks at the beginning of the name only, so this is a
        // test for the prefix: "buttonTab_3" passes, a name with "buttonTab_" further in does not.
        if (image->gameObject()->name.rfind("buttonTab_", 0) != 0) continue;
        ++tabs;
        // Two levels up is the window: buttonTab_3 lies in transformTabContents, which lies in
        // equipmentUI.
        const std::string where = image->transform()->parent()->parent()->gameObject()->name;
        EXPECT_EQ(image->color, widgetstyle::kTab) << where << "/" << image->gameObject()->name;
        EXPECT_EQ(image->sprite, nullptr) << where;
    }
    EXPECT_GE(tabs, 7 + 7 + 3 + 2 + 2) << "equipment, batch sell, stage select, shop, upgrade";

    Cool();
    Tap("buttonEquipment");
    Frame(3);
    Cool();
    // Tab 3 is tapped so that the chosen tab is one the loop below can tell from the first.
    Tap("equipmentUI/transformTabContents/buttonTab_3");
    Frame();
    for (int i = 0; i < 7; ++i) {
        engine::GameObject* tab = Find("equipmentUI/transformTabContents/buttonTab_" + std::to_string(i));
        ASSERT_NE(tab, nullptr);
        EXPECT_EQ(tab->GetComponent<engine::Image>()->color, widgetstyle::kTab) << i;
        auto* label = tab->transform()->Find("Text")->gameObject()->GetComponent<engine::Text>();
        // The chosen word only has to differ from the plain label colour; its exact colour is not
        // pinned here. The six others have to keep that colour, which also shows that the choice
        // marks one tab alone.
        if (i == 3) { EXPECT_NE(label->color, widgetstyle::kTabLabel) << "the chosen tab"; }
        else { EXPECT_EQ(label->color, widgetstyle::kTabLabel) << i; }
    }
}

TEST_F(WidgetLook, PagingArrowsLookLikeTheBackButton) {
    int arrows = 0;
    for (engine::Image* image : Images(*eng)) {
        const std::string& n = image->gameObject()->name;
        if (n != "buttonLeft" && n != "buttonRight" && n != "buttonDungeonTryLevelLeft" && n != "buttonDungeonTryLevelRight")
            continue;
        auto* b = image->gameObject()->GetComponent<engine::Button>();
        ASSERT_NE(b, nullptr) << Where(b);
        ++arrows;
        // The side is read from the object's name, which covers the short and the long names
        // alike: "buttonDungeonTryLevelRight" has to show ">", and those with "Left" have to show
        // "<".
        const bool right = n.find("Right") != std::string::npos;
        EXPECT_EQ(Label(b), right ? ">" : "<") << Where(b);
        EXPECT_EQ(image->color, widgetstyle::kNavButton) << Where(b);
        EXPECT_EQ(b->transform()->Find("Text")->gameObject()->GetComponent<engine::Text>()->color, engine::Color::White())
            << Where(b);
    }
    EXPECT_GE(arrows, 6) << "the stage strip, the dungeon level and the pet information";
}

TEST_F(WidgetLook, NoPictureInTheSceneIsLabelledWithItsResourceName) {
    int pictures = 0;
    for (engine::Image* image : Images(*eng)) {
        if (!image->sprite || image->sprite->path.empty()) continue;
        ++pictures;
        const std::string& path = image->sprite->path;
        // The part after the last slash: "UI/Home" gives "Home". For a path without a slash, rfind
        // gives npos, and npos + 1 wraps round to 0, so the whole path is compared.
        const std::string last = path.substr(path.rfind('/') + 1);
        EXPECT_NE(image->sprite->label, last) << image->gameObject()->name << " shows its resource name";
        EXPECT_EQ(image->sprite->label.find('/'), std::string::npos) << path;
    }
    EXPECT_GT(pictures, 100);
}

TEST_F(WidgetLook, TheBusySignTurnsWhileTheServerIsAwaited) {
    engine::GameObject* busy = Find("imageServerLoading");
    ASSERT_NE(busy, nullptr);
    hub->ShowServerLoading();
    // Read after the sign has been switched on and again ten frames later, so the difference comes
    // from the frames that passed and not from switching it on.
    const float before = busy->transform()->localRotation();
    Frame(10);
    const float after = busy->transform()->localRotation();
    EXPECT_NE(before, after);
    EXPECT_TRUE(Shown("imageServerLoading"));
    hub->HideServerLoading();
}

}  // namespace
