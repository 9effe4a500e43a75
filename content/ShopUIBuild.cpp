// The shop window's widgets, built in code.
#include <string>

#include "data/ShopItemDatabase.h"
#include "content/ShopUI.h"
#include "core/LocalizedText.h"
#include "core/WidgetStyle.h"
#include "engine/text/Format.h"
#include "engine/ui/UI.h"

namespace {

using engine::Color;
using engine::UI;
using engine::Vector2;

// Builds the shop window as a tree of widgets and hands its parts to one ShopUI component.
// BuildShopUI makes an inactive root, adds the component, then lets the tab, top bar and panel
// builders fill its pointers, and activates the root last, so the window wakes with its widgets in
// place. The goods come from small local tables: a row becomes a card whose ShopButton carries the
// type to sell. Displayed amounts are plain text in those tables, while displayed prices are read
// from ShopItemDatabase.
const Color kDim(0, 0, 0, 0.7f);
const Color kBack(0.13f, 0.15f, 0.21f, 1);
const Color kCard(0.22f, 0.27f, 0.38f, 1);
const Color kFree(0.2f, 0.5f, 0.3f, 1);
const Color kTitle(1, 0.85f, 0.35f, 1);

// One row of the goods tables. `amount` is only the text on the card; what a currency good really
// grants is set in ShopUI::CurrencyGood, so the two must be changed together (Gold_2000 shows
// "2,000" here and grants 2000 there). `icon` is a full sprite path, whereas `priceIcon` is only
// the part after "ItemIcon/".
struct Good {
    ShopItemType type;
    const char* name;  // localized key
    const char* amount;
    const char* icon;
    // Must not be null: GoodsButton reads its first character to tell free goods from priced ones.
    const char* priceIcon;  // "" for the free goods
};

engine::Text* Label(engine::Transform* parent, const std::string& name, Vector2 position, Vector2 size,
                    const std::string& text, float fontSize, Color color) {
    engine::Text* t = UI::CreateText(parent, name, position, size, text, fontSize, color);
    // Text lying on a button must not take the touch, or a press on the words would miss the
    // button under them.
    t->raycastTarget = false;
    return t;
}

// The name its button goes by: "buttonShopItem_" and this.
const char* GoodName(ShopItemType type) {
    switch (type) {
        case ShopItemType::Gold_500: return "Gold_500";
        case ShopItemType::Gold_300: return "Gold_300";
        case ShopItemType::Gold_2000: return "Gold_2000";
        case ShopItemType::Gold_4500: return "Gold_4500";
        case ShopItemType::Gold_10000: return "Gold_10000";
        case ShopItemType::Draw_One_Normal: return "Draw_One_Normal";
        case ShopItemType::Draw_Ten_Normal: return "Draw_Ten_Normal";
        case ShopItemType::Draw_One_Advanced: return "Draw_One_Advanced";
        case ShopItemType::Draw_Ten_Advanced: return "Draw_Ten_Advanced";
        case ShopItemType::Mileage_PetExp: return "Mileage_PetExp";
        case ShopItemType::Mileage_UpgradeStone: return "Mileage_UpgradeStone";
        case ShopItemType::Mileage_SkillUpgrade: return "Mileage_SkillUpgrade";
        case ShopItemType::Mileage_ShieldUpgrade: return "Mileage_ShieldUpgrade";
        case ShopItemType::Mileage_EpicDraw: return "Mileage_EpicDraw";
        case ShopItemType::Free_Rune: return "Free_Rune";
        // A type without its own case gets this name, so two such goods would both be called
        // "buttonShopItem_Other". Give a new good its case here as well as its table row.
        default: return "Other";
    }
}

// A goods card: icon, name, amount and price, all of it one button that sells `good`.
engine::Button* GoodsButton(engine::Transform* panel, const Good& good, Vector2 position) {
    const std::string typeName = GoodName(good.type);
    // An empty price icon is the only mark of a free good. Gold_500 has "", so its card gets the
    // green back and the word for free, and no price is looked up; Gold_300 has "Point" and takes
    // the priced branch.
    const bool free = good.priceIcon[0] == '\0';
    engine::Button* b = UI::CreateButton(panel, "buttonShopItem_" + typeName, position, {340, 320}, "",
                                         free ? kFree : kCard);
    // The type is set while the window's root is still inactive, so it is in place before the
    // button wakes.
    b->gameObject()->AddComponent<ShopButton>()->eType = good.type;
    engine::Transform* t = b->transform();
    UI::CreateImage(t, "imageIcon", {0, 55}, {130, 130}, Color::White(), good.icon)->raycastTarget = false;
    // The label is created empty because its words come from the localized key attached to it.
    LocalizedText::Attach(Label(t, "textName", {0, 140}, {320, 50}, "", 34, Color::White()), good.name);
    Label(t, "textAmount", {0, -40}, {320, 44}, good.amount, 34, kTitle);
    if (free) {
        LocalizedText::Attach(Label(t, "textPrice", {0, -110}, {300, 50}, "", 36, Color::White()), "무료");
    } else {
        // The same lookup that the purchase code uses for the charge, so the card and the order
        // agree on the number.
        const int price = ShopItemDatabase::Get().GetPointPrice(good.type);
        UI::CreateImage(t, "imagePriceIcon", {-80, -110}, {56, 56}, Color::White(),
                        std::string("ItemIcon/") + good.priceIcon)
            ->raycastTarget = false;
        Label(t, "textPrice", {40, -110}, {200, 50}, engine::ToStringN(price, 0), 36, Color::White());
    }
    return b;
}

// The mark laid over a free good once it is taken today.
engine::GameObject* NextOpenMark(engine::Transform* panel, const std::string& name, Vector2 position) {
    auto* mark = UI::CreateImage(panel, name, position, {340, 320}, Color(0, 0, 0, 0.55f));
    // Touches pass through the mark to the card beneath. It is the daily flag tested in
    // ClaimFreeGold and ClaimFreeRune that refuses a second claim, not this image.
    mark->raycastTarget = false;
    LocalizedText::Attach(Label(mark->transform(), "textNextOpen", {0, 0}, {320, 90}, "", 34, Color::White()),
                          "내일 다시 열림");
    return mark->gameObject();
}


// The two tabs, Product first, and the focus that marks the chosen one.
void BuildTabs(ShopUI* ui, engine::Transform* box) {
    auto* tabs = UI::CreateRect(box, "transformTabContents", {-640, 440}, {620, 100});
    ui->transformTabContents = tabs->transform();
    // The order must follow ShopUI::ShopType, because PushTab takes the tab as that number: 0 is
    // Product, 1 is Mileage.
    const char* tabKeys[] = {"상품", "마일리지"};
    for (int i = 0; i < 2; ++i) {
        engine::Button* tab = UI::CreateButton(tabs->transform(), "buttonTab_" + std::to_string(i),
                                               {-155.0f + 310.0f * static_cast<float>(i), 0}, {290, 90}, tabKeys[i]);
        widgetstyle::ApplyTab(tab);
        LocalizedText::AttachToButton(tab, tabKeys[i]);
    }
    // Created after the tabs so that it draws over them; it is mostly transparent and takes no
    // touches, so the tab below stays readable and can be pressed.
    auto* focus = UI::CreateImage(tabs->transform(), "objectFocus", {0, 0}, {300, 100}, Color(1, 0.7f, 0, 0.25f));
    focus->raycastTarget = false;
    ui->objectFocus = focus->gameObject();
}

// The mileage balance, then the help, home and close buttons.
void BuildTopBar(ShopUI* ui, engine::Transform* box) {
    auto* mileage = UI::CreateImage(box, "obectCurMileage", {380, 440}, {360, 80}, Color(0, 0, 0, 0.45f));
    mileage->raycastTarget = false;
    UI::CreateImage(mileage->transform(), "imageMileageIcon", {-130, 0}, {64, 64}, Color::White(), "ItemIcon/Mileage")
        ->raycastTarget = false;
    // The "0" is a placeholder; the label is kept in textCurMileage so that the window can write
    // the real balance.
    ui->textCurMileage = Label(mileage->transform(), "textCurMileage", {40, 0}, {260, 64}, "0", 38, Color::White());
    ui->obectCurMileage = mileage->gameObject();

    ui->buttonDrawProbability = UI::CreateButton(box, "buttonDrawProbability", {680, 440}, {90, 90}, "?",
                                                 Color(0.3f, 0.45f, 0.7f, 1));

    widgetstyle::Apply(ui->buttonDrawProbability, widgetstyle::Corner::Help);
    ui->buttonHome = UI::CreateButton(box, "buttonHome", {820, 440}, {110, 90}, "", Color::White(), "UI/Home");
    widgetstyle::Apply(ui->buttonHome, widgetstyle::Corner::Home);
    ui->buttonBack = UI::CreateButton(box, "buttonBack", {980, 440}, {110, 90}, "X", Color(0.6f, 0.3f, 0.3f, 1));
    widgetstyle::Apply(ui->buttonBack, widgetstyle::Corner::Close);
}

// Column centres shared by both panels. Cards are 340 wide and 390 apart, so 50 remains between
// neighbours, and the outer edges at -950 and 950 stay inside the 2100 wide goods container.
const float kGoodsX[] = {-780, -390, 0, 390, 780};

// Gold above, runes below, with the marks over the two free goods.
void BuildProductPanel(ShopUI* ui, engine::Transform* goods) {
    auto* product = UI::CreateStretched(goods, "objectProductPanel");
    ui->objectProductPanel = product->gameObject();
    // The free good must stay first in each of the two rows, because the marks below are placed at
    // column 0.
    const Good productRow1[] = {
        {ShopItemType::Gold_500, "골드", "500", "ItemIcon/90000", ""},
        {ShopItemType::Gold_300, "골드", "300", "ItemIcon/90000", "Point"},
        {ShopItemType::Gold_2000, "골드", "2,000", "ItemIcon/90000", "Point"},
        {ShopItemType::Gold_4500, "골드", "4,500", "ItemIcon/90000", "Point"},
        {ShopItemType::Gold_10000, "골드", "10,000", "ItemIcon/90000", "Point"},
    };
    const Good productRow2[] = {
        {ShopItemType::Free_Rune, "무료 룬", "×1", "UI/RuneDraw", ""},
        {ShopItemType::Draw_One_Normal, "일반 룬 뽑기", "×1", "UI/RuneDraw", "Point"},
        {ShopItemType::Draw_Ten_Normal, "일반 룬 뽑기", "×10", "UI/RuneDraw", "Point"},
        {ShopItemType::Draw_One_Advanced, "고급 룬 뽑기", "×1", "UI/RuneDrawAdvanced", "Point"},
        {ShopItemType::Draw_Ten_Advanced, "고급 룬 뽑기", "×10", "UI/RuneDrawAdvanced", "Point"},
    };
    // The 5 is tied to the length of both rows and of kGoodsX; adding or removing a good means
    // changing all of them. Rows at y 200 and -180 with cards 320 high leave 60 between them.
    for (int i = 0; i < 5; ++i) {
        GoodsButton(product->transform(), productRow1[i], {kGoodsX[i], 200});
        GoodsButton(product->transform(), productRow2[i], {kGoodsX[i], -180});
    }
    // Made after the cards, at the same position and size as the free ones, so that they cover
    // them exactly. ShopUI keeps the objects in order to switch them with the daily claims.
    ui->objectNextOpen_FreeGold = NextOpenMark(product->transform(), "objectNextOpen_FreeGold", {kGoodsX[0], 200});
    ui->objectNextOpen_FreeRune = NextOpenMark(product->transform(), "objectNextOpen_FreeRune", {kGoodsX[0], -180});
}

// Builds the goods priced in mileage as a single row. The panel is left active like the product
// panel, although the two overlap; choosing between them is left to the window's tabs. The price
// icon is only a picture: the currency charged is chosen where the purchase order is made.
void BuildMileagePanel(ShopUI* ui, engine::Transform* goods) {
    auto* mileagePanel = UI::CreateStretched(goods, "objectMileagePanel");
    ui->objectMileagePanel = mileagePanel->gameObject();
    const Good mileageRow[] = {
        {ShopItemType::Mileage_PetExp, "펫 경험치", "250", "ItemIcon/90003", "Mileage"},
        {ShopItemType::Mileage_UpgradeStone, "장비 강화석", "70", "ItemIcon/99990", "Mileage"},
        {ShopItemType::Mileage_SkillUpgrade, "스킬 강화석", "70", "ItemIcon/99991", "Mileage"},
        {ShopItemType::Mileage_ShieldUpgrade, "방어벽 강화석", "35", "ItemIcon/99992", "Mileage"},
        {ShopItemType::Mileage_EpicDraw, "에픽 펫 뽑기", "×1", "UI/PetDrawEpic", "Mileage"},
    };
    for (int i = 0; i < 5; ++i) GoodsButton(mileagePanel->transform(), mileageRow[i], {kGoodsX[i], 60});
}

}  // namespace

