#include "server/HttpServer.h"

#include <arpa/inet.h>
#include <microhttpd.h>
#include <netdb.h>
#include <netinet/in.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdarg>
#include <mutex>
#include <thread>
#include <unordered_map>

#include "engine/base/Log.h"
#include "server/Envelope.h"
#include "server/Errors.h"
#include "server/Request.h"
#include "server/Service.h"
#include "server/Text.h"
#include "server/WorkerPool.h"

namespace server {

namespace {

using Steady = std::chrono::steady_clock;

// One HTTP request on its way through: headers, body, and the reply a worker made for it.
struct Request {
    HttpServer::Impl* impl = nullptr;
    MHD_Connection* connection = nullptr;
    bool started = false;     // the headers have been seen
    bool submitted = false;   // handed to a worker
    bool tooLarge = false;
    bool answered = false;    // refused on its headers; whatever follows is dropped
    std::string route;
    Headers headers;
    std::string body;
    std::string peer;
    Reply reply;
    size_t bodyCharged = 0;   // bytes of the body counted in flight for the peer
    size_t replyCharged = 0;  // and of the reply
    bool overBytes = false;   // the body passed the bytes-in-flight caps: dropped, answered 503
};

Request* NewRequest(HttpServer::Impl* impl, MHD_Connection* c) {
    auto* r = new Request();
    r->impl = impl;
    r->connection = c;
    return r;
}

// Where a connection is, for the deadlines the event loops do not keep themselves.
enum class Phase { Idle, Reading, Busy, Closing };

struct Tracked {
    int fd = -1;
    Phase phase = Phase::Idle;
    Steady::time_point since;
    std::string address;
    // Taken over the total or per-address cap: its first request is told 503, then it closes.
    const char* overCap = nullptr;
};

std::string AddressText(const sockaddr* addr) {
    char text[INET6_ADDRSTRLEN] = {};
    if (!addr) return {};
    if (addr->sa_family == AF_INET)
        ::inet_ntop(AF_INET, &reinterpret_cast<const sockaddr_in*>(addr)->sin_addr, text, sizeof text);
    else if (addr->sa_family == AF_INET6)
        ::inet_ntop(AF_INET6, &reinterpret_cast<const sockaddr_in6*>(addr)->sin6_addr, text, sizeof text);
    return text;
}

bool IsLoopback(const std::string& address) {
    return address.rfind("127.", 0) == 0 || address == "::1" || address.rfind("::ffff:127.", 0) == 0;
}

// Connections past the caps are still taken, up to this many more, to be told 503 instead of
// being cut off without a word.
unsigned RefusalRoom(int maxConnections) { return static_cast<unsigned>(std::clamp(maxConnections / 8, 16, 4096)); }

// Reading connections the requests at once can hold, and a few for calls from inside the process.
size_t ReadersNeeded(const HttpServerOptions& o, int hashSlots) {
    return static_cast<size_t>(std::max(1, o.workers) + hashSlots + 4);
}

// The soft open-file limit is raised to what the limits need; the hard one is the operator's.
bool RaiseOpenFileLimit(size_t needed, const HttpServerOptions& o, std::string* why) {
    rlimit files{};
    if (::getrlimit(RLIMIT_NOFILE, &files) != 0) {
        *why = "cannot read the open-file limit";
        return false;
    }
    if (files.rlim_cur == RLIM_INFINITY || files.rlim_cur >= needed) return true;
    if (files.rlim_max != RLIM_INFINITY && files.rlim_max < needed) {
        *why = "the limits need " + std::to_string(needed) + " open files (MaxConnections " +
               std::to_string(o.maxConnections) + ", Workers " + std::to_string(o.workers) +
               ") but this process may open at most " + std::to_string(files.rlim_max) +
               " (ulimit -Hn): raise that limit or lower MaxConnections";
        return false;
    }
    files.rlim_cur = needed;
    if (::setrlimit(RLIMIT_NOFILE, &files) != 0) {
        *why = "cannot raise the open-file limit to " + std::to_string(needed);
        return false;
    }
    return true;
}

// The reply's body moves into the response: one copy, freed once it has been sent.
MHD_Result QueueBody(MHD_Connection* c, Reply reply, bool close = false) {
    MHD_Response* response = nullptr;
    if (reply.drop) {
        // The headers go out, then the connection closes before the body: the reply is lost.
        response = MHD_create_response_from_callback(
            reply.body.size(), 1024, [](void*, uint64_t, char*, size_t) -> ssize_t { return MHD_CONTENT_READER_END_WITH_ERROR; },
            nullptr, nullptr);
    } else {
        auto* body = new std::string(std::move(reply.body));
        response = MHD_create_response_from_buffer_with_free_callback_cls(
            body->size(), body->data(), [](void* owned) { delete static_cast<std::string*>(owned); }, body);
        if (!response) delete body;
    }
    if (!response) return MHD_NO;
    MHD_add_response_header(response, "Content-Type", "application/json");
    if (reply.retryAfterSeconds > 0)
        MHD_add_response_header(response, "Retry-After", std::to_string(reply.retryAfterSeconds).c_str());
    if (close) MHD_add_response_header(response, "Connection", "close");
    MHD_Result ok = MHD_queue_response(c, static_cast<unsigned>(reply.status), response);
    MHD_destroy_response(response);
    return ok;
}

}  // namespace

struct HttpServer::Impl {
    Service& service;
    HttpServerOptions options;
    MHD_Daemon* daemon = nullptr;
    std::unique_ptr<WorkerPool> workers;
    // Logins and sign-ups wait here for a hash slot instead of holding one of the workers.
    std::unique_ptr<WorkerPool> hashWorkers;

