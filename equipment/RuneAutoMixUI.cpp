/*
 * Shows the runes a merge would consume and carries the merge out on a button press. Show resets
 * the window to its disabled state, and SetData enables it again only when the inventory reports
 * at least one group of five. PushAutoMix then changes the inventory, counts the mission, hands
 * the new ids to the result window, refreshes the rune window and closes. The builder assembles
 * the widget tree while the root is inactive and fills the pointers that Awake reads.
 */
#include "equipment/RuneAutoMixUI.h"

#include <string>

#include "data/ContentEnums.h"
#include "core/GameManager.h"
#include "core/LocalizedText.h"
#include "core/UISound.h"
#include "core/WidgetStyle.h"
#include "engine/base/Log.h"
#include "engine/ui/UI.h"
#include "equipment/RuneAutoMixResult.h"
#include "data/RuneInventory.h"
#include "equipment/RuneInventorySlot.h"
#include "equipment/RuneInventoryUI.h"
#include "equipment/SelectRuneInfo.h"
#include "equipment/WindowStyle.h"

void RuneAutoMixUI::Awake() {
    // A slot's position in this vector is the index its button passes to SelectRune, so the vector
    // must keep its order after this call.
    runeInventorySlots = GatherRuneSlots(transformContents, [this](int i) { SelectRune(i); });
    for (auto* slot : runeInventorySlots) slot->Hide();
    if (buttonAutoMixTry) buttonAutoMixTry->onClick.AddListener([this] { PushAutoMix(); });
    if (buttonClose) buttonClose->onClick.AddListener([this] { Hide(); });
    CloseWindow();
}

void RuneAutoMixUI::Show() {
    transform()->SetAsLastSibling();
    if (auto* g = WindowObject()) g->SetActive(true);
    // The flag and the hint start in the state for too few runes, because SetData returns early
    // when there is no group and never resets them itself. Refresh the preview through Show for
    // that reason.
    bIsEnableMix = false;
    if (objectNotEnoughRune) objectNotEnoughRune->SetActive(true);
    SetData();
    OpenWindow();
}

void RuneAutoMixUI::SetData() {
    RuneInventory* runes = GameManager::instance ? GameManager::instance->runeinventory : nullptr;
    const auto groups = runes ? runes->GetCombinableRunes() : std::vector<std::vector<Rune>>{};
    for (auto* slot : runeInventorySlots) slot->Hide();
    if (groups.empty()) return;
    if (objectNotEnoughRune) objectNotEnoughRune->SetActive(false);
    size_t next = 0;
    for (const auto& group : groups)
        for (const Rune& rune : group) {
            // The break leaves only the inner loop, so each group that still follows logs once
            // more.
            if (next >= runeInventorySlots.size()) {
                engine::Log::Error("RuneAutoMixUI: more runes to merge than preview slots");
                break;
            }
            runeInventorySlots[next++]->SetData(rune.GetRuneID());
        }
    bIsEnableMix = true;
}

void RuneAutoMixUI::SelectRune(int nIndex) {
    if (nIndex < 0 || nIndex >= static_cast<int>(runeInventorySlots.size())) return;
    OpenRuneDetail(runeInventorySlots[nIndex]->nRuneId);
}

// The touch sound plays even for a press that is then refused. bIsEnableMix blocks the merge while
// the preview holds no group.
void RuneAutoMixUI::PushAutoMix() {
    PlayUISound(AudioManager::Sfx::ButtonTouch);
    GameManager* hub = GameManager::instance;
    if (!AcceptTouch() || !bIsEnableMix) return;
    if (runeInventoryUI && runeInventoryUI->bIsSelling) return;  // the rune being sold stays put
    RuneInventory* runes = hub->runeinventory;
    if (!runes) return;
    // The consumed runes are already gone when this returns, which makes the room for AddRune
    // below. With 12 runes of one mergeable rating, two groups use ten, two stay and two new ids
    // come back, so four are held afterwards. The groups are fixed before the new runes arrive, so
    // those can merge further only on a later press.
    const std::vector<int> made = runes->CombineRunes();
    for (int id : made)
        if (!runes->AddRune(id))  // each new rune replaced five, so this cannot happen
            engine::Log::Error("RuneAutoMixUI: the merged rune " + std::to_string(id) + " did not fit");
    PlayUISound(AudioManager::Sfx::MixHole);
    // The mission advances by the number of runes made, not by presses: three groups add 3. The
    // size check skips the count when the list has no entry for this mission.
    const auto mission = static_cast<size_t>(MissionType::MixRune_1);
    if (mission < hub->nCurMissionCount.size()) hub->nCurMissionCount[mission] += static_cast<int>(made.size());
    if (runeAutoMixResult) runeAutoMixResult->Show(made);
    // This runs after both the runes and the mission count have changed, so it works on the
    // finished state.
    hub->UpdateData();
    // The builder leaves this pointer null. Until it is assigned, the redraw and the selling check
    // above are skipped.
    if (runeInventoryUI) {
        runeInventoryUI->SetData(runeInventoryUI->nCurRuneId);
        runeInventoryUI->UpdateInventory(true);
    }
    Hide();
}

