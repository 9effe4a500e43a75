/*
 * Runs the equipment screen: a grid of inventory cells filtered by the type tab, the six worn
 * items and the hero's stats, drawn from the Player and Inventory behind GameManager. Init binds
 * the buttons once and Show resets the tab and draws. Changes of equipment end in SetInventoryItem
 * and SetEquipItem, which repaint everything from the data instead of patching single cells. A tap
 * on a cell or slot opens the item pop-up, which makes the change and calls Redraw; auto equip
 * uses the pop-up's EquipItem directly.
 */
#include "equipment/EquipmentUI.h"

#include <string>

#include "battle/Player.h"
#include "data/ContentEnums.h"
#include "content/NoticeUI.h"
#include "content/TutorialManager.h"
#include "core/GameManager.h"
#include "core/LocalizedText.h"
#include "core/UISound.h"
#include "core/WidgetStyle.h"
#include "engine/base/Log.h"
#include "engine/text/Format.h"
#include "engine/ui/UI.h"
#include "equipment/BatchSellUI.h"
#include "equipment/EquipItemSlot.h"
#include "equipment/EquipTypeTabs.h"
#include "equipment/EquipmentItemDetailUI.h"
#include "data/Inventory.h"
#include "equipment/InventoryItemSlot.h"
#include "data/ItemDatabase.h"
#include "equipment/WindowStyle.h"

namespace {

Player* Hero() { return GameManager::instance ? GameManager::instance->player : nullptr; }

// Looks the name up by the enum's number, so the table must keep the enum's order. A number
// outside 0 to 4 gives "?".
const char* RatingName(ItemRating r) {
    static const char* names[] = {"Normal", "Rare", "Unique", "Legend", "Epic"};
    const int i = static_cast<int>(r);
    return i >= 0 && i < 5 ? names[i] : "?";
}

}  // namespace

void EquipmentUI::Init() {
    // A second run would add every listener again, and one press would then call its handler
    // twice.
    if (bIsInit_) return;
    bIsInit_ = true;
    itemSlots = GatherInventorySlots(transformInventorySlots, [this](int index) { PushSlot(index); });
    // The position in equipItemSlots is also the EquipType and the index into the hero's
    // nEquipItemId, so i can be passed on as the type.
    for (int i = 0; i < static_cast<int>(equipItemSlots.size()); ++i)
        if (equipItemSlots[i] && equipItemSlots[i]->buttonSlot)
            equipItemSlots[i]->buttonSlot->onClick.AddListener([this, i] { SelectEquipSlot(i); });
    buttonTab = equiptabs::Gather(transformTabContents, [this](int index) { PushTab(index); });
    if (buttonAutoEquip) buttonAutoEquip->onClick.AddListener([this] { PushAutoEquip(); });
    if (buttonBatchSell) buttonBatchSell->onClick.AddListener([this] { PushBatchSell(); });
    if (buttonHome) buttonHome->onClick.AddListener([this] { Hide(); });
    if (buttonBack) buttonBack->onClick.AddListener([this] { Hide(); });
    if (buttonHelp) buttonHelp->onClick.AddListener([this] { PushNotice(); });
    if (batchSellUI) batchSellUI->Init();
    CloseWindow();
}

void EquipmentUI::Show() {
    transform()->SetAsLastSibling();  // over whatever window the canvas built after it
    OpenWindow();
    // Set before the first draw, because SetInventoryItem filters by it; the tab of the last visit
    // would otherwise still apply.
    nCurTab = 0;
    SetInventoryItem();
    SetEquipItem();
    // Brings the focus bar to the first tab as well, with the sound and redraw of an ordinary
    // press.
    PushTab(0);
    ShowTutorialAt(TutorialLevel::Inventory_1);
}

void EquipmentUI::Hide() {
    PlayUISound(AudioManager::Sfx::ButtonTouch);
    // Must be read before CloseWindow, after which it can no longer tell whether the window had
    // been open.
    const bool wasShown = IsShown();
    CloseWindow();
    // Only a real close is the tutorial's trigger (the scene also hides the window when it wakes).
    if (wasShown) ShowTutorialAt(TutorialLevel::Upgrade);
}

// For windows that have changed the data. Unlike Show, it keeps the chosen tab and the window
// order.
void EquipmentUI::Redraw() {
    SetInventoryItem();
    SetEquipItem();
}

