/*
 * Passes the strike values stored by SetData to whatever enters the trigger: a pet's Hit or the
 * hero's HitShield.
 */
#include "battle/MonsterAttack.h"

#include "battle/Pet.h"
#include "battle/Player.h"
#include "core/GameManager.h"
#include "engine/physics/Collider2D.h"

void MonsterAttack::SetData(Monster* owner, float fDamageIn, float fCriPerIn, PropertyType ePropertyIn) {
    monster = owner;
    fDamage = fDamageIn;
    fCriPer = fCriPerIn;
    eProperty = ePropertyIn;
}

void MonsterAttack::OnTriggerEnter2D(engine::Collider2D* other) {
    engine::GameObject* o = other->gameObject();
    if (o->tag == "Pet") {
        if (auto* pet = o->GetComponent<Pet>()) pet->Hit(fDamage, fCriPer, eProperty);
    } else if (o->tag == "PlayerShield") {
        // Player::instance is read only without a hub; a hub that has no hero means no shield hit.
        Player* player = GameManager::instance ? GameManager::instance->player : Player::instance;
        if (player) player->HitShield(monster, fDamage, fCriPer, eProperty);
    }
}
