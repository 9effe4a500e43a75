// The HTTP server under slow, idle and crowding clients: a socket each, never a thread each.
#include <httplib.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <thread>

#include "server_fixture.h"
#include "server/HttpServer.h"
#include "server/Operator.h"
#include "server/Text.h"

using namespace servertest;

namespace {

using Steady = std::chrono::steady_clock;

// Uses the steady clock, which changes to the system's time do not move.
double SecondsSince(Steady::time_point t) { return std::chrono::duration<double>(Steady::now() - t).count(); }

// A raw client socket, for clients that misbehave on purpose.
class Socket {
public:
    // A failed connect does not throw; Connected() tells. Connecting succeeds once the kernel has
    // queued the connection, which can be before the server has accepted it.
    explicit Socket(int port) {
        fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_port = htons(static_cast<uint16_t>(port));
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        connected_ = ::connect(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0;
    }
    ~Socket() {
        if (fd_ >= 0) ::close(fd_);
    }
    // The moved-from socket gets -1, so its destructor does not close the descriptor the new one
    // now owns. Sockets kept in vectors rely on this whenever the vector grows.
    Socket(Socket&& o) noexcept : fd_(o.fd_), connected_(o.connected_), buffer_(std::move(o.buffer_)) { o.fd_ = -1; }
    bool Connected() const { return connected_; }
    int Fd() const { return fd_; }

    bool Send(const std::string& data) {
        size_t sent = 0;
        while (sent < data.size()) {
            // send may take only part of the data, hence the loop. With MSG_NOSIGNAL a connection
            // closed by the server gives an error here instead of a signal that would end the test
            // process.
            ssize_t n = ::send(fd_, data.data() + sent, data.size() - sent, MSG_NOSIGNAL);
            if (n <= 0) return false;
            sent += static_cast<size_t>(n);
        }
        return true;
    }

    // Reads what is there without waiting. False once the server has closed the connection.
    bool Pump() {
        char chunk[65536];
        for (;;) {
            // Loops until the kernel has nothing more, so one call takes in all that has arrived.
            ssize_t n = ::recv(fd_, chunk, sizeof chunk, MSG_DONTWAIT);
            if (n > 0) {
                buffer_.append(chunk, static_cast<size_t>(n));
                continue;
            }
            // Zero bytes means the server closed in the normal way. What was read before that is
            // still in the buffer.
            if (n == 0) return false;
            // "Nothing there yet" leaves the connection open. Other errors, such as a reset, count
            // as closed.
            return errno == EAGAIN || errno == EWOULDBLOCK;
        }
    }

    // One whole reply if it has arrived: its status and body, taken out of the buffer.
    std::optional<std::pair<int, std::string>> TakeReply() {
        // Nothing is removed until head and body are both complete, so this can be called again
        // after each Pump.
        size_t end = buffer_.find("\r\n\r\n");
        if (end == std::string::npos) return std::nullopt;
        std::string head = server::AsciiLower(buffer_.substr(0, end));
        size_t at = head.find("content-length:");
        // The number starts 15 characters on, after "content-length:", and stoul skips the blank.
        // A head without the header has no body here, which is what lets an interim 100 reply be
        // taken.
        size_t length = at == std::string::npos ? 0 : std::stoul(head.substr(at + 15));
        if (buffer_.size() < end + 4 + length) return std::nullopt;
        // In "HTTP/1.1 200" the status begins at index 9.
        int status = std::stoi(buffer_.substr(9, 3));
        std::string body = buffer_.substr(end + 4, length);
        lastHead_ = head;
        // Only this reply is cut out. The start of a following one stays for the next call.
        buffer_.erase(0, end + 4 + length);
        return std::make_pair(status, body);
    }

    std::optional<std::pair<int, std::string>> AwaitReply(double limitSeconds) {
        const auto start = Steady::now();
        for (;;) {
            bool open = Pump();
            // Looked for before the closed state is judged, because a last reply and the close can
            // arrive together.
            if (auto r = TakeReply()) return r;
            if (!open || SecondsSince(start) > limitSeconds) return std::nullopt;
            // Sleeps until data comes, but 20 ms at most, so the time limit is checked even on a
            // silent connection.
            pollfd p{fd_, POLLIN, 0};
            ::poll(&p, 1, 20);
        }
    }

    // Seconds from `start` until the server closes the connection; -1 if it stays open past the limit.
    double ClosedAfter(Steady::time_point start, double limitSeconds) {
        // The limit counts from `start` and not from this call: with a `start` already past it, -1
        // comes back without a look at the socket. Data that arrives meanwhile is kept and shows
        // in Unread().
        while (SecondsSince(start) < limitSeconds) {
            if (!Pump()) return SecondsSince(start);
            pollfd p{fd_, POLLIN, 0};
            ::poll(&p, 1, 20);
        }
        return -1;
    }

    // The header block of the last reply taken, in lower case.
    const std::string& LastHead() const { return lastHead_; }
    // What arrived after the replies taken so far.
    const std::string& Unread() const { return buffer_; }

private:
    int fd_ = -1;
    bool connected_ = false;
    std::string buffer_;
    std::string lastHead_;
};

// Each extra header has to bring its own line end, as the text is put in just before
// Content-Length. The length is counted in bytes.
std::string Post(const std::string& route, const std::string& body, const std::string& extraHeaders = "") {
    return "POST " + route + " HTTP/1.1\r\nHost: test\r\nContent-Type: application/json\r\n" + extraHeaders +
           "Content-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body;
}

class HttpServerTest : public ServiceTest {
protected:
    // As a member of the derived class it is destroyed before the service it was built on.
    std::unique_ptr<server::HttpServer> http;
    Player me;

