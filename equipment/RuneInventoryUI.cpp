/*
 * Shows the runes held by the hub's rune inventory, lets one be picked and sells it. The list
 * itself stays in RuneInventory: the cells are refilled from it by index, and the selected index
 * is what the info panel, the sale and the removal share. A sale runs in two halves, PushSell
 * sending the request and the static FinishSell taking the answer, so the window may be gone in
 * between. The builder wires the fields on an inactive root before Awake uses them, and SetData
 * redraws the window and ends in SelectSlot.
 */
#include "equipment/RuneInventoryUI.h"

#include <string>

#include "content/NoticeUI.h"
#include "core/GameManager.h"
#include "core/LocalizedText.h"
#include "core/PaidChanges.h"
#include "core/UISound.h"
#include "core/WidgetStyle.h"
#include "engine/base/Log.h"
#include "engine/text/Format.h"
#include "engine/ui/UI.h"
#include "equipment/RuneAutoMixUI.h"
#include "data/RuneDatabase.h"
#include "data/RuneInventory.h"
#include "equipment/RuneInventorySlot.h"
#include "equipment/WindowStyle.h"

namespace {

// Looked up anew at each call. A missing hub gives null here and 0 from HeldCount, which the
// window then shows as an empty inventory.
RuneInventory* Runes() { return GameManager::instance ? GameManager::instance->runeinventory : nullptr; }
int HeldCount() { return Runes() ? static_cast<int>(Runes()->runeList.size()) : 0; }
}  // namespace

RuneInventoryUI* RuneInventoryUI::current_ = nullptr;

RuneInventoryUI::~RuneInventoryUI() {
    // The check matters when a newer window has already run Awake: the older one must not clear
    // the newer one's entry. OnDestroy does the same, and after either of them FinishSell no
    // longer touches this window.
    if (current_ == this) current_ = nullptr;
}

void RuneInventoryUI::OnDestroy() {
    if (current_ == this) current_ = nullptr;
}

// Reads the fields the builder set, so they must be in place before it runs. Each cell's callback
// passes the cell's index, which is also the rune's index in runeList.
void RuneInventoryUI::Awake() {
    current_ = this;
    runeInventorySlots = GatherRuneSlots(transformContents, [this](int i) { SelectSlot(i); });
    if (buttonExit) buttonExit->onClick.AddListener([this] { Hide(); });
    if (buttonSell) buttonSell->onClick.AddListener([this] { PushSell(); });
    if (buttonAutoMix) buttonAutoMix->onClick.AddListener([this] { PushAutoMix(); });
    if (buttonHelp) buttonHelp->onClick.AddListener([this] { PushNotice(); });
    for (auto* slot : runeInventorySlots) slot->Hide();
    CloseWindow();
}

// The selection is dropped first, so that SetData draws no pick left from the last opening;
// SelectSlot(0) then takes the first rune. With no rune held the selection stays -1. The id is
// kept because FinishSell needs it to redraw the window.
void RuneInventoryUI::Show(int id) {
    nCurSelectIndex = -1;
    nCurRuneId = id;
    transform()->SetAsLastSibling();  // over the pet window that opened it
    if (auto* g = WindowObject()) g->SetActive(true);
    SetData(id);
    SelectSlot(0);
    OpenWindow();
}

void RuneInventoryUI::SetData(int id) {
    // No selection yet: the old index may lie past the end of the list until it is clamped below.
    UpdateInventory(false);
    if (objectCurEquipInfoPanel) objectCurEquipInfoPanel->SetActive(false);
    // An id without a table row leaves the panel hidden, just as an empty slot (0) does.
    if (id != 0) {
        if (const Rune* row = RuneDatabase::Get().GetRuneData(id)) {
            if (objectCurEquipInfoPanel) objectCurEquipInfoPanel->SetActive(true);
            if (runeInventorySlotCurEquip) runeInventorySlotCurEquip->SetData(id);
            if (textCurEquipInfoDes) textCurEquipInfoDes->SetText(row->GetRuneEffectString());
            if (textCurEquipRuneRating) textCurEquipRuneRating->SetText(row->DisplayRuneRating());
        }
    }
    const int held = HeldCount();
    if (textRuneInventorySlotCount)
        textRuneInventorySlotCount->SetText(std::to_string(held) + " / " +
                                            std::to_string(Runes() ? Runes()->SlotCnt() : 0));
    // Keeps the selection inside a list that has shrunk: with index 4 and 4 runes left, it becomes
    // 3, the new last rune.
    if (nCurSelectIndex > held - 1) nCurSelectIndex = held - 1;
    if (objectNoneRuneNotice) objectNoneRuneNotice->SetActive(false);
    if (held == 0) {
        nCurSelectIndex = -1;
        if (objectNoneRuneNotice) objectNoneRuneNotice->SetActive(true);
    }
    SelectSlot(nCurSelectIndex);
}