    std::mutex inFlightMutex;
    bool stopping = false;
    std::condition_variable inFlightDone;
    int inFlight = 0;

    std::mutex trackMutex;
    std::unordered_map<MHD_Connection*, Tracked> tracked;
    std::unordered_map<std::string, int> connectionsByAddress;

    // Bytes held for requests, bodies as they arrive and replies until they are sent.
    std::mutex bytesMutex;
    std::unordered_map<std::string, size_t> bytesByAddress;
    size_t bytesTotal = 0;
    std::condition_variable sweeperWake;
    bool sweeperStop = false;
    std::thread sweeper;

    Impl(Service& s, HttpServerOptions o) : service(s), options(std::move(o)) {}

    void SetPhase(MHD_Connection* c, Phase phase) {
        std::lock_guard lock(trackMutex);
        auto it = tracked.find(c);
        if (it != tracked.end() && it->second.phase != Phase::Closing) {
            it->second.phase = phase;
            it->second.since = Steady::now();
        }
    }

    // Ends connections past their deadline: an idle one after the idle timeout, and one whose
    // request has not fully arrived after the request timeout, however slowly it trickles in.
    // Shutting the socket down makes its event loop see the end and close it the usual way.
    void Sweep() {
        const auto idle = std::chrono::seconds(options.idleTimeoutSeconds);
        const auto request = std::chrono::seconds(options.requestTimeoutSeconds);
        const auto tick = std::chrono::milliseconds(
            std::clamp<int64_t>(std::min(options.idleTimeoutSeconds, options.requestTimeoutSeconds) * 100, 20, 250));
        std::unique_lock lock(trackMutex);
        while (!sweeperStop) {
            sweeperWake.wait_for(lock, tick);
            const auto now = Steady::now();
            for (auto& [connection, t] : tracked) {
                const bool late = (t.phase == Phase::Idle && now - t.since >= idle) ||
                                  (t.phase == Phase::Reading && now - t.since >= request);
                if (!late) continue;
                ::shutdown(t.fd, SHUT_RDWR);
                t.phase = Phase::Closing;
            }
        }
    }

    std::string PeerOf(MHD_Connection* c, const Headers& headers) {
        const MHD_ConnectionInfo* info = MHD_get_connection_info(c, MHD_CONNECTION_INFO_CLIENT_ADDRESS);
        std::string peer = info ? AddressText(info->client_addr) : std::string();
        if (options.trustForwardedFor && IsLoopback(peer)) {
            std::string forwarded = HeaderValue(headers, "x-forwarded-for");
            size_t comma = forwarded.rfind(',');
            std::string last = TrimWhitespace(comma == std::string::npos ? forwarded : forwarded.substr(comma + 1));
            if (!last.empty()) peer = last;
        }
        return peer;
    }

