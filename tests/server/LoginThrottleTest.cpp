// Failed logins are throttled per account and per address; password hashes run a few at a time.
#include <thread>

#include "server_fixture.h"

using namespace servertest;

namespace {

class LoginThrottleTest : public ServiceTest {
protected:
    void SetUp() override {
        ServiceTest::SetUp();
        auto o = Options();
        o.limits.failedLoginsPerAccount = 5;
        o.limits.failedLoginsPerAddress = 8;
        o.limits.failedLoginWindowSeconds = 60;
        Restart(o);
        Register("me@example.com", "meuser", "secret1");
        Register("you@example.com", "youuser", "secret2");
    }
    Answer LoginFrom(const std::string& address, const std::string& email, const std::string& password) {
        json body{{"TitleId", kTitle}, {"Email", email}, {"Password", password}};
        Answer a;
        a.reply = service->Handle("/Client/LoginWithEmailAddress", {{"Content-Type", "application/json"}}, body.dump(),
                                  address);
        a.status = a.reply.status;
        a.body = json::parse(a.reply.body);
        return a;
    }
};

}  // namespace

TEST_F(LoginThrottleTest, WrongPasswordsLockTheAccountUntilTheWindowEnds) {
    for (int i = 0; i < 5; ++i) ASSERT_EQ(LoginFrom("", "me@example.com", "wrong-pw").ErrorCode(), 1142) << i;
    // Now even the right password is refused, and says how long to wait.
    auto locked = LoginFrom("", "ME@example.com", "secret1");
    EXPECT_EQ(locked.status, 429);
    EXPECT_EQ(locked.ErrorCode(), 1199);
    EXPECT_EQ(locked.body["retryAfterSeconds"], 60);
    EXPECT_EQ(locked.reply.retryAfterSeconds, 60);
    // Another account is not held up.
    EXPECT_EQ(LoginFrom("", "you@example.com", "secret2").status, 200);

    clock->AdvanceSeconds(59);
    EXPECT_EQ(LoginFrom("", "me@example.com", "secret1").body["retryAfterSeconds"], 1);
    clock->AdvanceSeconds(1);
    EXPECT_EQ(LoginFrom("", "me@example.com", "secret1").status, 200);
}

TEST_F(LoginThrottleTest, ASuccessfulLoginClearsTheAccountsCount) {
    for (int i = 0; i < 4; ++i) ASSERT_EQ(LoginFrom("", "me@example.com", "wrong-pw").ErrorCode(), 1142);
    ASSERT_EQ(LoginFrom("", "me@example.com", "secret1").status, 200);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(LoginFrom("", "me@example.com", "wrong-pw").ErrorCode(), 1142) << i;
    EXPECT_EQ(LoginFrom("", "me@example.com", "secret1").status, 200);
}

TEST_F(LoginThrottleTest, OneAddressTryingManyAccountsIsThrottled) {
    const std::string attacker = "203.0.113.7";
    // Unknown accounts count for the address too.
    for (int i = 0; i < 4; ++i)
        ASSERT_EQ(LoginFrom(attacker, "nobody" + std::to_string(i) + "@example.com", "guess-pw").ErrorCode(), 1001);
    for (int i = 0; i < 4; ++i) ASSERT_EQ(LoginFrom(attacker, "you@example.com", "guess-" + std::to_string(i)).ErrorCode(), 1142);
    auto refused = LoginFrom(attacker, "me@example.com", "secret1");
    EXPECT_EQ(refused.ErrorCode(), 1199);
    EXPECT_EQ(refused.body["retryAfterSeconds"], 60);
    // The same player from elsewhere logs in.
    EXPECT_EQ(LoginFrom("198.51.100.2", "me@example.com", "secret1").status, 200);
    clock->AdvanceSeconds(60);
    EXPECT_EQ(LoginFrom(attacker, "me@example.com", "secret1").status, 200);
}

TEST_F(LoginThrottleTest, PasswordHashesRunNoMoreThanTheirSlotsAtOnce) {
    auto o = Options();
    o.limits.concurrentPasswordHashes = 2;
    o.limits.failedLoginsPerAccount = 1000;
    // Dear enough that the hashes overlap: about a millisecond each.
    o.passwordCost = server::PasswordCost{2, 1 << 20};
    Restart(o);
    Register("crowd@example.com", "crowduser", "secret1");
    std::vector<std::thread> threads;
    std::atomic<int> ok{0};
    for (int t = 0; t < 16; ++t)
        threads.emplace_back([&] {
            for (int i = 0; i < 4; ++i)
                if (Login("crowd@example.com", "secret1").status == 200) ++ok;
        });
    for (auto& t : threads) t.join();
    EXPECT_EQ(ok.load(), 64) << "the rest queue; none is refused";
    EXPECT_EQ(service->GetStats().peakPasswordHashes, 2);
}

