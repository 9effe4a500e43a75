/*
 * Shows one item in a pop-up and carries out equip, release and sell on the Player and Inventory
 * reached through GameManager. Each way of opening it sets the mode, fills the widgets and then
 * shows the window; the index stored with the mode is what the buttons act on later. Equip and
 * release change the data at once, while a sale sends the payment first and removes the item in
 * FinishSell. bIsSelling spans that wait and holds back equipping, a second sale and Hide until
 * the answer arrives.
 */
#include "equipment/EquipmentItemDetailUI.h"

#include <string>

#include "battle/Player.h"
#include "data/ContentEnums.h"
#include "content/TutorialManager.h"
#include "core/GameManager.h"
#include "core/LocalizedText.h"
#include "core/PaidChanges.h"
#include "core/UISound.h"
#include "core/WidgetStyle.h"
#include "engine/assets/LocaleTable.h"
#include "engine/base/Log.h"
#include "engine/text/Format.h"
#include "engine/ui/UI.h"
#include "equipment/BatchSellUI.h"
#include "equipment/EquipmentUI.h"
#include "data/Inventory.h"
#include "data/Item.h"
#include "data/ItemDatabase.h"
#include "equipment/ItemEffectDesText.h"
#include "equipment/RatingFrames.h"
#include "equipment/WindowStyle.h"

namespace {

// Looks at direct children only and keeps their order, which becomes the order in which the stats
// fill the lines. A null container gives an empty list.
std::vector<ItemEffectDesText*> GatherLines(engine::Transform* container) {
    std::vector<ItemEffectDesText*> lines;
    if (container)
        for (engine::Transform* child : container->children())
            if (auto* line = child->gameObject()->GetComponent<ItemEffectDesText>()) lines.push_back(line);
    return lines;
}

// The sixteen stats in the order the list shows them. A percentage has "(%)" after its name and
// " %" after its value.
struct StatLine {
    const char* key;
    bool percent;
    // Whole numbers are held as float too, so one test for zero serves the entire list; isInt
    // turns them back for printing.
    float value;
    bool isInt;
};

// Base stats and rating effects are listed apart, not summed, so a name can come up more than
// once: an item with both fAtk and fRatingAtkEffectCount gets two lines of the same name.
std::vector<StatLine> StatLines(const Item& i) {
    auto f = [](const char* key, bool pct, float v) { return StatLine{key, pct, v, false}; };
    auto n = [](const char* key, int v) { return StatLine{key, false, static_cast<float>(v), true}; };
    return {
        f("공격력", false, i.fAtk),
        f("치명타율", true, i.fCriPer),
        f("고기 생산 속도", false, i.fMeatCreateSpeed),
        f("공격력", true, i.fEnhanceDamagePer),
        n("고기 최대치", i.nMaximumMeatAmount),
        n("HP", i.nHp),
        f("공격력", false, i.fRatingAtkEffectCount),
        f("공격력", true, i.fRatingAtkEffectPercent),
        f("치명타율", true, i.fRatingCriEffectPercent),
        f("고기 생산 속도", false, i.fRatingMeatCreateEffectCount),
        f("고기 생산 속도", true, i.fRatingMeatCreateEffectPercent),
        f("공격력", true, i.fRatingEnhanceDamageEffectPercent),
        n("HP", i.nRatingShieldHpEffectCount),
        f("HP", true, i.fRatingShieldHpEffectPercent),
        n("고기 최대치", i.nRatingMaximumMeatEffectCount),
        f("고기 최대치", true, i.fRatingMaximumMeatEffectPercent),
    };
}

}  // namespace

int FindHeldItem(const Inventory& inventory, int nItemId, ItemRating eRating, int nIndex) {
    const auto& list = inventory.itemList;
    auto same = [&](int i) { return list[i].nItemID == nItemId && list[i].eItemRating == eRating; };
    // The range test must come first, since the list may be shorter now than when nIndex was
    // taken.
    if (nIndex >= 0 && nIndex < static_cast<int>(list.size()) && same(nIndex)) return nIndex;
    // Equal items are alike, so another copy stands in should the one at nIndex have moved.
    for (int i = 0; i < static_cast<int>(list.size()); ++i)
        if (same(i)) return i;
    return -1;
}

