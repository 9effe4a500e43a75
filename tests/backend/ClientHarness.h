/*
 * Turns the client's callback-style calls into calls a test can read top to bottom: a request goes
 * out, the main-thread queue is drained on the test's own thread, and the answer comes back as a
 * value. The fixture builds a service on a scratch database and, for the HTTP parameter, a server
 * in front of it; the same parameter picks the transport that new clients get. Clients must be
 * made after the server has started, since their transport takes the port or the service as it
 * stands then.
 */
#pragma once
// The client library against a real server on a scratch database, over either transport.
#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "backend/client/BackendClient.h"
#include "backend/client/HttpTransport.h"
#include "backend/client/InProcessTransport.h"
#include "engine/base/MainThread.h"
#include "server/Clock.h"
#include "server/HttpServer.h"
#include "server/Service.h"
#include "support/scratch_dir.h"
#include "support/test_service.h"

namespace clienttest {

using testsupport::kEnergy;
using testsupport::kGold;
using testsupport::kSecret;
using testsupport::kTitle;

// A scratch folder named after these tests.
class ScratchDir : public testsupport::ScratchDir {
public:
    ScratchDir() : testsupport::ScratchDir("clienttest") {}
};

// Runs the main-thread queue until `done` holds, for at most `limit` of wall time.
template <class Pred>
bool PumpUntil(Pred done, std::chrono::milliseconds limit = std::chrono::milliseconds(10000)) {
    // The limit is measured on the steady clock, so moving the test's manual clock neither
    // shortens nor extends it.
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        // Sleeps only when the drain reports 0, so a backlog runs without pauses and an idle wait
        // does not spin.
        if (engine::MainThreadQueue::Drain() == 0) std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    return true;
}

template <class T>
struct Outcome {
    std::optional<T> result;
    std::optional<PlayFabError> error;
    bool answeredInsideCall = false;
    // Counts both handlers together, so a success followed by an error shows up as 2.
    int answers = 0;
    bool Ok() const { return result.has_value(); }
    // Gives 0 for a success and also when no answer came, so 0 alone does not prove success; Ok()
    // does.
    int Code() const { return error ? error->errorCode : 0; }
};

// Starts a call with a success and an error handler and waits for its one answer.
template <class T, class Start>
Outcome<T> Await(Start start) {
    // Shared with both handlers, because an answer arriving after the wait has given up would
    // otherwise write into a stack frame that is gone.
    auto o = std::make_shared<Outcome<T>>();
    start([o](const T& r) { o->result = r; ++o->answers; }, [o](const PlayFabError& e) { o->error = e; ++o->answers; });
    // Must be read before the first drain: any answer counted by now was delivered by the call
    // itself, not through the queue.
    o->answeredInsideCall = o->answers > 0;
    EXPECT_TRUE(PumpUntil([&] { return o->answers > 0; })) << "no answer came";
    EXPECT_FALSE(o->answeredInsideCall) << "the answer came inside the call";
    // One more drain lets a second answer that is already queued run, so the count below can catch
    // it.
    engine::MainThreadQueue::Drain();
    EXPECT_EQ(o->answers, 1);
    return *o;
}

enum class Via { InProcess, Http };

// Names each parameterised test after its transport; gtest does not accept spaces or punctuation
// such as dashes here.
inline std::string ViaName(const ::testing::TestParamInfo<Via>& info) {
    return info.param == Via::InProcess ? "InProcess" : "Http";
}

class ClientTest : public ::testing::TestWithParam<Via> {
protected:
    // Declared first and so destroyed last, after the server and service that use its database
    // file.
    ScratchDir dir;
    std::shared_ptr<server::ManualClock> clock = std::make_shared<server::ManualClock>();
    std::shared_ptr<server::Service> service;
    std::unique_ptr<server::HttpServer> http;
    int port = 0;
    int timeoutMs = 3000;

    std::filesystem::path DbFile() const { return dir.Path() / "server.db"; }

    // Called on every start, so a derived fixture's override also applies after a restart.
    virtual server::ServiceOptions Options() const {
        return testsupport::TestServiceOptions(DbFile(), clock);
    }

    void SetUp() override {
        engine::MainThreadQueue::Clear();
        StartServer();
    }

    void TearDown() override {
        // The server goes first, then what it left in the queue is run, and whatever remains is
        // dropped so that it cannot reach the next test.
        StopServer();
        engine::MainThreadQueue::Drain();
        engine::MainThreadQueue::Clear();
    }

