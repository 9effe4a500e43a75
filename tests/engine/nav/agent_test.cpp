/*
 * Walks an agent through a running engine and compares where its object stands with speed times
 * game time. Each test gets a new Engine and one object with a speed of 2, then sets a
 * destination, advances and reads back position, distance left and velocity. No obstacles are
 * given to the agent, and the expected paths are straight lines.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/base/Log.h"
#include "engine/core/Engine.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"

using namespace engine;

namespace {

struct AgentFixture : ::testing::Test {
    Engine eng;
    NavMeshAgent* agent = nullptr;
    GameObject* go = nullptr;
    void SetUp() override {
        go = GameObject::Create("pet");
        // The height of 2 differs from the z of every destination used here, so a move that
        // touched z would show.
        go->transform()->SetPosition({0, 0, 2});
        agent = go->AddComponent<NavMeshAgent>();
        agent->speed = 2;
        agent->updateRotation = false;
        agent->updateUpAxis = false;
    }
    Vector3 Pos() const { return go->transform()->position(); }
};

}  // namespace

// 10 units at 2 per second: 5 seconds, 300 frames at 60 per second.
TEST_F(AgentFixture, ReachesItsDestinationAtItsSpeedAndStopsThere) {
    ASSERT_TRUE(agent->SetDestination({6, 8, 0}));
    // Only x and y count: 6 and 8 give 10, while including the z difference of 2 would give about
    // 10.2.
    EXPECT_FLOAT_EQ(agent->remainingDistance(), 10.0f);
    float last = 10;
    int frames = 0;
    // The cap of 400 ends the loop if the agent never arrives.
    while (agent->remainingDistance() > 0 && frames < 400) {
        eng.AdvanceFrames(1);
        frames++;
        float left = agent->remainingDistance();
        ASSERT_LT(left, last) << "every frame gets closer";
        last = left;
        // On the straight line, never beyond the destination.
        EXPECT_NEAR(Pos().x * 8 - Pos().y * 6, 0.0f, 1e-3);
        ASSERT_LE(Pos().x, 6.0f);
        // 150 frames are 2.5 seconds, so 5 of the 10 units are covered.
        if (frames == 150) {
            EXPECT_NEAR(agent->velocity().Magnitude(), 2.0f, 1e-3);
            EXPECT_NEAR(left, 5.0f, 1e-3) << "half way after half the time";
        }
    }
    // Each frame covers 1/30 unit, and rounding over 300 of them may cost or save one frame.
    EXPECT_NEAR(frames, 300, 1);
    EXPECT_EQ(Pos(), Vector3(6, 8, 2)) << "exactly there, z kept";
    eng.Advance(1);
    EXPECT_EQ(Pos(), Vector3(6, 8, 2));
    EXPECT_EQ(agent->velocity(), Vector3(0, 0, 0));
    EXPECT_EQ(go->transform()->rotation(), 0.0f) << "no rotation while updateRotation is off";
}

TEST_F(AgentFixture, MovesInGameTime) {
    struct Case {
        float timeScale;
        double seconds;
        float expectedX;
    };
    // The expected x is speed x time scale x seconds: 2 x 2 x 1 = 4, 2 x 0 x 1 = 0 and 2 x 0.5 x 2
    // = 2. The destination at 100 is too far to reach, so arrival never cuts a case short.
    for (Case k : {Case{2, 1, 4}, Case{0, 1, 0}, Case{0.5f, 2, 2}}) {
        SCOPED_TRACE(k.timeScale);
        go->transform()->SetPosition({0, 0, 0});
        Time::SetTimeScale(k.timeScale);
        agent->SetDestination({100, 0, 0});
        eng.Advance(k.seconds);
        EXPECT_NEAR(Pos().x, k.expectedX, 1e-3);
    }
}

TEST_F(AgentFixture, StoppingDistanceIsStoppedAndRotation) {
    agent->stoppingDistance = 1;
    agent->SetDestination({5, 0, 0});
    agent->isStopped = true;
    eng.Advance(1);
    EXPECT_EQ(Pos().x, 0.0f) << "stopped: it keeps the path and stands";
    agent->isStopped = false;
    // The 4 units to the stopping point take 2 seconds; the other 3 show that it does not creep
    // on.
    eng.Advance(5);
    EXPECT_FLOAT_EQ(Pos().x, 4.0f) << "one unit short";

    agent->updateRotation = true;
    agent->stoppingDistance = 0;
    // From (4, 0) this leads straight up, so facing along the path means a quarter turn, expected
    // in full after a single frame.
    agent->SetDestination({4, 3, 0});
    eng.AdvanceFrames(1);
    EXPECT_NEAR(go->transform()->rotation(), 90.0f, 1e-3) << "+x turned to the way it goes";
}

TEST_F(AgentFixture, ADisabledAgentNeitherTakesADestinationNorMoves) {
    agent->SetDestination({10, 0, 0});
    eng.Advance(1);
    EXPECT_NEAR(Pos().x, 2.0f, 1e-4);
    agent->SetEnabled(false);
    // Disabling drops the path, which is why enabling the agent again does not resume the walk.
    EXPECT_FALSE(agent->hasPath());
    eng.Advance(1);
    EXPECT_NEAR(Pos().x, 2.0f, 1e-4);
    LogCapture log;
    EXPECT_FALSE(agent->SetDestination({0, 5, 0}));
    EXPECT_TRUE(log.Contains("disabled or inactive"));
    agent->SetEnabled(true);
    eng.Advance(1);
    EXPECT_NEAR(Pos().x, 2.0f, 1e-4) << "re-enabled without a path: it waits for one";
    // Warp places the object at once but leaves its z alone: 2 stays although 9 is passed.
    EXPECT_TRUE(agent->Warp({-1, -1, 9}));
    EXPECT_EQ(Pos(), Vector3(-1, -1, 2));
}

// A monster walked by its agent carries a body and a trigger box: the body follows the
// transform, and its trigger meets a still collider on the way.
TEST_F(AgentFixture, AnAgentMovedBodyMeetsStillTriggers) {
    struct Hits : Component {
        int enters = 0, exits = 0;
        void OnTriggerEnter2D(Collider2D*) override { enters++; }
        void OnTriggerExit2D(Collider2D*) override { exits++; }
    };
    auto* rb = go->AddComponent<Rigidbody2D>();
    // Kinematic, so that gravity does not pull the body off the agent's path.
    rb->SetBodyType(RigidbodyType2D::Kinematic);
    go->AddComponent<BoxCollider2D>()->isTrigger = true;
    auto* hits = go->AddComponent<Hits>();
    GameObject* shield = GameObject::Create("shield");
    shield->transform()->SetPosition({5, 0, 0});
    shield->AddComponent<BoxCollider2D>();

    agent->SetDestination({10, 0, 0});
    // The walk takes 5 seconds and passes the shield half way; the extra second covers arrival, so
    // both the enter and the exit have been reported.
    eng.Advance(6);
    EXPECT_EQ(hits->enters, 1);
    EXPECT_EQ(hits->exits, 1);
    EXPECT_NEAR(rb->position().x, 10.0f, 1e-4);
}