namespace {

struct GuessCase {
    const char* name;  // also names the accounts
    bool manyAccounts;  // one guess at each of 64 accounts, else 64 at one account
    int expectedChecks;
};

}  // namespace

// Guesses sent at once all pass a limit that counts only failures already known: each must count
// before its hash, so no more passwords are checked than the limit allows.
TEST_F(LoginThrottleTest, GuessesSentAtOnceCheckNoMorePasswordsThanTheLimit) {
    const GuessCase cases[] = {
        {"single", false, 5},  // the per-account limit
        {"many", true, 8},     // the per-address limit
    };
    constexpr int kGuesses = 64;
    for (const auto& tc : cases) {
        SCOPED_TRACE(tc.name);
        auto o = Options();
        o.limits.failedLoginsPerAccount = 5;
        o.limits.failedLoginsPerAddress = tc.manyAccounts ? 8 : 1000;
        o.limits.concurrentPasswordHashes = kGuesses;
        // Dear enough that the hashes overlap.
        o.passwordCost = server::PasswordCost{2, 1 << 20};
        Restart(o);
        const int accounts = tc.manyAccounts ? kGuesses : 1;
        for (int i = 0; i < accounts; ++i) Register(std::string(tc.name) + std::to_string(i) + "@example.com");
        // Opening a reading connection each would space the guesses out.
        service->OpenReaders(kGuesses + 1);
        const uint64_t before = service->GetStats().passwordHashes;

        std::atomic<int> ready{0}, wrong{0}, throttled{0};
        std::vector<std::thread> threads;
        for (int i = 0; i < kGuesses; ++i)
            threads.emplace_back([&, i] {
                ++ready;
                while (ready.load() < kGuesses) std::this_thread::yield();
                const std::string email = std::string(tc.name) + std::to_string(tc.manyAccounts ? i : 0) + "@example.com";
                const int code = LoginFrom("203.0.113.9", email, "guess-" + std::to_string(i)).ErrorCode();
                if (code == 1142) ++wrong;
                if (code == 1199) ++throttled;
            });
        for (auto& t : threads) t.join();
        EXPECT_EQ(service->GetStats().passwordHashes - before, static_cast<uint64_t>(tc.expectedChecks));
        EXPECT_EQ(wrong.load(), tc.expectedChecks);
        EXPECT_EQ(throttled.load(), kGuesses - tc.expectedChecks);
    }
}

TEST_F(LoginThrottleTest, SignUpsFromOneAddressAreThrottled) {
    auto o = Options();
    o.limits.signUpsPerAddress = 3;
    o.limits.signUpWindowSeconds = 60;
    Restart(o);
    auto signUp = [&](const std::string& address, const std::string& name, const std::string& email = "") {
        json body{{"TitleId", kTitle}, {"Email", email.empty() ? name + "@example.com" : email}, {"Username", name},
                  {"Password", "secret1"}};
        Answer a;
        a.reply = service->Handle("/Client/RegisterPlayFabUser", {{"Content-Type", "application/json"}}, body.dump(),
                                  address);
        a.status = a.reply.status;
        a.body = json::parse(a.reply.body);
        return a;
    };
    const std::string flooder = "203.0.113.7";
    // A refused sign-up (name taken) costs its slot too: the check is what costs.
    EXPECT_EQ(signUp(flooder, "flood0", "me@example.com").ErrorCode(), 1006);
    EXPECT_EQ(signUp(flooder, "flood1").status, 200);
    EXPECT_EQ(signUp(flooder, "flood2").status, 200);
    auto refused = signUp(flooder, "flood3");
    EXPECT_EQ(refused.status, 429);
    EXPECT_EQ(refused.ErrorCode(), 1199);
    EXPECT_EQ(refused.body["retryAfterSeconds"], 60);
    EXPECT_EQ(refused.reply.retryAfterSeconds, 60);
    // Another address, and the game's own in-process back end, are not held up.
    EXPECT_EQ(signUp("198.51.100.2", "other1").status, 200);
    EXPECT_EQ(signUp("", "inside1").status, 200);
    clock->AdvanceSeconds(59);
    EXPECT_EQ(signUp(flooder, "flood3").body["retryAfterSeconds"], 1);
    clock->AdvanceSeconds(1);
    EXPECT_EQ(signUp(flooder, "flood3").status, 200);
}