// Reads the widget fields, so they must be set by the time it runs: a button that is still null
// gets no listener, and a container without its lines gives an empty list.
void EquipmentItemDetailUI::Awake() {
    if (!objectUI) objectUI = gameObject();
    objectWindow = objectUI;
    itemStatEffectDesTextSlot = GatherLines(transformItemStat);
    itemRuneEffectDesTextSlot = GatherLines(transformItemRuneStat);
    if (buttonExit) buttonExit->onClick.AddListener([this] { Hide(); });
    if (buttonEquip) buttonEquip->onClick.AddListener([this] { PushEquip(); });
    if (buttonEquipRelease) buttonEquipRelease->onClick.AddListener([this] { PushEquipRelease(); });
    if (buttonSell) buttonSell->onClick.AddListener([this] { PushSell(); });
    CloseWindow();
}

// Callers pass at most one index other than -1. For instance (4, -1) shows sell and equip and
// hides release, while (-1, 4) does the reverse. Both values stay stored for the push handlers.
void EquipmentItemDetailUI::SetMode(int itemIndex, int equipSlotIndex) {
    nItemIndex = itemIndex;
    nEquipSlotIndex = equipSlotIndex;
    if (objectInventoryItemButtons) objectInventoryItemButtons->SetActive(itemIndex != -1);
    // Release acts on the equipped slot: it is there only for an equipped item.
    if (buttonEquipRelease) buttonEquipRelease->gameObject()->SetActive(equipSlotIndex != -1);
}

void EquipmentItemDetailUI::SetDataAndShowInfo(const Item& itemData, int nIndex) {
    SetMode(nIndex, -1);
    SetItemData(itemData);
    Show();
}

// Here nIndex is an equipped slot, not a place in the inventory, hence the other argument order
// for SetMode.
void EquipmentItemDetailUI::SetDataAndShowInfoforCurEquip(const Item& itemData, int nIndex) {
    SetMode(-1, nIndex);
    SetItemData(itemData);
    Show();
}

void EquipmentItemDetailUI::SetDataAndJustShowInfo(const Item& itemData) {
    SetMode(-1, -1);
    SetItemData(itemData);
    Show();
}

// Fills the widgets and stores no reference to the item, so the caller may pass a temporary, as
// EquipmentUI does with a copied database row.
void EquipmentItemDetailUI::SetItemData(const Item& item) {
    if (objectUI) objectUI->SetActive(true);
    // All lines go dark first, because the loop below turns on only as many as this item needs;
    // lines of the item shown before would otherwise remain.
    for (auto* line : itemStatEffectDesTextSlot) line->gameObject()->SetActive(false);
    for (auto* line : itemRuneEffectDesTextSlot) line->gameObject()->SetActive(false);

    ShowRatingFrame(objectItemSlotRating, static_cast<int>(item.eItemRating));
    if (imageItemIcon) imageItemIcon->sprite = item.spriteItemImage;
    if (textItemTier) textItemTier->SetText("T" + std::to_string(item.nItemTier));
    if (textItemName) textItemName->SetText(item.DisplayName());
    if (textItemSellPrice) textItemSellPrice->SetText(widgetstyle::Amount(item.GetItemSellPrice()));

    size_t next = 0;
    for (const StatLine& s : StatLines(item)) {
        if (s.value == 0) continue;
        // The builder makes four lines. A fifth nonzero stat is logged and the rest of the list
        // dropped, as indexing further would run past the vector.
        if (next >= itemStatEffectDesTextSlot.size()) {
            engine::Log::Error("EquipmentItemDetailUI: more stats than lines for item " + std::to_string(item.nItemID));
            break;
        }
        // "HP" is shown as it is; the other names come from the string table.
        std::string name = std::string(s.key) == "HP" ? "HP" : engine::L(s.key);
        if (s.percent) name += "(%)";
        // A percentage of 12.5 becomes "+ 12.5 %", a flat float of 3 becomes "+ 3.0", and a whole
        // number of 30 stays "+ 30".
        std::string value = "+ ";
        if (s.isInt) value += std::to_string(static_cast<int>(s.value));
        else value += engine::ToStringF(s.value, 1) + (s.percent ? " %" : "");
        ItemEffectDesText* line = itemStatEffectDesTextSlot[next++];
        line->gameObject()->SetActive(true);
        line->SetText(name, value);
    }
}

