#include "server/HttpServer.h"

#include <arpa/inet.h>
#include <pthread.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/epoll.h>
#include <sys/eventfd.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/uio.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <thread>
#include <unordered_map>
#include <unordered_set>
#include <vector>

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

// The request line and headers of one request, and the trailers of a chunked body.
constexpr size_t kMaxHeadBytes = 32 * 1024;
// A chunk-size line (size and extensions).
constexpr size_t kMaxChunkLineBytes = 1024;
constexpr size_t kReadChunk = 64 * 1024;
// After a last answer the connection is shut for writing and what the client still sends is read
// and dropped for at most this long, so that closing with unread bytes does not reset the answer.
constexpr auto kLingerLimit = std::chrono::seconds(2);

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

const char* ReasonPhrase(int status) {
    switch (status) {
        case 200: return "OK";
        case 400: return "Bad Request";
        case 401: return "Unauthorized";
        case 403: return "Forbidden";
        case 404: return "Not Found";
        case 405: return "Method Not Allowed";
        case 413: return "Content Too Large";
        case 429: return "Too Many Requests";
        case 431: return "Request Header Fields Too Large";
        case 500: return "Internal Server Error";
        case 503: return "Service Unavailable";
        case 505: return "HTTP Version Not Supported";
        default: return "Error";
    }
}

bool IsTokenChar(unsigned char c) {
    return std::isalnum(c) || std::strchr("!#$%&'*+-.^_`|~", c) != nullptr;
}

// Whether a comma-separated header value names `token` (letter case ignored).
bool ListHas(const std::string& value, const char* token) {
    size_t start = 0;
    while (start <= value.size()) {
        size_t comma = value.find(',', start);
        if (comma == std::string::npos) comma = value.size();
        if (AsciiLower(TrimWhitespace(std::string_view(value).substr(start, comma - start))) == token) return true;
        start = comma + 1;
    }
    return false;
}

struct Loop;

// Where a connection is. Each phase has its own deadline, kept by the connection's event loop.
enum class Phase {
    Idle,       // between requests: the idle timeout
    Head,       // a request has begun: the request timeout, and the idle timeout between bytes
    Body,       // likewise
    Busy,       // a worker has the request: no deadline, nothing is read
    Writing,    // the reply goes out: the idle timeout between bytes the client takes
    Lingering,  // the last answer is out: what still comes is dropped until the client closes
};

enum class Framing { None, Length, Chunked };
enum class ChunkStep { Size, Data, DataEnd, Trailers };

// One client connection, owned by one event loop; a worker touches only the request it was given
// (and the reply it makes) while the connection is Busy.
struct Conn {
    int fd = -1;
    Loop* loop = nullptr;
    std::string address;       // the socket's peer
    const char* overCap = nullptr;  // taken over a connection cap: its first request is told so
    Phase phase = Phase::Idle;
    Steady::time_point since;         // the phase began
    Steady::time_point lastActivity;  // bytes last moved
    bool peerClosed = false;          // the client sent its end
    bool counted = true;              // counts for the connection caps (not once it lingers)

    std::string in;       // bytes read and not yet parsed
    size_t scanned = 0;   // how far the head has been searched for its end

    // The request being read.
    std::string route;
    Headers headers;
    std::string peer;     // the address it counts for
    std::string body;
    bool http10 = false;
    bool keepAlive = true;
    Framing framing = Framing::None;
    ChunkStep chunkStep = ChunkStep::Size;
    uint64_t remaining = 0;  // of the Content-Length, or of the current chunk
    bool tooLarge = false;   // the body passed the body limit: dropped as it arrives, answered 413
    bool overBytes = false;  // the body passed the bytes-in-flight caps: dropped, answered 503
    size_t bodyCharged = 0;  // bytes of the body counted in flight for the peer
    size_t replyCharged = 0; // and of the reply

    // The reply: its head, and the body moved out of the worker's reply (one copy).
    Reply reply;
    std::string outHead;
    std::string outBody;
    size_t outSent = 0;
    bool closeAfter = false;

    void ResetRequest() {
        route.clear();
        headers.clear();
        std::string().swap(body);
        http10 = false;
        keepAlive = true;
        framing = Framing::None;
        chunkStep = ChunkStep::Size;
        remaining = 0;
        tooLarge = false;
        overBytes = false;
    }
};

}  // namespace

struct HttpServer::Impl {
    Service& service;
    HttpServerOptions options;
    int listenFd = -1;
    std::vector<std::unique_ptr<Loop>> loops;
    std::unique_ptr<WorkerPool> workers;
    // Logins and sign-ups wait here for a hash slot instead of holding one of the workers.
    std::unique_ptr<WorkerPool> hashWorkers;

