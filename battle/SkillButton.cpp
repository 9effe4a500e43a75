/*
 * Draws one held skill on a button and runs its cool-down fill as a coroutine. SetIndex picks the
 * entry in the hero's skill list; the level text and the range display then work from that index.
 */
#include "battle/SkillButton.h"

#include <algorithm>
#include <string>

#include "battle/Player.h"
#include "engine/core/Engine.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace {
const PlayerSkillData* Held(int nIndex) {
    Player* p = Player::instance;
    if (!p || nIndex < 0 || nIndex >= static_cast<int>(p->listPlayerSkill.size())) return nullptr;
    return p->listPlayerSkill[static_cast<size_t>(nIndex)].get();
}
}  // namespace

void SkillButton::SetIndex(int nIndexIn) {
    if (const PlayerSkillData* d = Held(nIndexIn))
        if (imageSkillIcon) imageSkillIcon->sprite = d->OptionImage();
    if (imageCoolDown) imageCoolDown->SetFillAmount(0);
    nIndex = nIndexIn;
}

void SkillButton::UpdateSkillLevelText() {
    if (const PlayerSkillData* d = Held(nIndex))
        if (textCurSkillLevel) textCurSkillLevel->SetText(std::to_string(d->GetSkillCurLevel()));
}

void SkillButton::SetCoolDown(float fCoolDown) {
    // The old fill must stop first, or two coroutines would write the same image.
    StopAllCoroutines();
    if (!gameObject()->activeInHierarchy()) {
        if (imageCoolDown) imageCoolDown->SetFillAmount(0);
        return;
    }
    StartCoroutine(CoCoolDown(fCoolDown));
}

engine::Routine SkillButton::CoCoolDown(float f) {
    float remaining = f;
    for (;;) {
        remaining -= engine::Time::FixedDeltaTime();
        // Time comes off before the first draw, so f = 1 with a step of 0.02 starts at 0.98. f = 0
        // skips the division and ends in the first pass.
        float fill = f > 0 ? std::clamp(remaining / f, 0.0f, 1.0f) : 0.0f;
        if (imageCoolDown) imageCoolDown->SetFillAmount(fill);
        if (remaining < 0) co_return;
        co_await engine::WaitForFixedUpdate();
    }
}

void SkillButton::PointerDown() {
    if (Player::instance) Player::instance->ShowSkillRange(nIndex);
}

void SkillButton::PointerUp() {
    if (Player::instance) Player::instance->HideSkillRange();
}
