/*
 * Runs the window that sells ticked inventory items in one go. The slots hold the ticks, and the
 * shown price is summed from them after each change. A confirmed sale is copied into a Sale
 * record, sent off as a paid change, and completed in FinishSell, which removes the items only on
 * success. The coroutine handle and bIsPaying_ together mark a sale in progress, from the question
 * to the payment's answer. Init must run before the window is used, since it gathers the slots and
 * connects the buttons.
 */
#include "equipment/BatchSellUI.h"

#include <string>

#include "core/GameManager.h"
#include "core/LocalizedText.h"
#include "core/PaidChanges.h"
#include "core/UISound.h"
#include "core/WidgetStyle.h"
#include "engine/assets/LocaleTable.h"
#include "engine/base/Log.h"
#include "engine/text/Format.h"
#include "engine/ui/UI.h"
#include "equipment/EquipTypeTabs.h"
#include "equipment/EquipmentItemDetailUI.h"
#include "equipment/EquipmentUI.h"
#include "data/Inventory.h"
#include "equipment/InventoryItemSlot.h"
#include "equipment/WindowStyle.h"

void BatchSellUI::Init() {
    // A second run would add the listeners again, and one press would then act twice.
    if (bIsInit_) return;
    bIsInit_ = true;
    itemSlots = GatherInventorySlots(transformInventorySlots, [this](int index) { PushSlot(index); });
    buttonTab = equiptabs::Gather(transformTabContents, [this](int index) { PushTab(index); });
    if (buttonSelectAll) buttonSelectAll->onClick.AddListener([this] { PushSelectAll(); });
    if (buttonConfirm) buttonConfirm->onClick.AddListener([this] { PushSell(); });
    if (buttonClose) buttonClose->onClick.AddListener([this] { Hide(); });
    CloseWindow();
}

// Reads the inventory afresh from the GameManager on each call, so callers must handle null and
// should not rely on the field from an earlier call.
Inventory* BatchSellUI::Items() {
    inventory = GameManager::instance ? GameManager::instance->inventory : nullptr;
    return inventory;
}

void BatchSellUI::Show() {
    transform()->SetAsLastSibling();
    if (auto* g = WindowObject()) g->SetActive(true);
    // Opening goes back to the first tab, and its redraw clears ticks left from the last visit
    // before the window opens.
    PushTab(0);
    OpenWindow();
}

void BatchSellUI::Hide() {
    PlayUISound(AudioManager::Sfx::ButtonTouch);
    if (bIsPaying_) return;  // open until the sale is paid or refused
    CloseWindow();
}

void BatchSellUI::PushTab(int nIndex) {
    PlayUISound(AudioManager::Sfx::ButtonTouch);
    if (nIndex < 0 || nIndex >= kTabCount) return;
    nCurTab = nIndex;
    equiptabs::Focus(objectFocus, buttonTab, nIndex, colorGold);
    Redraw();
}

void BatchSellUI::SetInventoryItem() {
    // All slots are emptied first, because the loop below fills only the matching ones and would
    // leave old items and ticks in the rest.
    for (auto* slot : itemSlots) {
        slot->Hide();
        slot->ReleaseCheckBox();
    }
    Inventory* items = Items();
    if (!items) return;
    // The filter leaves gaps and does not close up the list: if only items 1 and 3 match the tab,
    // slots 1 and 3 are shown and slot index still equals inventory index. Items beyond the last
    // slot are not shown.
    for (size_t i = 0; i < items->itemList.size() && i < itemSlots.size(); ++i)
        if (equiptabs::Lists(nCurTab, items->itemList[i].eEquipType))
            itemSlots[i]->SetData(items->itemList[i], static_cast<int>(i));
}

void BatchSellUI::PushSlot(int nIndex) {
    PlayUISound(AudioManager::Sfx::InventorySelect);
    if (!AcceptTouch(0.1f)) return;
    if (nIndex < 0 || nIndex >= static_cast<int>(itemSlots.size())) return;
    InventoryItemSlot* slot = itemSlots[nIndex];
    if (slot->bIsSelect) slot->ReleaseCheckBox();
    else slot->SetCheckBox();
    CalculationSellPrice();
}

void BatchSellUI::PushSelectAll() {
    PlayUISound(AudioManager::Sfx::ButtonTouch);
    // Hidden slots are skipped, so items filtered out by the tab are not sold. This only sets
    // ticks; pressing again does not clear them.
    for (auto* slot : itemSlots)
        if (slot->gameObject()->activeSelf()) slot->SetCheckBox();
    CalculationSellPrice();
}

