/*
 * Runs the choice that follows a level-up. Show opens the window, or raises a counter when it is
 * already up. Open draws the cards through SetOptionList, and SelectOption applies the pick to the
 * hero, then spends one queued choice or closes the window. nOffered_ ties drawing to picking: a
 * card index at or past it is refused.
 */
#include "battle/OptionSelectUI.h"

#include <algorithm>
#include <string>

#include "battle/OptionData.h"
#include "battle/Player.h"
#include "data/PlayerSkillData.h"
#include "data/PlayerSkillDatabase.h"
#include "data/ContentEnums.h"
#include "core/GameManager.h"
#include "core/LocalizedText.h"
#include "core/UISound.h"
#include "engine/base/Log.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UI.h"

namespace {

// Draws before the card loop gives up on chance and fills the rest in table order; the draw is
// uniform over the types it can answer, so this is a guard, not a path taken.
constexpr int kMaxDraws = 10000;

}  // namespace

void OptionSelectUI::Awake() {
    bPausesGame = true;
    if (!player && GameManager::instance) player = GameManager::instance->player;
    optionDataList.clear();
    if (transformOptionDataList) optionDataList = transformOptionDataList->gameObject()->GetComponentsInChildren<OptionData>(true);
    for (size_t i = 0; i < optionDataList.size(); ++i) {
        if (engine::Button* b = optionDataList[i]->button)
            b->onClick.AddListener([this, i] {
                // The touch pause also keeps a double tap from picking the queued next choice.
                if (GameManager::instance && !AcceptTouch()) return;
                SelectOption(static_cast<int>(i));
            });
    }
    if (buttonReroll)
        buttonReroll->onClick.AddListener([this] {
            if (GameManager::instance && !AcceptTouch()) return;
            PushReroll();
        });
    CloseWindow();
}

void OptionSelectUI::Show() {
    if (IsShown()) {
        ++nQueued_;
        return;
    }
    Open();
}

void OptionSelectUI::Open() {
    // The cards are drawn before the window opens, so an empty offer never takes the pause. When a
    // queued choice comes up empty, the window is still open from the last pick and Hide closes
    // it.
    SetOptionList();
    if (nOffered_ == 0) {
        engine::Log::Info("OptionSelectUI: every skill is at its cap; the level-up offers nothing");
        Hide();
        return;
    }
    PlayUISound(AudioManager::Sfx::StagePlayerLevelUp);
    // For a queued choice the window is already up, so the pause is not taken a second time.
    if (!IsShown()) OpenWindow();  // takes the hub's pause: the fight stands still
    GameManager* hub = GameManager::instance;
    if (buttonReroll) buttonReroll->gameObject()->SetActive(!(hub && hub->bIsSkillReroll));
}

void OptionSelectUI::SetOptionList() {
    engine::Log::Info("옵션 세팅 시작");
    nOffered_ = 0;
    GameManager* hub = GameManager::instance;
    if (!player) {
        engine::Log::Error("OptionSelectUI.SetOptionList: no hero");
        for (OptionData* card : optionDataList) card->gameObject()->SetActive(false);
        // nOffered_ is still 0 here, which makes Open hide the window.
        return;
    }
    auto heldOf = [&](PlayerSkillType t) -> PlayerSkillData* {
        for (const auto& s : player->listPlayerSkill)
            if (s && s->ePlayerSkillType == t) return s.get();
        return nullptr;
    };
    // The draw works on copies, while heldOf returns the hero's live record.
    std::vector<PlayerSkillData> held;
    for (const auto& s : player->listPlayerSkill)
        if (s) held.push_back(s->ShallowCopy());
    static const std::vector<bool> kNoneOpen;
    const std::vector<bool>& open = hub ? hub->bIsOpenSkill : kNoneOpen;

    // The types the draw can answer, less the held skills with nothing left to give.
    std::vector<PlayerSkillType> domain;
    // With five or more skills held, the domain is the first five of them, so no new skill is
    // offered.
    if (held.size() > 4) {
        for (size_t i = 0; i < 5; ++i) domain.push_back(held[i].ePlayerSkillType);
    } else {
        // Stops at the first closed entry: flags true, true, false, true give types 0 and 1, and
        // type 3 stays out.
        for (size_t i = 0; i < open.size() && open[i]; ++i) domain.push_back(static_cast<PlayerSkillType>(i));
        if (domain.empty()) domain.push_back(PlayerSkillType::Arrow);
    }
    std::vector<PlayerSkillType> eligible;
    for (PlayerSkillType t : domain) {
        const PlayerSkillData* h = heldOf(t);
        // A type not held always qualifies, a held one while it has an option left. The search
        // keeps a type from being listed twice.
        if ((!h || h->HasPossibleOption()) && std::find(eligible.begin(), eligible.end(), t) == eligible.end())
            eligible.push_back(t);
    }
    // The number of cards to fill: two eligible types with three cards give 2, and the third card
    // is hidden.
    const size_t want = std::min({eligible.size(), static_cast<size_t>(kCardCount), optionDataList.size()});

    std::vector<PlayerSkillType> drawn;
    // Drops repeats and types that are not eligible, so drawn grows only by new, usable types and
    // the cards always differ in type.
    auto keep = [&](PlayerSkillType t) {
        if (std::find(drawn.begin(), drawn.end(), t) != drawn.end()) return;
        if (std::find(eligible.begin(), eligible.end(), t) == eligible.end()) return;
        drawn.push_back(t);
    };
    const PlayerSkillDatabase& db = PlayerSkillDatabase::Get();
    for (int n = 0; drawn.size() < want && n < kMaxDraws; ++n) keep(db.GetRandomSkill(held, open));
    // Tops up from the eligible list if the draws ran out first; since want is at most its size,
    // this fills every place.
    for (PlayerSkillType t : eligible)
        if (drawn.size() < want) keep(t);

    for (size_t i = 0; i < optionDataList.size(); ++i) {
        OptionData* card = optionDataList[i];
        const bool shown = i < drawn.size();
        card->gameObject()->SetActive(shown);
        if (!shown) continue;
        const PlayerSkillType t = drawn[i];
        if (const PlayerSkillData* h = heldOf(t)) {
            // If the held skill reports no option, the card falls back to -1, the skill itself.
            card->SetData(t, h->GetSkillPossibleOption().value_or(OptionData::kSkillItself), *h);
        } else if (const PlayerSkillData* row = db.GetSkillData(t)) {
            card->SetData(t, OptionData::kSkillItself, *row);
        }
    }
    nOffered_ = static_cast<int>(drawn.size());
}