ShopUI* BuildShopUI(engine::Transform* canvas, RuneDrawResultListUI* runeDrawResultListUI, PetDrawResult* petDrawResult) {
    auto* root = UI::CreateStretched(canvas, "shopUI");
    // Switched off before the component is added, so that ShopUI does not wake while its pointers
    // are still null.
    root->gameObject()->SetActive(false);
    auto* ui = root->gameObject()->AddComponent<ShopUI>();
    // Both result windows belong to the scene and may be null; ShowRunes and ShowPets check for
    // that before using them.
    ui->runeDrawResultListUI = runeDrawResultListUI;
    ui->petDrawResult = petDrawResult;
    UI::CreateImage(root->transform(), "Background", {0, 0}, {2340, 1110}, kDim);
    auto* box = UI::CreateImage(root->transform(), "objectBox", {0, -10}, {2160, 1000}, kBack);
    engine::Transform* b = box->transform();
    LocalizedText::Attach(Label(b, "textTitle", {0, 440}, {600, 80}, "", 56, kTitle), "상점");
    BuildTabs(ui, b);
    BuildTopBar(ui, b);

    // Every good of both tabs under one container; all are active when the window wakes.
    auto* goods = UI::CreateRect(b, "transformShopItemContents", {0, -60}, {2100, 820});
    ui->transformShopItemContents = goods->transform();
    BuildProductPanel(ui, goods->transform());
    BuildMileagePanel(ui, goods->transform());

    // Has to stay last: this wakes the window, which looks for its tab and goods buttons under the
    // containers filled above.
    root->gameObject()->SetActive(true);
    return ui;
}