    void SetUp() override {
        ServiceTest::SetUp();
        me = Register("me@example.com");
    }
    void TearDown() override {
        if (http) http->Stop();
    }
    // The server is built on the service that exists now, so a test that needs Restart calls it
    // first. A failed ASSERT in here leaves only this helper; the test itself goes on.
    void Serve(server::HttpServerOptions o) {
        http = std::make_unique<server::HttpServer>(*service, o);
        std::string error;
        ASSERT_TRUE(http->Start(&error)) << error;
    }
    // Short deadlines, so tests that wait for them end within seconds. Zero turns a per-address
    // cap off.
    static server::HttpServerOptions Quick() {
        server::HttpServerOptions o;
        o.workers = 8;
        o.idleTimeoutSeconds = 1;
        o.requestTimeoutSeconds = 2;
        // Every client of these tests is on 127.0.0.1.
        o.maxConnectionsPerAddress = 0;
        o.maxBytesInFlightPerAddress = 0;
        return o;
    }
    std::string GetTime() const { return Post("/Client/GetTime", "{}", "X-Authorization: " + me.ticket + "\r\n"); }
    // Uses a new connection for each call. The result is empty when no reply came, so it has to be
    // checked before it is used.
    httplib::Result HttpPost(const std::string& route, const json& body, httplib::Headers headers = {}) {
        httplib::Client c("127.0.0.1", http->Port());
        c.set_read_timeout(std::chrono::seconds(2));
        return c.Post(route.c_str(), headers, body.dump(), "application/json");
    }
};

}  // namespace

// Four kinds of slow client, 50 of each, against 8 workers. If a connection held a worker while it
// waited, the normal client would get no answer until the deadlines passed.
TEST_F(HttpServerTest, TwoHundredSlowConnectionsDoNotHoldUpAnyoneElse) {
    auto o = Quick();
    // Deadlines long enough that a sanitized build on a busy machine still answers the normal
    // client well inside them.
    o.idleTimeoutSeconds = 8;
    o.requestTimeoutSeconds = 8;
    Serve(o);
    // A reply of about 1 MB for the clients that never read theirs.
    for (int i = 0; i < 4; ++i)
        ASSERT_EQ(Call("/Client/UpdateUserData", json{{"Data", {{"Big" + std::to_string(i), std::string(250000, 'x')}}}},
                       me.ticket)
                      .status,
                  200);
    const std::string auth = "X-Authorization: " + me.ticket + "\r\n";
    std::vector<Socket> trickling, endlessBodies, idle, notReading;
    const auto start = Steady::now();
    for (int i = 0; i < 50; ++i) {
        trickling.emplace_back(http->Port());
        // The head lacks its closing blank line, so this request is never complete.
        trickling.back().Send("POST /Client/GetTime HTTP/1.1\r\nHost: test\r\n");
        endlessBodies.emplace_back(http->Port());
        // Announces 100,000 bytes and sends 6. At five more bytes a second the body cannot be
        // finished before the deadline.
        endlessBodies.back().Send("POST /Client/GetTime HTTP/1.1\r\nHost: test\r\nContent-Type: application/json\r\n"
                                  "Content-Length: 100000\r\n\r\n{\"a\":\"");
        idle.emplace_back(http->Port());
        notReading.emplace_back(http->Port());
        // Asks for about 1 MB and never reads it, so the reply has to wait on the server's side.
        notReading.back().Send(Post("/Client/GetUserData", "{}", auth));
    }
    for (auto* group : {&trickling, &endlessBodies, &idle, &notReading})
        for (auto& s : *group) ASSERT_TRUE(s.Connected());

    // The slow ones keep sending a byte now and then, never finishing.
    std::atomic<bool> stopTrickle{false};
    // Sends on sockets the main thread reads from meanwhile. That works because Send touches only
    // the descriptor, while Pump fills the buffer. Failed sends after the server closes are
    // ignored.
    std::thread trickler([&] {
        while (!stopTrickle) {
            for (auto& s : trickling) s.Send("X");
            for (auto& s : endlessBodies) s.Send("y");
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
        }
    });
    // Meanwhile a normal client is answered, call after call, each well before any deadline.
    httplib::Client client("127.0.0.1", http->Port());
    // Shorter than the 8-second deadline, so a call that is answered only once the slow clients
    // are dropped counts as a failure.
    client.set_read_timeout(std::chrono::seconds(3));
    client.set_keep_alive(true);
    int answered = 0;
    for (int i = 0; i < 50; ++i) {
        auto r = client.Post("/Client/GetTime", {{"X-Authorization", me.ticket}}, "{}", "application/json");
        if (r && r->status == 200) ++answered;
    }
    EXPECT_EQ(answered, 50);
    // ... while every slow one was still connected.
    for (auto* group : {&trickling, &endlessBodies, &idle})
        for (auto& s : *group) EXPECT_TRUE(s.Pump()) << "closed after " << SecondsSince(start) << " s";

    // The server ends the slow ones at their deadline, however they trickle.
    for (auto* group : {&trickling, &endlessBodies, &idle}) {
        for (auto& s : *group) {
            // The trickler is still running here, so bytes that keep coming must not push the
            // deadline back. A connection still open after 12 seconds gives -1 and fails the lower
            // bound.
            const double closed = s.ClosedAfter(start, 12);
            // A little under 8 to allow for timing. The upper bound leaves room because the
            // sockets are checked one after another, and a late one is only noticed when its turn
            // comes.
            EXPECT_GT(closed, 7.9);
            EXPECT_LT(closed, 10.5);
        }
    }
    // The thread has to end before the vectors it sends through are destroyed.
    stopTrickle = true;
    trickler.join();
}

// 2,000 connections share 16 workers, so a connection between requests cannot keep one.
TEST_F(HttpServerTest, TwoThousandKeepAliveClientsAreAllAnswered) {
    rlimit files{};
    ::getrlimit(RLIMIT_NOFILE, &files);
    // Both ends of each connection are in this process: 2,000 clients take 4,000 descriptors, and
    // the rest is for the database and the server itself.
    if (files.rlim_cur < 4500) {
        // An ordinary process may raise its soft limit only up to the hard one. If that is still
        // too low, the test is skipped.
        files.rlim_cur = std::min<rlim_t>(files.rlim_max, 4500);
        ::setrlimit(RLIMIT_NOFILE, &files);
    }
    if (files.rlim_cur < 4500) GTEST_SKIP() << "needs 4,500 open files; the limit is " << files.rlim_cur;
    auto o = Quick();
    // Longer than the test should take, so no connection is ended for being idle while the others
    // are served.
    o.idleTimeoutSeconds = 60;
    o.requestTimeoutSeconds = 60;
    o.workers = 16;
    Serve(o);
    constexpr int kClients = 2000;
    std::vector<Socket> clients;
    // Keeps the sockets in place instead of moving them while the vector grows.
    clients.reserve(kClients);
    for (int i = 0; i < kClients; ++i) {
        clients.emplace_back(http->Port());
        ASSERT_TRUE(clients.back().Connected()) << i;
    }
    // Two rounds: every client asks, all are answered, and they stay connected for the next.
    for (int round = 0; round < 2; ++round) {
        // All requests are sent before the first reply is read, so the server has them waiting
        // together.
        for (auto& c : clients) ASSERT_TRUE(c.Send(GetTime()));
        std::vector<bool> done(kClients, false);
        int answered = 0, closed = 0;
        const auto start = Steady::now();
        // One thread looks at each client in turn. The 30 seconds end the loop if some are neither
        // answered nor closed.
        while (answered + closed < kClients && SecondsSince(start) < 30) {
            for (int i = 0; i < kClients; ++i) {
                if (done[i]) continue;
                // A closed connection is counted and not tried again, so the message below can
                // tell closed clients from merely unanswered ones.
                if (!clients[i].Pump()) {
                    done[i] = true;
                    ++closed;
                    continue;
                }
                if (auto r = clients[i].TakeReply()) {
                    done[i] = true;
                    ++answered;
                    EXPECT_EQ(r->first, 200) << r->second;
                }
            }
            // Leaves the processor to the server between two passes.
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        EXPECT_EQ(answered, kClients) << "round " << round << ": " << closed << " closed by the server";
    }
}

// Two deadlines are told apart. Silence ends a connection after the idle second, while a request
// that keeps trickling in lasts until the request's 2 seconds. Sending a byte now and then must
// not renew the second one.
TEST_F(HttpServerTest, EveryRequestHasADeadlineAndAnIdleConnectionEnds) {
    Serve(Quick());  // idle 1 s, request 2 s
    struct Case {
        const char* name;
        std::function<void(Socket&)> start;  // what the client does first
        const char* trickle;                 // then sends this every 250 ms ("" = nothing)
        // The window is wide enough for scheduling delays, yet for most cases it shows which of
        // the two deadlines ended the connection.
        double earliest, latest;             // seconds from the start until the server closes
    };
    // Built once, outside the table, because the first case's lambda refers to it.
    const std::string getTime = GetTime();
    const std::vector<Case> cases = {
        {"idle after its reply", [&](Socket& s) { s.Send(getTime), s.AwaitReply(1); }, "", 0.9, 1.8},
        {"connected, never asks", [](Socket&) {}, "", 0.9, 1.8},
        {"headers trickled in", [](Socket& s) { s.Send("POST /Client/GetTime HTTP/1.1\r\n"); }, "X", 1.9, 2.8},
        {"a body that never ends",
         [](Socket& s) { s.Send("POST /Client/GetTime HTTP/1.1\r\nContent-Type: application/json\r\nContent-Length: 9999\r\n\r\n{"); },
         " ", 1.9, 2.8},
        {"headers, then silence",
         [](Socket& s) { s.Send("POST /Client/GetTime HTTP/1.1\r\nContent-Length: 10\r\n\r\n"); }, "", 0.9, 2.3},
        {"a chunked body trickled in",
         [](Socket& s) { s.Send("POST /Client/GetTime HTTP/1.1\r\nTransfer-Encoding: chunked\r\n\r\n"); },
         "1\r\n \r\n", 1.9, 2.8},
    };
    for (const auto& c : cases) {
        Socket s(http->Port());
        ASSERT_TRUE(s.Connected());
        // Taken before the client's first bytes, so the measured time includes the time spent
        // sending them.
        const auto start = Steady::now();
        c.start(s);
        double closed = -1;
        while (SecondsSince(start) < 5) {
            if (*c.trickle) s.Send(c.trickle);
            // The limit lies 0.25 seconds from now, so each pass waits that long for the close and
            // then sends the next piece.
            closed = s.ClosedAfter(start, SecondsSince(start) + 0.25);
            if (closed >= 0) break;
        }
        // A connection never closed within the 5 seconds leaves -1 and fails here.
        EXPECT_GE(closed, c.earliest) << c.name;
        EXPECT_LE(closed, c.latest) << c.name;
    }
    // After all that the server still answers.
    Socket fine(http->Port());
    // Uses a new connection, as the ones above were all ended by the server.
    fine.Send(GetTime());
    auto r = fine.AwaitReply(2);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->first, 200);
}

// Requests that break the framing or the limits get a JSON error and no second answer. A body read
// with the wrong length could otherwise leave bytes behind that are taken for another request.
TEST_F(HttpServerTest, MalformedFramingAndHostileBodiesGetErrorEnvelopes) {
    Serve(Quick());
    const std::string auth = "X-Authorization: " + me.ticket + "\r\n";
    struct Case {
        const char* name;
        std::string request;
        int status;
        int errorCode;
    };
    // About 130 KB in all, well under the body limit, so it is the depth that gets it refused. A
    // parser that calls itself for each level would need 65,000 nested calls.
    const std::string deep = "{\"FunctionName\":\"AddLog\",\"FunctionParameter\":" + std::string(65000, '[') +
                             std::string(65000, ']') + "}";
    // The size cases sit just past the limit: 1,048,577 is one byte over 1 MiB, and the chunked
    // body sends 0x100000 bytes and then one more. That one announces no total, so its size shows
    // only as the chunks are read.
    const std::vector<Case> cases = {
        {"two Content-Length headers",
         "POST /Client/GetTime HTTP/1.1\r\nContent-Type: application/json\r\n" + auth +
             "Content-Length: 2\r\nContent-Length: 2\r\n\r\n{}",
         400, 1000},
        {"a body nested 65,000 deep", Post("/Client/ExecuteCloudScript", deep, auth), 400, 1000},
        {"a body over 1 MiB", Post("/Client/UpdateUserData", std::string(1048577, ' '), auth), 413, 1000},
        {"another method", "GET /Client/GetTime HTTP/1.1\r\nHost: test\r\n\r\n", 404, 1000},
        {"Content-Length with Transfer-Encoding",
         "POST /Client/GetTime HTTP/1.1\r\nContent-Type: application/json\r\n" + auth +
             "Content-Length: 2\r\nTransfer-Encoding: chunked\r\n\r\n2\r\n{}\r\n0\r\n\r\n",
         400, 1000},
        {"an unknown route", Post("/Client/Nothing", "{}", auth), 404, 1000},
        {"headers over 32 KiB",
         "POST /Client/GetTime HTTP/1.1\r\n" + auth + "X-Padding: " + std::string(40000, 'p') + "\r\n\r\n", 431, 1000},
        {"a bad chunk size",
         "POST /Client/GetTime HTTP/1.1\r\n" + auth + "Transfer-Encoding: chunked\r\n\r\nzz\r\n{}\r\n0\r\n\r\n", 400,
         1000},
        {"a chunk without its end",
         "POST /Client/GetTime HTTP/1.1\r\n" + auth + "Transfer-Encoding: chunked\r\n\r\n2\r\n{}XX0\r\n\r\n", 400, 1000},
        {"an HTTP/0.9 request line", "GET /Client/GetTime\r\n\r\n", 400, 1000},
        {"a negative Content-Length",
         "POST /Client/GetTime HTTP/1.1\r\n" + auth + "Content-Length: -5\r\n\r\n{}", 400, 1000},
        {"an unknown HTTP version", "POST /Client/GetTime HTTP/2.0\r\n" + auth + "Content-Length: 2\r\n\r\n{}", 505,
         1000},
        {"a transfer coding other than chunked",
         "POST /Client/GetTime HTTP/1.1\r\n" + auth + "Transfer-Encoding: gzip\r\n\r\n{}", 400, 1000},
        {"a chunked body over 1 MiB",
         "POST /Client/UpdateUserData HTTP/1.1\r\n" + auth + "Transfer-Encoding: chunked\r\n\r\n100000\r\n" +
             std::string(0x100000, ' ') + "\r\n1\r\n \r\n0\r\n\r\n",
         413, 1000},
    };
    for (const auto& c : cases) {
        // A fresh connection for each case, since what is left of a broken request says nothing
        // about the next.
        Socket s(http->Port());
        ASSERT_TRUE(s.Send(c.request)) << c.name;
        auto r = s.AwaitReply(3);
        EXPECT_TRUE(r) << c.name;
        if (!r) continue;
        EXPECT_EQ(r->first, c.status) << c.name;
        EXPECT_NE(s.LastHead().find("content-type: application/json"), std::string::npos) << c.name << ": " << s.LastHead();
        // Parsing without exceptions gives a discarded value for bad JSON, which the object check
        // then reports under the case's name.
        auto body = json::parse(r->second, nullptr, false);
        EXPECT_TRUE(body.is_object()) << c.name << ": " << r->second;
        if (!body.is_object()) continue;
        EXPECT_EQ(body.value("errorCode", 0), c.errorCode) << c.name << ": " << r->second;
        // The body repeats the HTTP status in "code".
        EXPECT_EQ(body.value("code", 0), c.status) << c.name;
        // One answer, nothing after it (no second header block).
        s.ClosedAfter(Steady::now(), 0.2);
        // The wait before this takes in whatever else the server sends for 0.2 seconds. Anything
        // left would be a second reply.
        EXPECT_EQ(s.Unread(), "") << c.name;
    }
    // None of the cases may have stopped the server or used up its workers.
    auto after = HttpPost("/Client/GetTime", json::object(), {{"X-Authorization", me.ticket}});
    ASSERT_TRUE(after);
    EXPECT_EQ(after->status, 200);
}

// A connection over a cap is told so, in the envelope with a Retry-After, before it is closed.
TEST_F(HttpServerTest, ConnectionsOverTheCapsAreAnswered503) {
    struct Case {
        const char* name;
        // 0 leaves this cap off, so the second case can only meet the total.
        int perAddress;
        int total;
        const char* message;
    };
    const Case cases[] = {
        {"per address", 3, 1000, "Too many connections from this address; try again later."},
        {"in all", 0, 3, "The server has too many connections; try again later."},
    };
    for (const auto& tc : cases) {
        SCOPED_TRACE(tc.name);
        auto o = Quick();
        // Long enough that the held connections are not closed as idle while the fourth is
        // refused.
        o.idleTimeoutSeconds = 10;
        o.maxConnectionsPerAddress = tc.perAddress;
        o.maxConnections = tc.total;
        Serve(o);
        std::vector<Socket> held;
        for (int i = 0; i < 3; ++i) {
            held.emplace_back(http->Port());
            held.back().Send(GetTime());
            // Waiting for the answer makes sure the server has accepted and counted this
            // connection before the next one arrives.
            ASSERT_TRUE(held.back().AwaitReply(2)) << i;
        }
        Socket fourth(http->Port());
        fourth.Send(GetTime());
        auto refused = fourth.AwaitReply(2);
        ASSERT_TRUE(refused) << "a fourth connection is answered";
        EXPECT_EQ(refused->first, 503);
        EXPECT_NE(fourth.LastHead().find("retry-after: 1"), std::string::npos) << fourth.LastHead();
        auto body = json::parse(refused->second, nullptr, false);
        EXPECT_EQ(body.value("errorCode", 0), 1123) << refused->second;
        EXPECT_EQ(body.value("errorMessage", ""), tc.message);
        // Any time from 0 up means it was closed; -1 would mean it stayed open.
        EXPECT_GE(fourth.ClosedAfter(Steady::now(), 2), 0) << "and then closed";
        // The refusal ends only the newcomer. Pump would give false for a held connection that had
        // been closed.
        for (auto& h : held) EXPECT_TRUE(h.Pump()) << "the others stay served";

        // Closing one held connection should free its place, after a moment for the server to
        // notice.
        held.pop_back();
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        Socket again(http->Port());
        again.Send(GetTime());
        auto r = again.AwaitReply(2);
        ASSERT_TRUE(r);
        EXPECT_EQ(r->first, 200);
        // Stopped by hand, because the next case puts a server with other caps in the same member.
        http->Stop();
        http.reset();
    }
}

// 64 clients save at the same moment, each on its own connection and with a worker for each.
// SQLite lets one connection write at a time, so the saves have to be queued and none may fail for
// that.
TEST_F(HttpServerTest, SixtyFourConnectionsSavingAtOnceNeverMeetABusyDatabase) {
    auto o = Quick();
    o.workers = 64;
    Serve(o);
    std::vector<Player> players;
    for (int i = 0; i < 64; ++i) players.push_back(Register("p" + std::to_string(i) + "@example.com"));
    const std::string record(28500, 'r');
    std::atomic<int> ok{0};
    // Each thread writes only its own element, so no lock is needed. 0 means no failure, -1 a
    // refusal without an error code and -2 no reply at all; a later failure replaces an earlier
    // one.
    std::vector<int> codes(64, 0);
    std::vector<std::thread> threads;
    for (int i = 0; i < 64; ++i)
        threads.emplace_back([&, i] {
            httplib::Client c("127.0.0.1", http->Port());
            c.set_keep_alive(true);
            c.set_read_timeout(std::chrono::seconds(5));
            for (int s = 0; s < 10; ++s) {
                // The round's number at the end makes each save differ from the one before.
                json body{{"Data", {{"PlayerData", record + std::to_string(s)}}}};
                auto r = c.Post("/Client/UpdateUserData", {{"X-Authorization", players[i].ticket}}, body.dump(),
                                "application/json");
                if (r && r->status == 200) ++ok;
                else if (r) codes[i] = json::parse(r->body).value("errorCode", -1);
                else codes[i] = -2;
            }
        });
    for (auto& t : threads) t.join();
    // 64 players with 10 saves each make 640.
    EXPECT_EQ(ok.load(), 640);
    for (int i = 0; i < 64; ++i) EXPECT_EQ(codes[i], 0) << "player " << i;
}

TEST_F(HttpServerTest, BehindAProxyFailedLoginsCountForTheForwardedAddress) {
    auto so = Options();
    so.limits.failedLoginsPerAddress = 3;
    // Far above what the test uses, so only the limit per address can refuse a login.
    so.limits.failedLoginsPerAccount = 100;
    Restart(so);
    Register("victim@example.com", "victim", "secret1");
    auto o = Quick();
    o.trustForwardedFor = true;
    Serve(o);
    auto login = [&](const std::string& forwarded, const std::string& password) {
        auto r = HttpPost("/Client/LoginWithEmailAddress",
                          json{{"TitleId", kTitle}, {"Email", "victim@example.com"}, {"Password", password}},
                          {{"X-Forwarded-For", forwarded}});
        // Gives the error code, or the HTTP status when the body has none: 200 for a success, -1
        // for no reply.
        return r ? json::parse(r->body).value("errorCode", r->status) : -1;
    };
    // The proxy appends the client's address last; what a client sent before it is not trusted.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(login("10.0.0." + std::to_string(i) + ", 203.0.113.5", "wrong-pw"), 1142);
    // The password is right this time, and the address is refused all the same. The three failures
    // had different first addresses and were counted together under the last one.
    auto throttled = HttpPost("/Client/LoginWithEmailAddress",
                              json{{"TitleId", kTitle}, {"Email", "victim@example.com"}, {"Password", "secret1"}},
                              {{"X-Forwarded-For", "203.0.113.5"}});
    ASSERT_TRUE(throttled);
    EXPECT_EQ(throttled->status, 429);
    EXPECT_EQ(json::parse(throttled->body)["errorCode"], 1199);
    // The service's clock stands still, so the whole 60 seconds are left.
    EXPECT_EQ(throttled->get_header_value("Retry-After"), "60");
    // The same account opens from another address, which shows that the address was blocked and
    // not the account.
    EXPECT_EQ(login("203.0.113.6", "secret1"), 200);
}

// Starting and stopping three times has to leave the process with as many open descriptors as
// before.
TEST_F(HttpServerTest, StoppingEndsEveryConnectionAndFreesThePort) {
    // The directory being listed is itself an open descriptor. It is counted both before and
    // after, so the comparison holds.
    auto openFiles = [] {
        return std::distance(std::filesystem::directory_iterator("/proc/self/fd"), std::filesystem::directory_iterator());
    };
    auto o = Quick();
    // Far beyond the 2 seconds allowed below, so a close in that time comes from Stop and not from
    // the idle deadline.
    o.idleTimeoutSeconds = 30;
    // The service keeps the reading connections a start opens for it: counted from then on.
    service->OpenReaders(static_cast<size_t>(o.workers + service->PasswordHashSlots() + 4));
    const auto before = openFiles();
    // Port 0 lets the system choose one. The later rounds ask for that same port, which fails if
    // the stopped server still listens on it.
    int port = 0;
    for (int round = 0; round < 3; ++round) {
        o.port = port;  // the same port again after a stop
        Serve(o);
        port = http->Port();
        Socket kept(port);
        kept.Send(GetTime());
        // The connection has been served and is now idle and open, the state Stop has to deal
        // with.
        ASSERT_TRUE(kept.AwaitReply(2)) << "round " << round;
        const auto start = Steady::now();
        http->Stop();
        EXPECT_GE(kept.ClosedAfter(start, 2), 0) << "an idle keep-alive connection ends with the server";
        http.reset();
    }
    EXPECT_EQ(openFiles(), before);
}

// Sign-ups hash a password; the hashes wait in their own queue, so a flood of them leaves every
// worker free for the other players.
TEST_F(HttpServerTest, ASignUpFloodDoesNotHoldUpAnotherPlayer) {
    auto so = Options();
    // Two hashes at a time against 8 workers and 24 clients signing up. If the hashes ran on the
    // workers, the flood could fill all of them.
    so.limits.concurrentPasswordHashes = 2;
    so.limits.signUpsPerAddress = 1000000;  // every sign-up of the flood is hashed
    so.passwordCost = server::PasswordCost{2, 8u << 20};  // some milliseconds each
    Restart(so);
    auto o = Quick();
    o.workers = 8;
    Serve(o);

    constexpr int kFlooders = 24;
    std::atomic<bool> stop{false};
    std::atomic<int> signedUp{0};
    std::vector<std::thread> flood;
    for (int t = 0; t < kFlooders; ++t)
        flood.emplace_back([&, t] {
            httplib::Client c("127.0.0.1", http->Port());
            c.set_keep_alive(true);
            c.set_read_timeout(std::chrono::seconds(10));
            const auto start = Steady::now();
            // Ends after 200 sign-ups, when told to stop or after 20 seconds, so a failed test
            // does not leave the threads running on.
            for (int i = 0; i < 200 && !stop && SecondsSince(start) < 20; ++i) {
                // Names such as f3x17 do not repeat, so no sign-up is turned down as a duplicate
                // before it costs a hash.
                const std::string name = "f" + std::to_string(t) + "x" + std::to_string(i);
                json body = RegisterBody(name + "@example.com", name, "secret1", "");
                auto r = c.Post("/Client/RegisterPlayFabUser", body.dump(), "application/json");
                if (r && r->status == 200) ++signedUp;
            }
        });
    // The flood is under way once hashes are queueing.
    const auto wait = Steady::now();
    while (signedUp.load() < 4 && SecondsSince(wait) < 10) std::this_thread::sleep_for(std::chrono::milliseconds(5));

    // One connection for all 200 calls, so the times hold requests and not connecting.
    Socket player(http->Port());
    std::vector<double> ms;
    for (int i = 0; i < 200; ++i) {
        const auto t0 = Steady::now();
        ASSERT_TRUE(player.Send(GetTime()));
        auto r = player.AwaitReply(10);
        ms.push_back(SecondsSince(t0) * 1000);
        ASSERT_TRUE(r && r->first == 200) << i;
    }
    // Read before the flood is told to stop, for the check below that it was still going then.
    const int duringFlood = signedUp.load();
    stop = true;
    for (auto& t : flood) t.join();
    std::sort(ms.begin(), ms.end());
    // With 200 samples this is index 198, the second slowest, so one outlier does not fail the
    // test.
    const double p99 = ms[ms.size() * 99 / 100];
    EXPECT_LT(p99, 50.0) << "median " << ms[ms.size() / 2] << " ms, max " << ms.back() << " ms";
    EXPECT_GT(signedUp.load(), duringFlood) << "the flood went on while the player played";
    // Equal to 2 and not just below it: the limit was reached, so there was a queue, and it was
    // not passed.
    EXPECT_EQ(service->GetStats().peakPasswordHashes, 2);
}

// The wait reaches an HTTP client as a Retry-After header. The service's clock does not move, so
// the full window of 30 seconds is left.
TEST_F(HttpServerTest, AThrottledSignUpTellsWhenToRetry) {
    auto so = Options();
    so.limits.signUpsPerAddress = 1;
    so.limits.signUpWindowSeconds = 30;
    Restart(so);
    Serve(Quick());
    ASSERT_EQ(HttpPost("/Client/RegisterPlayFabUser", RegisterBody("a1@example.com", "aaa1", "secret1", ""))->status, 200);
    auto r = HttpPost("/Client/RegisterPlayFabUser", RegisterBody("a2@example.com", "aaa2", "secret1", ""));
    ASSERT_TRUE(r);
    EXPECT_EQ(r->status, 429);
    EXPECT_EQ(r->get_header_value("Retry-After"), "30");
    EXPECT_EQ(json::parse(r->body)["errorCode"], 1199);
}

namespace {

// Puts back the open-file limit a test lowered.
struct KeepOpenFileLimit {
    rlimit saved{};
    // Saved at construction and put back by the destructor, which also runs when an ASSERT leaves
    // the test early. Later tests in the same process need the old limit.
    KeepOpenFileLimit() { ::getrlimit(RLIMIT_NOFILE, &saved); }
    ~KeepOpenFileLimit() { ::setrlimit(RLIMIT_NOFILE, &saved); }
};

}  // namespace

// Under a low soft limit a crowd would leave the database no descriptor: the server raises the
// limit to what its own limits need and opens its reading connections before any socket.
TEST_F(HttpServerTest, StartingTakesTheDescriptorsItsLimitsNeed) {
    KeepOpenFileLimit keep;
    rlimit low = keep.saved;
    // Lowers only the soft limit. The hard limit stays, which is what lets the server raise the
    // soft one again.
    low.rlim_cur = std::min<rlim_t>(low.rlim_max, 256);
    ASSERT_EQ(::setrlimit(RLIMIT_NOFILE, &low), 0);
    auto o = Quick();
    o.workers = 8;
    o.maxConnections = 2000;
    Serve(o);
    rlimit now{};
    ::getrlimit(RLIMIT_NOFILE, &now);
    // Must at least cover the 2,000 connections and three descriptors for each of the 8 workers,
    // 2,024 in all.
    EXPECT_GT(now.rlim_cur, 2000u + 8u * 3u);
    // One reading connection for each worker and each password hash, opened by the start itself
    // before any request.
    EXPECT_GE(service->GetStats().readConnections, static_cast<size_t>(8 + service->PasswordHashSlots()));

    // Limits the system cannot give descriptors for stop the start, with the reason.
    if (keep.saved.rlim_max != RLIM_INFINITY && keep.saved.rlim_max < 1000000) {
        auto huge = Quick();
        huge.maxConnections = 1000000;
        // A second server on the same service, never started successfully, so it needs no Stop.
        // The part is skipped where the hard limit would allow a million files.
        server::HttpServer refused(*service, huge);
        std::string error;
        EXPECT_FALSE(refused.Start(&error));
        EXPECT_NE(error.find("open files"), std::string::npos) << error;
        EXPECT_NE(error.find("MaxConnections 1000000"), std::string::npos) << error;
    }
}

// Bodies still arriving and replies not yet taken are bytes the server holds for a client: past
// the per-address or the total cap, further requests are answered 503 until they are let go.
TEST_F(HttpServerTest, BytesHeldForStalledUploadsAndUnreadRepliesAreCapped) {
    for (int i = 0; i < 4; ++i)
        ASSERT_EQ(Call("/Client/UpdateUserData", json{{"Data", {{"Big" + std::to_string(i), std::string(250000, 'x')}}}},
                       me.ticket)
                      .status,
                  200);
    auto o = Quick();
    o.idleTimeoutSeconds = 10;
    o.requestTimeoutSeconds = 10;
    o.trustForwardedFor = true;
    // One stalled upload announces 60,000 bytes. Two from one address would make 120,000, over
    // 100,000. Four addresses make 240,000, still under the total of 250,000, and a fifth would
    // make 300,000.
    o.maxBytesInFlightPerAddress = 100000;
    o.maxBytesInFlight = 250000;
    Serve(o);
    // Sends only a few bytes of the 60,000 it announces, so the caps are reached by the announced
    // length and not by what has arrived. The forwarded header lets one machine play several
    // addresses.
    auto stalled = [&](const std::string& from) {
        Socket s(http->Port());
        s.Send("POST /Client/GetTime HTTP/1.1\r\nHost: test\r\nContent-Type: application/json\r\nX-Forwarded-For: " + from +
               "\r\nContent-Length: 60000\r\n\r\n{\"a\":\"");
        return s;
    };
    // An ASSERT inside a lambda leaves only the lambda, so the test goes on to its next step after
    // a failure.
    auto expectRefused = [](Socket& s, const char* what) {
        auto r = s.AwaitReply(2);
        ASSERT_TRUE(r) << what;
        EXPECT_EQ(r->first, 503) << what;
        EXPECT_EQ(json::parse(r->second, nullptr, false).value("errorCode", 0), 1123) << what << ": " << r->second;
        EXPECT_NE(s.LastHead().find("retry-after: 1"), std::string::npos) << what;
    };
    // No answer for 0.3 seconds on an open connection means the server accepted the upload and is
    // waiting for the rest.
    auto expectHeld = [](Socket& s, const char* what) {
        EXPECT_FALSE(s.AwaitReply(0.3)) << what << " is still being read";
        EXPECT_TRUE(s.Pump()) << what;
    };

    // Held by pointer, so this one connection can be closed in the middle of the test.
    auto first = std::make_unique<Socket>(stalled("203.0.113.1"));
    expectHeld(*first, "the first upload of an address");
    std::vector<Socket> held;
    Socket second = stalled("203.0.113.1");
    expectRefused(second, "a second upload of the same address");
    for (const char* from : {"203.0.113.2", "203.0.113.3", "203.0.113.4"}) {
        held.push_back(stalled(from));
        expectHeld(held.back(), from);
    }
    Socket overAll = stalled("203.0.113.5");
    expectRefused(overAll, "an upload past the total");
    // Closing the upload gives its bytes back to both caps. The short pause lets the server
    // notice.
    first.reset();
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    Socket again(http->Port());
    again.Send(Post("/Client/GetTime", "{}", "X-Authorization: " + me.ticket + "\r\nX-Forwarded-For: 203.0.113.1\r\n"));
    auto r = again.AwaitReply(2);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->first, 200) << "the address's stalled upload is gone";
    // Releases the other uploads too, so the next part starts with nothing held.
    held.clear();
    std::this_thread::sleep_for(std::chrono::milliseconds(100));

