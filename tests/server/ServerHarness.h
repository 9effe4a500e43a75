/*
 * Runs a server::Service on a database in a scratch folder and passes requests straight to its
 * handler, with no socket between. Call builds the headers, Raw hands them to the service and
 * parses the reply, and Register, Login and Balance are built on Call. Tests share the folder, the
 * clock and the service through ServiceTest. The clock and the database file outlast a Restart, so
 * players and tickets made before it can still be used.
 */
#pragma once
// A server on a scratch database with a hand-driven clock, and calls straight into its handler.
#include <gtest/gtest.h>

#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "server/Clock.h"
#include "support/scratch_dir.h"
#include "support/test_service.h"
#include "server/Service.h"

namespace servertest {

using nlohmann::json;

using testsupport::kEnergy;
using testsupport::kGold;
using testsupport::kSecret;
using testsupport::kTitle;

// A scratch folder named after these tests.
class ScratchDir : public testsupport::ScratchDir {
public:
    ScratchDir() : testsupport::ScratchDir("servertest") {}
};

// One reply in three forms: its status, its parsed body and the reply as the service gave it.
struct Answer {
    int status = 0;
    json body;
    server::Reply reply;
    // 0 when the body has no errorCode, which is how a success reads.
    int ErrorCode() const { return body.value("errorCode", 0); }
    // Call it only on a body that has "data": a const lookup of a missing key inserts nothing and
    // has no defined result. The reference lives as long as this Answer.
    const json& Data() const { return body["data"]; }
};

class ServiceTest : public ::testing::Test {
protected:
    // Declared before the service, so it is destroyed after it and the folder outlives the open
    // database.
    ScratchDir dir;
    std::shared_ptr<server::ManualClock> clock = std::make_shared<server::ManualClock>();
    std::unique_ptr<server::Service> service;

    std::filesystem::path DbFile() const { return dir.Path() / "server.db"; }

    server::ServiceOptions Options() const {
        return testsupport::TestServiceOptions(DbFile(), clock);
    }

    void SetUp() override { service = std::make_unique<server::Service>(Options()); }

    void Restart(server::ServiceOptions o) {
        // The old service goes first, so two never have the database open at once.
        service.reset();
        service = std::make_unique<server::Service>(std::move(o));
    }

    Answer Raw(const std::string& route, const std::string& body, server::Headers headers) {
        Answer a;
        a.reply = service->Handle(route, headers, body);
        a.status = a.reply.status;
        // Throws on a body that is not JSON, which fails the test.
        a.body = json::parse(a.reply.body);
        return a;
    }

    Answer Call(const std::string& route, const json& body, const std::string& ticket = "",
                const std::string& entityToken = "", const std::string& secret = "") {
        server::Headers h{{"Content-Type", "application/json"}};
        if (!ticket.empty()) h["X-Authorization"] = ticket;
        if (!entityToken.empty()) h["X-EntityToken"] = entityToken;
        if (!secret.empty()) h["X-SecretKey"] = secret;
        return Raw(route, body.dump(), h);
    }

    struct Player {
        std::string id, ticket, entityToken, entityId;
    };

    static json RegisterBody(const std::string& email, const std::string& username, const std::string& password,
                             const std::string& displayName) {
        json b{{"TitleId", kTitle}, {"Email", email}, {"Username", username}, {"Password", password}};
        if (!displayName.empty()) b["DisplayName"] = displayName;
        return b;
    }

    Player Register(const std::string& email, const std::string& username = "", const std::string& password = "secret1",
                    const std::string& displayName = "") {
        // Makes names such as u1x and u2x, so players registered without a name do not collide.
        std::string user = username.empty() ? "u" + std::to_string(++users_) + "x" : username;
        auto a = Call("/Client/RegisterPlayFabUser", RegisterBody(email, user, password, displayName));
        EXPECT_EQ(a.status, 200) << a.body.dump();
        const json& d = a.body["data"];
        return {d.value("PlayFabId", ""), d.value("SessionTicket", ""), d["EntityToken"].value("EntityToken", ""),
                d["EntityToken"]["Entity"].value("Id", "")};
    }

    Answer Login(const std::string& email, const std::string& password) {
        return Call("/Client/LoginWithEmailAddress", json{{"TitleId", kTitle}, {"Email", email}, {"Password", password}});
    }

    // Looks through at most 50 items and gives 0 for one the player does not hold.
    int64_t Balance(const Player& p, const std::string& item) {
        auto a = Call("/Inventory/GetInventoryItems", json{{"Count", 50}}, "", p.entityToken);
        EXPECT_EQ(a.status, 200) << a.body.dump();
        for (const auto& i : a.Data().value("Items", json::array()))
            if (i["Id"] == item) return i["Amount"].get<int64_t>();
        return 0;
    }

private:
    int users_ = 0;
};

}  // namespace servertest
