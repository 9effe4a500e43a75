/*
 * Builds the pet list window and redraws its cards each time it opens. The builder creates one
 * card per species row in table order, and Awake records the cards in that order and ties each
 * button to its row number. From then on only the order of the cards under the scrolled content
 * changes, while petSlotList stays fixed. A tap therefore leads from a card to the same row in the
 * hub's pet list, and on to the information window if that pet is owned.
 */
#include "pets/PetListUI.h"

#include <algorithm>
#include <string>

#include "data/ContentEnums.h"
#include "content/NoticeUI.h"
#include "content/TutorialManager.h"
#include "core/GameManager.h"
#include "core/LocalizedText.h"
#include "core/UISound.h"
#include "core/WidgetStyle.h"
#include "engine/base/Log.h"
#include "engine/ui/UI.h"
#include "data/PetDatabase.h"
#include "pets/PetInformationUI.h"
#include "pets/PetSlot.h"

void PetListUI::Awake() {
    // The child order equals the table order only until SetData first moves cards to the front.
    // Collecting the slots again after that would tie cards to the wrong rows.
    petSlotList.clear();
    if (transformPetListContents)
        for (engine::Transform* t : transformPetListContents->children())
            if (auto* slot = t->gameObject()->GetComponent<PetSlot>()) petSlotList.push_back(slot);
    for (size_t i = 0; i < petSlotList.size(); ++i) {
        PetSlot* slot = petSlotList[i];
        if (!slot->buttonSlot) slot->Init();
        const int index = static_cast<int>(i);
        if (slot->buttonSlot) slot->buttonSlot->onClick.AddListener([this, index] { PushPetSlot(index); });
    }
    if (buttonBack) buttonBack->onClick.AddListener([this] { Hide(); });
    if (buttonHome) buttonHome->onClick.AddListener([this] { Hide(); });
    if (buttonHelp) buttonHelp->onClick.AddListener([this] { PushNotice(); });
    Hide();
}

void PetListUI::Show() {
    OpenWindow();
    // Back to the start of the list.
    if (auto* rt = transformPetListContents ? transformPetListContents->gameObject()->GetComponent<engine::RectTransform>()
                                            : nullptr)
        rt->SetAnchoredPosition({0, 0});
    // Drawn on every opening, so pets gained since the last one appear unlocked and in their new
    // place.
    SetData();
    ShowTutorialAt(TutorialLevel::PetInformation_1);
}

void PetListUI::Hide() {
    // Hide runs once while the scene wakes; the button sound belongs to a player's close only.
    if (IsShown()) PlayUISound(AudioManager::Sfx::ButtonTouch);
    // Read before CloseWindow, which ends the shown state; the tutorial step belongs to a real
    // close, not to the Hide call in Awake.
    const bool wasShown = IsShown();
    CloseWindow();
    if (wasShown) ShowTutorialAt(TutorialLevel::Inventory);
}

void PetListUI::SetData() {
    const auto& rows = PetDatabase::Get().petList;
    GameManager* hub = GameManager::instance;
    if (petSlotList.size() < rows.size())
        engine::Log::Error("PetListUI::SetData: " + std::to_string(petSlotList.size()) + " slots for " +
                           std::to_string(rows.size()) + " species");
    // All cards go dark first, so any card beyond the last species row stays hidden. With fewer
    // cards than rows, the species left over are logged above and not drawn.
    for (PetSlot* slot : petSlotList) slot->gameObject()->SetActive(false);
    const size_t count = std::min(rows.size(), petSlotList.size());
    for (size_t n = 0; n < count; ++n) {
        PetSlot* slot = petSlotList[n];
        slot->gameObject()->SetActive(true);
        slot->RemoveData();
        // A row past the end of the hub's list counts as not owned, so its card is not moved
        // forward.
        if (hub && n < hub->petDataInfoList.size() && hub->petDataInfoList[n].bIsOpenPet)
            slot->transform()->SetAsFirstSibling();
        slot->SetPetData(static_cast<int>(n));
    }
    // Normal first, Epic last: each move to the front puts the later ones ahead.
    for (int r = static_cast<int>(PetRating::Normal); r <= static_cast<int>(PetRating::Epic); ++r) {
        // Say rows 0 (Normal), 1 (Epic) and 3 (Epic) are owned and row 2 is locked. The first loop
        // leaves 3, 1, 0, 2; the Normal pass gives 0, 3, 1, 2 and the Epic pass 3, 1, 0, 2. Locked
        // cards are never moved, so they sink to the end and keep their table order.
        for (size_t j = 0; j < count; ++j) {
            PetSlot* slot = petSlotList[j];
            if (slot->IsLocked() || !slot->GetPetStat()) continue;
            if (static_cast<int>(rows[j].ePetRating) == r) slot->transform()->SetAsFirstSibling();
        }
    }
}

