/*
 * Builds the widgets of the home screen once and hands them to the hub through its public fields.
 * BuildHomeScreen works from back to front: the home layer with sky and hill, the pets' area in
 * the world, the main layer with its bars and buttons, and last the two loading screens on the
 * overlay canvas. MenuButton and Balance make the repeated pieces. No press handlers are connected
 * here; the code that owns the behaviour reaches the widgets through the hub's pointers.
 */
#include "core/WidgetStyle.h"
#include "core/HomeScreen.h"

#include <string>

#include "core/GameManager.h"
#include "core/LocalizedText.h"
#include "core/effects/SpinEffect.h"
#include "engine/physics/Collider2D.h"
#include "engine/ui/UI.h"
#include "pets/PetIdleMovement.h"

namespace {

using engine::Color;
using engine::TextAnchor;
using engine::UI;
using engine::Vector2;

// The alpha of 0.92 lets a little of the field show through the bars; the other three colours are
// opaque.
const Color kBar(0.08f, 0.1f, 0.16f, 0.92f);
const Color kMenu(0.22f, 0.34f, 0.58f, 1);
const Color kSide(0.18f, 0.26f, 0.42f, 1);
const Color kGold(1, 0.85f, 0.35f, 1);

// A main-screen button: an icon above a localized label, all of it one button.
engine::Button* MenuButton(engine::Transform* parent, const std::string& name, Vector2 position, Vector2 size,
                           const std::string& key, const std::string& icon, Color color) {
    // The key goes in as the button's first label text, which makes the "Text" child that the next
    // lines look up and use without a null test. Pass a non-empty key.
    engine::Button* b = UI::CreateButton(parent, name, position, size, key, color);
    engine::Transform* label = b->transform()->Find("Text");
    auto* text = label->gameObject()->GetComponent<engine::Text>();
    auto* rt = label->gameObject()->GetComponent<engine::RectTransform>();
    // The label is stretched over the full width and the lowest 36% of the button. Zero offsets
    // make its rectangle match the anchors exactly, whatever the button's size.
    rt->SetAnchors({0, 0}, {1, 0.36f});
    rt->SetOffsetMin({0, 0});
    rt->SetOffsetMax({0, 0});
    text->fontSize = 30;
    text->color = Color::White();
    // Replaces the raw key with its text in the selected locale and keeps it in step with later
    // locale switches.
    LocalizedText::Attach(text, key);
    // The icon is a square of 52% of the height, raised by 14% from the middle, so it spans 38% to
    // 90% and stays clear of the label's 36%. For a height of 150 that is a side of 78 and a shift
    // of 21.
    const float side = size.y * 0.52f;
    auto* image = UI::CreateImage(b->transform(), "imageIcon", {0, size.y * 0.14f}, {side, side}, Color::White(), icon);
    // The icon must not catch the press, which belongs to the button under it.
    image->raycastTarget = false;
    return b;
}

// An icon and a balance label of the top bar.
engine::Text* Balance(engine::Transform* parent, const std::string& name, Vector2 position, const std::string& icon) {
    // The three parts are placed relative to position.x: the frame runs from -45 to +225, the icon
    // from -56 to +16 and the text from +25 to +215. The icon therefore overhangs the frame's left
    // edge, and the number starts just right of it. Change one offset and the others need
    // checking.
    UI::CreateImage(parent, name + "Frame", {position.x + 90, position.y}, {270, 64}, Color(0, 0, 0, 0.45f))
        ->raycastTarget = false;
    UI::CreateImage(parent, name + "Icon", {position.x - 20, position.y}, {72, 72}, Color::White(), icon)
        ->raycastTarget = false;
    // The "0" stands until a real balance is written through the returned pointer; frame and icon
    // are not handed back.
    engine::Text* t = UI::CreateText(parent, name, {position.x + 120, position.y}, {190, 60}, "0", 36,
                                     Color::White(), TextAnchor::MiddleLeft);
    t->raycastTarget = false;
    return t;
}

}  // namespace