    std::mutex inFlightMutex;
    bool stopping = false;
    std::condition_variable inFlightDone;
    int inFlight = 0;

    std::mutex countMutex;
    size_t connections = 0;
    std::unordered_map<std::string, int> connectionsByAddress;

    // Bytes held for requests, bodies as they arrive and replies until they are sent.
    std::mutex bytesMutex;
    std::unordered_map<std::string, size_t> bytesByAddress;
    size_t bytesTotal = 0;

    Impl(Service& s, HttpServerOptions o) : service(s), options(std::move(o)) {}

    // Counts `n` more bytes in flight for the connection's client. Refused (counting nothing) past
    // a cap, unless `force`: a client holding nothing may always send one body up to the body limit.
    bool Charge(Conn& c, size_t n, size_t& into, bool force = false) {
        std::lock_guard lock(bytesMutex);
        size_t& mine = bytesByAddress[c.peer];
        const size_t perAddress = options.maxBytesInFlightPerAddress;
        const size_t total = options.maxBytesInFlight;
        const bool over = (perAddress > 0 && mine > 0 && mine + n > perAddress) || (total > 0 && bytesTotal + n > total);
        if (over && !force) {
            if (mine == 0) bytesByAddress.erase(c.peer);
            return false;
        }
        mine += n;
        bytesTotal += n;
        into += n;
        return true;
    }

    void Uncharge(Conn& c, size_t& from) {
        if (from == 0) return;
        std::lock_guard lock(bytesMutex);
        auto it = bytesByAddress.find(c.peer);
        if (it != bytesByAddress.end()) {
            it->second -= std::min(it->second, from);
            if (it->second == 0) bytesByAddress.erase(it);
        }
        bytesTotal -= std::min(bytesTotal, from);
        from = 0;
    }

    std::string PeerOf(const Conn& c) const {
        if (options.trustForwardedFor && IsLoopback(c.address)) {
            std::string forwarded = HeaderValue(c.headers, "x-forwarded-for");
            size_t comma = forwarded.rfind(',');
            std::string last = TrimWhitespace(comma == std::string::npos ? forwarded : forwarded.substr(comma + 1));
            if (!last.empty()) return last;
        }
        return c.address;
    }

    // Counts a connection just taken: false if it is past even the room kept for refusing.
    bool Admit(Conn& c) {
        std::lock_guard lock(countMutex);
        const int maxConnections = std::max(1, options.maxConnections);
        if (connections >= static_cast<size_t>(maxConnections) + RefusalRoom(maxConnections)) return false;
        ++connections;
        const int fromAddress = ++connectionsByAddress[c.address];
        const int cap = options.maxConnectionsPerAddress;
        if (connections > static_cast<size_t>(maxConnections))
            c.overCap = "The server has too many connections; try again later.";
        else if (cap > 0 && fromAddress > cap)
            c.overCap = "Too many connections from this address; try again later.";
        return true;
    }

    void Release(const Conn& c) {
        std::lock_guard lock(countMutex);
        --connections;
        auto count = connectionsByAddress.find(c.address);
        if (count != connectionsByAddress.end() && --count->second <= 0) connectionsByAddress.erase(count);
    }
};

namespace {

// One event thread: its own epoll set, the connections it accepted, and the replies workers
// handed back to it (woken through an eventfd).
struct Loop {
    HttpServer::Impl& impl;
    int epollFd = -1;
    int wakeFd = -1;
    std::thread thread;
    std::unordered_set<Conn*> conns;
    std::vector<char> readBuffer = std::vector<char>(kReadChunk);

    std::mutex doneMutex;
    std::vector<Conn*> done;  // requests a worker has answered
    bool quit = false;        // under doneMutex

    // epoll data for the two descriptors that are not connections.
    char listenTag = 0;
    char wakeTag = 0;

    explicit Loop(HttpServer::Impl& i) : impl(i) {}
    ~Loop() {
        if (epollFd >= 0) ::close(epollFd);
        if (wakeFd >= 0) ::close(wakeFd);
    }

    bool Open(int listenFd) {
        epollFd = ::epoll_create1(EPOLL_CLOEXEC);
        wakeFd = ::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
        if (epollFd < 0 || wakeFd < 0) return false;
        epoll_event ev{};
        ev.events = EPOLLIN;
        ev.data.ptr = &wakeTag;
        if (::epoll_ctl(epollFd, EPOLL_CTL_ADD, wakeFd, &ev) != 0) return false;
        // Every loop watches the one listening socket; the kernel wakes one of them for each.
        ev.events = EPOLLIN | EPOLLEXCLUSIVE;
        ev.data.ptr = &listenTag;
        return ::epoll_ctl(epollFd, EPOLL_CTL_ADD, listenFd, &ev) == 0;
    }