void EquipmentItemDetailUI::Show() {
    // The last sibling is drawn on top, so the pop-up covers the screen it was opened from.
    transform()->SetAsLastSibling();
    OpenWindow();
}

void EquipmentItemDetailUI::Hide() {
    if (bIsSelling) return;  // open until the sale is paid or refused
    CloseWindow();
}

// The equipment screen does not watch the data, so each change made here has to ask it to repaint.
void EquipmentItemDetailUI::RedrawEquipmentScreen() {
    if (GameManager::instance && GameManager::instance->equipmentUI) GameManager::instance->equipmentUI->Redraw();
}

void EquipmentItemDetailUI::PushEquip() {
    if (bIsSelling || nItemIndex == -1 || !AcceptTouch()) return;
    PlayUISound(AudioManager::Sfx::ButtonTouch);
    // EquipItem has already logged the cause when it answers false; the window then stays open.
    if (!EquipItem(nItemIndex)) return;
    RedrawEquipmentScreen();
    GameManager::instance->UpdateData();
    Hide();
}

// Swaps the item at nIndex with the one worn in its slot. Redrawing and UpdateData are left to the
// caller, which lets auto equip do them once after several swaps. The tests all come before the
// first write, so a false answer means that hero and inventory are as they were.
bool EquipmentItemDetailUI::EquipItem(int nIndex) {
    GameManager* hub = GameManager::instance;
    Inventory* inventory = hub ? hub->inventory : nullptr;
    Player* hero = hub ? hub->player : nullptr;
    if (!inventory || !hero || nIndex < 0 || nIndex >= static_cast<int>(inventory->itemList.size())) {
        engine::Log::Error("EquipmentItemDetailUI::EquipItem: no item at " + std::to_string(nIndex));
        return false;
    }
    // An item may be waiting for its sale's payment: nothing moves until the answer.
    BatchSellUI* batch = hub->equipmentUI ? hub->equipmentUI->batchSellUI : nullptr;
    if (bIsSelling || (batch && batch->IsSelling())) {
        engine::Log::Warning("EquipmentItemDetailUI::EquipItem: a sale is being paid; nothing is equipped");
        return false;
    }
    // Taken by value, so it does not depend on the list entry that DestroyItem removes below.
    const Item item = inventory->itemList[nIndex];
    // The type's number is the index of the hero's slot, so a number outside the array is refused.
    const int type = static_cast<int>(item.eEquipType);
    if (type < 0 || type >= static_cast<int>(hero->nEquipItemId.size())) {
        engine::Log::Error("EquipmentItemDetailUI::EquipItem: item " + std::to_string(item.nItemID) + " is no equipment");
        return false;
    }
    // The worn item exists only as this id and rating: read them before the slot is overwritten,
    // or the item is lost.
    const int oldId = hero->nEquipItemId[type];
    const ItemRating oldRating = hero->eEquipItemRating[type];
    hero->nEquipItemId[type] = item.nItemID;
    hero->eEquipItemRating[type] = item.eItemRating;
    // The order matters in a full inventory: with 30 of 30 places used, removal leaves 29 and the
    // worn item makes 30 again, while adding first would need a 31st place.
    inventory->DestroyItem(nIndex);
    // The place just freed takes the item that was worn.
    if (oldId != -1 && !inventory->AddEquipItem(oldId, oldRating, 1))
        engine::Log::Error("EquipmentItemDetailUI::EquipItem: the worn item " + std::to_string(oldId) +
                           " did not go back to the inventory");
    ShowTutorialAt(TutorialLevel::Inventory_2);
    return true;
}

// Adds the worn item to the inventory first and empties the slot only when that has worked, so a
// refusal leaves the item worn instead of losing it. The slot index comes from SetMode and is -1
// outside equipped mode, which the range test turns away.
void EquipmentItemDetailUI::PushEquipRelease() {
    PlayUISound(AudioManager::Sfx::ButtonTouch);
    GameManager* hub = GameManager::instance;
    Player* hero = hub ? hub->player : nullptr;
    if (!hero || nEquipSlotIndex < 0 || nEquipSlotIndex >= static_cast<int>(hero->nEquipItemId.size())) return;
    if (!AcceptTouch()) return;
    if (!hub->inventory || !hub->inventory->CheckInventory(1)) return;  // it told the player
    const int id = hero->nEquipItemId[nEquipSlotIndex];
    if (id == -1) return;
    if (!hub->inventory->AddEquipItem(id, hero->eEquipItemRating[nEquipSlotIndex], 1)) {
        engine::Log::Error("EquipmentItemDetailUI::PushEquipRelease: item " + std::to_string(id) + " was refused");
        return;
    }
    // An id of -1 marks the slot as empty for the equipment screen and auto equip. The rating is
    // reset with it, so the pair keeps nothing of the old item.
    hero->nEquipItemId[nEquipSlotIndex] = -1;
    hero->eEquipItemRating[nEquipSlotIndex] = ItemRating::Normal;
    RedrawEquipmentScreen();
    hub->UpdateData();
    Hide();
}

