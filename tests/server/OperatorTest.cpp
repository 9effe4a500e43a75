#include <fstream>
#include <sstream>

#include "server_fixture.h"
#include "server/CommandLine.h"
#include "server/Operator.h"

using namespace servertest;

namespace {

class OperatorTest : public ServiceTest {
protected:
    struct Run {
        int code;
        std::string out, err;
    };
    Run Cli(std::vector<std::string> args) {
        args.push_back("--db");
        args.push_back(DbFile().string());
        std::ostringstream out, err;
        int code = server::RunCommandLine(args, out, err);
        return {code, out.str(), err.str()};
    }
};

}  // namespace

TEST_F(OperatorTest, FaultsHitTheirRouteForTheirCount) {
    auto p = Register("me@example.com");
    server::Operator op(DbFile());
    op.AddFault({"/Client/GetTime", 1123, 0, false, 2});
    op.AddFault({"Client/GetTitleData", 0, 250, false, 1});
    op.AddFault({"*", 0, 0, true, 1});
    EXPECT_EQ(op.Faults().size(), 3u);

    auto first = Call("/Client/GetTime", json::object(), p.ticket);
    EXPECT_EQ(first.status, 503);
    EXPECT_EQ(first.ErrorCode(), 1123);
    EXPECT_EQ(Call("/Client/GetTime", json::object(), p.ticket).ErrorCode(), 1123);
    // The next call meets the catch-all drop; the call itself still happens.
    auto dropped = Call("/Client/GetTime", json::object(), p.ticket);
    EXPECT_TRUE(dropped.reply.drop);
    EXPECT_EQ(dropped.status, 200);
    auto delayed = Call("/Client/GetTitleData", json::object(), p.ticket);
    EXPECT_EQ(delayed.reply.delayMs, 250);
    EXPECT_EQ(delayed.status, 200);
    auto clean = Call("/Client/GetTime", json::object(), p.ticket);
    EXPECT_FALSE(clean.reply.drop);
    EXPECT_EQ(clean.reply.delayMs, 0);
    EXPECT_TRUE(op.Faults().empty());

    op.AddFault({"/Client/GetTime", 1199, 0, false, 1});
    auto throttled = Call("/Client/GetTime", json::object(), p.ticket);
    EXPECT_EQ(throttled.status, 429);
    EXPECT_EQ(throttled.body["retryAfterSeconds"], 1);
    EXPECT_EQ(throttled.reply.retryAfterSeconds, 1);
}

TEST_F(OperatorTest, BadOperatorInputIsRefusedWithAReason) {
    auto p = Register("me@example.com");
    server::Operator op(DbFile());
    auto refused = [&](auto&& fn, const std::string& words) {
        try {
            fn();
            ADD_FAILURE() << "not refused: " << words;
        } catch (const server::OperatorError& e) {
            EXPECT_NE(std::string(e.what()).find(words), std::string::npos) << e.what();
        }
    };
    refused([&] { op.AddFault({"/Client/Nope", 1123, 0, false, 1}); }, "no route");
    refused([&] { op.AddFault({"*", 4242, 0, false, 1}); }, "error code");
    refused([&] { op.AddFault({"*", 1123, 10, false, 1}); }, "exactly one");
    refused([&] { op.AddFault({"*", 1123, 0, false, 0}); }, "count");
    refused([&] { op.SendMail(p.id, "Gift", R"({"Expiration":1})"); }, "Mail_");
    refused([&] { op.SendMail(p.id, "Mail_x", "not json"); }, "JSON");
    refused([&] { op.SendMail(p.id, "Mail_x", R"({"Title":"t"})"); }, "Expiration");
    refused([&] { op.SendMail(p.id, "Mail_x", R"({"Expiration":1,"Items":[{"ItemId":"gold","Amount":1}]})"); }, "ItemId");
    refused([&] { op.SendMail("nobody@example.com", "Mail_x", R"({"Expiration":1})"); }, "no player");
    refused([&] { op.SetAccessFlags(p.id, std::nullopt, std::nullopt); }, "--access");
    refused([&] { server::Operator missing(dir.Path() / "missing.db"); }, "no database");
}

