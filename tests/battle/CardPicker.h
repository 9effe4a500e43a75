#pragma once
#include "battle/OptionSelectUI.h"
#include "battle/Player.h"
#include "engine/core/Object.h"

// Picks the first card of every level-up window the next frame, as a player who plays on would;
// tests of the window itself switch it off.
struct CardPicker : engine::Component {
    Player* player = nullptr;
    void Update() override {
        if (player && player->optionSelectUI && player->optionSelectUI->IsShown()) player->optionSelectUI->SelectOption(0);
    }
};