// Item i goes to cell i under every tab. Cells of items the tab leaves out are hidden and the
// others are not renumbered, so a ring at place 5 is in cell 5 even when cells 0 to 4 are hidden,
// and the cell's index is still the list index that PushSlot needs.
void EquipmentUI::SetInventoryItem() {
    inventory = GameManager::instance ? GameManager::instance->inventory : nullptr;
    // Comes before the null test, so that without an inventory the grid is empty instead of
    // showing old items.
    for (auto* slot : itemSlots) slot->Hide();
    if (!inventory) return;
    const auto& items = inventory->itemList;
    // Items past the last cell are logged and not drawn; they stay in the inventory.
    if (items.size() > itemSlots.size())
        engine::Log::Error("EquipmentUI: " + std::to_string(items.size()) + " items for " +
                           std::to_string(itemSlots.size()) + " cells");
    for (size_t i = 0; i < items.size() && i < itemSlots.size(); ++i)
        if (equiptabs::Lists(nCurTab, items[i].eEquipType)) itemSlots[i]->SetData(items[i], static_cast<int>(i));
    // Counts the whole inventory, whatever the tab: 12 items, 3 of them rings, read "12/50" on the
    // ring tab too when nSlotCnt is 50.
    if (textInventorySlotCnt)
        textInventorySlotCnt->SetText(std::to_string(items.size()) + "/" + std::to_string(inventory->nSlotCnt));
}

// Hides every slot first, so one that has been emptied does not keep its old item, and then fills
// those whose id is not -1. The stat texts are refreshed along with the slots.
void EquipmentUI::SetEquipItem() {
    for (auto* slot : equipItemSlots)
        if (slot) slot->Hide();
    if (Player* hero = Hero())
        for (size_t type = 0; type < equipItemSlots.size() && type < hero->nEquipItemId.size(); ++type)
            if (hero->nEquipItemId[type] != -1 && equipItemSlots[type])
                equipItemSlots[type]->SetData(hero->nEquipItemId[type], hero->eEquipItemRating[type]);
    UpdatePlayerStatText();
}

void EquipmentUI::UpdatePlayerStatText() {
    Player* hero = Hero();
    if (!hero) return;
    // Has to run before the fields are read, so that the texts show the hero's refreshed figures.
    hero->UpdatePlayerStat();
    using engine::ToStringF;
    // The order must match kStatKeys in BuildEquipmentUI, since only the index ties a value to its
    // label: values[3], fCriPer, stands beside label 3.
    const std::array<std::string, 8> values = {
        ToStringF(hero->fAtk, 1),
        ToStringF(hero->fDef, 1),
        std::to_string(hero->nShieldHp),
        ToStringF(hero->fCriPer, 1) + "%",
        ToStringF(hero->fEnhanceDamagePer, 1) + "%",
        ToStringF(static_cast<float>(hero->nMaximumMeatAmount), 1),  // a whole number, shown as 30.0
        ToStringF(hero->fMeatCreateSpeed, 1),
        ToStringF(hero->fMeatCreateEffectPercent, 1) + "%",
    };
    for (size_t i = 0; i < values.size(); ++i)
        if (textPlayerStat[i]) textPlayerStat[i]->SetText(values[i]);
}

void EquipmentUI::PushSlot(int nIndex) {
    PlayUISound(AudioManager::Sfx::InventorySelect);
    if (!AcceptTouch()) return;
    // Fetched again so that the index is tested against the list as it is now; a cell without an
    // item is ignored.
    inventory = GameManager::instance->inventory;
    if (!inventory || nIndex < 0 || nIndex >= static_cast<int>(inventory->itemList.size())) return;
    if (EquipmentItemDetailUI* detail = GameManager::instance->equipItemDetailUI)
        detail->SetDataAndShowInfo(inventory->itemList[nIndex], nIndex);
}

// A worn item is only an id and a rating, so the pop-up gets a copy of the matching database row.
// When no row is found, nothing opens.
void EquipmentUI::SelectEquipSlot(int equipType) {
    PlayUISound(AudioManager::Sfx::InventorySelect);
    if (!AcceptTouch()) return;
    Player* hero = Hero();
    if (!hero || equipType < 0 || equipType >= static_cast<int>(hero->nEquipItemId.size())) return;
    const Item* row = ItemDatabase::Get().GetItemInfo(hero->nEquipItemId[equipType], hero->eEquipItemRating[equipType]);
    if (!row) return;
    if (EquipmentItemDetailUI* detail = GameManager::instance->equipItemDetailUI)
        detail->SetDataAndShowInfoforCurEquip(row->ShallowCopy(), equipType);
}