    void Wake() {
        const uint64_t one = 1;
        [[maybe_unused]] ssize_t n = ::write(wakeFd, &one, sizeof one);
    }

    // From a worker: the request's reply is in `c->reply`.
    void Hand(Conn* c) {
        bool first;
        {
            std::lock_guard lock(doneMutex);
            first = done.empty();
            done.push_back(c);
        }
        if (first) Wake();
    }

    void Quit() {
        {
            std::lock_guard lock(doneMutex);
            quit = true;
        }
        Wake();
    }

    void Run(int listenFd);
    void Accept(int listenFd);
    void Drive(Conn& c);
    bool ReadMore(Conn& c);
    bool Flush(Conn& c);
    void Close(Conn& c);
    void Linger(Conn& c);
    void Sweep(Steady::time_point now);
    void TakeDone();

    // The request-reading steps; each returns false once the connection has moved on (an answer
    // queued, a worker given the request, or closed).
    bool ParseHead(Conn& c);
    bool ParseBody(Conn& c);
    bool ParseChunked(Conn& c);
    void Dispatch(Conn& c);
    void Answer(Conn& c, Reply reply, bool close);
    void Refuse(Conn& c, int status, const std::string& message) {
        Answer(c, ErrorReply(status, static_cast<int>(ErrorCode::InvalidParams), message), true);
    }
    void TooMuchInFlight(Conn& c) {
        Reply busy = ErrorReply(503, static_cast<int>(ErrorCode::ServiceUnavailable),
                                "The server holds too much unsent data for this client; try again later.");
        busy.retryAfterSeconds = 1;
        Answer(c, std::move(busy), true);
    }
    void TooLarge(Conn& c) {
        Answer(c, ErrorReply(413, static_cast<int>(ErrorCode::InvalidParams),
                             "The request body is larger than this server accepts (" +
                                 std::to_string(impl.service.Options().limits.maxBodyBytes) + " bytes)."),
               !c.keepAlive);
    }
    void SetPhase(Conn& c, Phase p) {
        c.phase = p;
        c.since = Steady::now();
    }
};

void Loop::Run(int listenFd) {
    pthread_setname_np(pthread_self(), "http-events");
    const auto& o = impl.options;
    const int tickMs = static_cast<int>(
        std::clamp<int64_t>(std::min(o.idleTimeoutSeconds, o.requestTimeoutSeconds) * 100, 20, 250));
    epoll_event events[256];
    auto nextSweep = Steady::now();
    for (;;) {
        const int n = ::epoll_wait(epollFd, events, 256, tickMs);
        bool woken = false;
        for (int i = 0; i < n; ++i) {
            void* tag = events[i].data.ptr;
            if (tag == &listenTag) {
                Accept(listenFd);
            } else if (tag == &wakeTag) {
                woken = true;
            } else {
                auto* c = static_cast<Conn*>(tag);
                // A busy connection is looked at again when its reply comes.
                if (c->phase != Phase::Busy) Drive(*c);
            }
        }
        // After the batch: a reply taken here may close its connection, whose own event could
        // still be further on in the batch.
        if (woken) {
            uint64_t count;
            [[maybe_unused]] ssize_t r = ::read(wakeFd, &count, sizeof count);
            TakeDone();
        }
        {
            std::lock_guard lock(doneMutex);
            if (quit) break;
        }
        const auto now = Steady::now();
        if (now >= nextSweep) {
            Sweep(now);
            nextSweep = now + std::chrono::milliseconds(tickMs);
        }
    }
    // Stop waits for every worker before it quits the loops: the replies are all here.
    TakeDone();
    while (!conns.empty()) Close(**conns.begin());
}

void Loop::Accept(int listenFd) {
    for (int i = 0; i < 64; ++i) {
        sockaddr_storage from{};
        socklen_t fromLen = sizeof from;
        const int fd = ::accept4(listenFd, reinterpret_cast<sockaddr*>(&from), &fromLen, SOCK_NONBLOCK | SOCK_CLOEXEC);
        if (fd < 0) {
            if (errno == EMFILE || errno == ENFILE) {
                engine::Log::Debug("server: http: out of descriptors, a connection waits");
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
            }
            return;
        }
        auto c = std::make_unique<Conn>();
        c->fd = fd;
        c->loop = this;
        c->address = AddressText(reinterpret_cast<sockaddr*>(&from));
        if (!impl.Admit(*c)) {
            ::close(fd);
            continue;
        }
        const int yes = 1;
        ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &yes, sizeof yes);
        c->since = c->lastActivity = Steady::now();
        epoll_event ev{};
        // Edge-triggered: a connection reads when it needs bytes and writes when it has some, and
        // waits for the next edge only after the kernel said EAGAIN.
        ev.events = EPOLLIN | EPOLLOUT | EPOLLRDHUP | EPOLLET;
        ev.data.ptr = c.get();
        if (::epoll_ctl(epollFd, EPOLL_CTL_ADD, fd, &ev) != 0) {
            impl.Release(*c);
            ::close(fd);
            continue;
        }
        conns.insert(c.get());
        c.release();
    }
}