// The close button, the background and a finished merge all come through here and get the sound.
// Awake calls CloseWindow directly and so skips it.
void RuneAutoMixUI::Hide() {
    PlayUISound(AudioManager::Sfx::ButtonTouch);
    CloseWindow();
}

void RuneAutoMixUI::OnPointerClick(engine::PointerEventData& e) {
    const engine::GameObject* hit = e.pointerCurrentRaycast.gameObject;
    // The name must match the dimming image made in BuildRuneAutoMixUI. A hit on the box or one of
    // its widgets carries another name and leaves the window open.
    if (hit && hit->name == "Background") Hide();
}

RuneAutoMixUI* BuildRuneAutoMixUI(engine::Transform* canvas, RuneAutoMixResult* runeAutoMixResult) {
    using engine::Color;
    using engine::UI;
    namespace ws = windowstyle;
    auto* root = UI::CreateStretched(canvas, "runeAutoMixUI");
    // The root stays inactive until the slots and buttons exist, because Awake gathers and binds
    // them. It is switched on again as the last step.
    root->gameObject()->SetActive(false);
    auto* ui = root->gameObject()->AddComponent<RuneAutoMixUI>();
    ui->runeAutoMixResult = runeAutoMixResult;
    UI::CreateImage(root->transform(), "Background", {0, 0}, {2340, 1110}, ws::kDim);
    auto* box = UI::CreateImage(root->transform(), "objectBox", {0, 0}, {1600, 960}, ws::kWindowBack);
    engine::Transform* b = box->transform();
    auto* title = UI::CreateText(b, "textTitle", {0, 420}, {900, 80}, "", 52, ws::kTitle);
    LocalizedText::Attach(title, "자동 합성");
    auto* hint = UI::CreateText(b, "textDescription", {0, 350}, {1400, 50}, "", 32, Color(0.85f, 0.85f, 0.85f, 1));
    LocalizedText::Attach(hint, "같은 등급의 룬 5개가 다음 등급의 룬 1개로 합성됩니다.");
    ui->buttonClose = UI::CreateButton(b, "buttonClose", {740, 420}, {90, 90}, "X", ws::kCloseButton);
    widgetstyle::Apply(ui->buttonClose, widgetstyle::Corner::Close);

    // Ten a row, five of a group side by side; room for every held rune.
    constexpr int kSlots = 300;
    // The extra gap in the x formula below tests i % 10 directly, so a new column count needs that
    // test changed too.
    constexpr int kColumns = 10;
    constexpr float kCell = 120, kGap = 14;
    // Integer division rounds the rows up: (300 + 9) / 10 = 30 rows, and 30 * 134 + 14 gives a
    // height of 4034.
    const float contentHeight = static_cast<float>((kSlots + kColumns - 1) / kColumns) * (kCell + kGap) + kGap;
    engine::ScrollRect* scroll = UI::CreateScrollView(b, "scrollPreview", {0, -20}, {1420, 620}, {1420, contentHeight},
                                                      false, true);
    engine::Transform* content = scroll->transform()->Find("Viewport/Content");
    ui->transformContents = content;
    for (int i = 0; i < kSlots; ++i) {
        // Columns 5 to 9 move 20 further right to separate the two groups of a row. Slot 27 is
        // column 7 of row 2: x = -610 + 938 + 20 = 348, y = -(74 + 268) = -342.
        const float x = -710 + 40 + kCell / 2 + static_cast<float>(i % kColumns) * (kCell + kGap) + (i % 10 >= 5 ? 20.0f : 0.0f);
        const float y = -(kGap + kCell / 2 + static_cast<float>(i / kColumns) * (kCell + kGap));
        auto* slot = BuildRuneInventorySlot(content, "runeInventorySlot_" + std::to_string(i), {x, y}, kCell);
        auto* rt = slot->gameObject()->GetComponent<engine::RectTransform>();
        // The slots hang from the top centre of the content, which is why y is negative. The
        // position is set again because it is measured from the anchors.
        rt->SetAnchors({0.5f, 1}, {0.5f, 1});
        rt->SetAnchoredPosition({x, y});
    }
    auto* notEnough = UI::CreateText(b, "objectNotEnoughRune", {0, -20}, {1200, 80}, "", 40, Color(0.85f, 0.85f, 0.85f, 1));
    notEnough->raycastTarget = false;
    LocalizedText::Attach(notEnough, "합성할 룬이 부족합니다.");
    ui->objectNotEnoughRune = notEnough->gameObject();
    ui->buttonAutoMixTry = UI::CreateButton(b, "buttonAutoMixTry", {0, -400}, {380, 100}, "합성", Color(0.3f, 0.7f, 0.45f, 1));
    LocalizedText::AttachToButton(ui->buttonAutoMixTry, "합성");
    root->gameObject()->SetActive(true);
    return ui;
}
