#pragma once
// What a route handler works with: the request in progress, its refusals and its field readers.
#include <cstdint>
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "server/Errors.h"
#include "server/Service.h"

namespace server {

class Db;
struct ServiceState;

using nlohmann::json;

// A refusal on its way to the error envelope.
struct ApiError {
    int code;
    std::string message;
    json details = nullptr;
    int httpStatus = 0;         // 0: the code's usual status
    int retryAfterSeconds = 0;  // with 1199
};

[[noreturn]] void Fail(ErrorCode code, std::string message, json details = nullptr, int httpStatus = 0);
[[noreturn]] void FailField(const std::string& field, const std::string& message);
[[noreturn]] void FailThrottled(const std::string& message, int64_t waitMs);

// Reads of request fields, each refusing a wrong type with 1000 and the field's name.
const json* Member(const json& body, const char* name);
std::optional<std::string> OptString(const json& body, const char* name);
std::string ReqString(const json& body, const char* name);
std::optional<bool> OptBool(const json& body, const char* name);
std::optional<int64_t> OptInt(const json& body, const char* name, int64_t lo, int64_t hi);
// At most `maxCount` strings, else 1000.
std::optional<std::vector<std::string>> OptStringArray(const json& body, const char* name,
                                                       size_t maxCount = SIZE_MAX);
void CheckLength(const std::string& field, const std::string& value, size_t lo, size_t hi);

std::string HeaderValue(const Headers& headers, const std::string& lowerName);

// One request in progress. Authentication is done before the handler runs: `caller` is the
// player of the session ticket or entity token, `entityId` the entity of the token.
struct Ctx {
    ServiceState& service;
    Db& db;
    const Headers& headers;
    const json& body;
    int64_t now;
    std::string peer;  // the client's address; empty for calls from inside the process
    std::string caller;
    std::string entityId;
    // A reading handler whose reply is large writes the whole success envelope here itself (its
    // answer is then ignored), so that the reply is built once and not first as a JSON tree.
    std::string envelope{};

    // Runs `work` in the serialised writer's transaction with `db` the writer's connection, and
    // returns its answer once that transaction has committed.
    json Write(const std::function<json(Ctx&)>& work);

    // For a handler whose last step is its write, returning what `work` answers. Served to a
    // transport that takes its replies later, the handler returns at once and its thread is free:
    // the reply is made when the writer has committed. So `work` owns what it needs (captures by
    // value) except the request (`headers`, `body`), which outlives it.
    json WriteLast(std::function<json(Ctx&)> work);
    bool deferWrites = false;
    std::function<json(Ctx&)> deferred{};  // the write WriteLast left for the writer
};

}  // namespace server