void Loop::TakeDone() {
    std::vector<Conn*> ready;
    {
        std::lock_guard lock(doneMutex);
        ready.swap(done);
    }
    for (Conn* c : ready) {
        Reply reply = std::move(c->reply);
        bool stopping;
        {
            std::lock_guard lock(impl.inFlightMutex);
            stopping = impl.stopping;
        }
        Answer(*c, std::move(reply), !c->keepAlive || stopping);
        Drive(*c);
    }
}

void Loop::Close(Conn& c) {
    impl.Uncharge(c, c.bodyCharged);
    impl.Uncharge(c, c.replyCharged);
    ::close(c.fd);  // also leaves the epoll set
    if (c.counted) impl.Release(c);
    conns.erase(&c);
    delete &c;
}

void Loop::Linger(Conn& c) {
    ::shutdown(c.fd, SHUT_WR);
    SetPhase(c, Phase::Lingering);
    // Done with as far as the caps go: the client has its answer and the server's end.
    impl.Release(c);
    c.counted = false;
}

void Loop::Sweep(Steady::time_point now) {
    const auto idle = std::chrono::seconds(impl.options.idleTimeoutSeconds);
    const auto request = std::chrono::seconds(impl.options.requestTimeoutSeconds);
    const auto linger = std::min<Steady::duration>(idle, kLingerLimit);
    std::vector<Conn*> late;
    for (Conn* c : conns) {
        bool over = false;
        switch (c->phase) {
            case Phase::Idle: over = now - c->since >= idle; break;
            case Phase::Head:
            case Phase::Body: over = now - c->since >= request || now - c->lastActivity >= idle; break;
            case Phase::Writing: over = now - c->lastActivity >= idle; break;
            case Phase::Lingering: over = now - c->since >= linger; break;
            case Phase::Busy: break;
        }
        if (over) late.push_back(c);
    }
    for (Conn* c : late) Close(*c);
}

// Reads what the socket has, in chunks. False when nothing more will come now (EAGAIN) or ever
// (the client's end, or an error: then `peerClosed`).
bool Loop::ReadMore(Conn& c) {
    if (c.peerClosed) return false;
    // Read through the loop's buffer, so that an idle connection holds only what it was sent.
    const ssize_t n = ::recv(c.fd, readBuffer.data(), readBuffer.size(), 0);
    if (n > 0) {
        c.in.append(readBuffer.data(), static_cast<size_t>(n));
        c.lastActivity = Steady::now();
        return true;
    }
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR)) return false;
    c.peerClosed = true;
    return false;
}

// Sends what the reply has left. False while the client's socket is full, or once closed.
bool Loop::Flush(Conn& c) {
    while (c.outSent < c.outHead.size() + c.outBody.size()) {
        iovec parts[2];
        int count = 0;
        if (c.outSent < c.outHead.size()) {
            parts[count++] = {c.outHead.data() + c.outSent, c.outHead.size() - c.outSent};
            if (!c.outBody.empty()) parts[count++] = {c.outBody.data(), c.outBody.size()};
        } else {
            const size_t at = c.outSent - c.outHead.size();
            parts[count++] = {c.outBody.data() + at, c.outBody.size() - at};
        }
        msghdr m{};
        m.msg_iov = parts;
        m.msg_iovlen = static_cast<size_t>(count);
        const ssize_t n = ::sendmsg(c.fd, &m, MSG_NOSIGNAL);
        if (n > 0) {
            c.outSent += static_cast<size_t>(n);
            c.lastActivity = Steady::now();
            continue;
        }
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR)) return false;
        Close(c);
        return false;
    }
    std::string().swap(c.outHead);
    std::string().swap(c.outBody);
    c.outSent = 0;
    impl.Uncharge(c, c.replyCharged);
    return true;
}

