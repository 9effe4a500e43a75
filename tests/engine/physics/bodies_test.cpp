#include <gtest/gtest.h>

#include <functional>

#include "engine/base/Log.h"
#include "engine/core/Engine.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"

using namespace engine;

namespace {

// Runs a function in every FixedUpdate, with the step's index from 0.
struct EachStep : Component {
    std::function<void(int)> fn;
    int n = 0;
    void FixedUpdate() override { fn(n++); }
};

struct BodyFixture : ::testing::Test {
    Engine eng;
    Rigidbody2D* Body(Vector2 at, RigidbodyType2D type = RigidbodyType2D::Dynamic, float gravityScale = 1) {
        GameObject* g = GameObject::Create("body");
        g->transform()->SetPosition({at.x, at.y, 0});
        auto* rb = g->AddComponent<Rigidbody2D>();
        rb->SetBodyType(type);
        rb->SetGravityScale(gravityScale);
        return rb;
    }
    Vector3 Pos(Rigidbody2D* rb) { return rb->transform()->position(); }
    void StepUntil(long n) {
        while (eng.physicsSteps() < n) eng.AdvanceFrames(1);
    }
};

}  // namespace

TEST_F(BodyFixture, GravityPullsADynamicBodyAndTheTransformFollows) {
    Rigidbody2D* rb = Body({0, 0});
    rb->gameObject()->AddComponent<CircleCollider2D>();
    eng.Advance(1.0);  // 50 steps
    ASSERT_EQ(eng.physicsSteps(), 50);
    // Semi-implicit Euler: y = -g h^2 n(n+1)/2.
    EXPECT_NEAR(Pos(rb).y, -9.81f * 0.02f * 0.02f * 50 * 51 / 2, 1e-3);
    EXPECT_NEAR(rb->velocity().y, -9.81f, 1e-3);
    EXPECT_EQ(Pos(rb).x, 0.0f);
}

// A boomerang at mass 1: thrown with an impulse of 20, pulled back by 0.5 each step. It turns
// after 40 pulls and is home again after 80, flying back at 20.
TEST_F(BodyFixture, ImpulsesEachStepTurnABoomerangAround) {
    Rigidbody2D* rb = Body({0, 0}, RigidbodyType2D::Dynamic, 0);
    rb->gameObject()->AddComponent<BoxCollider2D>()->isTrigger = true;
    rb->gameObject()->AddComponent<EachStep>()->fn = [rb](int n) {
        rb->AddForce(n == 0 ? Vector2{20, 0} : Vector2{-0.5f, 0}, ForceMode2D::Impulse);
    };
    StepUntil(41);
    EXPECT_FLOAT_EQ(rb->velocity().x, 0.0f);
    EXPECT_NEAR(Pos(rb).x, 8.2f, 1e-4);  // 0.02 x (20 + 19.5 + ... + 0)
    StepUntil(81);
    EXPECT_FLOAT_EQ(rb->velocity().x, -20.0f);
    EXPECT_NEAR(Pos(rb).x, 0.0f, 1e-4);
}

TEST_F(BodyFixture, MassDampingAndImpulse) {
    Rigidbody2D* rb = Body({0, 0}, RigidbodyType2D::Dynamic, 0);
    rb->gameObject()->AddComponent<BoxCollider2D>()->size = {3, 3};  // its area does not set the mass
    rb->SetMass(2);
    eng.AdvanceFrames(2);
    rb->AddForce({4, 0}, ForceMode2D::Impulse);
    EXPECT_FLOAT_EQ(rb->velocity().x, 2.0f) << "an impulse acts at once, divided by the mass";
    long steps = eng.physicsSteps();
    while (eng.physicsSteps() == steps) eng.AdvanceFrames(1);
    EXPECT_FLOAT_EQ(rb->velocity().x, 2.0f);

    rb->SetLinearDamping(5);
    steps = eng.physicsSteps();
    while (eng.physicsSteps() == steps) eng.AdvanceFrames(1);
    EXPECT_NEAR(rb->velocity().x, 2.0f / 1.1f, 1e-5) << "damping: v / (1 + h c) per step";

    // Taking its only collider away keeps the mass the game set.
    rb->gameObject()->GetComponent<BoxCollider2D>()->SetEnabled(false);
    rb->SetVelocity({0, 0});
    rb->AddForce({4, 0}, ForceMode2D::Impulse);
    EXPECT_FLOAT_EQ(rb->velocity().x, 2.0f);

    LogCapture log;
    rb->SetMass(0);
    EXPECT_FLOAT_EQ(rb->mass(), 2.0f);
    EXPECT_TRUE(log.Contains("above 0"));
}

