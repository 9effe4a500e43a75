/*
 * Flies a ball that deals damage on each contact with a monster until its hold time ends. SetData
 * stores the record, picks the direction and starts the lifetime, and has to come first: without a
 * record a contact with a monster does nothing. The trigger handler serves both walls and
 * monsters, told apart by tag.
 */
#include "battle/EnergyBall.h"

#include "battle/Monster.h"
#include "battle/Player.h"
#include "battle/WallBounce.h"
#include "core/GameManager.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/text/Random.h"

void EnergyBall::Start() { rigid = gameObject()->GetComponent<engine::Rigidbody2D>(); }

void EnergyBall::SetData(std::shared_ptr<PlayerSkillData> d) {
    if (!d) return;
    rigid = gameObject()->GetComponent<engine::Rigidbody2D>();
    playerSkillData = std::move(d);
    vecRandomDir = vecInput[static_cast<size_t>(engine::Random::Range(0, 4))];
    fHoldTime = playerSkillData->fHoldTime;
    if (rigid) rigid->SetVelocity(vecRandomDir.Normalized() * playerSkillData->fSkillSpeed);
    // Stops the lifetime of an earlier use, which would switch the reused ball off too soon.
    StopAllCoroutines();
    if (fHoldTime > 0) StartCoroutine(CoActiveCount());
}

engine::Routine EnergyBall::CoActiveCount() {
    co_await engine::WaitForSeconds(fHoldTime);
    gameObject()->SetActive(false);
}

void EnergyBall::OnTriggerEnter2D(engine::Collider2D* other) {
    if (other->gameObject()->tag == "Wall") BounceOffWall(rigid, other);
    if (!playerSkillData || other->gameObject()->tag != "Monster") return;
    auto* monster = other->gameObject()->GetComponent<Monster>();
    if (!monster) return;
    Player* player = GameManager::instance ? GameManager::instance->player : nullptr;
    // Read from the hero at each contact, so a changed attack counts at once. A skill damage of 10
    // and an attack of 25 give 15; without a hero nothing is added.
    const float A = player ? player->fAtk : 0.0f;
    const float cri = player ? player->fCriPer : 0.0f;
    monster->Hit(playerSkillData->fCurSkillDamage + A / 5.0f, cri, playerSkillData->eProperty, 0);
}
