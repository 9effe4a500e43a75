/*
 * Tests the queue that carries work from other threads to the one that drains it. In plain mode,
 * posted work runs at the next Drain in posting order. In lockstep mode, Expect hands out a ticket
 * when a call is sent, Answer delivers the work for it, and that work runs by ticket order and
 * frame time, so thread timing does not change the result. The queue is static and shared by the
 * tests, so the fixtures reset it around each one.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

#include "engine/base/MainThread.h"

using engine::MainThreadQueue;

namespace {

class MainThreadTest : public ::testing::Test {
protected:
    void SetUp() override { MainThreadQueue::Clear(); }
    // Work left in the queue may refer to locals of the finished test, so it is dropped here.
    // Lockstep and the frame time go back too, or the next plain test would inherit them.
    void TearDown() override {
        MainThreadQueue::Clear();
        MainThreadQueue::SetLockstep(false);
        MainThreadQueue::SetFrameTime(0);
    }
};

TEST_F(MainThreadTest, WorkRunsInPostingOrderAndWorkPostedWhileDrainingWaitsForTheNextDrain) {
    std::vector<int> ran;
    MainThreadQueue::Post([&] {
        ran.push_back(1);
        MainThreadQueue::Post([&] { ran.push_back(3); });
    });
    MainThreadQueue::Post([&] { ran.push_back(2); });
    // Drain takes the two items that were waiting when it began. The item posted meanwhile stays
    // for the next call, so work that posts itself again cannot keep one drain going for ever.
    EXPECT_EQ(MainThreadQueue::Drain(), 2);
    EXPECT_EQ(ran, (std::vector<int>{1, 2}));
    EXPECT_EQ(MainThreadQueue::Pending(), 1u);
    EXPECT_EQ(MainThreadQueue::Drain(), 1);
    EXPECT_EQ(ran, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(MainThreadQueue::Drain(), 0);
}

TEST_F(MainThreadTest, PostsFromManyThreadsAllRunOnTheDrainingThread) {
    const auto drainer = std::this_thread::get_id();
    // Atomic because a failure would count from several threads at once. `ran` can be a plain int,
    // as the work is meant to run on the draining thread alone.
    std::atomic<int> wrongThread{0};
    int ran = 0;
    std::vector<std::thread> posters;
    for (int t = 0; t < 4; ++t)
        posters.emplace_back([&] {
            for (int i = 0; i < 100; ++i)
                MainThreadQueue::Post([&] {
                    if (std::this_thread::get_id() != drainer) ++wrongThread;
                    ++ran;
                });
        });
    for (auto& p : posters) p.join();
    EXPECT_EQ(MainThreadQueue::Drain(), 400);
    EXPECT_EQ(ran, 400);
    EXPECT_EQ(wrongThread.load(), 0);
}

TEST_F(MainThreadTest, ClearDropsWhatWasPosted) {
    bool ran = false;
    MainThreadQueue::Post([&] { ran = true; });
    MainThreadQueue::Clear();
    EXPECT_EQ(MainThreadQueue::Drain(), 0);
    EXPECT_FALSE(ran);
}

class LockstepQueue : public MainThreadTest {
protected:
    void SetUp() override {
        // The base SetUp comes first: its Clear puts the frame time back to 0 and would undo the
        // 1.0 set below.
        MainThreadTest::SetUp();
        MainThreadQueue::SetLockstep(true);
        MainThreadQueue::SetFrameTime(1.0);
    }
    // One frame of 1/60 s as the engine starts it: wait for the answers, move the time, drain.
    void NextFrame() {
        // A failed ASSERT leaves only this helper, not the test that called it. The 10 seconds are
        // a limit in real time, not frame time.
        ASSERT_TRUE(MainThreadQueue::WaitForAnswers(10));
        MainThreadQueue::SetFrameTime(MainThreadQueue::FrameTime() + 1.0 / 60);
        MainThreadQueue::Drain();
    }
};

TEST_F(LockstepQueue, AnswersFromOtherThreadsRunInTheOrderTheCallsWereSentAtTheNextFrame) {
    std::vector<int> ran;
    std::vector<uint64_t> tickets;
    // The order in which tickets are taken is the order in which their answers run.
    for (int i = 0; i < 4; ++i) tickets.push_back(MainThreadQueue::Expect());
    EXPECT_EQ(MainThreadQueue::Unanswered(), 4u);
    // Answered backwards, each from its own thread, some only after a wall-clock while.
    std::vector<std::thread> answerers;
    for (int i = 3; i >= 0; --i)
        answerers.emplace_back([&, i] {
            // Ticket 3 is answered at once and ticket 0 after 60 ms, the reverse of the sending
            // order.
            std::this_thread::sleep_for(std::chrono::milliseconds(20 * (3 - i)));
            MainThreadQueue::Answer(tickets[i], [&ran, i] { ran.push_back(i); });
        });
    // Not inside the sending frame, even when already answered.
    EXPECT_EQ(MainThreadQueue::Drain(), 0);
    // The wait inside NextFrame gathers the four answers. The threads are joined only afterwards,
    // so the join cannot hide a wait that returns too early.
    NextFrame();
    for (auto& t : answerers) t.join();
    EXPECT_EQ(ran, (std::vector<int>{0, 1, 2, 3}));
    EXPECT_EQ(MainThreadQueue::Unanswered(), 0u);
}

TEST_F(LockstepQueue, ADelayedAnswerRunsAtTheFirstFrameThatLateInFrameTime) {
    struct Case {
        double delaySeconds;
        int frame;  // the frame after the sending one at which it runs
    };
    // With frames of 1/60 s, 0.1 s is 6 frames and 0.5 s is 30. No delay still means frame 1, as
    // an answer never runs in the sending frame. The counts are exact although 1/60 has no exact
    // binary value, so a due time missed by rounding would show up as 7 instead of 6.
    for (const Case c : {Case{0, 1}, Case{0.1, 6}, Case{0.5, 30}, Case{1.0 / 60, 1}}) {
        SCOPED_TRACE(c.delaySeconds);
        bool ran = false;
        const uint64_t ticket = MainThreadQueue::Expect();
        MainThreadQueue::Answer(ticket, [&] { ran = true; }, c.delaySeconds);
        int frame = 0;
        // The limit of 100 frames turns an answer that never runs into a failed check instead of
        // an endless loop.
        while (!ran && frame < 100) {
            NextFrame();
            ++frame;
        }
        EXPECT_EQ(frame, c.frame);
    }
}

TEST_F(LockstepQueue, OutsideLockstepATicketIsZeroAndItsAnswerAPlainPost) {
    MainThreadQueue::SetLockstep(false);
    const uint64_t ticket = MainThreadQueue::Expect();
    EXPECT_EQ(ticket, 0u);
    bool ran = false;
    // The delay of 5 s has no effect outside lockstep: the work runs at the very next drain.
    MainThreadQueue::Answer(ticket, [&] { ran = true; }, 5);
    EXPECT_EQ(MainThreadQueue::Drain(), 1);
    EXPECT_TRUE(ran);
}

TEST_F(LockstepQueue, AnAnswerThatNeverComesStopsTheWaitAtItsLimitOnceAndRunsWhenItComes) {
    const uint64_t ticket = MainThreadQueue::Expect();
    EXPECT_FALSE(MainThreadQueue::WaitForAnswers(0.05));
    // Given up on: the next frames do not wait for it again.
    const auto start = std::chrono::steady_clock::now();
    EXPECT_TRUE(MainThreadQueue::WaitForAnswers(10));
    // Far below the 10 s limit, yet generous for a slow machine: passing means the wait did not
    // sit out its time.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
    bool ran = false;
    MainThreadQueue::Answer(ticket, [&] { ran = true; });
    MainThreadQueue::Drain();
    EXPECT_TRUE(ran);
}

TEST_F(LockstepQueue, ClearForgetsOpenTicketsAndTheirLateAnswers) {
    const uint64_t ticket = MainThreadQueue::Expect();
    MainThreadQueue::Clear();
    // No ticket is open after Clear, so the wait succeeds even with this short limit.
    EXPECT_TRUE(MainThreadQueue::WaitForAnswers(0.05));
    bool ran = false;
    MainThreadQueue::Answer(ticket, [&] { ran = true; });
    NextFrame();
    EXPECT_FALSE(ran);
}

// A game started after Clear counts its frames from zero: its first call is answered on time, not
// once its clock reaches where the last game's stopped.
TEST_F(LockstepQueue, AfterClearTheNextGamesCallsAreDueByItsOwnClock) {
    MainThreadQueue::SetFrameTime(600.0);
    MainThreadQueue::Clear();
    EXPECT_EQ(MainThreadQueue::FrameTime(), 0.0);
    bool ran = false;
    // The clock is at 0, so the answer is due at 0.1 s, frame 6, within the ten allowed. Counted
    // from the old 600 s it would not run in this loop.
    MainThreadQueue::Answer(MainThreadQueue::Expect(), [&] { ran = true; }, 0.1);
    for (int frame = 0; frame < 10 && !ran; ++frame) NextFrame();
    EXPECT_TRUE(ran);
}

}  // namespace
