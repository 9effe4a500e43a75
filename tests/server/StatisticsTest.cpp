// Player statistics: each one's aggregation, also under posts that race.
#include <climits>
#include <fstream>
#include <thread>

#include "server_fixture.h"
#include "server/Operator.h"
#include "server/ServerConfig.h"

using namespace servertest;
using server::StatisticAggregation;

namespace {

// Fixture that gives three statistics an aggregation each. Any other name is left out of the
// setting on purpose, to show the default.
class StatisticsTest : public ServiceTest {
protected:
    void SetUp() override {
        auto o = Options();
        o.statisticAggregation = {{"MaxStage", StatisticAggregation::Max},
                                  {"Kills", StatisticAggregation::Sum},
                                  {"LastScore", StatisticAggregation::Last}};
        service = std::make_unique<server::Service>(o);
    }
    Answer Post(const Player& p, const json& stats) {
        return Call("/Client/UpdatePlayerStatistics", json{{"Statistics", stats}}, p.ticket);
    }
    // Takes 64 bits, so that a test could also pass values wider than the 32-bit range its cases
    // use.
    static json Stat(const std::string& name, int64_t value) {
        return json{{"StatisticName", name}, {"Value", value}};
    }
    // Reads the stored value through the operator, since an answer to a post need not show it. A
    // missing row fails the test and still returns 0.
    int64_t Value(const Player& p, const std::string& name) {
        server::Operator op(DbFile());
        for (const auto& row : op.Statistics(name))
            if (row.playFabId == p.id) return row.value;
        ADD_FAILURE() << name << " has no value for " << p.id;
        return 0;
    }
};

}  // namespace

TEST_F(StatisticsTest, EachAggregationMeetsTheStoredValueAsItsSettingSays) {
    struct Case {
        const char* name;
        std::vector<int64_t> posts;
        int64_t left;
    };
    // The posts of a case are sent one by one. For Kills, 100+50-30 leaves 120, while INT32_MAX+1
    // stays at INT32_MAX instead of wrapping round. The negative MaxStage case shows that the
    // first post is not compared with a zero.
    const std::vector<Case> cases = {
        {"MaxStage", {100, 50}, 100},  // a late lower post
        {"MaxStage", {-9, -5, -7}, -5},
        {"MaxStage", {3}, 3},
        {"LastScore", {100, 50}, 50},
        {"Unnamed", {100, 50}, 50},  // not in the setting: the last value
        {"Kills", {100, 50, -30}, 120},
        {"Kills", {INT32_MAX, 1}, INT32_MAX},  // a sum stays a valid Value
        {"Kills", {INT32_MIN, -1}, INT32_MIN},
    };
    int n = 0;
    for (const auto& c : cases) {
        // A new player for each case, because several cases share a statistic name.
        auto p = Register("p" + std::to_string(++n) + "@example.com");
        for (int64_t v : c.posts) ASSERT_EQ(Post(p, json::array({Stat(c.name, v)})).status, 200);
        EXPECT_EQ(Value(p, c.name), c.left) << c.name << " case " << n;
    }
    // One call with several statistics aggregates each in its own way.
    auto p = Register("mixed@example.com");
    Post(p, json::array({Stat("MaxStage", 10), Stat("Kills", 10), Stat("LastScore", 10)}));
    Post(p, json::array({Stat("MaxStage", 4), Stat("Kills", 4), Stat("LastScore", 4)}));
    EXPECT_EQ(Value(p, "MaxStage"), 10);
    EXPECT_EQ(Value(p, "Kills"), 14);
    EXPECT_EQ(Value(p, "LastScore"), 4);
}

// 40 threads post different values at once. If the stored value were read and written back in
// separate steps, a lower post could overwrite a higher one.
TEST_F(StatisticsTest, RacingPostsOfAMaxStatisticLeaveTheHighest) {
    auto p = Register("racer@example.com");
    for (int round = 0; round < 5; ++round) {
        // Each round lies wholly above the last: round 1 posts 101 to 140, after 40 was the
        // highest. A value left from the round before therefore cannot pass.
        const int base = round * 100;
        std::atomic<int> ready{0};
        std::vector<std::thread> posts;
        // Started highest first, so that without the aggregation a lower value tends to land last.
        for (int v = 40; v >= 1; --v)
            posts.emplace_back([&, v] {
                // Threads wait here until all 40 have started, so that the posts overlap. The
                // value is captured by copy because the loop variable changes.
                ready.fetch_add(1);
                while (ready.load() < 40) std::this_thread::yield();
                EXPECT_EQ(Post(p, json::array({Stat("MaxStage", base + v)})).status, 200);
            });
        // Joined before the counter and the base, captured by reference, go out of scope.
        for (auto& t : posts) t.join();
        EXPECT_EQ(Value(p, "MaxStage"), base + 40) << "round " << round;
    }
}

// Checks the game's own configuration file, then that a mistaken setting throws with a message
// naming what is wrong.
TEST(StatisticAggregationConfig, TheGameRanksMaxStageByItsHighestAndMistakesStopTheServer) {
    std::ifstream in(std::string(GAME_ASSETS_DIR) + "/config/game.json");
    ASSERT_TRUE(in);
    const json config = json::parse(in);
    auto read = server::ReadStatisticAggregation(config.value("StatisticAggregation", json()));
    ASSERT_EQ(read.count("MaxStage"), 1u);
    EXPECT_EQ(read["MaxStage"], StatisticAggregation::Max);
    // An absent setting is no mistake and gives an empty table.
    EXPECT_TRUE(server::ReadStatisticAggregation(json()).empty());

    struct Bad {
        json config;
        const char* message;
    };
    const std::vector<Bad> bad = {
        {json{{"MaxStage", "Highest"}}, "\"StatisticAggregation\".\"MaxStage\" must be \"Max\", \"Last\" or \"Sum\""},
        {json{{"MaxStage", 1}}, "\"MaxStage\" must be"},
        {json{{"", "Max"}}, "empty statistic name"},
        {json::array({"MaxStage"}), "must be an object"},
    };
    for (const auto& b : bad) {
        try {
            server::ReadStatisticAggregation(b.config);
            // Reached only when nothing was thrown. An exception of another type is not caught and
            // fails the test as well.
            ADD_FAILURE() << b.config.dump() << " was accepted";
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find(b.message), std::string::npos) << e.what();
        }
    }
}
