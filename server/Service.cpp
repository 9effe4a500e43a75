/*
 * Carries one API call from route, headers and body to a JSON reply, and builds the state that
 * calls share. HandleInner refuses malformed requests first, then borrows a reading connection,
 * authenticates and runs the route's handler; writes go through the single writer. What is thrown
 * once a connection is being sought becomes an error envelope in ErrorReplyFor. Handle waits for
 * the reply, whereas HandleAsync may leave the last write and its answer to the writer. Faults set
 * by the operator can replace, delay or drop a reply.
 */
#include "server/Service.h"

#include <chrono>
#include <iomanip>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/base/Log.h"
#include "server/Crypto.h"
#include "server/Db.h"
#include "server/Envelope.h"
#include "server/Errors.h"
#include "server/JsonDepth.h"
#include "server/Routes.h"
#include "server/ServiceState.h"
#include "server/Text.h"
#include "server/Tokens.h"

namespace server {

using nlohmann::json;

namespace {

std::unique_ptr<Db> OpenDb(const ServiceOptions& options, int cacheKiB = 0) {
    Db::Options o;
    o.synchronousFull = options.durableWrites;
    o.cacheKiB = cacheKiB;
    return std::make_unique<Db>(options.databaseFile, o);
}

// The writer is the one connection every save goes through: its cache keeps the pages a save
// replaces (a record spans several) in memory, so a save does not read them from the file again.
constexpr int kWriterCacheKiB = 64 * 1024;

// An errorCode of 0 forces no error: the request runs as usual and the other two fields shape how
// its reply is delivered.
struct Fault {
    int errorCode = 0;
    int delayMs = 0;
    bool drop = false;
};

// Takes one use of the oldest fault the operator set for this route, if any (on the writer).
std::optional<Fault> ConsumeFault(Db& db, const std::string& route) {
    std::optional<Fault> fault;
    int64_t id = 0, remaining = 0;
    {
        // The inner block ends this statement before the same row is changed below. The lowest id
        // wins, so a '*' fault set earlier goes ahead of one naming the route.
        auto st = db.Prepare(
            "SELECT id, error_code, delay_ms, drop_reply, remaining FROM faults "
            "WHERE remaining > 0 AND (route = ?1 OR route = '*') ORDER BY id LIMIT 1");
        st.Bind(1, route);
        if (st.Step()) {
            id = st.Int(0);
            fault = Fault{static_cast<int>(st.Int(1)), static_cast<int>(st.Int(2)), st.Int(3) != 0};
            remaining = st.Int(4);
        }
    }
    if (fault) {
        // A fault with remaining 3 serves three requests: 3 becomes 2, 2 becomes 1, and the third
        // use deletes the row.
        if (remaining <= 1) db.Prepare("DELETE FROM faults WHERE id = ?1").Bind(1, id).Run();
        else db.Prepare("UPDATE faults SET remaining = remaining - 1 WHERE id = ?1").Bind(1, id).Run();
    }
    return fault;
}

// Resolves the ticket to a player id in c.caller. The code relies on Fail throwing, since *player
// is then read without another check.
void RequireSession(Ctx& c) {
    std::string ticket = HeaderValue(c.headers, "x-authorization");
    if (ticket.empty()) Fail(ErrorCode::NotAuthenticated, "This call needs a login: the X-Authorization header is missing.");
    bool expired = false;
    auto player = LookupToken(c.db, TokenKind::SessionTicket, ticket, c.now, expired);
    // Both lookups clear `expired` on entry, so the in-memory tokens are asked only when the
    // database did not know the ticket; otherwise an expired ticket would be reported as not
    // valid.
    if (!player && !expired) player = c.service.spareTokens.Lookup(TokenKind::SessionTicket, ticket, c.now, expired);
    if (!player)
        Fail(ErrorCode::NotAuthenticated,
             expired ? "The session ticket has expired; log in again." : "The session ticket is not valid; log in again.");
    c.caller = *player;
}

void RequireEntity(Ctx& c) {
    std::string token = HeaderValue(c.headers, "x-entitytoken");
    if (token.empty()) Fail(ErrorCode::EntityTokenMissing, "This call needs the X-EntityToken header.");
    bool expired = false;
    auto player = LookupToken(c.db, TokenKind::EntityToken, token, c.now, expired);
    if (!player && !expired) player = c.service.spareTokens.Lookup(TokenKind::EntityToken, token, c.now, expired);
    if (!player) {
        if (expired) Fail(ErrorCode::EntityTokenExpired, "The entity token has expired; log in again.");
        Fail(ErrorCode::EntityTokenInvalid, "The entity token is not valid; log in again.");
    }
    // A token may resolve to an id with no row in players; caller and entityId are therefore set
    // after this check.
    auto st = c.db.Prepare("SELECT entity_id FROM players WHERE id = ?1");
    st.Bind(1, *player);
    if (!st.Step()) Fail(ErrorCode::EntityTokenInvalid, "The entity token's player no longer exists.");
    c.caller = *player;
    c.entityId = st.Text(0);
}

void RequireSecret(Ctx& c) {
    const std::string& secret = c.service.options.secretKey;
    // Tested before the header, so a server without a key refuses whatever the client sends.
    if (secret.empty()) Fail(ErrorCode::NotAuthorized, "Server-side calls are disabled: this server has no secret key.");
    std::string given = HeaderValue(c.headers, "x-secretkey");
    if (given.empty()) Fail(ErrorCode::NotAuthorized, "This call needs the title's secret key (X-SecretKey).");
    if (!SecretsEqual(given, secret)) Fail(ErrorCode::NotAuthorized, "The secret key is not valid.");
}

void Authenticate(Ctx& c, Auth auth) {
    switch (auth) {
        case Auth::None: break;
        case Auth::SessionTicket: RequireSession(c); break;
        case Auth::EntityToken: RequireEntity(c); break;
        case Auth::SecretKey: RequireSecret(c); break;
    }
}

Reply InternalError(const std::string& route, const char* what) {
    // The exception's text goes to the log; the client gets the fixed sentence below.
    engine::Log::Error(std::string("server: ") + route + " failed: " + what);
    return ErrorReply(500, static_cast<int>(ErrorCode::ServiceUnavailable), "The server met an internal error.");
}

// The error envelope for what a handler threw.
Reply ErrorReplyFor(const std::string& route, std::exception_ptr error) {
    // Rethrowing lets the catch clauses sort the error by type, whether it was caught on the
    // request's thread or handed over by the writer. The first matching clause wins, so
    // std::exception must stay below the specific ones.
    try {
        std::rethrow_exception(error);
    } catch (const ApiError& e) {
        int status = e.httpStatus ? e.httpStatus : HttpStatusForError(e.code);
        return ErrorReply(status, e.code, e.message, e.details, e.retryAfterSeconds);
    } catch (const DbError& e) {
        // Contention is answered as a 400 the client may retry; other database errors are logged
        // as errors and become a 500.
        if (e.Busy())
            return ErrorReply(400, static_cast<int>(ErrorCode::ConcurrentEditError),
                              "The data is busy with another request; try again.");
        return InternalError(route, e.what());
    } catch (const std::exception& e) {
        return InternalError(route, e.what());
    } catch (...) {
        return InternalError(route, "unknown exception");
    }
}

void LogReply(const std::string& route, const Reply& reply, std::chrono::steady_clock::time_point started) {
    // steady_clock keeps the figure right when the system time is changed. For a deferred write it
    // spans the queue and the commit too, but an injected delay is not in it.
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
    std::ostringstream line;
    line << "server: " << route << " " << reply.status << " (" << std::fixed << std::setprecision(1) << ms << " ms)";
    engine::Log::Write(reply.status == 200 ? engine::LogLevel::Debug : engine::LogLevel::Info, line.str());
}

// What a deferred write needs once the handler has returned: the parsed body and the caller.
struct DeferredWrite {
    json body;
    Ctx ctx;
    std::function<json(Ctx&)> work;
    json answer;
};

// Null `deferTo`: the reply is returned. Otherwise a handler's last write may be left to the
// writer, which then calls `*deferTo` with the reply, and nothing is returned.
std::optional<Reply> HandleInner(ServiceState& s, const std::string& route, const Headers& headers,
                                 const std::string& body, const std::string& peer,
                                 std::function<void(Reply)>* deferTo, std::chrono::steady_clock::time_point started) {
    // The checks from here to the parse answer before a connection is taken, so a malformed
    // request costs no database work.
    const Route* r = FindRoute(route);
    if (!r) return ErrorReply(404, 1000, "No such route: " + route);
    // Comparing just the prefix lets parameters through, as in "application/json; charset=utf-8".
    std::string contentType = AsciiLower(HeaderValue(headers, "content-type"));
    if (contentType.rfind("application/json", 0) != 0)
        return ErrorReply(400, static_cast<int>(ErrorCode::InvalidContentType),
                          "The request's Content-Type must be application/json.");
    const Limits& limits = s.options.limits;
    if (body.size() > limits.maxBodyBytes)
        return ErrorReply(413, 1000, "The request body of " + std::to_string(body.size()) +
                                         " bytes is larger than the limit of " + std::to_string(limits.maxBodyBytes) +
                                         " bytes.");
    // Parsing is iterative, but copying, printing and freeing a parsed value recurse: a deep body
    // is refused on its bytes alone.
    if (JsonNestingDepth(body, kMaxBodyNesting) > kMaxBodyNesting)
        return ErrorReply(400, 1000, "The request body nests arrays and objects deeper than " +
                                         std::to_string(kMaxBodyNesting) + " levels.");
    // An empty body counts as {}. The false argument makes parse return a discarded value in place
    // of throwing; [1,2] parses but is refused next, so handlers can rely on an object.
    json parsed = body.empty() ? json::object() : json::parse(body, nullptr, false);
    if (parsed.is_discarded() || !parsed.is_object())
        return ErrorReply(400, 1000, "The request body must be a JSON object (UTF-8).");

    Reply reply;
    std::optional<Fault> fault;
    try {
        auto reader = s.readers->Acquire();
        Db& db = *reader;
        int64_t offset = 0;
        bool faultWaiting = false;
        {
            // One query fetches the clock offset and whether a fault may apply, so a request with
            // no fault waiting does not go to the writer for it.
            auto st = db.Prepare(
                "SELECT (SELECT value FROM server_state WHERE key = 'clock_offset_ms'), "
                "EXISTS(SELECT 1 FROM faults WHERE remaining > 0 AND (route = ?1 OR route = '*'))");
            st.Bind(1, route);
            if (st.Step()) {
                offset = st.IsNull(0) ? 0 : st.Int(0);
                faultWaiting = st.Int(1) != 0;
            }
        }
        // Another request may take the last use between the check and this job; `fault` then stays
        // empty and the request runs normally. The use is spent before authentication, so a call
        // refused there consumes one too.
        if (faultWaiting) s.writer->Run([&](Db& w) { fault = ConsumeFault(w, route); });
        if (fault && fault->errorCode != 0) {
            reply = ErrorReply(HttpStatusForError(fault->errorCode), fault->errorCode, "Fault injected by the operator.");
        } else {
            // Time is read once and kept for the whole request, deferred part included: a clock at
            // 1,000,000 ms with an offset of 3,600,000 gives 4,600,000.
            Ctx ctx{s, db, headers, parsed, s.clock->NowMs() + offset, peer, {}, {}};
            json data;
            if (r->readOnly) {
                // Authentication and handler share one transaction, so both see the same state of
                // the database.
                Transaction tx(db, false);
                Authenticate(ctx, r->auth);
                data = r->handler(ctx);
                tx.Commit();
            } else {
                {
                    Transaction tx(db, false);
                    Authenticate(ctx, r->auth);
                    tx.Commit();
                }
                // A delay or a lost reply the operator injected is served the usual way.
                ctx.deferWrites = deferTo && r->ownTransaction && !fault;
                data = r->ownTransaction ? r->handler(ctx) : ctx.Write(r->handler);
                // A handler that was allowed to defer leaves its last write in ctx.deferred;
                // `data` is then unused and the answer comes from that work.
                if (ctx.deferred) {
                    // The reading connection goes back to the pool now; the write needs none.
                    std::function<json(Ctx&)> work = std::move(ctx.deferred);
                    // A moved-from std::function has an unspecified value, so it is cleared before
                    // ctx is copied into the job.
                    ctx.deferred = nullptr;
                    // Shared because the job and its completion callback both need it. The body is
                    // moved in, so `parsed` must not be read afterwards.
                    auto job = std::make_shared<DeferredWrite>(DeferredWrite{std::move(parsed), ctx, std::move(work), nullptr});
                    std::function<void(Reply)> done = std::move(*deferTo);
                    s.writer->Submit(
                        [job](Db& writerDb) {
                            // The copied context was made for the reading connection. A fresh one
                            // takes the writer's connection and the job's own body, and keeps the
                            // time, peer and caller established earlier.
                            Ctx inside{job->ctx.service, writerDb, job->ctx.headers, job->body, job->ctx.now,
                                       job->ctx.peer, job->ctx.caller, job->ctx.entityId};
                            job->answer = job->work(inside);
                        },
                        [job, done = std::move(done), route, started](std::exception_ptr error) {
                            Reply reply;
                            if (error) {
                                reply = ErrorReplyFor(route, error);
                            } else {
                                reply.status = 200;
                                reply.body = SuccessEnvelope(std::move(job->answer));
                            }
                            LogReply(route, reply, started);
                            done(std::move(reply));
                        });
                    return std::nullopt;
                }
            }
            reply.status = 200;
            // A handler can put a finished envelope into ctx.envelope; that text is sent as it is
            // and `data` is ignored.
            reply.body = ctx.envelope.empty() ? SuccessEnvelope(std::move(data)) : std::move(ctx.envelope);
        }
    } catch (...) {
        reply = ErrorReplyFor(route, std::current_exception());
    }
    // Also reached after an error, injected or thrown, so a fault can delay or drop that reply
    // too. The wish is just recorded; this function does not wait.
    if (fault) {
        reply.delayMs = fault->delayMs;
        reply.drop = fault->drop;
    }
    return reply;
}

}  // namespace

// Initialisers read `options`, not the moved-from `o`; this works because options is declared
// first in ServiceState. Windows go from seconds to milliseconds: 60 becomes 60000.
ServiceState::ServiceState(ServiceOptions o)
    : options(std::move(o)),
      clock(options.clock ? options.clock : std::make_shared<SystemClock>()),
      hashes(options.limits.concurrentPasswordHashes),
      failedLoginsByAccount(options.limits.failedLoginsPerAccount, options.limits.failedLoginWindowSeconds * 1000LL),
      failedLoginsByAddress(options.limits.failedLoginsPerAddress, options.limits.failedLoginWindowSeconds * 1000LL),
      signUpsByAddress(options.limits.signUpsPerAddress, options.limits.signUpWindowSeconds * 1000LL),
      inventoryWrites(options.limits.inventoryWritesPerWindow, options.limits.inventoryWriteWindowSeconds * 1000LL),
      addLogs(options.limits.addLogsPerWindow, options.limits.addLogWindowSeconds * 1000LL) {
    for (const auto& id : options.currencyIds) catalog.insert(AsciiLower(id));
    InitCrypto();
    auto db = OpenDb(options, kWriterCacheKiB);
    // The schema is in place before the writer's second connection and the readers are opened.
    EnsureSchema(*db);
    writer = std::make_unique<Writer>(std::move(db), 256, OpenDb(options));
    // The pool opens connections through this lambda, which holds `this`; the state must therefore
    // stay at one address, as it does behind Service's unique_ptr.
    readers = std::make_unique<DbPool>([this] { return OpenDb(options); });
}

Service::Service(ServiceOptions options) : state_(std::make_unique<ServiceState>(std::move(options))) {}
// Defined here, where ServiceState is complete: unique_ptr needs the full type to delete it.
Service::~Service() = default;

Reply Service::Handle(const std::string& route, const Headers& headers, const std::string& body,
                      const std::string& peer) {
    const auto started = std::chrono::steady_clock::now();
    Reply reply = *HandleInner(*state_, route, headers, body, peer, nullptr, started);
    LogReply(route, reply, started);
    return reply;
}

void Service::HandleAsync(const std::string& route, const Headers& headers, const std::string& body,
                          const std::string& peer, std::function<void(Reply)> done) {
    const auto started = std::chrono::steady_clock::now();
    // `done` is passed by address and moved out if the write is deferred, so it may be called here
    // only when a reply came back.
    std::optional<Reply> reply = HandleInner(*state_, route, headers, body, peer, &done, started);
    if (!reply) return;  // the writer answers
    LogReply(route, *reply, started);
    done(std::move(*reply));
}

const ServiceOptions& Service::Options() const { return state_->options; }

int64_t Service::NowMs() {
    auto db = state_->readers->Acquire();
    auto st = db->Prepare("SELECT value FROM server_state WHERE key = 'clock_offset_ms'");
    const int64_t offset = st.Step() ? st.Int(0) : 0;
    return state_->clock->NowMs() + offset;
}

Service::Stats Service::GetStats() const {
    Stats s;
    // The counters are read one after another, not as one snapshot. Jobs over commits gives the
    // batching: 300 jobs in 20 commits is 15 per transaction.
    s.writeCommits = state_->writer->Commits();
    s.writeJobs = state_->writer->Jobs();
    const Writer::Times spent = state_->writer->Spent();
    s.writerWaiting = spent.waiting;
    s.writerWorking = spent.working;
    s.writerCommitting = spent.committing;
    s.writerAnswering = spent.answering;
    s.readConnections = state_->readers->Opened();
    s.peakPasswordHashes = state_->hashes.Peak();
    s.passwordHashes = state_->hashes.Runs();
    return s;
}

bool Service::NeedsPasswordHash(const std::string& route) {
    const Route* r = FindRoute(route);
    return r && r->hashesPassword;
}

int Service::PasswordHashSlots() const { return state_->hashes.Slots(); }

void Service::OpenReaders(size_t count) { state_->readers->Reserve(count); }

// A connection holds the database file and its write-ahead log; the shared memory index once
// per process, and a journal or temporary file now and then. Beside the readers: the writer and
// its checkpointer.
size_t Service::DescriptorsFor(size_t readers) { return (readers + 2) * 3 + 8; }

const std::vector<std::string>& Service::Routes() {
    // Built on first use; C++ makes the initialisation of a local static thread-safe.
    static const std::vector<std::string> routes = [] {
        std::vector<std::string> r;
        for (const auto& route : RouteTable()) r.push_back(route.name);
        return r;
    }();
    return routes;
}

}  // namespace server
