/*
 * Lets the player pick one owned pet from a scrolling grid of cards. BuildSelectPetUI creates one
 * card per pet row, and Awake collects the cards and wires their clicks. Show clears the last
 * choice, lets SetData decide which cards appear and in what order, and a click then stores the
 * pet's index in nSelectIndex and closes the window. Throughout, a card's place in petSlots is its
 * pet's row in the table, whatever its place on screen.
 */
#include "battle/SelectPetUI.h"

#include <algorithm>

#include "battle/Player.h"
#include "core/GameManager.h"
#include "core/UISound.h"
#include "core/WidgetStyle.h"
#include "engine/ui/Image.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UI.h"
#include "data/PetDatabase.h"
#include "pets/PetSlot.h"

void SelectPetUI::Awake() {
    // Cards are gathered while the children still stand in creation order, which is table order.
    // Gathering them after SetData has moved siblings around would break the match between slot
    // and pet index.
    if (transformContents && petSlots.empty())
        for (engine::Transform* t : transformContents->children())
            if (auto* slot = t->gameObject()->GetComponent<PetSlot>()) petSlots.push_back(slot);
    for (size_t i = 0; i < petSlots.size(); ++i) {
        PetSlot* slot = petSlots[i];
        // A card without a button yet is initialized first, since the listener below needs one.
        if (!slot->buttonSlot) slot->Init();
        const int index = static_cast<int>(i);
        if (slot->buttonSlot) slot->buttonSlot->onClick.AddListener([this, index] { SelectSlot(index); });
    }
    if (buttonCancel) buttonCancel->onClick.AddListener([this] { PushCancel(); });
    CloseWindow();
}

// Starts without a choice: the index returns to -1, the highlight of the last pick is hidden, and
// the list scrolls back to its origin.
void SelectPetUI::Show() {
    nSelectIndex = -1;
    if (objectSelect) objectSelect->SetActive(false);
    OpenWindow();
    SetData();
    if (auto* rt = transformContents ? transformContents->gameObject()->GetComponent<engine::RectTransform>() : nullptr)
        rt->SetAnchoredPosition({0, 0});
}

void SelectPetUI::Hide() { CloseWindow(); }

void SelectPetUI::SetData() {
    GameManager* hub = GameManager::instance;
    // All cards go off first, so a pet no longer eligible does not linger from an earlier opening.
    for (PetSlot* slot : petSlots) slot->gameObject()->SetActive(false);
    if (!hub) return;
    const auto& rows = PetDatabase::Get().petList;
    const std::vector<int> support = hub->player ? hub->player->nSuportPetIndex : std::vector<int>{};
    // The smallest of the three sizes keeps i valid in the table, the cards and the player's pet
    // data alike.
    const size_t count = std::min({rows.size(), petSlots.size(), hub->petDataInfoList.size()});
    std::vector<bool> shown(count, false);
    for (size_t i = 0; i < count; ++i) {
        if (!hub->petDataInfoList[i].bIsOpenPet) continue;
        // A pet already in a support place cannot be picked a second time.
        if (std::find(support.begin(), support.end(), static_cast<int>(i)) != support.end()) continue;
        shown[i] = true;
        petSlots[i]->gameObject()->SetActive(true);
        petSlots[i]->transform()->SetAsFirstSibling();
        petSlots[i]->SetPetData(static_cast<int>(i));
    }
    // Normal first, Epic last: each move to the front puts the later ones ahead, so the list reads
    // best rating first and, within a rating, the higher table index first.
    for (int r = static_cast<int>(PetRating::Normal); r <= static_cast<int>(PetRating::Epic); ++r)
        for (size_t j = 0; j < count; ++j)
            if (shown[j] && static_cast<int>(rows[j].ePetRating) == r) petSlots[j]->transform()->SetAsFirstSibling();
    // Moved last so that it stands ahead of all pets: with pet 1 Epic and pets 0 and 2 Normal, the
    // grid reads cancel, 1, 2, 0.
    if (buttonCancel) buttonCancel->transform()->SetAsFirstSibling();
}