int BatchSellUI::TickedTotal() {
    Inventory* items = Items();
    int total = 0;
    if (!items) return total;
    for (int i = static_cast<int>(itemSlots.size()) - 1; i >= 0; --i) {
        const InventoryItemSlot* slot = itemSlots[i];
        // The slot's stored index is checked against the current list, which may have become
        // shorter since the slot was filled.
        if (slot->bIsSelect && slot->nIndex >= 0 && slot->nIndex < static_cast<int>(items->itemList.size()))
            total += items->itemList[slot->nIndex].GetItemSellPrice();
    }
    return total;
}

void BatchSellUI::CalculationSellPrice() {
    if (textSellPrice) textSellPrice->SetText(widgetstyle::Amount(TickedTotal()));
}

void BatchSellUI::Redraw() {
    // Must come before the price: it drops the ticks, so the total shown after a redraw is 0.
    SetInventoryItem();
    CalculationSellPrice();
}

void BatchSellUI::PushSell() {
    PlayUISound(AudioManager::Sfx::ButtonTouch);
    if (!AcceptTouch()) return;
    // The coroutine ends once the payment is sent, so IsSelling also looks at bIsPaying_ to cover
    // the wait for the answer.
    if (IsSelling()) return;
    coSell_ = StartCoroutine(CoSell());
}

engine::Routine BatchSellUI::CoSell() {
    GameManager* hub = GameManager::instance;
    const std::shared_ptr<PopUpResult> answer =
        hub->PopUpText(false, engine::L("선택된 장비들을 판매하시겠습니까?"), 0, "");
    // A named wait holding a plain pointer: g++ 12 releases what a temporary awaiter captured by
    // value one time too many. The frame keeps `answer` alive.
    const PopUpResult* result = answer.get();
    const engine::WaitUntil closed([result] { return !result->bIsActivated; });
    co_await closed;
    // On a refusal nothing has been touched yet, so the ticks and the price stay as they were.
    if (!result->GetResult()) co_return;
    Inventory* items = Items();
    if (!items) co_return;
    // The ticked items from the highest index down, so that removing them keeps the indices still
    // to come valid; the ticks go with the question answered.
    Sale sale;
    for (int i = static_cast<int>(itemSlots.size()) - 1; i >= 0; --i) {
        InventoryItemSlot* slot = itemSlots[i];
        if (!slot->bIsSelect) continue;
        slot->ReleaseCheckBox();
        if (slot->nIndex < 0 || slot->nIndex >= static_cast<int>(items->itemList.size())) continue;
        const Item& item = items->itemList[slot->nIndex];
        sale.total += item.GetItemSellPrice();
        // Id and rating are stored beside the index so that the item can be found again after the
        // payment, when the list may have changed.
        sale.items.emplace_back(slot->nIndex, item.nItemID, item.eItemRating);
    }
    if (sale.total == 0) {  // nothing ticked: nothing to pay
        // Goes through the success path without a payment, so saving, redrawing and the sale sound
        // still happen.
        FinishSell(sale, true);
        co_return;
    }
    // The stones first (the back end checks this device too); the items go only once paid.
    bIsPaying_ = true;
    PaidChange paid;
    paid.eKind = PaidChange::Kind::ItemSale;
    paid.eCurrency = CurrencyType::UpgradeStone;
    paid.nAmount = sale.total;
    // The two lists run in parallel: entry k of nIds and entry k of nRatings describe the same
    // item.
    for (const auto& [index, id, rating] : sale.items) {
        paid.nIds.push_back(id);
        paid.nRatings.push_back(static_cast<int>(rating));
    }
    // The callback owns a copy of the sale, because this coroutine's frame can be gone when the
    // answer comes. It does not capture the window either; FinishSell looks it up again.
    hub->SendPaidChange(paid, [sale](bool ok) { FinishSell(sale, ok); });
}

