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

namespace {

class WidgetLook : public HubScene {
protected:
    // Every button of the scene with one of the names of the windows' corner buttons.
    std::vector<engine::Button*> CornerButtons() const {
        std::vector<engine::Button*> found;
        std::function<void(engine::Transform*)> walk = [&](engine::Transform* t) {
            const std::string& n = t->gameObject()->name;
            if (n == "buttonHome" || n == "buttonClose" || n == "buttonExit" || n == "buttonBack" || n == "buttonHelp")
                if (auto* b = t->gameObject()->GetComponent<engine::Button>()) found.push_back(b);
            for (engine::Transform* c : t->children()) walk(c);
        };
        for (engine::GameObject* root : eng->world().Roots()) walk(root->transform());
        return found;
    }
    static std::string Label(engine::Button* b) {
        engine::Transform* t = b->transform()->Find("Text");
        auto* text = t && t->gameObject()->activeSelf() ? t->gameObject()->GetComponent<engine::Text>() : nullptr;
        return text ? text->text() : "";
    }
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
    const std::map<std::string, Kind> kinds = {{"X", {"X", widgetstyle::kCloseButton}},
                                               {"?", {"?", widgetstyle::kHelpButton}},
                                               {"<", {"<", widgetstyle::kNavButton}}};
    int homes = 0, others = 0;
    for (engine::Button* b : CornerButtons()) {
        auto* image = b->gameObject()->GetComponent<engine::Image>();
        ASSERT_NE(image, nullptr) << Where(b);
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
    EXPECT_GE(homes, 6);
    EXPECT_GE(others, 20);
}

TEST_F(WidgetLook, NoLabelBoxRunsUnderACornerButtonBesideIt) {
    auto box = [](engine::Transform* t) {
        auto c = t->gameObject()->GetComponent<engine::RectTransform>()->GetWorldCorners();
        float x0 = c[0].x, y0 = c[0].y, x1 = c[0].x, y1 = c[0].y;
        for (auto p : c) x0 = std::min(x0, p.x), y0 = std::min(y0, p.y), x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
        return std::array<float, 4>{x0, y0, x1, y1};
    };
    int checked = 0;
    for (engine::Button* b : CornerButtons()) {
        const auto button = box(b->transform());
        for (engine::Transform* sibling : b->transform()->parent()->children()) {
            if (!sibling->gameObject()->GetComponent<engine::Text>()) continue;
            const auto label = box(sibling);
            ++checked;
            const bool overlap = label[0] < button[2] - 0.5f && button[0] < label[2] - 0.5f &&
                                 label[1] < button[3] - 0.5f && button[1] < label[3] - 0.5f;
            EXPECT_FALSE(overlap) << sibling->gameObject()->name << " runs under " << Where(b);
        }
    }
    EXPECT_GT(checked, 10);
}

TEST_F(WidgetLook, PlaceholdersStandForWhatTheyMean) {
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
        if (c.cornersClear) EXPECT_EQ(s->PixelAt(1, 1) & 0xFF, 0u) << c.path << " is a plain square";
    }
}

TEST_F(WidgetLook, TheBusySignTurnsWhileTheServerIsAwaited) {
    engine::GameObject* busy = Find("imageServerLoading");
    ASSERT_NE(busy, nullptr);
    hub->ShowServerLoading();
    const float before = busy->transform()->localRotation();
    Frame(10);
    const float after = busy->transform()->localRotation();
    EXPECT_NE(before, after);
    EXPECT_TRUE(Shown("imageServerLoading"));
    hub->HideServerLoading();
}

}  // namespace
