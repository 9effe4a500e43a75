/*
 * Checks the inventory routes: adding, subtracting, paging, repeated requests, access rights and
 * concurrent spending. Requests are signed with the player's entity token instead of the session
 * ticket. `Add` and `Sub` build their body in `Change` and return the raw JSON, and balances are
 * then read back separately, so that an answer and its effect are checked apart. Refused changes
 * must leave the balance as it was.
 */
#include <thread>

#include "server_fixture.h"

using namespace servertest;

namespace {

class EconomyTest : public ServiceTest {
protected:
    Player me;
    void SetUp() override {
        ServiceTest::SetUp();
        me = Register("me@example.com");
    }
    // Returns the JSON body only, so callers read the status from "code" and a refusal from
    // "errorCode".
    json Change(const char* route, int64_t amount, const std::string& item = kGold, json extra = json::object()) {
        json body{{"Entity", {{"Id", me.entityId}, {"Type", "title_player_account"}}},
                  {"Item", {{"Id", item}}},
                  {"Amount", amount}};
        // The merge is shallow: an `Item` in `extra` replaces the whole default `Item`, so it must
        // bring its own `Id`. Other fields, such as `IdempotencyId`, are simply added.
        body.update(extra);
        return Call(route, body, "", me.entityToken).body;
    }
    json Add(int64_t amount, const std::string& item = kGold, json extra = json::object()) {
        return Change("/Inventory/AddInventoryItems", amount, item, extra);
    }
    json Sub(int64_t amount, const std::string& item = kGold, json extra = json::object()) {
        return Change("/Inventory/SubtractInventoryItems", amount, item, extra);
    }
};

}  // namespace

TEST_F(EconomyTest, ANewPlayerHasNoItemListAtAll) {
    auto a = Call("/Inventory/GetInventoryItems", json{{"Entity", {{"Id", me.entityId}, {"Type", "title_player_account"}}},
                                                        {"Count", 10}},
                  "", me.entityToken);
    ASSERT_EQ(a.status, 200);
    // The field is missing, not an empty array, so a reader has to test for it before using it.
    EXPECT_FALSE(a.Data().contains("Items"));
}

TEST_F(EconomyTest, AddAndSubtractNeverGoBelowZero) {
    EXPECT_EQ(Add(100)["code"], 200);
    EXPECT_EQ(Add(50, kEnergy)["code"], 200);
    EXPECT_EQ(Sub(30)["code"], 200);
    EXPECT_EQ(Balance(me, kGold), 70);

    // One more than the 70 held. The request is refused as a whole and does not take what is
    // there.
    json refused = Sub(71);
    EXPECT_EQ(refused["errorCode"], 1059);
    EXPECT_EQ(refused["code"], 400);
    EXPECT_EQ(Balance(me, kGold), 70);
    EXPECT_EQ(Sub(70)["code"], 200);
    EXPECT_EQ(Balance(me, kGold), 0);
    EXPECT_EQ(Sub(1)["errorCode"], 1059);
    // An item the player never held is a balance of 0 too.
    EXPECT_EQ(Sub(1, kEnergy)["code"], 200);
    // Energy received 50 near the start, so taking 1 leaves 49; the empty gold stack has no
    // influence on it.
    EXPECT_EQ(Balance(me, kEnergy), 49);

    // The item ids of the catalog match in any letter case; other ids are unknown.
    std::string upper = kGold;
    for (char& c : upper) c = static_cast<char>(std::toupper(c));
    EXPECT_EQ(Add(5, upper)["code"], 200);
    // The upper-case id landed in the same stack as the usual one and did not open a second.
    EXPECT_EQ(Balance(me, kGold), 5);
    EXPECT_EQ(Add(5, "not-a-currency")["errorCode"], 1047);
    for (int64_t bad : {0LL, -5LL, 3000000000LL}) EXPECT_EQ(Add(bad)["errorCode"], 1000) << bad;
    // The amount alone is the largest signed 32-bit value and would be accepted by itself; added
    // to the 5 already held it goes over.
    EXPECT_EQ(Add(2147483647)["errorCode"], 1000);  // the balance would overflow
    EXPECT_EQ(Balance(me, kGold), 5);
}

TEST_F(EconomyTest, EmptyStacksStayUnlessAskedToGo) {
    Add(10);
    Sub(10);
    // An empty body is enough: without an `Entity` the token decides whose inventory is read.
    auto kept = Call("/Inventory/GetInventoryItems", json::object(), "", me.entityToken).Data()["Items"];
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(kept[0]["Amount"], 0);
    EXPECT_EQ(kept[0]["StackId"], "default");
    // Fills the kept stack again, so that the next subtraction empties it a second time, now with
    // the flag set.
    Add(10);
    Sub(10, kGold, json{{"DeleteEmptyStacks", true}});
    // With its only stack gone, the player is back to having no `Items` field.
    EXPECT_FALSE(Call("/Inventory/GetInventoryItems", json::object(), "", me.entityToken).Data().contains("Items"));
}