void EquipmentItemDetailUI::PushSell() {
    PlayUISound(AudioManager::Sfx::ButtonTouch);
    GameManager* hub = GameManager::instance;
    Inventory* inventory = hub ? hub->inventory : nullptr;
    if (bIsSelling || !inventory || nItemIndex < 0 || nItemIndex >= static_cast<int>(inventory->itemList.size())) return;
    if (!AcceptTouch()) return;
    const Item& item = inventory->itemList[nItemIndex];
    // These are copied out because the list may change before the answer comes. Id and rating
    // identify the item then; the index is only a first guess for FindHeldItem.
    const int id = item.nItemID;
    const ItemRating rating = item.eItemRating;
    const int index = nItemIndex;
    // The stones first (the back end checks this device too); the item goes only once it is paid.
    bIsSelling = true;
    PaidChange sale;
    sale.eKind = PaidChange::Kind::ItemSale;
    sale.eCurrency = CurrencyType::UpgradeStone;
    sale.nAmount = item.GetItemSellPrice();
    sale.nIds = {id};
    sale.nRatings = {static_cast<int>(rating)};
    // The flag is already set at this point, so an answer given within this very call can still
    // clear it. The callback captures plain values and no pointer to the window, which FinishSell
    // looks up again through the hub.
    hub->SendPaidChange(sale, [id, rating, index](bool paid) { FinishSell(id, rating, index, paid); });
}

// Does not rely on the window: with self null, a paid item is still removed and only the window's
// own steps are skipped.
void EquipmentItemDetailUI::FinishSell(int nItemId, ItemRating eRating, int nIndex, bool bIsPaid) {
    GameManager* hub = GameManager::instance;
    EquipmentItemDetailUI* self = hub ? hub->equipItemDetailUI : nullptr;
    // Cleared before anything else and on a refusal too. Hide at the end returns early while the
    // flag is set, and a flag left on would block every later sale from this window.
    if (self) self->bIsSelling = false;
    if (!bIsPaid) {
        engine::Log::Warning("EquipmentItemDetailUI: the sale of item " + std::to_string(nItemId) +
                             " was not paid; it stays");
        return;
    }
    Inventory* inventory = hub ? hub->inventory : nullptr;
    if (!inventory) return;
    // If the item sold from place 7 has since moved to 6, place 7 no longer matches and the search
    // finds it by id and rating.
    const int at = FindHeldItem(*inventory, nItemId, eRating, nIndex);
    if (at < 0) {
        engine::Log::Error("EquipmentItemDetailUI: the sold item " + std::to_string(nItemId) + " is no longer held");
        return;
    }
    inventory->DestroyItem(at);
    hub->UpdateData();
    if (self) self->RedrawEquipmentScreen();
    PlayUISound(AudioManager::Sfx::Sell);
    if (self && self->IsShown()) self->Hide();
}

// Only the dimmed backdrop closes the window, and it is recognised by the object name the builder
// gives it, so the two strings must stay equal. Taps on the box or its contents hit objects of
// other names and do nothing here. Hide still refuses while a sale is open.
void EquipmentItemDetailUI::OnPointerClick(engine::PointerEventData& e) {
    const engine::GameObject* hit = e.pointerCurrentRaycast.gameObject;
    if (hit && hit->name == "ScreenDimmed") Hide();
}