TEST_F(BodyFixture, MovePositionArrivesAndLeavesNoVelocity) {
    for (RigidbodyType2D type : {RigidbodyType2D::Kinematic, RigidbodyType2D::Dynamic}) {
        SCOPED_TRACE(static_cast<int>(type));
        Rigidbody2D* rb = Body({0, 0}, type, 0);
        rb->SetLinearDamping(2);  // the dynamic move makes up for it
        rb->gameObject()->AddComponent<BoxCollider2D>()->isTrigger = true;
        auto* step = rb->gameObject()->AddComponent<EachStep>();
        step->fn = [rb](int n) {
            if (n < 10) rb->MovePosition(rb->position() + Vector2{0.1f, 0.05f});
        };
        eng.Advance(0.4);
        EXPECT_NEAR(Pos(rb).x, 1.0f, 1e-4);
        EXPECT_NEAR(Pos(rb).y, 0.5f, 1e-4);
        EXPECT_NEAR(rb->position().x, 1.0f, 1e-4);
        EXPECT_EQ(rb->velocity(), Vector2(0, 0));
        GameObject::Destroy(rb->gameObject());
        eng.AdvanceFrames(1);
    }
}

TEST_F(BodyFixture, ABodyFollowsItsTransformWhenGameCodeMovesIt) {
    Rigidbody2D* rb = Body({0, 0}, RigidbodyType2D::Dynamic, 0);
    rb->SetVelocity({1, 0});
    eng.Advance(0.2);
    rb->transform()->SetPosition({10, 10, 3});
    EXPECT_EQ(rb->position(), Vector2(10, 10)) << "read back at once";
    long steps = eng.physicsSteps();
    eng.Advance(0.2);
    float ran = 0.02f * static_cast<float>(eng.physicsSteps() - steps);
    EXPECT_NEAR(Pos(rb).x, 10 + ran, 1e-4) << "it keeps its velocity from the new place";
    EXPECT_EQ(Pos(rb).y, 10.0f);
    EXPECT_EQ(Pos(rb).z, 3.0f) << "z is the transform's own";
}

TEST_F(BodyFixture, ABallLandsOnStillGroundUnlessTheLayersIgnoreEachOther) {
    for (bool ignore : {false, true}) {
        SCOPED_TRACE(ignore);
        Engine local;
        GameObject* ground = GameObject::Create("ground");
        ground->layer = 3;
        ground->AddComponent<BoxCollider2D>()->size = {10, 1};  // top at y = 0.5
        Rigidbody2D* ball = Body({0, 3});
        ball->gameObject()->layer = 4;
        ball->gameObject()->AddComponent<CircleCollider2D>()->radius = 0.5f;
        if (ignore) Physics2D::IgnoreLayerCollision(3, 4);
        local.Advance(3);
        if (ignore) {
            EXPECT_LT(Pos(ball).y, -10.0f);
        } else {
            EXPECT_NEAR(Pos(ball).y, 1.0f, 0.03f);
            EXPECT_NEAR(ball->velocity().y, 0.0f, 0.05f);
        }
    }
}

TEST_F(BodyFixture, ReactivatedBodyStartsFromRestAndFrozenRotationStays) {
    Rigidbody2D* rb = Body({0, 0}, RigidbodyType2D::Dynamic, 0);
    rb->gameObject()->AddComponent<BoxCollider2D>();
    rb->SetVelocity({3, 0});
    rb->SetAngularVelocity(90);
    eng.Advance(1.0);
    EXPECT_NEAR(Pos(rb).x, 3.0f, 1e-3);
    // Angular damping 0.05 by default: w / (1 + h c) each step, then the turn by h w.
    double turned = 0, w = 90;
    for (int i = 0; i < 50; ++i) turned += 0.02 * (w /= 1 + 0.02 * 0.05);
    EXPECT_NEAR(rb->transform()->rotation(), turned, 1e-2) << "the turn is written back in degrees";
    rb->gameObject()->SetActive(false);
    rb->gameObject()->SetActive(true);
    EXPECT_EQ(rb->velocity(), Vector2(0, 0));
    EXPECT_EQ(rb->angularVelocity(), 0.0f);

    rb->SetFreezeRotation(true);
    rb->SetAngularVelocity(90);
    float before = rb->transform()->rotation();
    eng.Advance(0.5);
    EXPECT_EQ(rb->transform()->rotation(), before);
}

TEST_F(BodyFixture, InterpolationShowsTheBodyBetweenItsLastTwoSteps) {
    Rigidbody2D* rb = Body({0, 0}, RigidbodyType2D::Kinematic);
    rb->SetInterpolation(RigidbodyInterpolation2D::Interpolate);
    rb->SetVelocity({1, 0});
    eng.AdvanceFrames(2);  // game time 1/30: one step done (body at 0.02), 2/3 of the way to the next
    EXPECT_NEAR(rb->position().x, 0.02f, 1e-6);
    EXPECT_NEAR(Pos(rb).x, 0.02f * 2 / 3, 1e-5);
    eng.AdvanceFrames(1);  // 0.05: two steps, half way
    EXPECT_NEAR(rb->position().x, 0.04f, 1e-6);
    EXPECT_NEAR(Pos(rb).x, 0.03f, 1e-5);
    // A jump by game code is not smoothed: the body goes on from the new place (one more step
    // at 0.06, a third of the way to the next).
    rb->transform()->SetPosition({5, 0, 0});
    eng.AdvanceFrames(1);
    EXPECT_NEAR(rb->position().x, 5.02f, 1e-5);
    EXPECT_NEAR(Pos(rb).x, 5.0f + 0.02f / 3, 1e-4);
}
