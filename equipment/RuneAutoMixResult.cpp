#include "equipment/RuneAutoMixResult.h"

#include <string>

#include "core/LocalizedText.h"
#include "core/UISound.h"
#include "core/WidgetStyle.h"
#include "engine/base/Log.h"
#include "engine/gfx/ParticleSystem.h"
#include "engine/ui/UI.h"
#include "equipment/RuneInventorySlot.h"
#include "equipment/SelectRuneInfo.h"
#include "equipment/WindowStyle.h"

void RuneAutoMixResult::Awake() {
    runeSlots = GatherRuneSlots(transformContents, [this](int i) { SelectRune(i); });
    for (auto* slot : runeSlots) slot->Hide();
    if (buttonOk) buttonOk->onClick.AddListener([this] { Hide(); });
    if (buttonClose) buttonClose->onClick.AddListener([this] { Hide(); });
    CloseWindow();
}

void RuneAutoMixResult::Show(const std::vector<int>& listRuneId) {
    transform()->SetAsLastSibling();
    if (auto* g = WindowObject()) g->SetActive(true);
    SetData(listRuneId);
    if (particleResultEffect) particleResultEffect->Play();
    OpenWindow();
}

void RuneAutoMixResult::SetData(const std::vector<int>& listRuneId) {
    for (auto* slot : runeSlots) slot->Hide();
    if (listRuneId.size() > runeSlots.size())
        engine::Log::Error("RuneAutoMixResult: " + std::to_string(listRuneId.size()) + " runes for " +
                           std::to_string(runeSlots.size()) + " slots");
    for (size_t i = 0; i < listRuneId.size() && i < runeSlots.size(); ++i) runeSlots[i]->SetData(listRuneId[i]);
}

void RuneAutoMixResult::SelectRune(int nIndex) {
    if (nIndex < 0 || nIndex >= static_cast<int>(runeSlots.size())) return;
    OpenRuneDetail(runeSlots[nIndex]->nRuneId);
}

void RuneAutoMixResult::Hide() {
    PlayUISound(AudioManager::Sfx::ButtonTouch);
    CloseWindow();
}

void RuneAutoMixResult::OnPointerClick(engine::PointerEventData& e) {
    const engine::GameObject* hit = e.pointerCurrentRaycast.gameObject;
    if (hit && hit->name == "Background") Hide();
}

RuneAutoMixResult* BuildRuneAutoMixResult(engine::Transform* canvas) {
    using engine::Color;
    using engine::UI;
    namespace ws = windowstyle;
    auto* root = UI::CreateStretched(canvas, "runeAutoMixResult");
    root->gameObject()->SetActive(false);
    auto* ui = root->gameObject()->AddComponent<RuneAutoMixResult>();
    UI::CreateImage(root->transform(), "Background", {0, 0}, {2340, 1110}, ws::kDim);
    auto* box = UI::CreateImage(root->transform(), "objectBox", {0, 0}, {1600, 900}, ws::kWindowBack);
    engine::Transform* b = box->transform();
    auto* title = UI::CreateText(b, "textTitle", {0, 390}, {900, 80}, "", 52, ws::kTitle);
    LocalizedText::Attach(title, "합성 결과");
    ui->buttonClose = UI::CreateButton(b, "buttonClose", {740, 390}, {90, 90}, "X", ws::kCloseButton);
    widgetstyle::Apply(ui->buttonClose, widgetstyle::Corner::Close);
    constexpr int kSlots = 60;
    constexpr int kColumns = 10;
    constexpr float kCell = 120, kGap = 14;
    const float contentHeight = static_cast<float>((kSlots + kColumns - 1) / kColumns) * (kCell + kGap) + kGap;
    engine::ScrollRect* scroll = UI::CreateScrollView(b, "scrollResult", {0, 0}, {1420, 600}, {1420, contentHeight},
                                                      false, true);
    engine::Transform* content = scroll->transform()->Find("Viewport/Content");
    ui->transformContents = content;
    for (int i = 0; i < kSlots; ++i) {
        const float x = -710 + 40 + kCell / 2 + static_cast<float>(i % kColumns) * (kCell + kGap);
        const float y = -(kGap + kCell / 2 + static_cast<float>(i / kColumns) * (kCell + kGap));
        auto* slot = BuildRuneInventorySlot(content, "runeSlot_" + std::to_string(i), {x, y}, kCell, true);
        auto* rt = slot->gameObject()->GetComponent<engine::RectTransform>();
        rt->SetAnchors({0.5f, 1}, {0.5f, 1});
        rt->SetAnchoredPosition({x, y});
    }
    ui->buttonOk = UI::CreateButton(b, "buttonOk", {0, -380}, {380, 100}, "확인", ws::kButton);
    LocalizedText::AttachToButton(ui->buttonOk, "확인");
    root->gameObject()->SetActive(true);
    return ui;
}
