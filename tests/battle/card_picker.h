#pragma once
#include "battle/OptionSelectUI.h"
#include "battle/Player.h"
#include "engine/core/Object.h"

// Picks the first card of every level-up window the next frame, as a player who plays on would
// (or, with bSkip, closes it unpicked, so that a weak hero stays weak); tests of the window
// itself switch it off.
struct CardPicker : engine::Component {
    Player* player = nullptr;
    bool bSkip = false;
    void Update() override {
        if (!player || !player->optionSelectUI || !player->optionSelectUI->IsShown()) return;
        if (bSkip) player->optionSelectUI->Hide();
        else player->optionSelectUI->SelectOption(0);
    }
};
