/*
 * Shows one rune's icon, rating and effect in a pop-up. OpenRuneDetail is the way in from a tap:
 * it reaches the shared pop-up through the hub and calls SetData, which fills the fields and then
 * opens the window by Show. The OK button and the backdrop both close it through Hide.
 */
#include "equipment/SelectRuneInfo.h"

#include "core/GameManager.h"
#include "core/LocalizedText.h"
#include "core/UISound.h"
#include "engine/ui/UI.h"
#include "data/RuneDatabase.h"
#include "equipment/RuneInventorySlot.h"
#include "equipment/WindowStyle.h"

void SelectRuneInfo::Awake() {
    if (buttonOk) buttonOk->onClick.AddListener([this] { Hide(); });
    CloseWindow();
}

// An id without a table row still opens the pop-up, with both texts blanked so that the last
// rune's don't remain.
void SelectRuneInfo::SetData(int nRuneId) {
    if (runeSlot) runeSlot->SetData(nRuneId);
    const Rune* row = RuneDatabase::Get().GetRuneData(nRuneId);
    if (textCurSelectInfoDes) textCurSelectInfoDes->SetText(row ? row->GetRuneEffectString() : "");
    if (textRuneRating) textRuneRating->SetText(row ? row->DisplayRuneRating() : "");
    Show();
}

void SelectRuneInfo::Show() {
    // It opens over whichever rune window asked for it.
    transform()->SetAsLastSibling();
    OpenWindow();
}

void SelectRuneInfo::Hide() {
    PlayUISound(AudioManager::Sfx::ButtonTouch);
    CloseWindow();
}

void SelectRuneInfo::OnPointerClick(engine::PointerEventData& e) {
    const engine::GameObject* hit = e.pointerCurrentRaycast.gameObject;
    // The name must stay equal to the backdrop's in BuildSelectRuneInfo; hits on the box in front
    // of it don't match and leave the pop-up open.
    if (hit && hit->name == "SelectRuneInfo UI") Hide();
}

void OpenRuneDetail(int nRuneId) {
    PlayUISound(AudioManager::Sfx::InventorySelect);
    GameManager* hub = GameManager::instance;
    if (!AcceptTouch()) return;
    if (hub->selectRuneInfo) hub->selectRuneInfo->SetData(nRuneId);
}

SelectRuneInfo* BuildSelectRuneInfo(engine::Transform* canvas) {
    using engine::Color;
    using engine::UI;
    auto* root = UI::CreateStretched(canvas, "selectRuneInfo");
    // Kept inactive until buttonOk is set, since Awake binds it only if it is there.
    root->gameObject()->SetActive(false);
    auto* ui = root->gameObject()->AddComponent<SelectRuneInfo>();
    UI::CreateImage(root->transform(), "SelectRuneInfo UI", {0, 0}, {2340, 1110}, windowstyle::kDim);
    auto* box = UI::CreateImage(root->transform(), "objectBox", {0, 0}, {900, 560}, windowstyle::kWindowBack);
    engine::Transform* b = box->transform();
    auto* title = UI::CreateText(b, "textTitle", {0, 220}, {800, 70}, "", 46, windowstyle::kTitle);
    LocalizedText::Attach(title, "룬 정보");
    ui->runeSlot = BuildRuneInventorySlot(b, "runeSlot", {0, 70}, 180, true);
    // Display only: this rune is already the one being shown in detail.
    ui->runeSlot->buttonSelect->SetInteractable(false);
    ui->textRuneRating = UI::CreateText(b, "textRuneRating", {0, -60}, {800, 56}, "", 40);
    ui->textCurSelectInfoDes = UI::CreateText(b, "textCurSelectInfoDes", {0, -125}, {820, 56}, "", 38);
    ui->buttonOk = UI::CreateButton(b, "buttonOk", {0, -215}, {320, 90}, "확인", windowstyle::kButton);
    LocalizedText::AttachToButton(ui->buttonOk, "확인");
    root->gameObject()->SetActive(true);
    return ui;
}