    MHD_Result Refuse(MHD_Connection* c, int status, const std::string& message) {
        return QueueBody(c, ErrorReply(status, static_cast<int>(ErrorCode::InvalidParams), message));
    }

    // What follows the headers is not read: the connection closes after the answer, so that no
    // leftover body is taken for the next request.
    MHD_Result RefuseOnHeaders(MHD_Connection* c, Request& r, int status, const std::string& message) {
        r.answered = true;
        return QueueBody(c, ErrorReply(status, static_cast<int>(ErrorCode::InvalidParams), message), true);
    }

    // Counts `n` more bytes in flight for the request's client. Refused (counting nothing) past
    // a cap, unless `force`: a client holding nothing may always send one body up to the body limit.
    bool Charge(Request& r, size_t n, size_t& into, bool force = false) {
        std::lock_guard lock(bytesMutex);
        size_t& mine = bytesByAddress[r.peer];
        const size_t perAddress = options.maxBytesInFlightPerAddress;
        const size_t total = options.maxBytesInFlight;
        const bool over = (perAddress > 0 && mine > 0 && mine + n > perAddress) || (total > 0 && bytesTotal + n > total);
        if (over && !force) {
            if (mine == 0) bytesByAddress.erase(r.peer);
            return false;
        }
        mine += n;
        bytesTotal += n;
        into += n;
        return true;
    }

    void Uncharge(Request& r, size_t& from) {
        if (from == 0) return;
        std::lock_guard lock(bytesMutex);
        auto it = bytesByAddress.find(r.peer);
        if (it != bytesByAddress.end()) {
            it->second -= std::min(it->second, from);
            if (it->second == 0) bytesByAddress.erase(it);
        }
        bytesTotal -= std::min(bytesTotal, from);
        from = 0;
    }

    MHD_Result TooMuchInFlight(MHD_Connection* c) {
        Reply busy = ErrorReply(503, static_cast<int>(ErrorCode::ServiceUnavailable),
                                "The server holds too much unsent data for this client; try again later.");
        busy.retryAfterSeconds = 1;
        return QueueBody(c, std::move(busy), true);
    }

    const char* OverCap(MHD_Connection* c) {
        std::lock_guard lock(trackMutex);
        auto it = tracked.find(c);
        return it == tracked.end() ? nullptr : it->second.overCap;
    }

    // The first call, with the headers: what can be refused before the body is refused now.
    MHD_Result OnHeaders(MHD_Connection* c, Request& r, const char* url, const char* method) {
        r.started = true;
        r.route = url ? url : "";
        // Headers keeps one value per name: the raw Content-Length headers are counted as they go by.
        struct Seen {
            Headers& headers;
            int contentLengths = 0;
            int transferEncodings = 0;
        } seen{r.headers};
        MHD_get_connection_values(
            c, MHD_HEADER_KIND,
            [](void* cls, MHD_ValueKind, const char* key, const char* value) -> MHD_Result {
                auto* s = static_cast<Seen*>(cls);
                s->headers.emplace(key ? key : "", value ? value : "");
                const std::string name = key ? AsciiLower(key) : std::string();
                if (name == "content-length") ++s->contentLengths;
                if (name == "transfer-encoding") ++s->transferEncodings;
                return MHD_YES;
            },
            &seen);
        const int contentLengths = seen.contentLengths;
        r.peer = PeerOf(c, r.headers);
        if (const char* why = OverCap(c)) {
            r.answered = true;
            Reply busy = ErrorReply(503, static_cast<int>(ErrorCode::ServiceUnavailable), why);
            busy.retryAfterSeconds = 1;
            return QueueBody(c, busy, true);
        }
        if (std::string(method ? method : "") != MHD_HTTP_METHOD_POST)
            return RefuseOnHeaders(c, r, 404, std::string("No such route: ") + (method ? method : "") + " " + r.route);
        if (contentLengths > 1) return RefuseOnHeaders(c, r, 400, "The request has more than one Content-Length header.");
        // Two framings at once are how requests are smuggled past a proxy.
        if (contentLengths > 0 && seen.transferEncodings > 0)
            return RefuseOnHeaders(c, r, 400, "The request has both Content-Length and Transfer-Encoding.");
        // A body announced too large is still read (and dropped) before the 413, so that a client
        // still sending sees the answer instead of a reset; the request deadline bounds the reading.
        const std::string length = HeaderValue(r.headers, "content-length");
        if (!length.empty()) {
            char* end = nullptr;
            const unsigned long long n = std::strtoull(length.c_str(), &end, 10);
            if (end && *end == '\0' && n > service.Options().limits.maxBodyBytes) r.tooLarge = true;
            else if (end && *end == '\0' && n > 0 && !Charge(r, static_cast<size_t>(n), r.bodyCharged)) {
                r.answered = true;
                return TooMuchInFlight(c);
            }
        }
        return MHD_YES;
    }

