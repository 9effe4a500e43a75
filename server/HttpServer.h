#pragma once
#include <memory>
#include <string>
#include <thread>

namespace server {

class Service;

struct HttpServerOptions {
    std::string host = "127.0.0.1";  // loopback unless the operator names another address
    int port = 0;                    // 0: any free port (see Port())
    int threads = 64;                // requests served at once (each open keep-alive connection holds one)
};

// Serves a Service over HTTP (POST <route>, JSON bodies) on a thread of its own.
class HttpServer {
public:
    HttpServer(Service& service, HttpServerOptions options = {});
    ~HttpServer();  // stops
    HttpServer(const HttpServer&) = delete;
    HttpServer& operator=(const HttpServer&) = delete;

    // Binds and starts serving. False (with the reason in `error`) when the address cannot be bound.
    bool Start(std::string* error = nullptr);
    // Stops accepting, ends open connections and waits for the serving thread.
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
    std::thread thread_;
};

}  // namespace server