void Loop::Answer(Conn& c, Reply reply, bool close) {
    if (reply.drop) close = true;
    std::string& head = c.outHead;
    head = "HTTP/1.1 " + std::to_string(reply.status) + " " + ReasonPhrase(reply.status) +
           "\r\nContent-Type: application/json\r\nContent-Length: " + std::to_string(reply.body.size()) + "\r\n";
    if (reply.retryAfterSeconds > 0) head += "Retry-After: " + std::to_string(reply.retryAfterSeconds) + "\r\n";
    if (close) head += "Connection: close\r\n";
    else if (c.http10) head += "Connection: keep-alive\r\n";
    head += "\r\n";
    // A lost reply: the head goes out, then the connection closes before the body.
    if (reply.drop) std::string().swap(reply.body);
    c.outBody = std::move(reply.body);
    c.outSent = 0;
    c.closeAfter = close;
    SetPhase(c, Phase::Writing);
}

void Loop::Dispatch(Conn& c) {
    if (c.tooLarge) return TooLarge(c);
    if (c.overBytes) return TooMuchInFlight(c);
    {
        // Checked and counted together, so that Stop never misses a request it must wait for.
        std::lock_guard lock(impl.inFlightMutex);
        if (impl.stopping)
            return Answer(c, ErrorReply(503, static_cast<int>(ErrorCode::ServiceUnavailable), "The server is shutting down."),
                          true);
        ++impl.inFlight;
    }
    SetPhase(c, Phase::Busy);
    HttpServer::Impl* server = &impl;
    Conn* conn = &c;
    WorkerPool& pool = Service::NeedsPasswordHash(c.route) ? *impl.hashWorkers : *impl.workers;
    // The reply goes straight to the connection's event loop, from whichever thread made it: a
    // write's from the writer's answering thread, as soon as its transaction has committed.
    auto finish = [server, conn](Reply reply) {
        // The body is done with; the reply is held until the client has taken it.
        std::string().swap(conn->body);
        server->Uncharge(*conn, conn->bodyCharged);
        server->Charge(*conn, reply.body.size(), conn->replyCharged, true);
        if (reply.delayMs > 0) std::this_thread::sleep_for(std::chrono::milliseconds(reply.delayMs));
        conn->reply = std::move(reply);
        conn->loop->Hand(conn);
        {
            std::lock_guard lock(server->inFlightMutex);
            --server->inFlight;
        }
        server->inFlightDone.notify_all();
    };
    pool.Submit([server, conn, finish] {
        try {
            server->service.HandleAsync(conn->route, conn->headers, conn->body, conn->peer, finish);
        } catch (...) {
            finish(ErrorReply(500, static_cast<int>(ErrorCode::ServiceUnavailable), "The server met an internal error."));
        }
    });
}

