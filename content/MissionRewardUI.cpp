/*
 * Opens a pop-up with one card for each reward it is given, and closes it again on the OK button.
 * SetData queues the filling of the cards through OpenInTurn, and Show runs at the end of that
 * queued step. bIsActive spans the whole wait, from the SetData call until Hide. The builder
 * creates the cards that Awake then collects, so the number of cards is fixed from there on.
 */
#include "content/MissionRewardUI.h"

#include <string>

#include "core/LocalizedText.h"
#include "core/UISound.h"
#include "engine/base/Log.h"
#include "engine/ui/UI.h"
#include "data/Item.h"
#include "equipment/ItemSlot.h"

void MissionRewardUI::Awake() {
    if (buttonOk) buttonOk->onClick.AddListener([this] { Hide(); });
    itemSlots.clear();
    if (trasnformContents)
        for (engine::Transform* t : trasnformContents->children())
            if (auto* slot = t->gameObject()->GetComponent<ItemSlot>()) itemSlots.push_back(slot);
    Hide();
}

void MissionRewardUI::SetData(const std::vector<Item>& listItem) {
    if (listItem.size() > itemSlots.size())
        engine::Log::Warning("MissionRewardUI: " + std::to_string(listItem.size()) + " rewards for " +
                             std::to_string(itemSlots.size()) + " cards; the rest is not shown");
    // Callers wait on bIsActive also while the pop-up waits for its turn.
    bIsActive = true;
    // The list is captured by value because this step may run after the caller's vector is gone.
    // All cards are hidden first, so a shorter list leaves no cards from the one before.
    OpenInTurn([this, listItem] {
        for (ItemSlot* s : itemSlots) s->JustHide();
        for (size_t i = 0; i < listItem.size() && i < itemSlots.size(); ++i) {
            itemSlots[i]->SetData(listItem[i]);
            itemSlots[i]->ShowItem();
        }
        Show();
    });
}

void MissionRewardUI::SetData(const Item& item) {
    // Without cards the item is dropped here, which avoids the warning above; the pop-up still
    // opens.
    if (itemSlots.empty()) {
        SetData(std::vector<Item>{});
        return;
    }
    SetData(std::vector<Item>{item});
}

void MissionRewardUI::Show() {
    PlayUISound(AudioManager::Sfx::itemGet);
    // The Hide of a pop-up shown earlier clears the flag while this one waits, so it is set again.
    bIsActive = true;
    OpenWindow();
}

void MissionRewardUI::Hide() {
    PlayUISound(AudioManager::Sfx::ButtonTouch);
    bIsActive = false;
    CloseWindow();
}

MissionRewardUI* BuildMissionRewardUI(engine::Transform* canvas, int slotCount) {
    using engine::Color;
    using engine::UI;
    auto* root = UI::CreateStretched(canvas, "missionRewardUI");
    root->gameObject()->SetActive(false);
    auto* ui = root->gameObject()->AddComponent<MissionRewardUI>();
    UI::CreateImage(root->transform(), "Background", {0, 0}, {2340, 1110}, Color(0, 0, 0, 0.7f));
    UI::CreateImage(root->transform(), "objectBox", {0, 0}, {1500, 640}, Color(0.16f, 0.18f, 0.24f, 1));
    auto* title = UI::CreateText(root->transform(), "textTitle", {0, 250}, {900, 90}, "", 56, Color(1, 0.85f, 0.35f, 1));
    LocalizedText::Attach(title, "보상 획득");
    // Two rows of five cards.
    auto* contents = UI::CreateRect(root->transform(), "trasnformContents", {0, 10}, {1300, 380});
    ui->trasnformContents = contents->transform();
    for (int i = 0; i < slotCount; ++i) {
        // Card 7 gets x = -480 + 240 * 2 = 0 in the second row.
        const float x = -480.0f + 240.0f * static_cast<float>(i % 5);
        const float y = i < 5 ? 95.0f : -105.0f;
        BuildItemSlot(contents->transform(), "itemSlot_" + std::to_string(i), {x, y}, 180);
    }
    ui->buttonOk = UI::CreateButton(root->transform(), "buttonOk", {0, -250}, {380, 100}, "확인", Color(0.3f, 0.6f, 1, 1));
    LocalizedText::AttachToButton(ui->buttonOk, "확인");
    root->gameObject()->SetActive(true);
    return ui;
}
