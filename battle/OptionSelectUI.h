#pragma once
#include <vector>

#include "core/UIWindow.h"

namespace engine {
class Button;
}

class OptionData;
class Player;

// The level-up window of a running stage: it stops the fight and offers up to three cards of
// different skill types (an option of a held skill, or a skill not yet held), with one reroll
// per opening. Fewer cards are offered when fewer skill types have anything left to give; with
// none at all the window does not open. Level-ups that come while it is open (two in one
// physics step) are queued: each pick opens the next choice, so no pick is lost.
class OptionSelectUI : public UIWindow {
public:
    static constexpr int kCardCount = 3;

    OptionSelectUI() = default;
    OptionSelectUI(const OptionSelectUI&) = delete;

    engine::Transform* transformOptionDataList = nullptr;
    std::vector<OptionData*> optionDataList;  // the cards under transformOptionDataList
    engine::Button* buttonReroll = nullptr;
    Player* player = nullptr;

    void Awake() override;
    // One level-up: opens the window, or queues the choice when it is already open.
    void Show() override;
    // Draws and fills the cards.
    void SetOptionList();
    void PushReroll();
    void HideRerollButton();
    void SelectOption(int nIndex);
    // Closes the window and drops every queued choice (the stage has ended).
    void Hide() override;

    // Cards that show a choice now (the rest are hidden).
    int OfferedCount() const { return nOffered_; }
    // Level-ups waiting behind the one shown.
    int QueuedCount() const { return nQueued_; }

private:
    void Open();
    int nOffered_ = 0;
    int nQueued_ = 0;
};

// The window with its three cards and the reroll button under the battle screen's canvas, closed.
OptionSelectUI* BuildOptionSelectUI(engine::Transform* canvas);
