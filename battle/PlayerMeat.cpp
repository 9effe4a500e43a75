// Meat, in-stage experience and the summon buttons.
#include <cmath>
#include <string>

#include "battle/OptionSelectUI.h"
#include "battle/Player.h"
#include "battle/Pet.h"
#include "battle/PlayerSummonButton.h"
#include "core/PoolManager.h"
#include "engine/text/Random.h"
#include "core/GameManager.h"
#include "core/UISound.h"
#include "engine/base/Log.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "data/PetDataInfo.h"
#include "data/PetDatabase.h"
#include "data/PetStat.h"

// The reduction climbs along a saturating curve: a value of 0 gives 0, and with a positive
// fCreateMeatSpeedCorrection larger values approach fMaxCreateMeatCoolDownReduction without
// passing it. With a maximum of 0.5 and value times correction equal to 1, it is 0.5 * (1 -
// 0.368), about 0.316.
float Player::CalculateCooldownReduction(float value) const {
    return fMaxCreateMeatCoolDownReduction * (1.0f - std::exp(-fCreateMeatSpeedCorrection * value));
}

// The stage flag is tested before each wait, and once it is off the routine ends for good; more
// meat then needs a new StartCreateMeat.
engine::Routine Player::CoCreateMeat() {
    for (;;) {
        if (!GameManager::instance || !GameManager::instance->bIsStageStart) co_return;
        // The effect is a percentage on top of the base speed: speed 2 with 50 percent gives 3. It
        // is worked out anew each round, so a changed speed counts from the next unit on.
        const float v = fMeatCreateSpeed + fMeatCreateSpeed * fMeatCreateEffectPercent / 100.0f;
        // No reduction means one meat every 2 seconds; a reduction of 0.316 shortens that to about
        // 1.37 seconds.
        const float interval = 2.0f - 2.0f * CalculateCooldownReduction(v);
        co_await engine::WaitForSeconds(interval);
        AddMeat();
        UpdateMeatSlider();
    }
}

// Each call adds a loop of its own, and the loop ends at once unless bIsStageStart is already set.
void Player::StartCreateMeat() { StartCoroutine(CoCreateMeat()); }

void Player::AddMeat() {
    if (nCurMeat < nMaximumMeatAmount) ++nCurMeat;
}

void Player::UpdateMeatSlider() {
    if (sliderMeat) sliderMeat->SetValue(static_cast<float>(nCurMeat));
    if (textMeatCount) textMeatCount->SetText(std::to_string(nCurMeat) + " / " + std::to_string(nMaximumMeatAmount));
}

// Experience past the threshold carries over: 90 plus a gain of 25 levels up and leaves 15 on the
// slider.
void Player::AddExp(float fExp) {
    fCurExp += fExp;
    if (fCurExp >= 100) {
        LevelUp();
        fCurExp -= 100;
    }
    if (sliderExp) sliderExp->SetValue(fCurExp);
}

void Player::LevelUp() {
    if (!GameManager::instance || !GameManager::instance->bIsStageStart) return;
    PlayUISound(AudioManager::Sfx::LevelUp);
    if (optionSelectUI) optionSelectUI->Show();  // queued when a choice is already open
    else engine::Log::Warning("Player.LevelUp: no skill-option window in the scene");
}

// nIndex is the button's place in the deck, while d is the pet's row in the pet table. Every
// refusal comes before the pool is asked for a body, so a refused press costs neither meat nor
// cool-down.
void Player::PushSummonButton(int nIndex) {
    PlayUISound(AudioManager::Sfx::ButtonTouch);
    GameManager* hub = GameManager::instance;
    if (!hub || nIndex < 0 || nIndex >= static_cast<int>(hub->nSelectSummonPetListIndex.size())) return;
    const int d = hub->nSelectSummonPetListIndex[static_cast<size_t>(nIndex)];
    const auto& pets = PetDatabase::Get().petList;
    if (d < 0 || d >= static_cast<int>(pets.size()) || d >= static_cast<int>(hub->petDataInfoList.size())) return;
    if (!hub->petDataInfoList[static_cast<size_t>(d)].bIsOpenPet) return;
    if (nCurMeat < pets[static_cast<size_t>(d)].nSummonCost) {
        engine::Log::Info("고기부족");
        return;
    }
    if (nIndex < static_cast<int>(fSummonCooldown.size()) && fSummonCooldown[static_cast<size_t>(nIndex)] > 0) {
        engine::Log::Info("쿨타임 중");
        return;
    }
    // Entry 0 is never drawn below, so at least two points are needed for the draw to have a
    // candidate.
    if (transformPetEntryPositionList.size() < 2 || !hub->poolManager) {
        engine::Log::Error("Player.PushSummonButton: no pet entry point or pet pool in the scene");
        return;
    }
    engine::GameObject* body = hub->poolManager->GetPet(0);
    auto* pet = body ? body->GetComponent<Pet>() : nullptr;
    if (!pet) return;
    // The entry point is placed first so that the body enters the field where it stands.
    const int k = engine::Random::Range(1, static_cast<int>(transformPetEntryPositionList.size()));
    body->transform()->SetPosition(transformPetEntryPositionList[static_cast<size_t>(k)]->position());
    pet->SetPet(d, false);
    const PetStat& row = pets[static_cast<size_t>(d)];
    // Meat is taken only once the pet stands on the field.
    nCurMeat -= row.nSummonCost;
    UpdateMeatSlider();
    if (nIndex < static_cast<int>(buttonsSummonList.size()) && buttonsSummonList[static_cast<size_t>(nIndex)])
        buttonsSummonList[static_cast<size_t>(nIndex)]->SetCoolDown(row.fSummonCooldown);
    // The button above only draws the cool-down; this entry is the one the check at the top of the
    // method reads.
    if (nIndex < static_cast<int>(fSummonCooldown.size())) fSummonCooldown[static_cast<size_t>(nIndex)] = row.fSummonCooldown;
}
