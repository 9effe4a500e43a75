/*
 * Reveals a list of drawn runes one after another in a ten-slot grid. Show restarts the coroutine,
 * which clears every slot, fills them in order with tweens and sound, and finally shows the OK
 * button. Hide stops the coroutine, so the slots may be left half revealed until the next run
 * resets them.
 */
#include "equipment/RuneDrawResultListUI.h"

#include <string>

#include "core/LocalizedText.h"
#include "core/UISound.h"
#include "engine/base/Log.h"
#include "engine/tween/Tween.h"
#include "engine/ui/UI.h"
#include "equipment/RuneInventorySlot.h"
#include "equipment/SelectRuneInfo.h"
#include "equipment/WindowStyle.h"

void RuneDrawResultListUI::Awake() {
    runeSlots = GatherRuneSlots(transformContents, [this](int i) { SelectRune(i); });
    for (auto* slot : runeSlots) {
        slot->Hide();
        slot->transform()->SetLocalScale({0, 0, 0});
    }
    if (buttonOk) buttonOk->onClick.AddListener([this] { Hide(); });
    CloseWindow();
}

void RuneDrawResultListUI::Show(const std::vector<int>& listDrawRuneList) {
    bIsActive = true;
    transform()->SetAsLastSibling();
    if (auto* g = WindowObject()) g->SetActive(true);
    if (buttonOk) buttonOk->gameObject()->SetActive(false);
    // Two reveals running at once would fill and scale the same slots, so the earlier one ends
    // first.
    if (coReveal_) StopCoroutine(coReveal_);
    coReveal_ = StartCoroutine(CoDrawResultShow(listDrawRuneList));
    OpenWindow();
}

// The list is taken by value because the coroutine outlives the call to Show. A reference could
// dangle after the first co_await.
engine::Routine RuneDrawResultListUI::CoDrawResultShow(std::vector<int> listDrawRuneList) {
    for (auto* slot : runeSlots) {
        // A stopped reveal can leave a tween running, which would overwrite the zero scale set
        // next.
        engine::Tweens::Kill(slot->transform());
        slot->transform()->SetLocalScale({0, 0, 0});
        slot->Hide();
    }
    // Surplus runes are only logged: with 12 ids and ten slots, the first ten are revealed.
    if (listDrawRuneList.size() > runeSlots.size())
        engine::Log::Error("RuneDrawResultListUI: " + std::to_string(listDrawRuneList.size()) + " runes for " +
                           std::to_string(runeSlots.size()) + " slots");
    for (size_t i = 0; i < listDrawRuneList.size() && i < runeSlots.size(); ++i) {
        RuneInventorySlot* slot = runeSlots[i];
        slot->SetData(listDrawRuneList[i]);
        engine::Tweens::DOScale(slot->transform(), 1.0f, 0.1f);
        PlayUISound(AudioManager::Sfx::DrawPet);
        // This wait equals the 0.1 s growth, so the shake starts about when the slot reaches full
        // size. Ten runes take twenty waits, about 2 s, before the OK button appears.
        co_await waitSecondsZeroDotOne;
        engine::Tweens::DOShakeScale(slot->transform(), 0.05f, 0.2f, 10, 90, true);
        co_await waitSecondsZeroDotOne;
    }
    // Only a reveal that runs to its end gets here. An empty list gets here at once.
    if (buttonOk) buttonOk->gameObject()->SetActive(true);
}

void RuneDrawResultListUI::SelectRune(int nIndex) {
    if (nIndex < 0 || nIndex >= static_cast<int>(runeSlots.size())) return;
    OpenRuneDetail(runeSlots[nIndex]->nRuneId);
}

void RuneDrawResultListUI::Hide() {
    bIsActive = false;
    if (coReveal_) StopCoroutine(coReveal_);
    coReveal_ = {};
    CloseWindow();
}

RuneDrawResultListUI* BuildRuneDrawResultListUI(engine::Transform* canvas) {
    using engine::Color;
    using engine::UI;
    namespace ws = windowstyle;
    auto* root = UI::CreateStretched(canvas, "runeDrawResultListUI");
    root->gameObject()->SetActive(false);
    auto* ui = root->gameObject()->AddComponent<RuneDrawResultListUI>();
    UI::CreateImage(root->transform(), "Background", {0, 0}, {2340, 1110}, ws::kDim);
    auto* box = UI::CreateImage(root->transform(), "objectBox", {0, 0}, {1500, 700}, ws::kWindowBack);
    engine::Transform* b = box->transform();
    auto* title = UI::CreateText(b, "textTitle", {0, 280}, {900, 80}, "", 52, ws::kTitle);
    LocalizedText::Attach(title, "룬 획득");
    // Two rows of five.
    auto* contents = UI::CreateRect(b, "transformContents", {0, 20}, {1300, 400});
    ui->transformContents = contents->transform();
    for (int i = 0; i < 10; ++i) {
        // Slot 7 is column 2 of the second row, so x = -500 + 500 = 0 and y = -100.
        const float x = -500.0f + 250.0f * static_cast<float>(i % 5);
        const float y = i < 5 ? 100.0f : -100.0f;
        // The last argument asks for the glow object, which SetData lights for high ratings.
        BuildRuneInventorySlot(contents->transform(), "runeSlot_" + std::to_string(i), {x, y}, 170, true);
    }
    ui->buttonOk = UI::CreateButton(b, "buttonOk", {0, -270}, {380, 100}, "확인", ws::kButton);
    LocalizedText::AttachToButton(ui->buttonOk, "확인");
    root->gameObject()->SetActive(true);
    return ui;
}