    // A client that does not read its replies of about 1 MB each holds those the socket has no
    // room for: its next request waits.
    const std::string auth = "X-Authorization: " + me.ticket + "\r\nX-Forwarded-For: 203.0.113.9\r\n";
    // About 8 MB of replies in all. What the kernel's buffers take is no longer held by the
    // server, so there have to be more than they can hold.
    constexpr int kUnread = 8;  // more than the kernel's buffers take
    Socket reader(http->Port());
    std::string pipelined;
    for (int i = 0; i < kUnread; ++i) pipelined += Post("/Client/GetUserData", "{}", auth);
    reader.Send(pipelined);
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    // A new connection from the same forwarded address, since the cap is counted by address and
    // not by connection.
    Socket next(http->Port());
    next.Send(Post("/Client/GetTime", "{}", auth));
    expectRefused(next, "a request while replies wait unread");
    // Reading at last drains the replies. All eight have to arrive whole, so the cap refuses new
    // requests without cutting short those already accepted.
    for (int i = 0; i < kUnread; ++i) {
        auto big = reader.AwaitReply(5);
        ASSERT_TRUE(big) << "reply " << i << " is taken at last";
        EXPECT_EQ(big->first, 200);
        EXPECT_GT(big->second.size(), 1000000u);
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    Socket last(http->Port());
    last.Send(Post("/Client/GetTime", "{}", auth));
    auto ok = last.AwaitReply(2);
    ASSERT_TRUE(ok);
    EXPECT_EQ(ok->first, 200);
}

// Requests sent back to back on one connection are each read whole and answered in the order sent,
// whatever the framing and however the bytes are cut.
TEST_F(HttpServerTest, PipelinedAndChunkedRequestsAreReadWholeAndAnsweredInOrder) {
    Serve(Quick());
    const std::string auth = "X-Authorization: " + me.ticket + "\r\n";
    // Writes one fixed key, so each read below shows which save came just before it.
    auto save = [&](const std::string& value) {
        return Post("/Client/UpdateUserData", json{{"Data", {{"Key", value}}}}.dump(), auth);
    };
    const std::string read = Post("/Client/GetUserData", json{{"Keys", {"Key"}}}.dump(), auth);
    // A chunked save in three chunks, with a chunk extension, a bare-LF line and a trailer.
    const std::string chunkedBody = json{{"Data", {{"Key", "chunked"}}}}.dump();
    // Chunk sizes are written in hexadecimal. The pieces of this body are 5, 9 and 12 bytes, sent
    // as 5, 9 and c.
    auto hex = [](size_t n) {
        char text[16];
        std::snprintf(text, sizeof text, "%zx", n);
        return std::string(text);
    };
    const std::string a = chunkedBody.substr(0, 5), b = chunkedBody.substr(5, 9), rest = chunkedBody.substr(14);
    const std::string chunked = "POST /Client/UpdateUserData HTTP/1.1\r\nHost: test\r\n" + auth +
                                "Content-Type: application/json\r\nTransfer-Encoding: chunked\r\n\r\n" + hex(a.size()) + ";note=1\r\n" + a + "\r\n" +
                                hex(b.size()) + "\n" + b + "\n" + hex(rest.size()) + "\r\n" + rest +
                                "\r\n0\r\nX-Trailer: t\r\n\r\n";
    // Saves and reads alternate, so an answer out of order or a read that overtook its save would
    // show a wrong value.
    const std::string all = save("first") + read + chunked + read + save("last") + read;
    // One entry for each request in `all`. An empty one stands for a save, whose reply has a
    // version and no value.
    const std::vector<std::string> expected = {"", "first", "", "chunked", "", "last"};

    struct Cut {
        const char* name;
        size_t piece;  // bytes a send; 0: all at once
    };
    for (const Cut& cut : {Cut{"all at once", 0}, Cut{"seven bytes at a time", 7}}) {
        SCOPED_TRACE(cut.name);
        Socket s(http->Port());
        if (cut.piece == 0) {
            ASSERT_TRUE(s.Send(all));
        } else {
            // Pieces of seven bytes fall across line ends, chunk sizes and the borders between
            // requests, so the server has to keep its place from one read to the next.
            for (size_t at = 0; at < all.size(); at += cut.piece) {
                ASSERT_TRUE(s.Send(all.substr(at, cut.piece)));
                // A pause every 448 bytes, so the kernel does not join all the pieces into one.
                if (at % (cut.piece * 64) == 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
        }
        for (size_t i = 0; i < expected.size(); ++i) {
            auto r = s.AwaitReply(3);
            ASSERT_TRUE(r) << "reply " << i;
            ASSERT_EQ(r->first, 200) << "reply " << i << ": " << r->second;
            auto data = json::parse(r->second)["data"];
            if (expected[i].empty()) { EXPECT_TRUE(data.contains("DataVersion")) << "reply " << i << ": " << r->second; }
            else { EXPECT_EQ(data["Data"]["Key"]["Value"], expected[i]) << "reply " << i; }
        }
        EXPECT_TRUE(s.Pump()) << "the connection stays open";
        // Exactly six replies: nothing follows the last one.
        EXPECT_EQ(s.Unread(), "");
    }

    // HTTP/1.0 closes after its answer unless it asks to be kept.
    Socket old(http->Port());
    std::string request = read;
    // Both version texts have 8 characters, so the rest of the request stays as it was.
    request.replace(request.find("HTTP/1.1"), 8, "HTTP/1.0");
    ASSERT_TRUE(old.Send(request));
    auto r = old.AwaitReply(2);
    ASSERT_TRUE(r);
    EXPECT_EQ(json::parse(r->second)["data"]["Data"]["Key"]["Value"], "last");
    EXPECT_GE(old.ClosedAfter(Steady::now(), 2), 0);
}

// A save is answered from the writer once committed: its refusals inside the write, and the
// operator's faults on the save route, reach the client as they do for any other request.
TEST_F(HttpServerTest, ASavesRefusalsAndInjectedFaultsReachTheClient) {
    auto so = Options();
    so.limits.maxUserDataBytesPerPlayer = 1000;
    // The player from SetUp can still be used, because the ticket is kept in the database and not
    // in the old service.
    Restart(so);
    Serve(Quick());
    server::Operator op(DbFile());
    const std::string auth = "X-Authorization: " + me.ticket + "\r\n";
    auto save = [&](const std::string& value) {
        return Post("/Client/UpdateUserData", json{{"Data", {{"Key", value}}}}.dump(), auth);
    };
    struct Case {
        const char* name;
        std::optional<server::FaultSpec> fault;
        std::string value;
        // The status decides which checks run: 0 goes to the branch for a lost reply, anything
        // else expects a whole one.
        int status;      // 0: the connection closes after the head
        int errorCode;   // 0: a success
        double atLeastSeconds;
    };
    // The lost reply has to come last, as it ends the connection that all the cases share. The
    // second case needs 3+2,000 bytes against a quota of 1,000.
    const std::vector<Case> cases = {
        {"a save within the quota", std::nullopt, "small", 200, 0, 0},
        {"a save over the player's bytes", std::nullopt, std::string(2000, 'x'), 400, 1146, 0},
        {"an injected error", server::FaultSpec{"/Client/UpdateUserData", 1123, 0, false, 1}, "small", 503, 1123, 0},
        {"an injected delay", server::FaultSpec{"/Client/UpdateUserData", 0, 300, false, 1}, "late", 200, 0, 0.3},
        {"an injected loss", server::FaultSpec{"/Client/UpdateUserData", 0, 0, true, 1}, "lost", 0, 0, 0},
    };
    Socket s(http->Port());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Written through the database file while the server runs, just before the request it is
        // meant for.
        if (c.fault) op.AddFault(*c.fault);
        const auto start = Steady::now();
        ASSERT_TRUE(s.Send(save(c.value)));
        if (c.status == 0) {
            EXPECT_FALSE(s.AwaitReply(1)) << "no whole reply";
            EXPECT_GE(s.ClosedAfter(start, 2), 0);
            continue;
        }
        auto r = s.AwaitReply(3);
        ASSERT_TRUE(r);
        // A lower bound only: an injected delay has to hold the reply back at least 0.3 seconds,
        // and the other cases ask for no wait.
        EXPECT_GE(SecondsSince(start), c.atLeastSeconds);
        EXPECT_EQ(r->first, c.status) << r->second;
        auto body = json::parse(r->second);
        if (c.errorCode) { EXPECT_EQ(body.value("errorCode", 0), c.errorCode) << r->second; }
        else { EXPECT_TRUE(body["data"].contains("DataVersion")) << r->second; }
    }
    // The save whose reply was lost was still made: it is what is stored.
    auto stored = HttpPost("/Client/GetUserData", json{{"Keys", {"Key"}}}, {{"X-Authorization", me.ticket}});
    ASSERT_TRUE(stored);
    // A client that gets no reply therefore cannot conclude that its save failed.
    EXPECT_EQ(json::parse(stored->body)["data"]["Data"]["Key"]["Value"], "lost");
}

// A client that asks before sending its body (as curl does for large ones) is told to go on, or
// refused at once when the body it announces is over the limit.
TEST_F(HttpServerTest, AClientExpectingContinueIsToldBeforeItSendsItsBody) {
    Serve(Quick());
    // Ends without a blank line, so each request can add its own Content-Length and close the
    // head.
    const std::string head = "POST /Client/GetTime HTTP/1.1\r\nHost: test\r\nContent-Type: application/json\r\n"
                             "X-Authorization: " + me.ticket + "\r\nExpect: 100-continue\r\n";
    Socket s(http->Port());
    ASSERT_TRUE(s.Send(head + "Content-Length: 2\r\n\r\n"));
    // The interim answer has no body and no Content-Length, so it is taken as a reply of its own
    // and the final one stays separate.
    auto interim = s.AwaitReply(2);
    ASSERT_TRUE(interim);
    EXPECT_EQ(interim->first, 100);
    ASSERT_TRUE(s.Send("{}"));
    auto r = s.AwaitReply(2);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->first, 200) << r->second;

    Socket big(http->Port());
    // 5,000,000 bytes are over the limit of 1 MiB. None of them is sent, so the refusal rests on
    // the announced length alone.
    ASSERT_TRUE(big.Send(head + "Content-Length: 5000000\r\n\r\n"));
    auto refused = big.AwaitReply(2);
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->first, 413);
    EXPECT_EQ(json::parse(refused->second, nullptr, false).value("errorCode", 0), 1000) << refused->second;
    // The connection is closed after the refusal, so a body sent anyway is not read as the next
    // request.
    EXPECT_GE(big.ClosedAfter(Steady::now(), 3), 0);
}