// Hides the whole grid before filling it from the front, so cells past the end of the list don't
// keep runes that are gone.
void RuneInventoryUI::UpdateInventory(bool bIsInitSelectSlot) {
    for (auto* slot : runeInventorySlots) slot->Hide();
    if (RuneInventory* runes = Runes()) {
        const auto& list = runes->runeList;
        // The grid doesn't grow. With 305 runes and 300 cells the first 300 are drawn and the
        // other 5 stay held and counted, but have no cell to tap.
        if (list.size() > runeInventorySlots.size())
            engine::Log::Error("RuneInventoryUI: " + std::to_string(list.size()) + " runes for " +
                               std::to_string(runeInventorySlots.size()) + " cells");
        for (size_t i = 0; i < list.size() && i < runeInventorySlots.size(); ++i)
            runeInventorySlots[i]->SetData(list[i].GetRuneID());
    }
    if (bIsInitSelectSlot) {
        nCurSelectIndex = 0;
        SelectSlot(0);
    }
}

// Makes nIndex the selection, moves the highlight to its cell and fills the info panel from the
// held rune. Both the cells' taps and the redraw come through here, so the sound plays for either.
void RuneInventoryUI::SelectSlot(int nIndex) {
    PlayUISound(AudioManager::Sfx::InventorySelect);
    const int held = HeldCount();
    // Tested before the range, so that SelectSlot(0) on an empty inventory hides the panel quietly
    // instead of logging an error.
    if (held == 0) {
        if (objectSelect) objectSelect->SetActive(false);
        if (objectCurSelectInfoPanel) objectCurSelectInfoPanel->SetActive(false);
        return;
    }
    // Both bounds are needed, since there can be more runes than cells and more cells than runes.
    // A refused index leaves the former selection as it was.
    if (nIndex >= held || nIndex >= static_cast<int>(runeInventorySlots.size())) {
        engine::Log::Error("RuneInventoryUI::SelectSlot: no rune at " + std::to_string(nIndex));
        return;
    }
    nCurSelectIndex = nIndex;
    // -1 is a valid argument meaning no selection: it is stored, but there is no cell or rune to
    // draw for it.
    if (nIndex < 0) return;
    if (objectSelect) {
        objectSelect->SetActive(true);
        // The one highlight object is moved into the selected cell rather than each cell having
        // its own. As first sibling it is drawn behind the cell's other children, so it doesn't
        // cover them.
        objectSelect->transform()->SetParent(runeInventorySlots[nIndex]->transform(), false);
        objectSelect->transform()->SetLocalPosition({0, 0, 0});
        objectSelect->transform()->SetAsFirstSibling();
    }
    const Rune& rune = Runes()->runeList[nIndex];
    if (objectCurSelectInfoPanel) objectCurSelectInfoPanel->SetActive(true);
    if (runeInventorySlotCurSelect) runeInventorySlotCurSelect->SetData(rune.GetRuneID());
    if (textCurSelectInfoDes) textCurSelectInfoDes->SetText(rune.GetRuneEffectString());
    if (textCurSelectRuneRating) textCurSelectRuneRating->SetText(rune.DisplayRuneRating());
    if (textCurSelectRunePrice) textCurSelectRunePrice->SetText(widgetstyle::Amount(rune.GetRunePrice()));
}