TEST_F(EconomyTest, ARepeatedIdempotencyIdIsNotCarriedOutTwice) {
    json first = Add(40, kGold, json{{"IdempotencyId", "save-17"}});
    json again = Add(40, kGold, json{{"IdempotencyId", "save-17"}});
    // The repeat is answered with the first call's transaction ids, so a client that lost the
    // first answer can still match it.
    EXPECT_EQ(first["data"]["TransactionIds"], again["data"]["TransactionIds"]);
    EXPECT_EQ(again["data"]["IdempotencyId"], "save-17");
    // 40, not 80: the second call reported success without adding anything.
    EXPECT_EQ(Balance(me, kGold), 40);
}

// A grant sent again after the server restarted (the game's owed grants and mails do so) is
// remembered from the database, not from memory.
TEST_F(EconomyTest, ARepeatedIdempotencyIdIsRememberedAcrossARestart) {
    json first = Add(500, kGold, json{{"IdempotencyId", "mail-Mail_gift-1767312012334-0"}});
    ASSERT_EQ(first["code"], 200);
    // Drops what the service held in memory and keeps the database; the entity token from before
    // the restart is still accepted.
    Restart(Options());
    json again = Add(500, kGold, json{{"IdempotencyId", "mail-Mail_gift-1767312012334-0"}});
    EXPECT_EQ(again["code"], 200);
    EXPECT_EQ(first["data"]["TransactionIds"], again["data"]["TransactionIds"]);
    EXPECT_EQ(Balance(me, kGold), 500);
}

TEST_F(EconomyTest, PagesFollowTheContinuationToken) {
    // Each call gives its own `StackId`, which makes five stacks of gold with 1 to 5 in them; with
    // the default stack there would be a single entry of 15.
    for (int i = 0; i < 5; ++i) Add(i + 1, kGold, json{{"Item", {{"Id", kGold}, {"StackId", "s" + std::to_string(i)}}}});
    std::vector<int64_t> amounts;
    json body{{"Count", 2}};
    int pages = 0;
    for (;;) {
        auto a = Call("/Inventory/GetInventoryItems", body, "", me.entityToken);
        ASSERT_EQ(a.status, 200) << a.body.dump();
        ++pages;
        for (const auto& i : a.Data()["Items"]) amounts.push_back(i["Amount"]);
        // The last page carries no token, and that is the only normal way out of the loop. With
        // two per page the sizes are 2, 2 and 1, hence three pages.
        if (!a.Data().contains("ContinuationToken")) break;
        body["ContinuationToken"] = a.Data()["ContinuationToken"];
    }
    EXPECT_EQ(pages, 3);
    EXPECT_EQ(amounts, (std::vector<int64_t>{1, 2, 3, 4, 5}));
    // A count that is too high is refused, not silently lowered.
    EXPECT_EQ(Call("/Inventory/GetInventoryItems", json{{"Count", 51}}, "", me.entityToken).ErrorCode(), 1000);
    // A token the service cannot read is an error; it does not start again at the first page.
    EXPECT_EQ(Call("/Inventory/GetInventoryItems", json{{"ContinuationToken", "zz"}}, "", me.entityToken).ErrorCode(), 1000);
}

TEST_F(EconomyTest, AnEntityTokenReachesOnlyItsOwnInventory) {
    auto other = Register("other@example.com");
    json body{{"Entity", {{"Id", other.entityId}, {"Type", "title_player_account"}}}, {"Item", {{"Id", kGold}}}, {"Amount", 5}};
    auto a = Call("/Inventory/AddInventoryItems", body, "", me.entityToken);
    EXPECT_EQ(a.ErrorCode(), 1089);
    EXPECT_EQ(Balance(other, kGold), 0);
    // The id is now the caller's own but the type is wrong, which is a malformed request (1000)
    // and not a lack of rights (1089).
    body["Entity"] = json{{"Id", me.entityId}, {"Type", "master_player_account"}};
    EXPECT_EQ(Call("/Inventory/AddInventoryItems", body, "", me.entityToken).ErrorCode(), 1000);
}

TEST_F(EconomyTest, ConcurrentSpendingNeverOverdraws) {
    Add(100);
    // A second login gives the same player another token, so the two threads act as two sessions
    // on one balance.
    auto second = Login("me@example.com", "secret1").Data()["EntityToken"]["EntityToken"].get<std::string>();
    std::atomic<int> ok{0}, refused{0}, other{0};
    // Only counts outcomes; the expectations follow after both threads are joined. Any answer that
    // is neither success nor 1059 lands in `other`, for instance an error caused by the two
    // threads getting in each other's way.
    auto spend = [&](const std::string& token) {
        for (int i = 0; i < 40; ++i) {
            json body{{"Item", {{"Id", kGold}}}, {"Amount", 3}};
            auto r = service->Handle("/Inventory/SubtractInventoryItems",
                                     {{"Content-Type", "application/json"}, {"X-EntityToken", token}}, body.dump());
            int code = json::parse(r.body).value("errorCode", 0);
            if (r.status == 200) ++ok;
            else if (code == 1059) ++refused;
            else ++other;
        }
    };
    std::thread a(spend, me.entityToken), b(spend, second);
    a.join();
    b.join();
    EXPECT_EQ(other.load(), 0);
    // 100 gold pays for 33 purchases of 3 and leaves 1. The threads make 2 × 40 = 80 attempts, so
    // the other 47 must be refused, whatever the order.
    EXPECT_EQ(ok.load(), 33);
    EXPECT_EQ(refused.load(), 47);
    EXPECT_EQ(Balance(me, kGold), 1);
}
