/*
 * Grows the result banners into view and takes the boss warning down after its wait. Both result
 * banners share one object and bIsActive, so hiding either switches the whole object off.
 */
#include "battle/VictoryAndFailUI.h"

#include "engine/gfx/ParticleSystem.h"
#include "engine/tween/Tween.h"

void VictoryAndFailUI::ShowFail() {
    bIsActive = true;
    gameObject()->SetActive(true);
    if (obejctFail) engine::Tweens::DOScale(obejctFail->transform(), engine::Vector3{1, 1, 1}, 0.5f);
}

void VictoryAndFailUI::HideFail() {
    bIsActive = false;
    if (obejctFail) {
        // A tween still running would go on scaling the banner after the reset; from zero, the
        // next show grows it again.
        engine::Tweens::Kill(obejctFail->transform());
        obejctFail->transform()->SetLocalScale({0, 0, 0});
    }
    gameObject()->SetActive(false);
}

void VictoryAndFailUI::ShowVictory() {
    bIsActive = true;
    gameObject()->SetActive(true);
    StartCoroutine(CoVictory());
}

engine::Routine VictoryAndFailUI::CoVictory() {
    if (objectVictory)
        engine::Tweens::DOScale(objectVictory->transform(), engine::Vector3{1, 1, 1}, 0.3f).SetEase(engine::Ease::OutBounce);
    // As long as the tween, so the particles start when the banner reaches full size.
    co_await engine::WaitForSeconds(0.3f);
    if (particleVictory) particleVictory->Play();
}

void VictoryAndFailUI::HideVictory() {
    bIsActive = false;
    if (objectVictory) {
        engine::Tweens::Kill(objectVictory->transform());
        objectVictory->transform()->SetLocalScale({0, 0, 0});
    }
    gameObject()->SetActive(false);
}

void BossWarning::Start() {
    // The first enabling comes before Start, so OnEnable starts no timer then and the banner is
    // just switched off here.
    if (!bStarted_) {
        bStarted_ = true;
        gameObject()->SetActive(false);
    }
}

void BossWarning::OnEnable() {
    if (bStarted_) StartCoroutine(CoHide());
}

engine::Routine BossWarning::CoHide() {
    co_await waitThreeSec;
    gameObject()->SetActive(false);
}
