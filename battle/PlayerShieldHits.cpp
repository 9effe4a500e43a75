// The shield: monster hits, reflection and the defeat.
#include "data/DamageRules.h"
#include "battle/Monster.h"
#include "battle/Player.h"
#include "battle/VictoryAndFailUI.h"
#include "data/ContentEnums.h"
#include "core/FloatingText.h"
#include "core/effects/ShakeEffect.h"
#include "core/GameManager.h"
#include "engine/text/Format.h"
#include "engine/text/Random.h"
#include "engine/ui/Slider.h"

namespace {
constexpr int kTutorialPetTaming = static_cast<int>(TutorialLevel::PetTaming);  // while the tutorial is at this step the shield loses nothing
}

void Player::ShakeShield() {
    if (shakeEffectShieldHpSlider) shakeEffectShieldHpSlider->ShakeImage();
    if (shakeEffectShieldObject) shakeEffectShieldObject->ShakeImage();
}

// Order matters: critical, then defence, then health loss, number display, reflection and last the
// defeat test. A shield already at 0 skips all of that and goes straight to the defeat.
void Player::HitShield(Monster* monster, float fMonsterDamage, float fCriPerIn, PropertyType) {
    GameManager* hub = GameManager::instance;
    if (!hub || !hub->bIsStageStart) return;
    if (nCurShieldHp > 0) {
        float damage = fMonsterDamage;
        const bool bIsCritical = battle::IsCritical(fCriPerIn, engine::Random::Range(0.0f, 100.0f));
        // The critical bonus applies before defence: 40 damage becomes 60, and fDef works on the
        // 60.
        if (bIsCritical) damage *= 1.5f;
        damage = battle::AfterDefence(damage, fDef);
        if (hub->nTutorialTalkIndex != kTutorialPetTaming) nCurShieldHp = battle::HpAfterHit(nCurShieldHp, damage);
        if (hub->floatingText && objectShield) {
            const std::string shown = engine::ToStringF(damage, 0);
            if (bIsCritical) hub->floatingText->FloatingCritical(objectShield->transform()->position(), shown + "!");
            else hub->floatingText->Floating(objectShield->transform()->position(), shown);
        }
        // The reflected hit carries no critical chance and no property; an inactive monster, such
        // as one back in its pool, is not hit.
        if (fReflexDamage > 0 && monster && monster->gameObject()->activeInHierarchy())
            monster->Hit(fReflexDamage, 0, PropertyType::None, 0);
        // The reflection may have killed the stage's last monster: that kill has ended the stage
        // (won), and this hit must not end it a second time.
        if (!hub->bIsStageStart) return;
        if (sliderShieldHp) sliderShieldHp->SetValue(static_cast<float>(nCurShieldHp));
        ShakeShield();
        if (nCurShieldHp > 0) return;
    }
    // With the flag off, later hits return at the top, so the defeat runs once.
    hub->bIsStageStart = false;
    // Stopping must come before starting: the other way round it would end CoStageFailed too. It
    // also ends the meat loop.
    StopAllCoroutines();
    StartCoroutine(CoStageFailed());
}

// The fail banner stays up for 1.5 seconds before the manager is told of the defeat; without a
// banner the wait is the same.
engine::Routine Player::CoStageFailed() {
    GameManager* hub = GameManager::instance;
    VictoryAndFailUI* banner = hub ? hub->victoryAndFailUI : nullptr;
    if (banner) banner->ShowFail();
    co_await engine::WaitForSeconds(1.5f);
    if (banner) banner->HideFail();
    if (hub) hub->DefenceFailed();
}

// This also cuts off a CoStageFailed that is still waiting, in which case DefenceFailed is not
// called.
void Player::GameOver() { StopAllCoroutines(); }