void SelectPetUI::SelectSlot(int nIndex) {
    PlayUISound(AudioManager::Sfx::InventorySelect);
    if (nIndex < 0 || nIndex >= static_cast<int>(petSlots.size())) return;
    if (objectSelect) {
        // The highlight becomes a child of the chosen card, so it moves along when the grid
        // reorders its cards.
        objectSelect->transform()->SetParent(petSlots[static_cast<size_t>(nIndex)]->transform(), false);
        objectSelect->transform()->SetLocalPosition({0, 0, 0});
        objectSelect->transform()->SetAsFirstSibling();
        objectSelect->SetActive(true);
    }
    // The choice is stored before the window closes; -1, as PushCancel leaves it, means that no
    // pet was chosen.
    nSelectIndex = nIndex;
    Hide();
}

void SelectPetUI::PushCancel() {
    PlayUISound(AudioManager::Sfx::InventorySelect);
    nSelectIndex = -1;
    Hide();
}

// Builds the window in code and returns its component. The root stays inactive until all parts are
// attached, because Awake reads transformContents, the cards and buttonCancel.
SelectPetUI* BuildSelectPetUI(engine::Transform* parent, const std::string& name) {
    using engine::Color;
    using engine::UI;
    auto* root = UI::CreateStretched(parent, name);
    root->gameObject()->SetActive(false);
    auto* ui = root->gameObject()->AddComponent<SelectPetUI>();
    UI::CreateImage(root->transform(), "Panel", {0, 0}, {2340, 1110}, Color(0, 0, 0, 0.6f));
    const auto& rows = PetDatabase::Get().petList;
    const int columns = 8;
    const float card = 200, cardH = card * 1.3f, gap = 20;
    // Rounds up to whole rows, with one extra cell for the cancel button: 16 pets make 17 cells
    // and so 3 rows.
    const int lines = (static_cast<int>(rows.size()) + 1 + columns - 1) / columns;
    // Each row brings its own gap and one more closes the bottom: 3 rows of 260 with gaps of 20
    // come to 860.
    const float contentH = static_cast<float>(lines) * (cardH + gap) + gap;
    engine::ScrollRect* scroll =
        UI::CreateScrollView(root->transform(), "scrollSelectPet", {0, 0}, {1900, 900}, {1900, contentH}, false, true);
    scroll->content->gameObject()->name = "transformContents";
    auto* grid = scroll->content->gameObject()->AddComponent<engine::GridLayoutGroup>();
    grid->cellSize = {card, cardH};
    grid->spacing = {gap, gap};
    grid->constraint = engine::GridLayoutGroup::Constraint::FixedColumnCount;
    grid->constraintCount = columns;
    // Centres the columns in the view: 1900 less 1600 for cards and 140 for gaps leaves 80 on each
    // side.
    const float side = (1900 - static_cast<float>(columns) * card - static_cast<float>(columns - 1) * gap) / 2;
    grid->padding = {side, side, gap, gap};
    ui->transformContents = scroll->content->transform();
    ui->buttonCancel = UI::CreateButton(scroll->content->transform(), "buttonCancel", {0, 0}, {card, cardH}, "X",
                                        Color(0.45f, 0.3f, 0.3f, 1));
    widgetstyle::Apply(ui->buttonCancel, widgetstyle::Corner::Close);
    // Table order here is what makes a card's index equal its pet's index when Awake collects
    // them.
    for (size_t i = 0; i < rows.size(); ++i)
        BuildPetSlot(scroll->content->transform(), "petSlot_" + std::to_string(i), {0, 0}, card, PetSlotParts{});
    ui->objectSelect =
        UI::CreateImage(root->transform(), "objectSelect", {0, 0}, {card, cardH}, Color(1, 1, 0, 0.35f))->gameObject();
    // The highlight covers a card, so it must let clicks through to the card's button.
    ui->objectSelect->GetComponent<engine::Image>()->raycastTarget = false;
    ui->objectSelect->SetActive(false);
    root->gameObject()->SetActive(true);
    return ui;
}
