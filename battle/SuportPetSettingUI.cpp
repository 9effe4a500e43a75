/*
 * Fills and empties the support pet slots. A tap on a slot marks it and starts a coroutine on the
 * pet picker, whose answer comes back through FinishSelect; a release button empties its slot at
 * once. The player's nSuportPetIndex holds the deck itself, and SetDeckData redraws the widgets
 * from it. bIsSelectDeck and nCurSelectDeckIndex describe the one fill that may be waiting, which
 * closing the window ends.
 */
#include "battle/SuportPetSettingUI.h"

#include "battle/DeckSlotFill.h"
#include "battle/Player.h"
#include "battle/SelectPetUI.h"
#include "battle/StageInfoUI.h"
#include "data/ContentEnums.h"
#include "content/TutorialManager.h"
#include "core/GameManager.h"
#include "core/LocalizedText.h"
#include "core/UISound.h"
#include "core/WidgetStyle.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/UI.h"
#include "pets/PetSlot.h"

namespace {

GameManager* Hub() { return GameManager::instance; }

}  // namespace

void SuportPetSettingUI::Awake() {
    // The builder leaves petSlotDeckPet empty, so the slots are collected here, switched-off ones
    // included. Their order must match nSuportPetIndex, since both are read with the same index.
    if (transformPlayerDeckContents && petSlotDeckPet.empty())
        petSlotDeckPet = transformPlayerDeckContents->gameObject()->GetComponentsInChildren<PetSlot>(true);
    for (size_t i = 0; i < buttonsDeckSlot.size(); ++i)
        if (buttonsDeckSlot[i]) buttonsDeckSlot[i]->onClick.AddListener([this, i] { PushDeckPetSlot(static_cast<int>(i)); });
    for (size_t i = 0; i < buttonSuportPetRelease.size(); ++i)
        if (buttonSuportPetRelease[i])
            buttonSuportPetRelease[i]->onClick.AddListener([this, i] { PushReleaseSuportPet(static_cast<int>(i)); });
    if (buttonClose) buttonClose->onClick.AddListener([this] { Hide(); });
    CloseWindow();
}

void SuportPetSettingUI::ClearSelection() {
    bIsSelectDeck = false;
    nCurSelectDeckIndex = -1;
    if (objectSelect) objectSelect->SetActive(false);
}

void SuportPetSettingUI::Show() {
    if (objectSelect) objectSelect->SetActive(false);
    OpenWindow();
    ClearSelection();
    if (selectPetUI) selectPetUI->Hide();
    SetDeckData();
    ShowTutorialAt(TutorialLevel::Stage_5);
}

void SuportPetSettingUI::Hide() {
    // Read before CloseWindow changes it: hiding a window that is already closed plays no sound
    // and shows no tutorial.
    const bool wasShown = IsShown();
    if (wasShown) PlayUISound(AudioManager::Sfx::ButtonTouch);
    // Closing stops the waiting fill: it ends here as a fill without a choice.
    const bool filling = bIsSelectDeck;
    if (objectSelect) objectSelect->SetActive(false);
    ClearSelection();
    if (selectPetUI) selectPetUI->Hide();
    CloseWindow();
    // ClearSelection has already reset the flag and the slot, which is why the flag was copied
    // first. This call stores no pet but still redraws the slots and runs UpdateData.
    if (filling) FinishSelect(-1);
    if (wasShown) ShowTutorialAt(TutorialLevel::Stage_6);
}

void SuportPetSettingUI::OnPointerClick(engine::PointerEventData& e) {
    // The name must match the backdrop made in the builder; a tap that hits the box or its widgets
    // first leaves the window open.
    if (!e.hovered.empty() && e.hovered.front() && e.hovered.front()->name == "Panel") Hide();
}

// Everything is hidden first, so a slot emptied since the last call cannot keep its old picture.
// With nSuportPetIndex {-1, 7}, slot 0 and its release button stay hidden while slot 1 shows pet
// 7.
void SuportPetSettingUI::SetDeckData() {
    for (PetSlot* slot : petSlotDeckPet)
        if (slot) slot->gameObject()->SetActive(false);
    for (engine::Button* b : buttonSuportPetRelease)
        if (b) b->gameObject()->SetActive(false);
    GameManager* hub = Hub();
    if (!hub || !hub->player) return;
    const std::vector<int>& support = hub->player->nSuportPetIndex;
    for (size_t i = 0; i < support.size() && i < petSlotDeckPet.size(); ++i) {
        if (support[i] == -1 || !petSlotDeckPet[i]) continue;
        petSlotDeckPet[i]->gameObject()->SetActive(true);
        petSlotDeckPet[i]->SetPetData(support[i]);
        if (i < buttonSuportPetRelease.size() && buttonSuportPetRelease[i])
            buttonSuportPetRelease[i]->gameObject()->SetActive(true);
    }
}

void SuportPetSettingUI::PushDeckPetSlot(int nIndex) {
    // One fill at a time: a second tap during the wait would change nCurSelectDeckIndex and send
    // the first choice to the wrong slot.
    if (bIsSelectDeck) return;
    if (nIndex < 0 || nIndex >= static_cast<int>(buttonsDeckSlot.size())) return;
    PlayUISound(AudioManager::Sfx::InventorySelect);
    bIsSelectDeck = true;
    nCurSelectDeckIndex = nIndex;
    deck_slot_fill::MarkSlot(objectSelect, buttonsDeckSlot[static_cast<size_t>(nIndex)]);
    StartCoroutine(deck_slot_fill::CoSelectPet(selectPetUI, [this](int nChosen) { FinishSelect(nChosen); }));
}

