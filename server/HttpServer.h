#pragma once
#include <cstddef>
#include <memory>
#include <string>

namespace server {

class Service;

struct HttpServerOptions {
    std::string host = "127.0.0.1";  // loopback unless the operator names another address
    int port = 0;                    // 0: any free port (see Port())
    // Requests handled at once. An idle or slow connection holds none: sockets are watched by a
    // few event loops, and only a request that has fully arrived takes a worker.
    int workers = 64;
    int eventThreads = 4;
    int maxConnections = 10000;
    int maxConnectionsPerAddress = 64;  // 0: no cap (behind a proxy every client has its address)
    // A keep-alive connection with no request, or a client that stops reading or writing, is
    // closed after this many seconds.
    int idleTimeoutSeconds = 5;
    // From its first line, a request's headers and body must have arrived within this.
    int requestTimeoutSeconds = 10;
    // Bytes held for requests (bodies arriving, replies not yet taken by their client) from one
    // client address and in all; past them a request is answered 503. 0: no cap.
    size_t maxBytesInFlightPerAddress = 8u << 20;
    size_t maxBytesInFlight = 128u << 20;
    // Behind a proxy on this machine: a request from a loopback address is counted for the
    // address the proxy put last in X-Forwarded-For.
    bool trustForwardedFor = false;
};

// Serves a Service over HTTP/1.1 (POST <route>, JSON bodies): a few epoll event threads read and
// write every socket, and a request takes a worker only once it has fully arrived. Every answer a
// client can read, refusals of malformed requests included, is the JSON envelope.
class HttpServer {
public:
    HttpServer(Service& service, HttpServerOptions options = {});
    ~HttpServer();  // stops
    HttpServer(const HttpServer&) = delete;
    HttpServer& operator=(const HttpServer&) = delete;

    // Binds and starts serving. False (with the reason in `error`) when the address cannot be bound.
    bool Start(std::string* error = nullptr);
    // Stops accepting, lets the requests in hand finish, and closes every connection.
    void Stop();
    bool Running() const;
    int Port() const { return port_; }
    const std::string& Host() const { return options_.host; }

    struct Impl;

private:
    Service& service_;
    HttpServerOptions options_;
    int port_ = 0;
    std::unique_ptr<Impl> impl_;
};

}  // namespace server