// Builds the window under an inactive root, links each widget to its field and activates the root
// last, when the fields that Awake reads are in place.
EquipmentItemDetailUI* BuildEquipmentItemDetailUI(engine::Transform* canvas) {
    using engine::Color;
    using engine::TextAnchor;
    using engine::UI;
    namespace ws = windowstyle;
    auto* root = UI::CreateStretched(canvas, "equipItemDetailUI");
    root->gameObject()->SetActive(false);
    auto* ui = root->gameObject()->AddComponent<EquipmentItemDetailUI>();
    ui->objectUI = root->gameObject();
    // Made before the box, so it lies behind it and receives the taps that miss the box.
    UI::CreateImage(root->transform(), "ScreenDimmed", {0, 0}, {2340, 1110}, ws::kDim);
    auto* box = UI::CreateImage(root->transform(), "objectBox", {0, 0}, {1100, 760}, ws::kWindowBack);
    engine::Transform* b = box->transform();

    auto* card = UI::CreateImage(b, "objectItemCard", {-360, 180}, {220, 220}, ws::kSlotBack);
    card->raycastTarget = false;
    ui->objectItemSlotRating = BuildRatingFrames(card->transform(), "objectItemSlotRating", {206, 206}, ws::kItemRatingFrame);
    ui->imageItemIcon = UI::CreateImage(card->transform(), "imageItemIcon", {0, 0}, {172, 172});
    ui->imageItemIcon->raycastTarget = false;
    ui->textItemTier = UI::CreateText(card->transform(), "textItemTier", {-60, 80}, {90, 50}, "", 36);
    ui->textItemName = UI::CreateText(b, "textItemName", {130, 240}, {700, 70}, "", 48, Color::White(),
                                      TextAnchor::MiddleLeft);
    auto* priceLabel = UI::CreateText(b, "textSellPriceLabel", {60, 150}, {300, 56}, "", 34, Color(0.8f, 0.8f, 0.8f, 1),
                                      TextAnchor::MiddleLeft);
    LocalizedText::Attach(priceLabel, "판매 가격");
    auto* stone = UI::CreateImage(b, "imageSellPriceIcon", {260, 150}, {56, 56}, Color::White(), "ItemIcon/99990");
    stone->raycastTarget = false;
    ui->textItemSellPrice = UI::CreateText(b, "textItemSellPrice", {420, 150}, {240, 56}, "", 38, Color::White(),
                                           TextAnchor::MiddleLeft);

    auto* stats = UI::CreateRect(b, "transformItemStat", {0, -40}, {900, 240});
    ui->transformItemStat = stats->transform();
    // Four lines, 60 apart and centred in the 240 high area: y is 90, 30, -30 and -90. Their
    // number limits how many stats SetItemData can show.
    for (int i = 0; i < 4; ++i)
        BuildItemEffectDesText(stats->transform(), "itemStatEffectDesTextSlot_" + std::to_string(i),
                               {0, 90.0f - 60.0f * static_cast<float>(i)}, {860, 56});
    auto* runeStats = UI::CreateRect(b, "transformItemRuneStat", {0, -40}, {900, 240});
    ui->transformItemRuneStat = runeStats->transform();

    auto* group = UI::CreateRect(b, "objectInventoryItemButtons", {0, -290}, {1000, 110});
    ui->objectInventoryItemButtons = group->gameObject();
    ui->buttonSell = UI::CreateButton(group->transform(), "buttonSell", {-220, 0}, {320, 100}, "판매",
                                      Color(0.8f, 0.55f, 0.2f, 1));
    LocalizedText::AttachToButton(ui->buttonSell, "판매");
    ui->buttonEquip = UI::CreateButton(group->transform(), "buttonEquip", {220, 0}, {320, 100}, "장착", ws::kButton);
    LocalizedText::AttachToButton(ui->buttonEquip, "장착");
    // A child of the box, not of the group above, although it sits at the same height: SetMode
    // hides the group for an equipped item, and a release button inside it would vanish just when
    // it is needed.
    ui->buttonEquipRelease = UI::CreateButton(b, "buttonEquipRelease", {0, -290}, {320, 100}, "해제",
                                              Color(0.6f, 0.4f, 0.7f, 1));
    LocalizedText::AttachToButton(ui->buttonEquipRelease, "해제");
    ui->buttonExit = UI::CreateButton(b, "buttonExit", {500, 330}, {90, 90}, "X", ws::kCloseButton);
    widgetstyle::Apply(ui->buttonExit, widgetstyle::Corner::Close);
    root->gameObject()->SetActive(true);
    return ui;
}
