#pragma once
#include <functional>
#include <string>
#include <utility>
#include <vector>

// One call as it travels: POST <route> with headers and a JSON body.
struct TransportRequest {
    std::string route;
    std::vector<std::pair<std::string, std::string>> headers;
    std::string body;
};

// What came back. localErrorCode != 0 (BackendLocalError) when no reply could be had.
struct TransportReply {
    int httpStatus = 0;
    std::string body;
    int retryAfterSeconds = 0;
    int localErrorCode = 0;
    std::string localErrorMessage;
};

// Carries calls to the back end. Send returns at once; onReply runs later on the game's main
// thread (through engine::MainThreadQueue), never inside Send, exactly once per call, also
// when the transport fails or is destroyed with the call still open.
class BackendTransport {
public:
    using ReplyHandler = std::function<void(TransportReply)>;
    virtual ~BackendTransport() = default;
    virtual void Send(TransportRequest request, ReplyHandler onReply) = 0;
    // "embedded" or the server's base address, for the log.
    virtual std::string Describe() const = 0;
};