void EquipmentUI::PushTab(int nIndex) {
    PlayUISound(AudioManager::Sfx::ButtonTouch);
    // Tested before nCurTab is stored, so an index outside the row leaves the current filter as it
    // is.
    if (nIndex < 0 || nIndex >= kTabCount) return;
    nCurTab = nIndex;
    equiptabs::Focus(objectFocus, buttonTab, nIndex, colorGold);
    SetInventoryItem();
    SetEquipItem();
}

// For each type before EquipType::Not, puts on the best item the inventory finds if the slot is
// empty or that item beats the worn one. One press swaps at most one item per type, and the screen
// is redrawn once at the end.
void EquipmentUI::PushAutoEquip() {
    PlayUISound(AudioManager::Sfx::ButtonTouch);
    if (!AcceptTouch()) return;
    GameManager* hub = GameManager::instance;
    Player* hero = Hero();
    inventory = hub->inventory;
    EquipmentItemDetailUI* detail = hub->equipItemDetailUI;
    if (hero && inventory && detail)
        for (int type = 0; type < static_cast<int>(EquipType::Not); ++type) {
            // Searched anew for each type: the swap before it took one entry out of the list and
            // may have put another at the end, so an index found earlier could name a different
            // item.
            const int best = inventory->FindHighSpecItem(static_cast<EquipType>(type));
            if (best == -1) continue;
            // A reference into itemList, so it must not be used after EquipItem, which changes
            // that list.
            const Item& candidate = inventory->itemList[best];
            if (hero->nEquipItemId[type] != -1) {
                const Item* worn = ItemDatabase::Get().GetItemInfo(hero->nEquipItemId[type], hero->eEquipItemRating[type]);
                // A worn item without a database row offers nothing to compare, so the candidate
                // is put on.
                if (worn) {
                    // Tier decides and rating only breaks a tie: a worn T3 Epic gives way to a T4
                    // Normal, while a worn T3 Unique stays against a T3 Rare. An equal item is not
                    // swapped.
                    const bool better = candidate.nItemTier > worn->nItemTier ||
                                        (candidate.nItemTier == worn->nItemTier && candidate.eItemRating > worn->eItemRating);
                    if (!better) continue;
                    engine::Log::Info(std::string("장착 중인 장비 등급 : ") + RatingName(worn->eItemRating));
                    engine::Log::Info(std::string("새 장비 등급 : ") + RatingName(candidate.eItemRating));
                }
            }
            // A refusal ends the whole pass. While a sale is being paid, for example, the
            // remaining types would be refused as well.
            if (!detail->EquipItem(best)) break;
        }
    hub->UpdateData();
    SetInventoryItem();
    SetEquipItem();
}

void EquipmentUI::PushBatchSell() {
    PlayUISound(AudioManager::Sfx::ButtonTouch);
    if (!AcceptTouch()) return;
    if (batchSellUI) batchSellUI->Show();
}

void EquipmentUI::PushNotice() {
    if (!AcceptTouch()) return;
    PlayUISound(AudioManager::Sfx::ButtonTouch);
    if (NoticeUI* notice = GameManager::instance->noticeUI) {
        // Show has made this screen the last sibling, so the notice must be raised above it or it
        // would open underneath.
        notice->transform()->SetAsLastSibling();
        notice->SetPopupText(NoticeType::PlayerInfo);
    }
}