// Starts the sale of the selected rune and returns without removing it; the removal waits for
// FinishSell.
void RuneInventoryUI::PushSell() {
    PlayUISound(AudioManager::Sfx::ButtonTouch);
    RuneInventory* runes = Runes();
    // AcceptTouch is asked only after these checks, once there is a rune to sell and no other sale
    // is pending.
    if (bIsSelling || !runes || nCurSelectIndex < 0 || nCurSelectIndex >= HeldCount()) return;
    if (!AcceptTouch()) return;
    const Rune& rune = runes->runeList[nCurSelectIndex];
    const int id = rune.GetRuneID();
    const int index = nCurSelectIndex;
    // The gold first (the back end checks this device too); the rune goes only once it is paid.
    bIsSelling = true;
    PaidChange sale;
    sale.eKind = PaidChange::Kind::RuneSale;
    sale.eCurrency = CurrencyType::Gold;
    sale.nAmount = rune.GetRunePrice();
    sale.nIds = {id};
    // The callback holds two plain numbers and neither this nor the rune reference, because the
    // window may be destroyed and the list may change before the answer comes.
    GameManager::instance->SendPaidChange(sale, [id, index](bool paid) { FinishSell(id, index, paid); });
}

// Static, so a paid sale still takes the rune out when the window is gone; self is used only for
// the drawing and the selling flag.
void RuneInventoryUI::FinishSell(int nRuneId, int nIndex, bool bIsPaid) {
    RuneInventoryUI* self = current_;
    // Cleared before any return below, or a refused sale would block further sales and keep Hide
    // from closing the window.
    if (self) self->bIsSelling = false;
    GameManager* hub = GameManager::instance;
    RuneInventory* runes = Runes();
    if (!bIsPaid) {
        engine::Log::Warning("RuneInventoryUI: the sale of rune " + std::to_string(nRuneId) + " was not paid; it stays");
        return;
    }
    if (!hub || !runes) return;
    // The rune sold; runes of one id are alike, so another copy stands in should it have moved.
    int at = nIndex;
    const auto& list = runes->runeList;
    // The index is only a hint from the time of the tap. If rune 7 was sold at index 2 and an
    // earlier rune has left since, index 2 may hold another id; the search then finds 7 at index
    // 1.
    if (at < 0 || at >= static_cast<int>(list.size()) || list[at].GetRuneID() != nRuneId) {
        at = -1;
        for (int i = 0; i < static_cast<int>(list.size()); ++i)
            if (list[i].GetRuneID() == nRuneId) {
                at = i;
                break;
            }
    }
    if (at < 0 || !runes->DestroyRune(at)) {
        engine::Log::Error("RuneInventoryUI: the sold rune " + std::to_string(nRuneId) + " is no longer held");
        return;
    }
    hub->UpdateData();
    if (self) {
        const int held = HeldCount();
        // Done even when the window is closed, so GetCurSelectIndex doesn't point past the end.
        // Selling the last of 5 runes turns index 4 into 3.
        if (self->nCurSelectIndex > held - 1) self->nCurSelectIndex = held - 1;
        // The whole window, so that the count and the no-rune notice follow the sale too.
        if (self->IsShown()) self->SetData(self->nCurRuneId);
    }
    hub->UpdateCurrencyUI();
}

void RuneInventoryUI::PushAutoMix() {
    PlayUISound(AudioManager::Sfx::ButtonTouch);
    if (runeAutoMixUI) runeAutoMixUI->Show();
}

void RuneInventoryUI::PushNotice() {
    if (!AcceptTouch()) return;
    PlayUISound(AudioManager::Sfx::ButtonTouch);
    if (NoticeUI* notice = GameManager::instance->noticeUI) {
        notice->transform()->SetAsLastSibling();
        notice->SetPopupText(NoticeType::RuneInfo);
    }
}

// Only removes: the grid isn't redrawn and the index stays, so it now points at the next rune or
// past the end until SetData clamps it. The result of DestroyRune is passed on, so false can also
// mean that the removal failed.
bool RuneInventoryUI::RemoveCurSelectIndex() {
    RuneInventory* runes = Runes();
    if (!runes || nCurSelectIndex < 0) return false;
    return runes->DestroyRune(nCurSelectIndex);
}

// The exit button and the backdrop both end here. The sound plays even when a pending sale keeps
// the window open.
void RuneInventoryUI::Hide() {
    PlayUISound(AudioManager::Sfx::ButtonTouch);
    if (bIsSelling) return;  // open until the sale is paid or refused
    CloseWindow();
}