    MHD_Result TooLarge(MHD_Connection* c) {
        return Refuse(c, 413, "The request body is larger than this server accepts (" +
                                  std::to_string(service.Options().limits.maxBodyBytes) + " bytes).");
    }

    MHD_Result OnAccess(MHD_Connection* c, const char* url, const char* method, const char* upload,
                        size_t* uploadSize, void** requestContext) {
        auto* r = static_cast<Request*>(*requestContext);
        if (!r) {
            r = NewRequest(this, c);
            *requestContext = r;
        }
        if (!r->started) return OnHeaders(c, *r, url, method);
        if (r->answered) {
            *uploadSize = 0;
            return MHD_YES;
        }
        if (*uploadSize > 0) {
            const size_t grown = r->body.size() + *uploadSize;
            if (!r->tooLarge && !r->overBytes && grown > r->bodyCharged &&
                !Charge(*r, grown - r->bodyCharged, r->bodyCharged)) {
                // A body without a length, growing past the caps.
                r->overBytes = true;
                std::string().swap(r->body);
                Uncharge(*r, r->bodyCharged);
            }
            if (r->overBytes) {
                // dropped as it arrives
            } else if (!r->tooLarge && grown <= service.Options().limits.maxBodyBytes) {
                r->body.append(upload, *uploadSize);
            } else {
                r->tooLarge = true;
                std::string().swap(r->body);
                Uncharge(*r, r->bodyCharged);
            }
            *uploadSize = 0;
            return MHD_YES;
        }
        if (r->submitted) return QueueBody(c, std::move(r->reply));  // resumed with the worker's reply
        r->submitted = true;
        if (r->tooLarge) return TooLarge(c);
        if (r->overBytes) return TooMuchInFlight(c);
        {
            // Checked and counted together, so that Stop never misses a request it must wait for.
            std::lock_guard lock(inFlightMutex);
            if (stopping)
                return QueueBody(c, ErrorReply(503, static_cast<int>(ErrorCode::ServiceUnavailable),
                                               "The server is shutting down."));
            ++inFlight;
        }
        SetPhase(c, Phase::Busy);
        // Suspended before the worker can resume it.
        MHD_suspend_connection(c);
        WorkerPool& pool = Service::NeedsPasswordHash(r->route) ? *hashWorkers : *workers;
        pool.Submit([this, r] {
            try {
                r->reply = service.Handle(r->route, r->headers, r->body, r->peer);
            } catch (...) {
                r->reply = ErrorReply(500, static_cast<int>(ErrorCode::ServiceUnavailable), "The server met an internal error.");
            }
            // The body is done with; the reply is held until the client has taken it.
            std::string().swap(r->body);
            Uncharge(*r, r->bodyCharged);
            Charge(*r, r->reply.body.size(), r->replyCharged, true);
            if (r->reply.delayMs > 0) std::this_thread::sleep_for(std::chrono::milliseconds(r->reply.delayMs));
            MHD_resume_connection(r->connection);
            {
                std::lock_guard lock(inFlightMutex);
                --inFlight;
            }
            inFlightDone.notify_all();
        });
        return MHD_YES;
    }