// The request line and headers, once they have all arrived; what can be refused before the body
// is refused then, and the connection closes after the answer so that no leftover body is taken
// for the next request.
bool Loop::ParseHead(Conn& c) {
    // Blank lines before a request line are skipped.
    size_t start = 0;
    while (start < c.in.size() && (c.in[start] == '\r' || c.in[start] == '\n')) ++start;
    if (start > 0) {
        c.in.erase(0, start);
        c.scanned = 0;
    }
    if (c.in.empty()) return false;
    if (c.phase == Phase::Idle) SetPhase(c, Phase::Head);
    // The head ends at the first empty line (CRLF or a bare LF).
    size_t end = std::string::npos, bodyAt = 0;
    for (size_t i = c.scanned; i < c.in.size(); ++i) {
        if (c.in[i] != '\n') continue;
        if (i >= 1 && c.in[i - 1] == '\n') {
            end = i - 1;
            bodyAt = i + 1;
            break;
        }
        if (i >= 2 && c.in[i - 1] == '\r' && c.in[i - 2] == '\n') {
            end = i - 2;
            bodyAt = i + 1;
            break;
        }
    }
    if (end == std::string::npos) {
        c.scanned = c.in.size();
        if (c.in.size() > kMaxHeadBytes) {
            Answer(c, ErrorReply(431, static_cast<int>(ErrorCode::InvalidParams),
                                 "The request's headers are larger than this server accepts (" +
                                     std::to_string(kMaxHeadBytes) + " bytes)."),
                   true);
            return false;
        }
        return false;
    }
    c.scanned = 0;
    if (bodyAt > kMaxHeadBytes) {
        Answer(c, ErrorReply(431, static_cast<int>(ErrorCode::InvalidParams),
                             "The request's headers are larger than this server accepts (" +
                                 std::to_string(kMaxHeadBytes) + " bytes)."),
               true);
        return false;
    }
    std::string head = c.in.substr(0, end + 1);
    c.in.erase(0, bodyAt);
    c.ResetRequest();

    std::vector<std::string_view> lines;
    for (size_t at = 0; at < head.size();) {
        size_t nl = head.find('\n', at);
        if (nl == std::string::npos) nl = head.size();
        size_t stop = nl > at && head[nl - 1] == '\r' ? nl - 1 : nl;
        lines.emplace_back(std::string_view(head).substr(at, stop - at));
        at = nl + 1;
    }
    // The request line: METHOD SP target SP HTTP/1.x
    const std::string_view line = lines.front();
    const size_t sp1 = line.find(' ');
    const size_t sp2 = sp1 == std::string_view::npos ? sp1 : line.find(' ', sp1 + 1);
    if (sp1 == std::string_view::npos || sp1 == 0) {
        Refuse(c, 400, "The request line is not an HTTP request line.");
        return false;
    }
    if (sp2 == std::string_view::npos) {
        Refuse(c, 400, "The request line names no HTTP version; HTTP/0.9 is not served.");
        return false;
    }
    const std::string method(line.substr(0, sp1));
    std::string target(line.substr(sp1 + 1, sp2 - sp1 - 1));
    const std::string_view version = line.substr(sp2 + 1);
    for (char ch : method)
        if (!IsTokenChar(static_cast<unsigned char>(ch))) {
            Refuse(c, 400, "The request line is not an HTTP request line.");
            return false;
        }
    if (target.empty() || HasWhitespaceOrControl(target) || version.rfind("HTTP/", 0) != 0) {
        Refuse(c, 400, "The request line is not an HTTP request line.");
        return false;
    }
    if (version == "HTTP/1.0") {
        c.http10 = true;
    } else if (version != "HTTP/1.1") {
        Refuse(c, 505, "Only HTTP/1.1 and HTTP/1.0 are served.");
        return false;
    }
    // An absolute target names the route after its authority; a query is not part of the route.
    if (target.rfind("http://", 0) == 0 || target.rfind("https://", 0) == 0) {
        const size_t path = target.find('/', target.find("//") + 2);
        target = path == std::string::npos ? "/" : target.substr(path);
    }
    if (size_t q = target.find('?'); q != std::string::npos) target.resize(q);
    c.route = target;

    int contentLengths = 0, transferEncodings = 0;
    std::string connection;
    for (size_t i = 1; i < lines.size(); ++i) {
        const std::string_view h = lines[i];
        if (h.front() == ' ' || h.front() == '\t') {
            Refuse(c, 400, "The request folds a header over lines.");
            return false;
        }
        const size_t colon = h.find(':');
        bool named = colon != std::string_view::npos && colon > 0;
        for (size_t k = 0; named && k < colon; ++k) named = IsTokenChar(static_cast<unsigned char>(h[k]));
        if (!named) {
            Refuse(c, 400, "The request has a malformed header line.");
            return false;
        }
        const std::string name(h.substr(0, colon));
        const std::string value = TrimWhitespace(h.substr(colon + 1));
        const std::string lower = AsciiLower(name);
        if (lower == "content-length") ++contentLengths;
        if (lower == "transfer-encoding") ++transferEncodings;
        if (lower == "connection") connection += value + ",";
        c.headers.emplace(name, value);
    }
    c.keepAlive = c.http10 ? ListHas(connection, "keep-alive") : !ListHas(connection, "close");
    c.peer = impl.PeerOf(c);

    if (c.overCap) {
        Reply busy = ErrorReply(503, static_cast<int>(ErrorCode::ServiceUnavailable), c.overCap);
        busy.retryAfterSeconds = 1;
        Answer(c, std::move(busy), true);
        return false;
    }
    if (method != "POST") {
        Refuse(c, 404, "No such route: " + method + " " + c.route);
        return false;
    }
    if (contentLengths > 1) {
        Refuse(c, 400, "The request has more than one Content-Length header.");
        return false;
    }
    // Two framings at once are how requests are smuggled past a proxy.
    if (contentLengths > 0 && transferEncodings > 0) {
        Refuse(c, 400, "The request has both Content-Length and Transfer-Encoding.");
        return false;
    }
    const size_t maxBody = impl.service.Options().limits.maxBodyBytes;
    if (transferEncodings > 0) {
        if (transferEncodings > 1 || AsciiLower(HeaderValue(c.headers, "transfer-encoding")) != "chunked") {
            Refuse(c, 400, "The request's Transfer-Encoding is not chunked.");
            return false;
        }
        c.framing = Framing::Chunked;
    } else if (contentLengths == 1) {
        const std::string length = HeaderValue(c.headers, "content-length");
        uint64_t n = 0;
        bool digits = !length.empty();
        for (char ch : length) {
            if (ch < '0' || ch > '9') {
                digits = false;
                break;
            }
            n = n > (UINT64_MAX - 9) / 10 ? UINT64_MAX : n * 10 + static_cast<uint64_t>(ch - '0');
        }
        if (!digits) {
            Refuse(c, 400, "The request's Content-Length is not a number of bytes.");
            return false;
        }
        c.framing = n > 0 ? Framing::Length : Framing::None;
        c.remaining = n;
        // A body announced too large is still read (and dropped) before the 413, so that a client
        // still sending sees the answer instead of a reset; the request deadline bounds the reading.
        if (n > maxBody) c.tooLarge = true;
        else if (n > 0 && !impl.Charge(c, static_cast<size_t>(n), c.bodyCharged)) {
            TooMuchInFlight(c);
            return false;
        }
    }
    if (c.framing != Framing::None && !c.http10 && ListHas(HeaderValue(c.headers, "expect"), "100-continue")) {
        // A client waiting to be told to send its body is told now, or refused a body too large.
        if (c.tooLarge && c.in.empty()) {
            c.keepAlive = false;
            TooLarge(c);
            return false;
        }
        static constexpr char kContinue[] = "HTTP/1.1 100 Continue\r\n\r\n";
        // A socket without room for 25 bytes is a client gone: the body read then sees its end.
        if (c.in.empty() && ::send(c.fd, kContinue, sizeof kContinue - 1, MSG_NOSIGNAL) != sizeof kContinue - 1)
            c.peerClosed = true;
    }
    SetPhase(c, Phase::Body);
    return true;
}