void RuneInventoryUI::OnPointerClick(engine::PointerEventData& e) {
    const engine::GameObject* hit = e.pointerCurrentRaycast.gameObject;
    // Matched by name, so it has to equal the name the builder gives the backdrop. A tap on the
    // box hits another object and closes nothing.
    if (hit && hit->name == "Background") Hide();
}

RuneInventoryUI* BuildRuneInventoryUI(engine::Transform* canvas, RuneAutoMixUI* runeAutoMixUI) {
    using engine::Color;
    using engine::TextAnchor;
    using engine::UI;
    namespace ws = windowstyle;
    auto* root = UI::CreateStretched(canvas, "runeInventoryUI");
    // Inactive while it is being built, so that Awake doesn't meet null buttons and an empty grid.
    root->gameObject()->SetActive(false);
    auto* ui = root->gameObject()->AddComponent<RuneInventoryUI>();
    ui->runeAutoMixUI = runeAutoMixUI;
    // The two windows point at each other: this one opens the merge window, which gets a way back
    // to the inventory.
    if (runeAutoMixUI) runeAutoMixUI->runeInventoryUI = ui;
    UI::CreateImage(root->transform(), "Background", {0, 0}, {2340, 1110}, ws::kDim);
    auto* box = UI::CreateImage(root->transform(), "objectBox", {0, 0}, {2100, 1000}, ws::kWindowBack);
    engine::Transform* b = box->transform();
    auto* title = UI::CreateText(b, "textTitle", {-560, 440}, {700, 80}, "", 52, ws::kTitle);
    LocalizedText::Attach(title, "룬 인벤토리");
    ui->textRuneInventorySlotCount = UI::CreateText(b, "textRuneInventorySlotCount", {-95, 440}, {230, 70}, "0 / 300",
                                                    38, Color::White(), TextAnchor::MiddleRight);
    ui->buttonHelp = UI::CreateButton(b, "buttonHelp", {100, 440}, {80, 80}, "?", ws::kPanelBack);
    widgetstyle::Apply(ui->buttonHelp, widgetstyle::Corner::Help);
    ui->buttonExit = UI::CreateButton(b, "buttonExit", {980, 440}, {90, 90}, "X", ws::kCloseButton);
    widgetstyle::Apply(ui->buttonExit, widgetstyle::Corner::Close);

    // The grid: 300 cells, 8 a row, in a scroll view.
    constexpr int kCells = 300;
    constexpr int kColumns = 8;
    constexpr float kCell = 140, kGap = 14;
    // The row count is rounded up: (300 + 7) / 8 = 38 rows, the last one half full. At 154 a row
    // plus one closing gap that makes 5866.
    const float contentHeight = static_cast<float>((kCells + kColumns - 1) / kColumns) * (kCell + kGap) + kGap;
    engine::ScrollRect* scroll = UI::CreateScrollView(b, "scrollRuneInventory", {-420, -40}, {1200, 840},
                                                      {1200, contentHeight}, false, true);
    engine::Transform* content = scroll->transform()->Find("Viewport/Content");
    ui->transformContents = content;
    for (int i = 0; i < kCells; ++i) {
        // Cell centres, with x from the middle of the content and y down from its top. Cell 9 is
        // column 1 of row 1, so x = -600 + 14 + 70 + 154 = -362 and y = -(14 + 70 + 154) = -238.
        const float x = -600 + kGap + kCell / 2 + static_cast<float>(i % kColumns) * (kCell + kGap);
        const float y = -(kGap + kCell / 2 + static_cast<float>(i / kColumns) * (kCell + kGap));
        auto* slot = BuildRuneInventorySlot(content, "runeInventorySlot_" + std::to_string(i), {x, y}, kCell);
        auto* rt = slot->gameObject()->GetComponent<engine::RectTransform>();
        // Anchored to the top centre, which is what x and y are measured from. The position is set
        // again because an anchored position is relative to the anchors just changed.
        rt->SetAnchors({0.5f, 1}, {0.5f, 1});
        rt->SetAnchoredPosition({x, y});
    }
    // 16 larger than a cell, so it shows as a rim of 8 on each side.
    auto* select = UI::CreateImage(content, "objectSelect", {0, 0}, {kCell + 16, kCell + 16}, Color(1, 1, 1, 0.9f));
    // Lets taps through to the cell it lies on.
    select->raycastTarget = false;
    select->gameObject()->SetActive(false);
    ui->objectSelect = select->gameObject();
    auto* none = UI::CreateText(b, "objectNoneRuneNotice", {-420, -40}, {1000, 80}, "", 40, Color(0.8f, 0.8f, 0.8f, 1));
    none->raycastTarget = false;
    LocalizedText::Attach(none, "보유한 룬이 없습니다.");
    ui->objectNoneRuneNotice = none->gameObject();

    // The selected rune.
    auto* sel = UI::CreateImage(b, "objectCurSelectInfoPanel", {610, 190}, {760, 420}, ws::kPanelBack);
    ui->objectCurSelectInfoPanel = sel->gameObject();
    engine::Transform* s = sel->transform();
    ui->runeInventorySlotCurSelect = BuildRuneInventorySlot(s, "runeInventorySlotCurSelect", {-250, 90}, 170, true);
    // This slot only displays the selection; there is nothing to pick by tapping it. The equipped
    // rune's slot below is treated the same way.
    ui->runeInventorySlotCurSelect->buttonSelect->SetInteractable(false);
    ui->textCurSelectRuneRating = UI::CreateText(s, "textCurSelectRuneRating", {110, 130}, {480, 56}, "", 40,
                                                 Color::White(), TextAnchor::MiddleLeft);
    ui->textCurSelectInfoDes = UI::CreateText(s, "textCurSelectInfoDes", {110, 60}, {480, 56}, "", 34, Color::White(),
                                              TextAnchor::MiddleLeft);
    auto* priceIcon = UI::CreateImage(s, "imagePriceIcon", {-310, -60}, {56, 56}, Color::White(), "ItemIcon/90000");
    priceIcon->raycastTarget = false;
    ui->textCurSelectRunePrice = UI::CreateText(s, "textCurSelectRunePrice", {-130, -60}, {280, 56}, "", 38,
                                                Color::White(), TextAnchor::MiddleLeft);
    ui->buttonSell = UI::CreateButton(s, "buttonSell", {-180, -150}, {300, 90}, "판매", Color(0.8f, 0.55f, 0.2f, 1));
    LocalizedText::AttachToButton(ui->buttonSell, "판매");
    ui->buttonEquip = UI::CreateButton(s, "buttonEquip", {180, -150}, {300, 90}, "장착", ws::kButton);
    LocalizedText::AttachToButton(ui->buttonEquip, "장착");

    // The rune now in the pet's slot.
    auto* eq = UI::CreateImage(b, "objectCurEquipInfoPanel", {610, -260}, {760, 360}, ws::kPanelBack);
    ui->objectCurEquipInfoPanel = eq->gameObject();
    engine::Transform* e = eq->transform();
    auto* eqTitle = UI::CreateText(e, "textCurEquipTitle", {0, 140}, {700, 50}, "", 34, ws::kTitle);
    LocalizedText::Attach(eqTitle, "장착 중인 룬");
    ui->runeInventorySlotCurEquip = BuildRuneInventorySlot(e, "runeInventorySlotCurEquip", {-250, 20}, 150, true);
    ui->runeInventorySlotCurEquip->buttonSelect->SetInteractable(false);
    ui->textCurEquipRuneRating = UI::CreateText(e, "textCurEquipRuneRating", {110, 50}, {480, 56}, "", 38,
                                                Color::White(), TextAnchor::MiddleLeft);
    ui->textCurEquipInfoDes = UI::CreateText(e, "textCurEquipInfoDes", {110, -10}, {480, 56}, "", 34, Color::White(),
                                             TextAnchor::MiddleLeft);
    ui->buttonRelease = UI::CreateButton(e, "buttonRelease", {0, -120}, {300, 90}, "해제", Color(0.6f, 0.4f, 0.7f, 1));
    LocalizedText::AttachToButton(ui->buttonRelease, "해제");

    ui->buttonAutoMix = UI::CreateButton(b, "buttonAutoMix", {610, 440}, {320, 90}, "자동 합성", Color(0.3f, 0.7f, 0.45f, 1));
    LocalizedText::AttachToButton(ui->buttonAutoMix, "자동 합성");
    // Last, once the fields Awake reads are set; Awake then closes the window until Show is
    // called.
    root->gameObject()->SetActive(true);
    return ui;
}