    static MHD_Result AccessThunk(void* cls, MHD_Connection* c, const char* url, const char* method, const char*,
                                  const char* upload, size_t* uploadSize, void** requestContext) {
        try {
            return static_cast<Impl*>(cls)->OnAccess(c, url, method, upload, uploadSize, requestContext);
        } catch (...) {
            return MHD_NO;  // closes the connection
        }
    }

    static void* UriThunk(void* cls, const char*, MHD_Connection* c) {
        auto* impl = static_cast<Impl*>(cls);
        impl->SetPhase(c, Phase::Reading);
        return NewRequest(impl, c);
    }

    static void CompletedThunk(void* cls, MHD_Connection* c, void** requestContext, MHD_RequestTerminationCode) {
        auto* impl = static_cast<Impl*>(cls);
        if (auto* r = static_cast<Request*>(*requestContext)) {
            impl->Uncharge(*r, r->bodyCharged);
            impl->Uncharge(*r, r->replyCharged);
        }
        delete static_cast<Request*>(*requestContext);
        *requestContext = nullptr;
        static_cast<Impl*>(cls)->SetPhase(c, Phase::Idle);
    }

    static void ConnectionThunk(void* cls, MHD_Connection* c, void**, MHD_ConnectionNotificationCode code) {
        auto* impl = static_cast<Impl*>(cls);
        std::lock_guard lock(impl->trackMutex);
        if (code == MHD_CONNECTION_NOTIFY_STARTED) {
            const MHD_ConnectionInfo* info = MHD_get_connection_info(c, MHD_CONNECTION_INFO_CONNECTION_FD);
            const MHD_ConnectionInfo* from = MHD_get_connection_info(c, MHD_CONNECTION_INFO_CLIENT_ADDRESS);
            Tracked t{info ? info->connect_fd : -1, Phase::Idle, Steady::now(), from ? AddressText(from->client_addr) : ""};
            const int fromAddress = ++impl->connectionsByAddress[t.address];
            const int cap = impl->options.maxConnectionsPerAddress;
            if (impl->tracked.size() >= static_cast<size_t>(std::max(1, impl->options.maxConnections)))
                t.overCap = "The server has too many connections; try again later.";
            else if (cap > 0 && fromAddress > cap)
                t.overCap = "Too many connections from this address; try again later.";
            impl->tracked[c] = std::move(t);
        } else {
            auto it = impl->tracked.find(c);
            if (it == impl->tracked.end()) return;
            auto count = impl->connectionsByAddress.find(it->second.address);
            if (count != impl->connectionsByAddress.end() && --count->second <= 0) impl->connectionsByAddress.erase(count);
            impl->tracked.erase(it);
        }
    }