void SuportPetSettingUI::FinishSelect(int nChosen) {
    GameManager* hub = Hub();
    const int slot = nCurSelectDeckIndex;
    if (hub && hub->player && nChosen != -1 && slot >= 0 && slot < static_cast<int>(hub->player->nSuportPetIndex.size())) {
        // The chosen pet leaves the summon deck before it enters the slot: with a deck of {4, 9,
        // 2} and 9 chosen, the deck becomes {4, -1, 2}.
        for (int& d : hub->nSelectSummonPetListIndex)
            if (d == nChosen) d = -1;
        hub->player->nSuportPetIndex[static_cast<size_t>(slot)] = nChosen;
        PlayUISound(AudioManager::Sfx::Equip);
    }
    // Reset on every path, also after -1 or without a hub, or PushDeckPetSlot would refuse every
    // later tap.
    bIsSelectDeck = false;
    nCurSelectDeckIndex = -1;
    if (objectSelect) objectSelect->SetActive(false);
    if (!hub) return;
    if (hub->stageInfoUI) hub->stageInfoUI->SetDeckData();
    SetDeckData();
    hub->UpdateData();
}

void SuportPetSettingUI::PushReleaseSuportPet(int nIndex) {
    PlayUISound(AudioManager::Sfx::ButtonTouch);
    GameManager* hub = Hub();
    if (!AcceptTouch() || !hub->player) return;
    if (nIndex < 0 || nIndex >= static_cast<int>(hub->player->nSuportPetIndex.size())) return;
    if (nIndex < static_cast<int>(petSlotDeckPet.size()) && petSlotDeckPet[static_cast<size_t>(nIndex)])
        petSlotDeckPet[static_cast<size_t>(nIndex)]->gameObject()->SetActive(false);
    // -1 marks the slot as empty; the pet is not put back into the summon deck here.
    hub->player->nSuportPetIndex[static_cast<size_t>(nIndex)] = -1;
    PlayUISound(AudioManager::Sfx::RemoveEquip);
    SetDeckData();
    hub->UpdateData();
}

SuportPetSettingUI* BuildSuportPetSettingUI(engine::Transform* parent, SelectPetUI* picker) {
    using engine::Color;
    using engine::UI;
    auto* root = UI::CreateStretched(parent, "suportPetSettingUI");
    // The root stays off until the end, so that Awake finds the button lists filled when it adds
    // the click listeners.
    root->gameObject()->SetActive(false);
    auto* ui = root->gameObject()->AddComponent<SuportPetSettingUI>();
    ui->selectPetUI = picker;
    UI::CreateImage(root->transform(), "Panel", {0, 0}, {2340, 1110}, Color(0, 0, 0, 0.6f));
    auto* box = UI::CreateImage(root->transform(), "objectBox", {0, 0}, {900, 650}, Color(0.15f, 0.17f, 0.24f, 1));
    auto* title = UI::CreateText(box->transform(), "textTitle", {0, 260}, {700, 80}, "", 52);
    LocalizedText::Attach(title, "지원 펫");
    auto* deck = UI::CreateRect(box->transform(), "transformPlayerDeckContents", {0, 0}, {800, 400});
    ui->transformPlayerDeckContents = deck->transform();
    for (int i = 0; i < Player::kSupportPetCount; ++i) {
        // Slot 0 sits at x = -180 and slot 1 at 180. The release button reuses x, as the deck is
        // centred in the box.
        const float x = -180.0f + 360.0f * static_cast<float>(i);
        auto* b = UI::CreateButton(deck->transform(), "buttonDeckSlot_" + std::to_string(i), {x, 0}, {260, 340}, "+",
                                   Color(0.3f, 0.3f, 0.35f, 1));
        ui->buttonsDeckSlot.push_back(b);
        PetSlot* slot = BuildPetSlot(b->transform(), "petSlotDeckPet", {0, 0}, 240, PetSlotParts{});
        // The slot is a picture here: a tap goes to the deck button under it.
        for (engine::Graphic* g : slot->gameObject()->GetComponentsInChildren<engine::Graphic>(true)) g->raycastTarget = false;
        slot->gameObject()->SetActive(false);
        auto* release = UI::CreateButton(box->transform(), "buttonSuportPetRelease_" + std::to_string(i), {x, -230}, {200, 70},
                                         "", Color(0.6f, 0.3f, 0.3f, 1));
        LocalizedText::AttachToButton(release, "해제");
        release->gameObject()->SetActive(false);
        ui->buttonSuportPetRelease.push_back(release);
    }
    ui->objectSelect = UI::CreateImage(deck->transform(), "objectSelect", {0, 0}, {280, 360}, Color(1, 1, 0, 0.35f))->gameObject();
    // The marker is larger than the slot button, 280 by 360 against 260 by 340, so it must let
    // taps through.
    ui->objectSelect->GetComponent<engine::Image>()->raycastTarget = false;
    ui->objectSelect->SetActive(false);
    ui->buttonClose = UI::CreateButton(box->transform(), "buttonClose", {400, 275}, {90, 90}, "X");
    widgetstyle::Apply(ui->buttonClose, widgetstyle::Corner::Close);
    root->gameObject()->SetActive(true);
    return ui;
}