TEST_F(OperatorTest, CommandLineActsOnTheDatabase) {
    auto p = Register("me@example.com", "meuser", "secret1", "MeMe");
    EXPECT_EQ(Cli({"title-data", "set", "LatestVersion", "1.2.3"}).code, 0);
    EXPECT_EQ(Cli({"title-data", "list"}).out, "LatestVersion\t1.2.3\n");
    EXPECT_EQ(Call("/Client/GetTitleData", json::object(), p.ticket).Data()["Data"]["LatestVersion"], "1.2.3");

    EXPECT_EQ(Cli({"access", "set", "--player", "me@example.com", "--access", "false", "--ban", "True"}).code, 0);
    EXPECT_EQ(Cli({"device", "set", "--player", p.id, "--device-id", "phone-2"}).code, 0);
    auto ro = Call("/Client/GetUserReadOnlyData", json::object(), p.ticket).Data()["Data"];
    EXPECT_EQ(ro["PlayerAccess"]["Value"], "False");
    EXPECT_EQ(ro["PlayerBan"]["Value"], "True");
    EXPECT_EQ(ro["DeviceID"]["Value"], "phone-2");

    auto mail = Cli({"mail", "send", "--player", p.id, "--json", R"({"Title":"Gift","Expiration":99,"Items":[]})"});
    ASSERT_EQ(mail.code, 0) << mail.err;
    auto data = Call("/Client/GetUserData", json::object(), p.ticket).Data()["Data"];
    ASSERT_EQ(data.size(), 1u);
    EXPECT_EQ(data.begin().key().rfind("Mail_", 0), 0u);

    EXPECT_EQ(Cli({"clock", "shift", "-60"}).out, "clock offset -60 s\n");
    EXPECT_EQ(Cli({"clock", "shift", "+90"}).out, "clock offset 30 s\n");
    EXPECT_EQ(service->NowMs(), clock->NowMs() + 30000);
    EXPECT_EQ(Cli({"clock", "reset"}).code, 0);

    ASSERT_EQ(Cli({"fault", "add", "--route", "/Client/GetTime", "--error", "1127", "--count", "1"}).code, 0);
    EXPECT_NE(Cli({"fault", "list"}).out.find("error 1127"), std::string::npos);
    EXPECT_EQ(Call("/Client/GetTime", json::object(), p.ticket).ErrorCode(), 1127);
    Cli({"fault", "add", "--route", "*", "--drop", "--count", "3"});
    EXPECT_EQ(Cli({"fault", "clear"}).code, 0);
    EXPECT_FALSE(Call("/Client/GetTime", json::object(), p.ticket).reply.drop);

    Call("/Client/UpdatePlayerStatistics", json{{"Statistics", {{{"StatisticName", "MaxStage"}, {"Value", 9}}}}}, p.ticket);
    EXPECT_EQ(Cli({"stats"}).out, "1\t" + p.id + "\tMeMe\t9\n");
    Call("/Client/ExecuteCloudScript", json{{"FunctionName", "AddLog"}, {"FunctionParameter", {{"text", "hello"}}}},
         p.ticket);
    EXPECT_NE(Cli({"cloud-log", "--player", "me@example.com"}).out.find("\t" + p.id + "\thello"), std::string::npos);
    EXPECT_NE(Cli({"players"}).out.find(p.id + "\t" + p.entityId + "\tme@example.com\tmeuser\tMeMe\t"), std::string::npos);
    // Nothing the operator lists shows a password hash.
    EXPECT_EQ(Cli({"players"}).out.find("argon2"), std::string::npos);
}

TEST_F(OperatorTest, CommandLineRefusesBadUsage) {
    struct Case {
        std::vector<std::string> args;
        int code;
        const char* says;
    };
    std::vector<Case> cases = {
        {{"frobnicate"}, 2, "unknown command"},
        {{"clock", "shift", "soon"}, 2, "whole number"},
        {{"access", "set", "--player", "x", "--ban", "maybe"}, 2, "True or False"},
        {{"title-data", "set", "OnlyKey"}, 2, "arguments"},
        {{"fault", "add", "--route", "*", "--error", "1123", "--colour", "red"}, 2, "unknown option"},
        {{"device", "set", "--player", "nobody@example.com", "--device-id", "d"}, 1, "no player"},
        {{"mail", "send", "--player", "x"}, 2, "--json is required"},
    };
    for (const auto& c : cases) {
        auto r = Cli(c.args);
        EXPECT_EQ(r.code, c.code) << c.args[0];
        EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
    }
    std::ostringstream out, err;
    EXPECT_EQ(server::RunCommandLine({"--help"}, out, err), 0);
    for (const char* word : {"serve", "title-data", "mail send", "access set", "device set", "clock shift", "fault add",
                             "stats", "cloud-log", "players", "--secret-key-file"})
        EXPECT_NE(out.str().find(word), std::string::npos) << word;
    std::ostringstream out2, err2;
    EXPECT_EQ(server::RunCommandLine({"players"}, out2, err2), 2);
    EXPECT_NE(err2.str().find("--db is required"), std::string::npos);
}

TEST_F(OperatorTest, AcknowledgedWritesSurviveARestart) {
    auto p = Register("me@example.com", "meuser", "secret1");
    ASSERT_EQ(Call("/Client/UpdateUserData", json{{"Data", {{"PlayerData", "{\"nLevel\":7}"}}}}, p.ticket).status, 200);
    auto opts = Options();
    opts.durableWrites = true;
    Restart(opts);
    auto data = Call("/Client/GetUserData", json::object(), p.ticket);
    ASSERT_EQ(data.status, 200) << data.body.dump();  // the ticket lives in the file too
    EXPECT_EQ(data.Data()["Data"]["PlayerData"]["Value"], "{\"nLevel\":7}");
    EXPECT_EQ(Login("me@example.com", "secret1").status, 200);
    // The file holds no password and no live ticket in the clear.
    service.reset();
    std::ifstream in(DbFile(), std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(bytes.find("secret1"), std::string::npos);
    EXPECT_EQ(bytes.find(p.ticket), std::string::npos);
}