    // Calling this after StopServer() is a restart: the database file, the clock and the port
    // carry over.
    void StartServer() {
        service = std::make_shared<server::Service>(Options());
        if (GetParam() == Via::Http) {
            server::HttpServerOptions ho;
            ho.port = port;  // 0 the first time; the same port after a restart
            // The server is handed the service itself, not a share in its ownership, so the
            // service has to outlive it; StopServer() keeps that order.
            http = std::make_unique<server::HttpServer>(*service, ho);
            std::string error;
            ASSERT_TRUE(http->Start(&error)) << error;
            port = http->Port();
        }
    }

    void StopServer() {
        if (http) http->Stop();
        http.reset();
        service.reset();
    }

    std::shared_ptr<BackendTransport> NewTransport(int timeout) {
        if (GetParam() == Via::Http) {
            HttpTransportOptions o;
            o.connectTimeoutMs = timeout;
            o.readTimeoutMs = timeout;
            o.writeTimeoutMs = timeout;
            return std::make_shared<HttpTransport>("http://127.0.0.1:" + std::to_string(port), o);
        }
        InProcessTransportOptions o;
        o.timeoutMs = timeout;
        return std::make_shared<InProcessTransport>(service, o);
    }

    // A timeout of 0 means the fixture's timeoutMs, so a test can change the default for the
    // clients it makes afterwards.
    std::unique_ptr<BackendClient> NewClient(const std::string& titleId = kTitle, const std::string& secret = "",
                                             int timeout = 0) {
        return std::make_unique<BackendClient>(NewTransport(timeout ? timeout : timeoutMs),
                                               BackendClientSettings{titleId, secret});
    }

public:
    // One call and its answer (usable from other fixtures too).
    static Outcome<RegisterPlayFabUserResult> SignUp(BackendClient& c, const std::string& email,
                                                     const std::string& username, const std::string& password,
                                                     std::optional<std::string> displayName = std::nullopt) {
        RegisterPlayFabUserRequest r;
        r.Email = email;
        r.Username = username;
        r.Password = password;
        r.DisplayName = displayName;
        // Capturing by reference is fine here because Await runs this lambda before it returns.
        return Await<RegisterPlayFabUserResult>([&](auto ok, auto err) { c.RegisterPlayFabUser(r, ok, err); });
    }

    static Outcome<LoginResult> LogIn(BackendClient& c, const std::string& email, const std::string& password) {
        return Await<LoginResult>(
            [&](auto ok, auto err) { c.LoginWithEmailAddress(LoginWithEmailAddressRequest{email, password}, ok, err); });
    }

    static Outcome<GetUserDataResult> ReadData(BackendClient& c, GetUserDataRequest r = {}) {
        return Await<GetUserDataResult>([&](auto ok, auto err) { c.GetUserData(r, ok, err); });
    }

    static Outcome<UpdateUserDataResult> WriteData(BackendClient& c, UpdateUserDataRequest r) {
        return Await<UpdateUserDataResult>([&](auto ok, auto err) { c.UpdateUserData(r, ok, err); });
    }

    static Outcome<GetInventoryItemsResponse> Items(BackendClient& c, int32_t count = 50) {
        GetInventoryItemsRequest r;
        // The entity is read from the client at call time, so log in before using the inventory
        // helpers.
        r.Entity = c.Entity();
        r.Count = count;
        return Await<GetInventoryItemsResponse>([&](auto ok, auto err) { c.GetInventoryItems(r, ok, err); });
    }

    static int64_t Balance(BackendClient& c, const std::string& id) {
        auto o = Items(c);
        EXPECT_TRUE(o.Ok()) << (o.error ? o.error->GenerateErrorReport() : "");
        // Adds up every returned entry with this id: entries of 30 and 20 give 50. Only one
        // request of up to 50 entries is made, and a failed one gives 0 along with a recorded test
        // failure.
        int64_t sum = 0;
        if (o.result)
            for (const auto& i : o.result->Items)
                if (i.Id == id) sum += i.Amount;
        return sum;
    }

    static Outcome<InventoryChangeResponse> Add(BackendClient& c, int32_t amount, const std::string& id = kGold) {
        AddInventoryItemsRequest r;
        r.Entity = c.Entity();
        r.Item.Id = id;
        r.Amount = amount;
        // The outcome is returned unchecked, so a test can also expect a refusal.
        return Await<InventoryChangeResponse>([&](auto ok, auto err) { c.AddInventoryItems(r, ok, err); });
    }

    static Outcome<InventoryChangeResponse> Subtract(BackendClient& c, int32_t amount, const std::string& id = kGold) {
        SubtractInventoryItemsRequest r;
        r.Entity = c.Entity();
        r.Item.Id = id;
        r.Amount = amount;
        return Await<InventoryChangeResponse>([&](auto ok, auto err) { c.SubtractInventoryItems(r, ok, err); });
    }
};

}  // namespace clienttest
