// Bodies without a solid shape are moved outside Box2D's step: they must move exactly as Box2D
// moves a body of the same settings that touches nothing.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"

using namespace engine;

namespace {

// One row of the comparison. The impulse and the spin are given once before the first step, the
// force again before every step.
struct Settings {
    const char* what;
    RigidbodyType2D type;
    float gravityScale, linearDamping, angularDamping;
    Vector2 impulse, force;
    float spin;  // degrees per second
    bool freezeRotation;
};

// Two bodies of the same settings: one with a trigger (no solid shape), one with a solid box on a
// layer that touches nothing.
struct Pair {
    Rigidbody2D* light;
    Rigidbody2D* solid;
};

// Both bodies get the same settings and the same collider; only the trigger flag and the layer
// differ. The solid one is on layer 4, which the caller must cut off from all layers, or it could
// be pushed by what it overlaps.
Rigidbody2D* Make(const Settings& s, bool trigger, float x) {
    GameObject* g = GameObject::Create(trigger ? "light" : "solid");
    g->layer = trigger ? 3 : 4;
    g->transform()->SetPosition({x, 0, 0});
    auto* rb = g->AddComponent<Rigidbody2D>();
    rb->SetBodyType(s.type);
    rb->SetGravityScale(s.gravityScale);
    rb->SetLinearDamping(s.linearDamping);
    rb->SetAngularDamping(s.angularDamping);
    rb->SetFreezeRotation(s.freezeRotation);
    auto* box = g->AddComponent<BoxCollider2D>();
    box->isTrigger = trigger;
    return rb;
}

}  // namespace

TEST(LightBodies, MoveAsBox2DMovesABodyThatTouchesNothing) {
    const Settings cases[] = {
        {"falling", RigidbodyType2D::Dynamic, 1, 0, 0.05f, {0, 0}, {0, 0}, 0, false},
        {"launched and damped", RigidbodyType2D::Dynamic, 0, 0.5f, 0.05f, {13, 2}, {0, 0}, 0, true},
        {"pushed each step", RigidbodyType2D::Dynamic, 0.5f, 0, 0.05f, {0, 5}, {3, -1}, 0, false},
        {"spinning", RigidbodyType2D::Dynamic, 0, 0, 0.3f, {1, 0}, {0, 0}, 200, false},
        {"past the travel limit", RigidbodyType2D::Dynamic, 0, 0, 0, {400, 0}, {0, 0}, 0, true},
        {"kinematic", RigidbodyType2D::Kinematic, 1, 0, 0, {0, 0}, {0, 0}, 90, false},
    };
    // The travel limit row starts at 400 units per second, which is 8 units in a step of 0.02 s,
    // more than Box2D lets a body move in one step. The light body must be held back by the same
    // amount.
    for (const Settings& s : cases) {
        Engine eng;
        for (int l = 0; l < Physics2D::LayerCount; ++l) Physics2D::IgnoreLayerCollision(4, l, true);
        // Both start at the same place, so their positions can be compared directly and round
        // alike.
        Pair p{Make(s, true, 0), Make(s, false, 0)};
        eng.AdvanceFrames(1);
        for (Rigidbody2D* rb : {p.light, p.solid}) {
            rb->AddForce(s.impulse, ForceMode2D::Impulse);
            rb->SetAngularVelocity(s.spin);
            // An impulse does not move a kinematic body, so its velocity is set directly. Its row
            // also has a gravity scale of 1, which must have no effect.
            if (s.type == RigidbodyType2D::Kinematic) rb->SetVelocity({1.5f, -0.5f});
        }
        for (int step = 0; step < 50; ++step) {
            if (s.force.x != 0 || s.force.y != 0)
                for (Rigidbody2D* rb : {p.light, p.solid}) rb->AddForce(s.force);
            // Frames last 1/60 s and steps 1/50 s, so some frames make no step. Waiting for the
            // count to change gives exactly one push of the force per step.
            const long n = eng.physicsSteps();
            while (eng.physicsSteps() == n) eng.AdvanceFrames(1);
        }
        const Vector2 a = p.light->position(), b = p.solid->position();
        // FLOAT_EQ allows only a few units in the last place, so after 50 steps even a small
        // difference in the order of the arithmetic can fail here.
        EXPECT_FLOAT_EQ(a.x, b.x) << s.what;
        EXPECT_FLOAT_EQ(a.y, b.y) << s.what;
        EXPECT_FLOAT_EQ(p.light->rotation(), p.solid->rotation()) << s.what;
        EXPECT_FLOAT_EQ(p.light->velocity().x, p.solid->velocity().x) << s.what;
        EXPECT_FLOAT_EQ(p.light->velocity().y, p.solid->velocity().y) << s.what;
        EXPECT_FLOAT_EQ(p.light->angularVelocity(), p.solid->angularVelocity()) << s.what;
    }
}

TEST(LightBodies, ABodyThatGainsASolidShapeCollidesAgain) {
    Engine eng;
    GameObject* ground = GameObject::Create("ground");
    // The ground's top is at y = -0.5, so a box reaching half a unit below its centre rests at y =
    // 0, the height where the ball starts.
    ground->transform()->SetPosition({0, -1, 0});
    ground->AddComponent<BoxCollider2D>()->size = {10, 1};
    GameObject* g = GameObject::Create("ball");
    auto* rb = g->AddComponent<Rigidbody2D>();
    auto* box = g->AddComponent<BoxCollider2D>();
    box->isTrigger = true;
    // As a trigger the box is not held up: full gravity takes a body about 0.2 units down in this
    // time. Once solid it must be pushed back out and come to rest, not fall on through.
    eng.Advance(0.2);
    box->isTrigger = false;  // from now on it lands on the ground
    eng.Advance(2.0);
    EXPECT_NEAR(rb->position().y, 0.0f, 0.05f);
    EXPECT_NEAR(rb->velocity().y, 0.0f, 0.05f);
}