void BuildHomeScreen(GameManager* hub, engine::Transform* canvas, engine::Transform* overlayCanvas) {
    // The home layer: the field where the pets wander.
    auto* home = UI::CreateStretched(canvas, "objectHomeCanvas");
    // The hub keeps the game object of each layer, so a whole layer can be switched on or off at
    // once.
    hub->objectHomeCanvas = home->gameObject();
    // The grass is the canvas's background colour behind the world; the sky a band of the layer.
    UI::CreateImage(home->transform(), "imageHomeSky", {0, 400}, {2340, 310}, Color(0.45f, 0.68f, 0.9f, 1))
        ->raycastTarget = false;
    // The strip covers y 220 to 250 and overlaps the sky's lower edge at 245, which leaves no gap
    // between them.
    UI::CreateImage(home->transform(), "imageHomeHill", {0, 235}, {2340, 30}, Color(0.3f, 0.47f, 0.3f, 1))
        ->raycastTarget = false;

    // The pets walk in the world, inside the trigger area tagged "Boundary".
    engine::GameObject* pets = engine::GameObject::Create("transformIdlePetContents");
    // Created without a parent, so this root lies in the world and not on the canvas; hiding
    // objectHomeCanvas does not hide the pets.
    hub->transformIdlePetContents = pets->transform();
    engine::GameObject* boundary = engine::GameObject::Create("objectBoundary", pets->transform());
    boundary->tag = "Boundary";
    // With the size set below, the area covers x -6.5 to 6.5 and y -3.0 to 1.2. The home points
    // lie well inside it; keep them there when either is changed.
    boundary->transform()->SetPosition({0, -0.9f, 0});
    auto* area = boundary->AddComponent<engine::BoxCollider2D>();
    // A trigger reports contacts without pushing bodies away.
    area->isTrigger = true;
    area->size = {13, 4.2f};
    const Vector2 homes[] = {{-4.2f, -0.4f}, {-2.1f, -1.7f}, {0.2f, -0.6f}, {2.4f, -1.8f}, {4.4f, -0.7f}};
    // The bound of 5 must match the number of entries in homes. The objects are named
    // petIdleMovement_0 to petIdleMovement_4.
    for (int i = 0; i < 5; ++i) BuildPetIdleMovement(pets->transform(), "petIdleMovement_" + std::to_string(i), homes[i]);

    // The main layer: the bars and the buttons.
    auto* main = UI::CreateStretched(canvas, "objectMainCanvas");
    hub->objectMainCanvas = main->gameObject();
    engine::Transform* m = main->transform();

    UI::CreateImage(m, "objectTopBar", {0, 505}, {2340, 100}, kBar)->raycastTarget = false;
    UI::CreateImage(m, "imageLevelBadge", {-1090, 505}, {120, 90}, Color(0.95f, 0.7f, 0.2f, 1))->raycastTarget = false;
    UI::CreateText(m, "textLevelTag", {-1090, 535}, {120, 30}, "Lv", 24, Color(0.2f, 0.1f, 0, 1))->raycastTarget = false;
    // The "1" here and the "0/10" below are only starting texts.
    hub->textPlayerLevel = UI::CreateText(m, "textPlayerLevel", {-1090, 495}, {120, 60}, "1", 48, Color(0.2f, 0.1f, 0, 1));
    hub->textPlayerName = UI::CreateText(m, "textPlayerName", {-830, 530}, {360, 44}, "", 34, Color::White(),
                                         TextAnchor::MiddleLeft);
    hub->sliderPlayerExp = UI::CreateSlider(m, "sliderPlayerExp", {-830, 483}, {360, 30}, 0, 1, 0, false);
    // The bar only displays progress; the player cannot drag it.
    hub->sliderPlayerExp->SetInteractable(false);
    // Same position and size as the slider, so the numbers lie on the bar.
    hub->textPlayerCurExp = UI::CreateText(m, "textPlayerCurExp", {-830, 483}, {360, 30}, "0/10", 24);

    hub->textCurEnergy = Balance(m, "textCurEnergy", {-350, 505}, "ItemIcon/Energy");
    // Fits between the energy frame, which ends at x -125, and the next balance, whose icon begins
    // at 4.
    hub->buttonAddPlayerEnergy = UI::CreateButton(m, "buttonAddPlayerEnergy", {-40, 505}, {64, 64}, "+",
                                                  Color(0.3f, 0.8f, 0.4f, 1));
    // Centred under the energy frame: -350 + 90 = -260.
    hub->textLeftRecoveryTime = UI::CreateText(m, "textLeftRecoveryTime", {-260, 450}, {200, 34}, "", 26, kGold);
    hub->textCurPetExp = Balance(m, "textCurPetExp", {60, 505}, "ItemIcon/PetExp");
    hub->textCurPoint = Balance(m, "textCurPoint", {400, 505}, "ItemIcon/Point");
    hub->textCurGold = Balance(m, "textCurGold", {740, 505}, "ItemIcon/Gold");
    hub->textOwedGrants = UI::CreateText(m, "textOwedGrants", {640, 450}, {520, 34}, "", 26, kGold);
    hub->textOwedGrants->raycastTarget = false;
    hub->textOwedGrants->gameObject()->SetActive(false);  // while nothing waits for the back end
    // Has an icon and an empty label, so there is nothing to localize.
    hub->buttonSetting = UI::CreateButton(m, "buttonSetting", {1100, 505}, {90, 90}, "", Color::White(), "UI/Setting");

    // The side column of the recurring content.
    const float x = -1060;
    // The column steps down by 140 for buttons 130 high, leaving gaps of 10.
    hub->buttonAttendance = MenuButton(m, "buttonAttendance", {x, 320}, {190, 130}, "출석", "UI/Attendance", kSide);
    hub->buttonMission = MenuButton(m, "buttonMission", {x, 180}, {190, 130}, "미션", "UI/Mission", kSide);
    hub->buttonBattlePass = MenuButton(m, "buttonBattlePass", {x, 40}, {190, 130}, "배틀패스", "UI/BattlePass", kSide);
    hub->buttonMailBox = MenuButton(m, "buttonMailBox", {x, -100}, {190, 130}, "우편함", "UI/MailBox", kSide);
    hub->buttonLuckyRoulette = MenuButton(m, "buttonLuckyRoulette", {x, -240}, {190, 130}, "룰렛", "UI/Roulette", kSide);
    // Stands alone on the opposite side, level with the column's first button.
    hub->buttonIdleReward = MenuButton(m, "buttonIdleReward", {1060, 320}, {190, 130}, "방치 보상", "UI/IdleReward", kSide);
    auto* lock = widgetstyle::LockCover(hub->buttonIdleReward->transform(), "objectIdleRewardLock", {0, 0}, {190, 130},
                                        Color(0, 0, 0, 0.6f));
    // The cover spans the whole button but lets presses through, so a locked button still receives
    // them.
    lock->raycastTarget = false;
    hub->objectIdleRewardLock = lock->gameObject();

    // The bottom row of growth and shop.
    UI::CreateImage(m, "objectBottomBar", {-220, -470}, {1500, 170}, kBar)->raycastTarget = false;
    // Six buttons 230 wide at steps of 250 run from x -955 to 525, inside the bar's -970 to 530. A
    // seventh would need a wider bar, and the stage button already begins at 620.
    const float y = -470;
    const Vector2 size{230, 150};
    hub->buttonEquipment = MenuButton(m, "buttonEquipment", {-840, y}, size, "장비", "UI/Equipment", kMenu);
    hub->buttonUpgrade = MenuButton(m, "buttonUpgrade", {-590, y}, size, "강화", "UI/Upgrade", kMenu);
    hub->buttonPlayerSkillUpgrade = MenuButton(m, "buttonPlayerSkillUpgrade", {-340, y}, size, "스킬", "UI/Skill", kMenu);
    hub->buttonPetList = MenuButton(m, "buttonPetList", {-90, y}, size, "펫", "UI/PetList", kMenu);
    hub->buttonPetSummon = MenuButton(m, "buttonPetSummon", {160, y}, size, "펫 소환", "UI/PetSummon", kMenu);
    hub->buttonShop = MenuButton(m, "buttonShop", {410, y}, size, "상점", "UI/Shop", kMenu);

    engine::Button* stage = UI::CreateButton(m, "objectStageSelectButton", {880, -430}, {520, 220}, "스테이지",
                                             Color(0.85f, 0.35f, 0.2f, 1));
    // This button has no icon, so it skips MenuButton and repeats only the label's styling and
    // localizing.
    auto* stageLabel = stage->transform()->Find("Text")->gameObject()->GetComponent<engine::Text>();
    stageLabel->fontSize = 64;
    stageLabel->color = Color::White();
    LocalizedText::Attach(stageLabel, "스테이지");
    // The hub holds the game object here, not the Button as for its neighbours; code that needs
    // the button must fetch the component.
    hub->objectStageSelectButton = stage->gameObject();

    // Loading screens above every window.
    auto* loading = UI::CreateStretched(overlayCanvas, "objectLoading");
    // Opaque, and raycastTarget is not switched off as on the decorations, so the backdrop can
    // hold back presses meant for the widgets beneath.
    UI::CreateImage(loading->transform(), "imageLoadingBG", {0, 0}, {2340, 1110}, Color(0.05f, 0.06f, 0.1f, 1));
    auto* loadingText = UI::CreateText(loading->transform(), "textLoading", {0, 60}, {1200, 120}, "", 72, kGold);
    LocalizedText::Attach(loadingText, "로딩 중");
    // Starts empty; a tip has to be written before the screen is shown.
    hub->textTip = UI::CreateText(loading->transform(), "textTip", {0, -380}, {1900, 120}, "", 36);
    hub->objectLoading = loading->gameObject();
    // Hidden only after its children are built and the hub has its pointers, so showing it later
    // takes a single SetActive(true).
    hub->objectLoading->SetActive(false);

    auto* server = UI::CreateStretched(overlayCanvas, "objectServerLoading");
    // At an alpha of 0.35 the screen beneath stays visible, unlike behind objectLoading.
    UI::CreateImage(server->transform(), "imageServerLoadingBG", {0, 0}, {2340, 1110}, Color(0, 0, 0, 0.35f));
    auto* busy = UI::CreateImage(server->transform(), "imageServerLoading", {0, 0}, {140, 140}, Color::White(), "UI/Loading");
    busy->gameObject()->AddComponent<SpinEffect>();
    hub->objectServerLoading = server->gameObject();
    hub->objectServerLoading->SetActive(false);
}
