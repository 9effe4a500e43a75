/*
 * Drifts a body along a diagonal and drops strikes from the pool on a timer. SetData fills the
 * record and both countdowns before it starts CoPatrol, which relies on them and counts them down
 * in physics steps. Wall contacts change only the motion, never the countdowns.
 */
#include "battle/ChainGlacierPatrol.h"

#include "battle/PlayerSkill.h"
#include "battle/WallBounce.h"
#include "core/AudioManager.h"
#include "core/GameManager.h"
#include "core/PoolManager.h"
#include "core/UISound.h"
#include "engine/core/Engine.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/text/Random.h"

void ChainGlacierPatrol::Start() { rigid = gameObject()->GetComponent<engine::Rigidbody2D>(); }

void ChainGlacierPatrol::SetData(std::shared_ptr<PlayerSkillData> d) {
    if (!d) return;
    // Fetched here as well, so SetData does not depend on Start having run.
    rigid = gameObject()->GetComponent<engine::Rigidbody2D>();
    playerSkillData = std::move(d);
    // The indexes 0 to 3 match the four diagonals of vecInput; the range has to change along with
    // that array.
    vecRandomDir = vecInput[static_cast<size_t>(engine::Random::Range(0, 4))];
    fHoldTime = playerSkillData->fHoldTime;
    fCreateTime = playerSkillData->fChainInterval;
    if (rigid) rigid->SetVelocity(vecRandomDir.Normalized() * kDriftSpeed);
    // A routine left from an earlier use would count down the same two fields, and both would run
    // out twice as fast.
    StopAllCoroutines();
    StartCoroutine(CoPatrol());
}

engine::Routine ChainGlacierPatrol::CoPatrol() {
    for (;;) {
        if (fHoldTime < 0) {
            gameObject()->SetActive(false);
            co_return;
        }
        const float step = engine::Time::FixedDeltaTime();
        fCreateTime -= step;
        if (fCreateTime <= 0) {
            // Read from the shared record again for each strike, so a changed interval counts from
            // the next one on.
            fCreateTime = playerSkillData->fChainInterval;
            PoolManager* pool = GameManager::instance ? GameManager::instance->poolManager : nullptr;
            if (engine::GameObject* ice = pool ? pool->GetPlayerSkillSubEffect(2) : nullptr) {
                ice->transform()->SetPosition(transform()->position());
                // The strike gets a record of its own, so later changes to this skill's own fields
                // do not reach a strike already dropped.
                if (auto* strike = ice->GetComponent<PlayerSkill>())
                    strike->SetData(std::make_shared<PlayerSkillData>(playerSkillData->ShallowCopy()));
            }
            PlayUISound(AudioManager::Sfx::ChainGlacier);
        }
        fHoldTime -= step;
        co_await engine::WaitForFixedUpdate();
    }
}

void ChainGlacierPatrol::OnTriggerEnter2D(engine::Collider2D* other) {
    if (other->gameObject()->tag == "Wall") BounceOffWall(rigid, other);
}
