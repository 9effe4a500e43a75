#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "engine/base/MainThread.h"

using engine::MainThreadQueue;

namespace {

class MainThreadTest : public ::testing::Test {
protected:
    void SetUp() override { MainThreadQueue::Clear(); }
    void TearDown() override { MainThreadQueue::Clear(); }
};

TEST_F(MainThreadTest, WorkRunsInPostingOrderAndWorkPostedWhileDrainingWaitsForTheNextDrain) {
    std::vector<int> ran;
    MainThreadQueue::Post([&] {
        ran.push_back(1);
        MainThreadQueue::Post([&] { ran.push_back(3); });
    });
    MainThreadQueue::Post([&] { ran.push_back(2); });
    EXPECT_EQ(MainThreadQueue::Drain(), 2);
    EXPECT_EQ(ran, (std::vector<int>{1, 2}));
    EXPECT_EQ(MainThreadQueue::Pending(), 1u);
    EXPECT_EQ(MainThreadQueue::Drain(), 1);
    EXPECT_EQ(ran, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(MainThreadQueue::Drain(), 0);
}

TEST_F(MainThreadTest, PostsFromManyThreadsAllRunOnTheDrainingThread) {
    const auto drainer = std::this_thread::get_id();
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

}  // namespace
