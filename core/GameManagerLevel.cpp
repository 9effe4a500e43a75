// The account level and experience.
#include <algorithm>
#include <string>

#include "core/GameManager.h"
#include "data/GlobalInt.h"
#include "core/PlayerLevelUp.h"
#include "core/WidgetStyle.h"
#include "engine/base/Log.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

// Experience is held as progress within the current level, and nNeedExpPlayer gives what each
// level needs, with level 1 at index 0. Levels outside the table use its nearest end, and an empty
// table gives 0. AddPlayerExp raises the level and calls LevelUp; the labels change only when
// UpdatePlayerInfo is called.
int GameManager::GetPlayerLevelMaxExp() const {
    if (nNeedExpPlayer.empty()) return 0;
    const int index = std::clamp(nPlayerLevel, 1, static_cast<int>(nNeedExpPlayer.size())) - 1;
    return nNeedExpPlayer[index];
}

void GameManager::AddPlayerExp(int nExp) {
    if (nPlayerLevel >= nPlayerMaxLevel) return;
    nCurPlayerExp += nExp;
    if (nCurPlayerExp < GetPlayerLevelMaxExp()) return;
    // Subtract before raising the level, because the need is looked up by nPlayerLevel. With needs
    // of 100 and 200, 120 points leave 20; the other way round they would leave -80.
    nCurPlayerExp -= GetPlayerLevelMaxExp();
    ++nPlayerLevel;
    LevelUp();
}

void GameManager::LevelUp() {
    if (playerLevelUp) playerLevelUp->Show();
    for (size_t k = 0; k < bIsOpenSkill.size(); ++k) {
        if (bIsOpenSkill[k]) continue;
        // Only the first closed skill is examined: at most one opens per level-up.
        if (k < GlobalInt::nSkillOpenLevel.size() && nPlayerLevel >= GlobalInt::nSkillOpenLevel[k]) {
            bIsOpenSkill[k] = true;
            engine::Log::Info("새로운 스킬 해금" + std::to_string(k));
        }
        break;
    }
}

void GameManager::UpdatePlayerInfo() {
    const int need = GetPlayerLevelMaxExp();
    if (textPlayerLevel) textPlayerLevel->SetText(std::to_string(nPlayerLevel));
    if (textPlayerCurExp) textPlayerCurExp->SetText(widgetstyle::Amount(nCurPlayerExp) + "/" + widgetstyle::Amount(need));
    if (sliderPlayerExp) {
        // The range goes in before the value, so the new value is not set against the previous
        // level's range.
        sliderPlayerExp->SetMinValue(0);
        sliderPlayerExp->SetMaxValue(static_cast<float>(need));
        sliderPlayerExp->SetValueWithoutNotify(static_cast<float>(nCurPlayerExp));
    }
}