bool Loop::ParseBody(Conn& c) {
    if (c.framing == Framing::Chunked) return ParseChunked(c);
    if (c.framing == Framing::Length && c.remaining > 0) {
        const size_t take = static_cast<size_t>(std::min<uint64_t>(c.remaining, c.in.size()));
        if (!c.tooLarge) {
            if (c.body.empty() && take == c.in.size()) c.body.swap(c.in);
            else c.body.append(c.in, 0, take);
        }
        c.in.erase(0, take);
        c.remaining -= take;
        if (c.remaining > 0) return false;
    }
    Dispatch(c);
    return false;
}

bool Loop::ParseChunked(Conn& c) {
    const size_t maxBody = impl.service.Options().limits.maxBodyBytes;
    auto badChunk = [&] {
        Refuse(c, 400, "The request's chunked body is malformed (a bad chunk size or chunk end).");
        return false;
    };
    for (;;) {
        switch (c.chunkStep) {
            case ChunkStep::Size: {
                const size_t nl = c.in.find('\n');
                if (nl == std::string::npos) {
                    if (c.in.size() > kMaxChunkLineBytes) return badChunk();
                    return false;
                }
                std::string_view line(c.in.data(), nl);
                if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
                if (size_t semi = line.find(';'); semi != std::string_view::npos) line = line.substr(0, semi);
                while (!line.empty() && (line.back() == ' ' || line.back() == '\t')) line.remove_suffix(1);
                if (line.empty() || line.size() > 15) return badChunk();
                uint64_t size = 0;
                for (char ch : line) {
                    const int digit = std::isdigit(static_cast<unsigned char>(ch)) ? ch - '0'
                                      : (ch >= 'a' && ch <= 'f')                   ? ch - 'a' + 10
                                      : (ch >= 'A' && ch <= 'F')                   ? ch - 'A' + 10
                                                                                   : -1;
                    if (digit < 0) return badChunk();
                    size = size * 16 + static_cast<uint64_t>(digit);
                }
                c.in.erase(0, nl + 1);
                c.remaining = size;
                c.chunkStep = size == 0 ? ChunkStep::Trailers : ChunkStep::Data;
                break;
            }
            case ChunkStep::Data: {
                const size_t take = static_cast<size_t>(std::min<uint64_t>(c.remaining, c.in.size()));
                if (take == 0) return false;
                if (!c.tooLarge && !c.overBytes) {
                    const size_t grown = c.body.size() + take;
                    if (grown > maxBody) {
                        c.tooLarge = true;
                    } else if (grown > c.bodyCharged && !impl.Charge(c, grown - c.bodyCharged, c.bodyCharged)) {
                        // A body without a length, growing past the caps.
                        c.overBytes = true;
                    }
                    if (c.tooLarge || c.overBytes) {
                        std::string().swap(c.body);
                        impl.Uncharge(c, c.bodyCharged);
                    } else {
                        c.body.append(c.in, 0, take);
                    }
                }
                c.in.erase(0, take);
                c.remaining -= take;
                if (c.remaining == 0) c.chunkStep = ChunkStep::DataEnd;
                break;
            }
            case ChunkStep::DataEnd: {
                if (c.in.empty()) return false;
                if (c.in[0] == '\n') {
                    c.in.erase(0, 1);
                } else if (c.in[0] == '\r') {
                    if (c.in.size() < 2) return false;
                    if (c.in[1] != '\n') return badChunk();
                    c.in.erase(0, 2);
                } else {
                    return badChunk();
                }
                c.chunkStep = ChunkStep::Size;
                break;
            }
            case ChunkStep::Trailers: {
                // Trailer lines are read and dropped, up to the empty line that ends the body.
                const size_t nl = c.in.find('\n');
                if (nl == std::string::npos) {
                    if (c.in.size() > kMaxHeadBytes) return badChunk();
                    return false;
                }
                const bool empty = nl == 0 || (nl == 1 && c.in[0] == '\r');
                c.in.erase(0, nl + 1);
                if (empty) {
                    c.framing = Framing::None;
                    Dispatch(c);
                    return false;
                }
                break;
            }
        }
    }
}