    static void LogThunk(void*, const char* format, va_list args) {
        char line[512];
        std::vsnprintf(line, sizeof line, format, args);
        std::string text = TrimWhitespace(line);
        engine::Log::Debug("server: http: " + text);
    }
};

HttpServer::HttpServer(Service& service, HttpServerOptions options)
    : service_(service), options_(std::move(options)) {}

HttpServer::~HttpServer() { Stop(); }

bool HttpServer::Start(std::string* error) {
    if (impl_) {
        if (error) *error = "already serving";
        return false;
    }
    auto fail = [&](const std::string& why) {
        if (error) *error = why;
        return false;
    };
    const std::string where = options_.host + ":" + std::to_string(options_.port);

    // Every descriptor the limits can call for is there before the first socket is taken, and the
    // database's are taken first: a crowd then meets a 503, never a database that cannot open.
    const int maxConnections = std::max(1, options_.maxConnections);
    const size_t readers = ReadersNeeded(options_, service_.PasswordHashSlots());
    const size_t needed = static_cast<size_t>(maxConnections) + RefusalRoom(maxConnections) +
                          Service::DescriptorsFor(readers) + 2 * static_cast<size_t>(std::max(1, options_.eventThreads)) + 64;
    std::string why;
    if (!RaiseOpenFileLimit(needed, options_, &why)) return fail("cannot serve on " + where + ": " + why);
    try {
        service_.OpenReaders(readers);
    } catch (const std::exception& e) {
        return fail(std::string("cannot serve on ") + where + ": " + e.what());
    }

    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    hints.ai_flags = AI_PASSIVE | AI_NUMERICSERV;
    addrinfo* found = nullptr;
    if (::getaddrinfo(options_.host.c_str(), std::to_string(options_.port).c_str(), &hints, &found) != 0 || !found)
        return fail("cannot listen on " + where + ": unknown address");
    const bool ipv6 = found->ai_family == AF_INET6;
    int fd = ::socket(found->ai_family, SOCK_STREAM | SOCK_CLOEXEC, 0);
    int yes = 1;
    if (fd >= 0) ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    const bool bound = fd >= 0 && ::bind(fd, found->ai_addr, found->ai_addrlen) == 0 && ::listen(fd, SOMAXCONN) == 0;
    ::freeaddrinfo(found);
    if (!bound) {
        if (fd >= 0) ::close(fd);
        return fail("cannot listen on " + where);
    }
    sockaddr_storage local{};
    socklen_t localLen = sizeof local;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&local), &localLen);
    const int port = ntohs(local.ss_family == AF_INET6 ? reinterpret_cast<sockaddr_in6*>(&local)->sin6_port
                                                       : reinterpret_cast<sockaddr_in*>(&local)->sin_port);

    auto impl = std::make_unique<Impl>(service_, options_);
    impl->workers = std::make_unique<WorkerPool>(options_.workers);
    impl->hashWorkers = std::make_unique<WorkerPool>(service_.PasswordHashSlots());
    unsigned flags = MHD_USE_INTERNAL_POLLING_THREAD | MHD_USE_EPOLL | MHD_ALLOW_SUSPEND_RESUME | MHD_USE_ERROR_LOG;
    if (ipv6) flags |= MHD_USE_IPv6;
    Impl* raw = impl.get();
    impl->daemon = MHD_start_daemon(
        flags, 0, nullptr, nullptr, &Impl::AccessThunk, raw,
        MHD_OPTION_LISTEN_SOCKET, fd,
        MHD_OPTION_THREAD_POOL_SIZE, static_cast<unsigned>(std::max(1, options_.eventThreads)),
        // The caps are kept here, so that a connection over them is answered, not cut off.
        MHD_OPTION_CONNECTION_LIMIT, static_cast<unsigned>(maxConnections) + RefusalRoom(maxConnections),
        MHD_OPTION_CONNECTION_TIMEOUT, static_cast<unsigned>(std::max(1, options_.idleTimeoutSeconds)),
        MHD_OPTION_URI_LOG_CALLBACK, &Impl::UriThunk, raw,
        MHD_OPTION_NOTIFY_COMPLETED, &Impl::CompletedThunk, raw,
        MHD_OPTION_NOTIFY_CONNECTION, &Impl::ConnectionThunk, raw,
        MHD_OPTION_EXTERNAL_LOGGER, &Impl::LogThunk, raw,
        MHD_OPTION_END);
    if (!impl->daemon) {
        ::close(fd);
        return fail("the server on " + where + " did not start");
    }
    impl->sweeper = std::thread([raw] { raw->Sweep(); });
    impl_ = std::move(impl);
    port_ = port;
    engine::Log::Info("server: listening on http://" + options_.host + ":" + std::to_string(port_));
    return true;
}

void HttpServer::Stop() {
    if (!impl_) return;
    Impl& impl = *impl_;
    {
        // Suspended connections must be resumed before the daemon stops: let the workers finish,
        // while newer requests are turned away. (MHD_quiesce_daemon races its own event threads.)
        std::unique_lock lock(impl.inFlightMutex);
        impl.stopping = true;
        impl.inFlightDone.wait(lock, [&] { return impl.inFlight == 0; });
    }
    MHD_stop_daemon(impl.daemon);
    {
        std::lock_guard lock(impl.trackMutex);
        impl.sweeperStop = true;
    }
    impl.sweeperWake.notify_all();
    impl.sweeper.join();
    impl.workers.reset();
    impl.hashWorkers.reset();
    impl_.reset();
    engine::Log::Info("server: stopped listening on port " + std::to_string(port_));
}

bool HttpServer::Running() const { return impl_ != nullptr; }

}  // namespace server
