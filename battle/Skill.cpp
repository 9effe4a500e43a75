/*
 * Deals a pet skill's damage to the monsters its collider touches, and retires finished effect
 * objects. SetData loads the numbers and the tag, the trigger callback passes them on as hits, and
 * FixedUpdate watches the collider to forget earlier victims when it comes on again.
 */
#include "battle/Skill.h"

#include "battle/Monster.h"
#include "engine/gfx/Animator.h"
#include "engine/gfx/SpriteRenderer.h"
#include "engine/physics/Collider2D.h"

void Skill::SetData(float fDamageIn, float fCriPerIn, float fIgDefIn, PropertyType ePropertyIn,
                    const std::string& strTag) {
    triggeredObjects.clear();
    fDamage = fDamageIn;
    fCriPer = fCriPerIn;
    fIgDef = fIgDefIn;
    eProperty = ePropertyIn;
    gameObject()->tag = strTag;
}

void Skill::Start() {
    sprite = gameObject()->GetComponent<engine::SpriteRenderer>();
    colliderBox = gameObject()->GetComponent<engine::BoxCollider2D>();
    if (sprite) {
        sprite->spriteSortPoint = engine::SpriteSortPoint::Pivot;
        sprite->sortingOrder = 101;
    }
}

// Acts on the off-to-on change only: clearing while the collider stays on would let a monster that
// re-enters be hit twice.
void Skill::FixedUpdate() {
    if (!colliderBox) return;
    const bool on = colliderBox->enabled();
    if (on != bPreviousState) {
        if (on) triggeredObjects.clear();
        bPreviousState = on;
    }
}

void Skill::OnTriggerEnter2D(engine::Collider2D* c) {
    engine::GameObject* o = c->gameObject();
    if (o->tag == "Wall") gameObject()->SetActive(false);
    if (triggeredObjects.count(c) || o->tag != "Monster") return;
    triggeredObjects.insert(c);
    if (auto* monster = o->GetComponent<Monster>()) monster->Hit(fDamage, fCriPer, eProperty, fIgDef);
}

void SkillEffect::Start() { anim = gameObject()->GetComponent<engine::Animator>(); }

void SkillEffect::Update() {
    // A value above 1 means the state on layer 0 has played through once.
    if (anim && anim->GetCurrentStateInfo(0).normalizedTime > 1.0f) gameObject()->SetActive(false);
}