// Builds the screen under an inactive root and activates it once the fields are linked. The
// buttons have no handlers yet: Init adds them and needs the slots, tabs and grid made here.
EquipmentUI* BuildEquipmentUI(engine::Transform* canvas, BatchSellUI* batchSellUI) {
    using engine::Color;
    using engine::TextAnchor;
    using engine::UI;
    namespace ws = windowstyle;
    auto* root = UI::CreateStretched(canvas, "equipmentUI");
    root->gameObject()->SetActive(false);
    auto* ui = root->gameObject()->AddComponent<EquipmentUI>();
    ui->batchSellUI = batchSellUI;
    UI::CreateImage(root->transform(), "Background", {0, 0}, {2340, 1110}, Color(0.1f, 0.12f, 0.17f, 1));
    auto* title = UI::CreateText(root->transform(), "textTitle", {-845, 500}, {390, 80}, "", 54, ws::kTitle);
    LocalizedText::Attach(title, "장비");
    ui->buttonBack = UI::CreateButton(root->transform(), "buttonBack", {-1100, 500}, {100, 90}, "<", ws::kPanelBack);
    widgetstyle::Apply(ui->buttonBack, widgetstyle::Corner::Back);
    ui->buttonHome = UI::CreateButton(root->transform(), "buttonHome", {1090, 500}, {120, 90}, "Home", ws::kPanelBack);
    widgetstyle::Apply(ui->buttonHome, widgetstyle::Corner::Home);
    ui->buttonHelp = UI::CreateButton(root->transform(), "buttonHelp", {-600, 500}, {80, 80}, "?", ws::kPanelBack);
    widgetstyle::Apply(ui->buttonHelp, widgetstyle::Corner::Help);

    // Left: the hero's six slots around his picture, and his stats.
    auto* hero = UI::CreateImage(root->transform(), "objectHeroPanel", {-700, -40}, {880, 960}, ws::kWindowBack);
    hero->raycastTarget = false;
    engine::Transform* h = hero->transform();
    UI::CreateImage(h, "imageHero", {0, 200}, {260, 320}, Color::White(), "UI/Hero")->raycastTarget = false;
    // The three arrays share one index, the EquipType: entries 0 to 2 stand left of the hero and 3
    // to 5 right. Reordering one of them alone would show an item under another slot's name.
    static const char* kSlotNames[6] = {"Armor", "Glove", "Ring", "Helmet", "Shoes", "Necklace"};
    static const engine::Vector2 kSlotPos[6] = {{-300, 260}, {-300, 100}, {-300, -60}, {300, 260}, {300, 100}, {300, -60}};
    static const char* kSlotKeys[6] = {"갑옷", "장갑", "반지", "투구", "신발", "목걸이"};
    for (int i = 0; i < 6; ++i) {
        // The named empty slot is made first and lies beneath the item slot at the same position,
        // so it is what shows while that one is hidden.
        auto* empty = UI::CreateImage(h, std::string("objectEmptySlot_") + kSlotNames[i], kSlotPos[i], {150, 150},
                                      Color(0.2f, 0.22f, 0.28f, 1));
        empty->raycastTarget = false;
        auto* label = UI::CreateText(empty->transform(), "textSlotName", {0, 0}, {150, 50}, "", 28,
                                     Color(0.6f, 0.6f, 0.6f, 1));
        LocalizedText::Attach(label, kSlotKeys[i]);
        ui->equipItemSlots[i] = BuildEquipItemSlot(h, std::string("equipItemSlot_") + kSlotNames[i], kSlotPos[i], 150);
    }
    static const char* kStatKeys[8] = {"공격력", "방어력", "HP", "치명타율", "추가 대미지", "고기 최대치",
                                       "고기 생산 속도", "고기 생산 효율"};
    // Two columns of four, filled downwards: stat 5 has i % 4 = 1 and so lands at x = 210, y =
    // -252, its name 60 to the left of x and its value 130 to the right.
    for (int i = 0; i < 8; ++i) {
        const float x = i < 4 ? -210.0f : 210.0f;
        const float y = -190.0f - 62.0f * static_cast<float>(i % 4);
        auto* name = UI::CreateText(h, std::string("textPlayerStatName_") + std::to_string(i), {x - 60, y}, {260, 56}, "",
                                    30, Color(0.8f, 0.8f, 0.8f, 1), TextAnchor::MiddleLeft);
        // "HP" is set as plain text and not attached as a string table key, the same exception as
        // in the item pop-up.
        if (std::string(kStatKeys[i]) == "HP") name->SetText("HP");
        else LocalizedText::Attach(name, kStatKeys[i]);
        ui->textPlayerStat[i] = UI::CreateText(h, "textPlayerStat_" + std::to_string(i), {x + 130, y}, {150, 56}, "-",
                                               32, Color::White(), TextAnchor::MiddleRight);
    }

    // Right: the tabs, the grid and its buttons.
    ui->transformTabContents = equiptabs::Build(root->transform(), {430, 400}, {1320, 100}, 190, 176, ui->objectFocus);
    ui->transformInventorySlots = BuildInventoryGrid(root->transform(), {430, -40}, {1320, 760}, 148, 8, 22, 200, false);

    ui->textInventorySlotCnt = UI::CreateText(root->transform(), "textInventorySlotCnt", {-100, -480}, {300, 70}, "",
                                              40, Color::White(), TextAnchor::MiddleLeft);
    ui->buttonBatchSell = UI::CreateButton(root->transform(), "buttonBatchSell", {600, -480}, {320, 90}, "일괄 판매",
                                           Color(0.8f, 0.55f, 0.2f, 1));
    LocalizedText::AttachToButton(ui->buttonBatchSell, "일괄 판매");
    ui->buttonAutoEquip = UI::CreateButton(root->transform(), "buttonAutoEquip", {950, -480}, {320, 90}, "자동 장착",
                                           ws::kButton);
    LocalizedText::AttachToButton(ui->buttonAutoEquip, "자동 장착");
    root->gameObject()->SetActive(true);
    return ui;
}