void BatchSellUI::FinishSell(const Sale& sale, bool bIsPaid) {
    GameManager* hub = GameManager::instance;
    BatchSellUI* self = hub && hub->equipmentUI ? hub->equipmentUI->batchSellUI : nullptr;
    // Cleared ahead of the returns below; if it stayed set, Hide would keep the window open and
    // PushSell would refuse further sales.
    if (self) self->bIsPaying_ = false;
    if (!bIsPaid) {
        engine::Log::Warning("BatchSellUI: the sale of " + std::to_string(sale.items.size()) +
                             " items was not paid; they stay");
        if (self) self->Redraw();
        return;
    }
    Inventory* items = hub ? hub->inventory : nullptr;
    if (!items) return;
    for (const auto& [index, id, rating] : sale.items) {
        // Looks the item up by id and rating as well as index. With sold indices 7, 4 and 2,
        // removing 7 first leaves 4 and 2 in place. An item that is not found is logged and
        // skipped, and the others are still removed.
        const int at = FindHeldItem(*items, id, rating, index);
        if (at < 0) {
            engine::Log::Error("BatchSellUI: the sold item " + std::to_string(id) + " is no longer held");
            continue;
        }
        items->DestroyItem(at);
    }
    hub->UpdateData();
    engine::Log::Info("판매 가격 : " + std::to_string(sale.total));
    // The equipment screen shows the same inventory, so it is redrawn along with this window.
    if (hub->equipmentUI) hub->equipmentUI->Redraw();
    if (self) self->Redraw();
    PlayUISound(AudioManager::Sfx::Sell);
}

void BatchSellUI::OnPointerClick(engine::PointerEventData& e) {
    const engine::GameObject* hit = e.pointerCurrentRaycast.gameObject;
    // Closes on a click on the dimmed backdrop, recognised by the object name given in
    // BuildBatchSellUI; renaming it there would stop this. Hide still refuses while a payment is
    // pending.
    if (hit && hit->name == "Panel") Hide();
}

BatchSellUI* BuildBatchSellUI(engine::Transform* canvas) {
    using engine::Color;
    using engine::TextAnchor;
    using engine::UI;
    namespace ws = windowstyle;
    auto* root = UI::CreateStretched(canvas, "batchSellUI");
    // The root stays inactive while the children are made and the fields filled in, and is
    // switched on at the end.
    root->gameObject()->SetActive(false);
    auto* ui = root->gameObject()->AddComponent<BatchSellUI>();
    UI::CreateImage(root->transform(), "Panel", {0, 0}, {2340, 1110}, ws::kDim);
    // Created after the backdrop, so it lies above it and a click on the box does not count as one
    // on "Panel".
    auto* box = UI::CreateImage(root->transform(), "objectBox", {0, 0}, {1700, 1040}, ws::kWindowBack);
    engine::Transform* b = box->transform();
    auto* title = UI::CreateText(b, "textTitle", {-600, 460}, {500, 80}, "", 52, ws::kTitle);
    LocalizedText::Attach(title, "일괄 판매");
    ui->buttonClose = UI::CreateButton(b, "buttonClose", {800, 460}, {90, 90}, "X", ws::kCloseButton);
    widgetstyle::Apply(ui->buttonClose, widgetstyle::Corner::Close);

    ui->transformTabContents = equiptabs::Build(b, {0, 360}, {1400, 100}, 200, 184, ui->objectFocus);
    ui->transformInventorySlots = BuildInventoryGrid(b, {0, -40}, {1560, 640}, 140, 10, 15, 200, true);

    auto* priceLabel = UI::CreateText(b, "textSellPriceLabel", {-560, -440}, {300, 70}, "", 38, Color::White(),
                                      TextAnchor::MiddleRight);
    LocalizedText::Attach(priceLabel, "판매 가격");
    auto* stone = UI::CreateImage(b, "imageSellPriceIcon", {-360, -440}, {64, 64}, Color::White(), "ItemIcon/99990");
    stone->raycastTarget = false;
    ui->textSellPrice = UI::CreateText(b, "textSellPrice", {-180, -440}, {280, 70}, "0", 42, Color::White(),
                                       TextAnchor::MiddleLeft);
    ui->buttonSelectAll = UI::CreateButton(b, "buttonSelectAll", {300, -440}, {320, 90}, "전체 선택", ws::kPanelBack);
    LocalizedText::AttachToButton(ui->buttonSelectAll, "전체 선택");
    ui->buttonConfirm = UI::CreateButton(b, "buttonConfirm", {660, -440}, {320, 90}, "판매", Color(0.8f, 0.55f, 0.2f, 1));
    LocalizedText::AttachToButton(ui->buttonConfirm, "판매");
    root->gameObject()->SetActive(true);
    return ui;
}