// Redraws the cards in place and hides the button, which Open shows again for the next choice. The
// redraw also counts towards the WatchAd_3 mission, provided the hub's list is long enough to hold
// it.
void OptionSelectUI::PushReroll() {
    PlayUISound(AudioManager::Sfx::InventorySelect);
    SetOptionList();
    HideRerollButton();
    GameManager* hub = GameManager::instance;
    const auto ad = static_cast<size_t>(MissionType::WatchAd_3);
    if (hub && ad < hub->nCurMissionCount.size()) hub->nCurMissionCount[ad] += 1;
}

void OptionSelectUI::HideRerollButton() {
    if (buttonReroll) buttonReroll->gameObject()->SetActive(false);
}

void OptionSelectUI::SelectOption(int nIndex) {
    if (!IsShown() || nIndex < 0 || nIndex >= nOffered_ || nIndex >= static_cast<int>(optionDataList.size())) {
        engine::Log::Warning("OptionSelectUI.SelectOption: no card " + std::to_string(nIndex) + " is offered");
        return;
    }
    PlayUISound(AudioManager::Sfx::InventorySelect);
    // This refers to the live card, which the next Open overwrites, so the pick must be applied
    // before the queue is served.
    const OptionData& card = *optionDataList[static_cast<size_t>(nIndex)];
    if (player) {
        PlayerSkillData* held = nullptr;
        for (const auto& s : player->listPlayerSkill)
            if (s && s->ePlayerSkillType == card.eType) held = s.get();
        if (held) held->UpgradeOption(card.nOption);
        else player->AddNewSkill(card.eType);
        player->UpdateSkillLevel();
    }
    if (nQueued_ > 0) {
        --nQueued_;
        Open();  // the next level-up's choice, in the same window
        return;
    }
    Hide();
}

void OptionSelectUI::Hide() {
    // The queue is emptied first, so a later Show starts with nothing waiting behind it.
    nQueued_ = 0;
    CloseWindow();  // gives the pause back
    if (GameManager::instance) GameManager::instance->SetGameTimeScale();
}

OptionSelectUI* BuildOptionSelectUI(engine::Transform* canvas) {
    using engine::Color;
    using engine::UI;
    auto* root = UI::CreateStretched(canvas, "optionSelectUI");
    // The root stays off while the tree is built, because Awake looks up the cards and adds the
    // click listeners; it needs the list and the buttons assigned.
    root->gameObject()->SetActive(false);
    auto* ui = root->gameObject()->AddComponent<OptionSelectUI>();
    UI::CreateImage(root->transform(), "Background", {0, 0}, {2340, 1110}, Color(0, 0, 0, 0.6f));
    auto* list = UI::CreateRect(root->transform(), "transformOptionDataList", {0, 40}, {1800, 700});
    ui->transformOptionDataList = list->transform();
    for (int i = 0; i < OptionSelectUI::kCardCount; ++i) {
        // The cards' centres are at x -580, 0 and 580; at 520 wide they leave gaps of 60.
        engine::Button* b = UI::CreateButton(list->transform(), "optionData_" + std::to_string(i),
                                             {-580.0f + 580.0f * static_cast<float>(i), 0}, {520, 680},
                                             "", Color(0.15f, 0.17f, 0.24f, 1));
        auto* card = b->gameObject()->AddComponent<OptionData>();
        card->button = b;
        card->textOptionName = UI::CreateText(b->transform(), "textOptionName", {0, 270}, {480, 80}, "", 48);
        card->imageOptionImage = UI::CreateImage(b->transform(), "imageOptionImage", {0, 90}, {220, 220});
        card->imagePropertyImage = UI::CreateImage(b->transform(), "imagePropertyImage", {170, 190}, {70, 70});
        card->textOptionDescription =
            UI::CreateText(b->transform(), "textOptionDescription", {0, -170}, {460, 220}, "", 34);
    }
    ui->buttonReroll = UI::CreateButton(root->transform(), "buttonReroll", {0, -430}, {420, 110}, "다시 뽑기",
                                        Color(0.3f, 0.6f, 1, 1));
    LocalizedText::AttachToButton(ui->buttonReroll, "다시 뽑기");
    root->gameObject()->SetActive(true);
    return ui;
}
