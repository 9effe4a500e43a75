#include "server/HttpServer.h"

#include <httplib.h>
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <filesystem>

#include <atomic>
#include <chrono>

#include "engine/base/Log.h"
#include "server/Errors.h"
#include "server/Service.h"

namespace server {

namespace {

// httplib keeps an idle keep-alive connection open for its whole timeout, also after stop(),
// and offers no handle on the connections it accepted. They are this process's sockets whose
// local port is the server's and that have a peer: shutting them down ends them at once.
void CloseAcceptedConnections(int port) {
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd", ec)) {
        int fd = -1;
        try {
            fd = std::stoi(entry.path().filename().string());
        } catch (...) {
            continue;
        }
        sockaddr_storage local{}, peer{};
        socklen_t localLen = sizeof local, peerLen = sizeof peer;
        if (::getsockname(fd, reinterpret_cast<sockaddr*>(&local), &localLen) != 0) continue;
        int localPort = -1;
        if (local.ss_family == AF_INET) localPort = ntohs(reinterpret_cast<sockaddr_in*>(&local)->sin_port);
        else if (local.ss_family == AF_INET6) localPort = ntohs(reinterpret_cast<sockaddr_in6*>(&local)->sin6_port);
        if (localPort != port) continue;
        if (::getpeername(fd, reinterpret_cast<sockaddr*>(&peer), &peerLen) != 0) continue;
        ::shutdown(fd, SHUT_RDWR);
    }
}

}  // namespace

struct HttpServer::Impl {
    httplib::Server http;
    std::atomic<bool> listenReturned{false};
};

HttpServer::HttpServer(Service& service, HttpServerOptions options)
    : service_(service), options_(std::move(options)) {}

HttpServer::~HttpServer() { Stop(); }

bool HttpServer::Start(std::string* error) {
    if (impl_) {
        if (error) *error = "already serving";
        return false;
    }
    impl_ = std::make_unique<Impl>();
    auto& http = impl_->http;
    const int threads = options_.threads > 0 ? options_.threads : 64;
    http.new_task_queue = [threads] { return new httplib::ThreadPool(static_cast<size_t>(threads)); };
    // Without TCP_NODELAY every loopback round trip stalls for the delayed-ACK timer.
    http.set_tcp_nodelay(true);
    http.set_keep_alive_max_count(100000);
    http.set_keep_alive_timeout(5);
    http.set_read_timeout(10);
    http.set_write_timeout(10);
    http.set_payload_max_length(service_.Options().limits.maxBodyBytes);

    http.Post(".*", [this](const httplib::Request& req, httplib::Response& res) {
        Headers headers;
        for (const auto& [k, v] : req.headers) headers.emplace(k, v);
        Reply reply = service_.Handle(req.path, headers, req.body);
        if (reply.delayMs > 0) std::this_thread::sleep_for(std::chrono::milliseconds(reply.delayMs));
        res.status = reply.status;
        if (reply.retryAfterSeconds > 0) res.set_header("Retry-After", std::to_string(reply.retryAfterSeconds));
        if (reply.drop) {
            // The headers go out, then the connection closes before the body: the reply is lost.
            res.set_content_provider(
                reply.body.size(), "application/json",
                [](size_t, size_t, httplib::DataSink&) { return false; });
            return;
        }
        res.set_content(reply.body, "application/json");
    });
    // Whatever httplib answers by itself (413 too large, 404 for other methods) gets the envelope too.
    http.set_error_handler([](const httplib::Request& req, httplib::Response& res) {
        if (!res.body.empty()) return;
        std::string message;
        switch (res.status) {
            case 413: message = "The request body is larger than this server accepts."; break;
            case 404: message = "No such route: " + req.method + " " + req.path; break;
            default: message = "The request could not be served."; break;
        }
        res.set_content(ErrorEnvelope(res.status, static_cast<int>(ErrorCode::InvalidParams), message),
                        "application/json");
    });
    http.set_exception_handler([](const httplib::Request&, httplib::Response& res, std::exception_ptr) {
        res.status = 500;
        res.set_content(ErrorEnvelope(500, static_cast<int>(ErrorCode::ServiceUnavailable),
                                      "The server met an internal error."),
                        "application/json");
    });

    int port = options_.port;
    bool bound = false;
    if (port == 0) {
        port = http.bind_to_any_port(options_.host);
        bound = port > 0;
    } else {
        bound = http.bind_to_port(options_.host, port);
    }
    if (!bound) {
        if (error) *error = "cannot listen on " + options_.host + ":" + std::to_string(options_.port);
        impl_.reset();
        return false;
    }
    port_ = port;
    thread_ = std::thread([impl = impl_.get()] {
        impl->http.listen_after_bind();
        impl->listenReturned = true;
    });
    // Stop() is only safe once the server runs; wait for that (it takes well under a millisecond).
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!impl_->http.is_running() && !impl_->listenReturned && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    if (!impl_->http.is_running()) {
        impl_->http.stop();
        if (thread_.joinable()) thread_.join();
        impl_.reset();
        if (error) *error = "the server on " + options_.host + ":" + std::to_string(port) + " did not start";
        return false;
    }
    engine::Log::Info("server: listening on http://" + options_.host + ":" + std::to_string(port_));
    return true;
}

void HttpServer::Stop() {
    if (!impl_) return;
    impl_->http.stop();
    CloseAcceptedConnections(port_);
    if (thread_.joinable()) thread_.join();
    impl_.reset();
    engine::Log::Info("server: stopped listening on port " + std::to_string(port_));
}

bool HttpServer::Running() const { return impl_ && impl_->http.is_running(); }

}  // namespace server