// The sound comes before the checks, so a tap on a locked card is heard but opens nothing.
void PetListUI::PushPetSlot(int nIndex) {
    PlayUISound(AudioManager::Sfx::InventorySelect);
    GameManager* hub = GameManager::instance;
    if (!hub || nIndex < 0 || nIndex >= static_cast<int>(hub->petDataInfoList.size())) return;
    if (!hub->petDataInfoList[static_cast<size_t>(nIndex)].bIsOpenPet) return;
    if (hub->petInformationUI) hub->petInformationUI->Show(nIndex);
}

void PetListUI::PushNotice() {
    GameManager* hub = GameManager::instance;
    if (!AcceptTouch()) return;
    PlayUISound(AudioManager::Sfx::ButtonTouch);
    if (hub->noticeUI) hub->noticeUI->SetPopupText(NoticeType::PetInfo);
}

PetListUI* BuildPetListUI(engine::Transform* canvas) {
    using engine::Color;
    using engine::UI;
    auto* root = UI::CreateStretched(canvas, "petListUI");
    // Kept inactive until the end, because Awake reads the buttons and the content set below and
    // looks for the cards under it.
    root->gameObject()->SetActive(false);
    auto* ui = root->gameObject()->AddComponent<PetListUI>();
    engine::Transform* r = root->transform();
    UI::CreateImage(r, "Background", {0, 0}, {2340, 1110}, Color(0.1f, 0.12f, 0.17f, 1));
    UI::CreateImage(r, "objectTitleBar", {0, 505}, {2340, 100}, Color(0.06f, 0.07f, 0.1f, 1))->raycastTarget = false;
    auto* title = UI::CreateText(r, "textTitle", {0, 505}, {800, 80}, "", 52, Color(1, 0.85f, 0.35f, 1));
    title->raycastTarget = false;
    LocalizedText::Attach(title, "펫 목록");
    ui->buttonBack = UI::CreateButton(r, "buttonBack", {-1090, 505}, {120, 84}, "<", Color(0.3f, 0.34f, 0.45f, 1));
    widgetstyle::Apply(ui->buttonBack, widgetstyle::Corner::Back);
    ui->buttonHome = UI::CreateButton(r, "buttonHome", {1090, 505}, {120, 84}, "", Color(0.3f, 0.34f, 0.45f, 1), "UI/Home");
    widgetstyle::Apply(ui->buttonHome, widgetstyle::Corner::Home);
    ui->buttonHelp = UI::CreateButton(r, "buttonHelp", {960, 505}, {84, 84}, "?", Color(0.95f, 0.75f, 0.25f, 1));
    widgetstyle::Apply(ui->buttonHelp, widgetstyle::Corner::Help);

    // Nine cards a row, scrolled up and down.
    const auto& rows = PetDatabase::Get().petList;
    const int columns = 9;
    const float card = 210, cardH = card * 1.3f, gap = 22;
    // Rounds up to whole rows of cards: 18 species give 26 / 9 = 2, and 19 give 27 / 9 = 3.
    const int lines = (static_cast<int>(rows.size()) + columns - 1) / columns;
    // One gap follows each line and one more lies above the first, matching the grid's top and
    // bottom padding: 4 lines give 4 * 295 + 22 = 1202.
    const float contentH = static_cast<float>(lines) * (cardH + gap) + gap;
    engine::ScrollRect* scroll = UI::CreateScrollView(r, "scrollPetList", {0, -55}, {2200, 960}, {2200, contentH}, false, true);
    scroll->content->gameObject()->name = "transformPetListContents";
    auto* grid = scroll->content->gameObject()->AddComponent<engine::GridLayoutGroup>();
    grid->cellSize = {card, cardH};
    grid->spacing = {gap, gap};
    grid->constraint = engine::GridLayoutGroup::Constraint::FixedColumnCount;
    grid->constraintCount = columns;
    // Centres the nine columns: 2200 - 1890 - 176 leaves 134, so 67 on each side.
    const float side = (2200 - static_cast<float>(columns) * card - static_cast<float>(columns - 1) * gap) / 2;
    grid->padding = {side, side, gap, gap};
    ui->transformPetListContents = scroll->content->transform();
    const PetSlotParts parts{.lock = true, .aura = true, .burst = false, .summonInfo = false};
    // Creation order matters here, since Awake takes the nth child as the card of row n. The grid
    // sets the positions, so each card is passed zero.
    for (size_t i = 0; i < rows.size(); ++i)
        BuildPetSlot(scroll->content->transform(), "petSlot_" + std::to_string(i), {0, 0}, card, parts);
    root->gameObject()->SetActive(true);
    return ui;
}