// Moves the connection on as far as it can go without waiting.
void Loop::Drive(Conn& c) {
    for (;;) {
        switch (c.phase) {
            case Phase::Busy: return;
            case Phase::Writing: {
                const bool closing = c.closeAfter;
                if (!Flush(c)) return;  // waits for room, or closed
                if (closing) {
                    Linger(c);
                    continue;
                }
                SetPhase(c, Phase::Idle);
                if (c.in.empty() && c.in.capacity() > 4096) std::string().swap(c.in);
                continue;
            }
            case Phase::Lingering: {
                c.in.clear();
                while (ReadMore(c)) c.in.clear();
                if (c.peerClosed) Close(c);
                return;
            }
            case Phase::Idle:
            case Phase::Head: {
                if (ParseHead(c)) continue;
                if (c.phase != Phase::Idle && c.phase != Phase::Head) continue;  // answered
                break;
            }
            case Phase::Body: {
                ParseBody(c);
                if (c.phase != Phase::Body) continue;  // dispatched or answered
                break;
            }
        }
        // More bytes are needed.
        if (ReadMore(c)) continue;
        if (c.peerClosed) {
            Close(c);  // mid-request or between requests: nothing more to answer
            return;
        }
        return;
    }
}

}  // namespace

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
    const int eventThreads = std::max(1, options_.eventThreads);
    const size_t readers = ReadersNeeded(options_, service_.PasswordHashSlots());
    const size_t needed = static_cast<size_t>(maxConnections) + RefusalRoom(maxConnections) +
                          Service::DescriptorsFor(readers) + 2 * static_cast<size_t>(eventThreads) + 64;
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
    int fd = ::socket(found->ai_family, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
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
    impl->listenFd = fd;
    for (int i = 0; i < eventThreads; ++i) {
        auto loop = std::make_unique<Loop>(*impl);
        if (!loop->Open(fd)) {
            impl->loops.clear();
            ::close(fd);
            return fail("the server on " + where + " did not start: " + std::strerror(errno));
        }
        impl->loops.push_back(std::move(loop));
    }
    impl->workers = std::make_unique<WorkerPool>(options_.workers);
    impl->hashWorkers = std::make_unique<WorkerPool>(service_.PasswordHashSlots());
    for (auto& loop : impl->loops) {
        Loop* raw = loop.get();
        raw->thread = std::thread([raw, fd] { raw->Run(fd); });
    }
    impl_ = std::move(impl);
    port_ = port;
    engine::Log::Info("server: listening on http://" + options_.host + ":" + std::to_string(port_));
    return true;
}

void HttpServer::Stop() {
    if (!impl_) return;
    Impl& impl = *impl_;
    {
        // The requests in hand finish and are answered; newer ones are turned away meanwhile.
        std::unique_lock lock(impl.inFlightMutex);
        impl.stopping = true;
        impl.inFlightDone.wait(lock, [&] { return impl.inFlight == 0; });
    }
    for (auto& loop : impl.loops) loop->Quit();
    for (auto& loop : impl.loops) loop->thread.join();
    impl.loops.clear();
    ::close(impl.listenFd);
    impl.workers.reset();
    impl.hashWorkers.reset();
    impl_.reset();
    engine::Log::Info("server: stopped listening on port " + std::to_string(port_));
}

bool HttpServer::Running() const { return impl_ != nullptr; }

}  // namespace server
