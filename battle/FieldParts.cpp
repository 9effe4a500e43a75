/*
 * Builds objects, components and animator controllers that callers put together into battlefield
 * pieces. The parameter and state names set here are a contract with the code that drives the
 * animator, such as Monster, which sets them by string.
 */
#include "battle/FieldParts.h"

#include "engine/assets/Resources.h"
#include "engine/gfx/Animator.h"
#include "engine/gfx/SpriteRenderer.h"
#include "engine/physics/Rigidbody2D.h"

namespace battlefield {

engine::GameObject* Make(const std::string& name, engine::Transform* parent, engine::Vector3 at, bool active) {
    engine::GameObject* g = engine::GameObject::Create(name, parent, active);
    // The position is relative to the parent, not to the world.
    g->transform()->SetLocalPosition(at);
    return g;
}

engine::SpriteRenderer* AddSprite(engine::GameObject* g, const std::string& path, int order) {
    auto* r = g->AddComponent<engine::SpriteRenderer>();
    if (!path.empty()) r->sprite = engine::Resources::LoadSprite(path);
    r->sortingOrder = order;
    return r;
}

engine::Rigidbody2D* AddFloatingBody(engine::GameObject* g) {
    auto* rb = g->AddComponent<engine::Rigidbody2D>();
    rb->SetBodyType(engine::RigidbodyType2D::Dynamic);
    // Without this the body would fall; the frozen rotation below keeps collisions from tipping
    // the sprite over.
    rb->SetGravityScale(0);
    rb->SetFreezeRotation(true);
    return rb;
}

std::shared_ptr<engine::AnimatorController> CreatureController() {
    using engine::AnimatorConditionMode;
    auto c = std::make_shared<engine::AnimatorController>();
    // "Action" is no condition of the transitions below; Monster sets it during a strike and reads
    // it back before starting another.
    c->AddBool("Idle", true).AddBool("Running").AddBool("Dead").AddBool("Action").AddTrigger("Attack");
    c->AddState({"Idle", 1.0f, true, "Idle", {"0", "1"}});
    c->AddState({"Run", 0.6f, true, "Run", {"0", "1", "2"}});
    // The 0.5 s match the 0.2 s and 0.3 s that Monster::CoAttack waits after it fires the trigger;
    // change them together.
    c->AddState({"Attack", 0.5f, false, "Attack", {"0", "1"}});
    c->AddState({"Dead", 0.5f, false, "Dead", {"0"}});
    // An empty source name means from whichever state is playing. No transition names Dead as its
    // source, so a reused body has to be rebound to get back to Idle.
    c->AddTransition({"", "Dead", {{"Dead", AnimatorConditionMode::If}}});
    c->AddTransition({"", "Attack", {{"Attack", AnimatorConditionMode::Trigger}}});
    // Has no condition: the exit time of 1.0 lets the attack play to its end first.
    c->AddTransition({"Attack", "Idle", {}, true, 1.0f});
    c->AddTransition({"Idle", "Run", {{"Running", AnimatorConditionMode::If}}});
    c->AddTransition({"Run", "Idle", {{"Running", AnimatorConditionMode::IfNot}}});
    c->SetDefaultState("Idle");
    return c;
}

std::shared_ptr<engine::AnimatorController> OneShotController(float length) {
    auto c = std::make_shared<engine::AnimatorController>();
    c->AddState({"Play", length, false, "", {}});
    c->SetDefaultState("Play");
    return c;
}

}  // namespace battlefield
