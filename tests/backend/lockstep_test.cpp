// In lockstep a call sent during one frame is answered at the start of a fixed later frame,
// whatever the wall clock says: the next one, or as many frames on as its delay takes.
#include <memory>
#include <vector>

#include "client_fixture.h"
#include "engine/core/Engine.h"
#include "server/Operator.h"

using namespace clienttest;

namespace {

class LockstepCalls : public ClientTest {
protected:
    void SetUp() override {
        ClientTest::SetUp();
        engine::MainThreadQueue::SetLockstep(true);
        eng = std::make_unique<engine::Engine>();
        eng->AdvanceFrames(1);
    }
    void TearDown() override {
        eng.reset();
        engine::MainThreadQueue::SetLockstep(false);
        ClientTest::TearDown();
    }

    // Sends `count` calls of `route` in one frame and runs frames until all are answered; the
    // order the answers came in is left in `order`. Returns the frames it took (-1: none came).
    int FramesToAnswer(BackendTransport& transport, const std::string& route, int count, std::vector<int>& order) {
        for (int i = 0; i < count; ++i)
            transport.Send(TransportRequest{route, {{"Content-Type", "application/json"}}, "{}"},
                           [&order, i](TransportReply) { order.push_back(i); });
        for (int frame = 1; frame <= 600; ++frame) {
            eng->AdvanceFrames(1);
            if (static_cast<int>(order.size()) == count) return frame;
        }
        return -1;
    }

    std::unique_ptr<engine::Engine> eng;
};

TEST_P(LockstepCalls, EveryCallOfAFrameIsAnsweredAtTheNextFrameInTheOrderSent) {
    auto transport = NewTransport(3000);
    for (int round = 0; round < 5; ++round) {
        std::vector<int> order;
        EXPECT_EQ(FramesToAnswer(*transport, "/Client/GetTime", 6, order), 1) << "round " << round;
        EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 3, 4, 5}));
    }
}

INSTANTIATE_TEST_SUITE_P(Via, LockstepCalls, ::testing::Values(Via::InProcess, Via::Http), ViaName);

class LockstepDelays : public LockstepCalls {};

TEST_P(LockstepDelays, TheEmbeddedServersDelaysCountInFrameTime) {
    struct Case {
        const char* what;
        int latencyMs;
        int faultDelayMs;
        int timeoutMs;
        int frames;
        bool timedOut;
    };
    for (const Case c : {Case{"latency", 200, 0, 3000, 12, false}, Case{"operator's delay", 0, 500, 3000, 30, false},
                         Case{"both", 100, 400, 3000, 30, false},
                         Case{"held past the time-out", 0, 5000, 1000, 60, true}}) {
        SCOPED_TRACE(c.what);
        if (c.faultDelayMs) {
            server::FaultSpec f;
            f.route = "/Client/GetTime";
            f.delayMs = c.faultDelayMs;
            server::Operator(DbFile()).AddFault(f);
        }
        InProcessTransportOptions o;
        o.latencyMs = c.latencyMs;
        o.timeoutMs = c.timeoutMs;
        InProcessTransport transport(service, o);
        std::optional<bool> timedOut;
        transport.Send(TransportRequest{"/Client/GetTime", {{"Content-Type", "application/json"}}, "{}"},
                       [&](TransportReply r) { timedOut = r.localErrorCode != 0; });
        int frames = 0;
        while (!timedOut && frames < 600) {
            eng->AdvanceFrames(1);
            ++frames;
        }
        EXPECT_EQ(frames, c.frames);
        EXPECT_EQ(timedOut, c.timedOut);
    }
}

INSTANTIATE_TEST_SUITE_P(Via, LockstepDelays, ::testing::Values(Via::InProcess), ViaName);

}  // namespace
