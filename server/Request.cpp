/*
 * Reads typed fields out of a request body, turns refusals into thrown ApiError values and hands a
 * handler's writes to the service's writer. The Opt readers all go through Member, so an absent
 * field and an explicit null both come back as an empty optional, while a wrong type throws and
 * ends the handler there. FailField gives those refusals one shape: the field's name mapped to an
 * array of messages.
 */
#include "server/Request.h"

#include <climits>

#include "server/RateLimiter.h"
#include "server/ServiceState.h"
#include "server/Text.h"

namespace server {

void Fail(ErrorCode code, std::string message, json details, int httpStatus) {
    throw ApiError{static_cast<int>(code), std::move(message), std::move(details), httpStatus};
}

void FailField(const std::string& field, const std::string& message) {
    Fail(ErrorCode::InvalidParams, "Invalid input parameters", json{{field, json::array({message})}});
}

void FailThrottled(const std::string& message, int64_t waitMs) {
    ApiError e{static_cast<int>(ErrorCode::APIClientRequestRateLimitExceeded), message};
    // Set after construction because Fail has no parameter for it. A wait of 1001 ms becomes 2
    // seconds, so a client that obeys it does not return early.
    e.retryAfterSeconds = WaitSeconds(waitMs);
    throw e;
}

const json* Member(const json& body, const char* name) {
    auto it = body.find(name);
    // find gives end() for a body that is not an object, so such a body reads as having no fields.
    // The pointer returned leads into `body` and lasts only as long as it does.
    if (it == body.end() || it->is_null()) return nullptr;
    return &*it;
}

std::optional<std::string> OptString(const json& body, const char* name) {
    const json* v = Member(body, name);
    if (!v) return std::nullopt;
    if (!v->is_string()) FailField(name, std::string("The ") + name + " field must be a string.");
    return v->get<std::string>();
}

std::string ReqString(const json& body, const char* name) {
    auto v = OptString(body, name);
    if (!v) FailField(name, std::string("The ") + name + " field is required.");
    return *v;
}

std::optional<bool> OptBool(const json& body, const char* name) {
    const json* v = Member(body, name);
    if (!v) return std::nullopt;
    if (!v->is_boolean()) FailField(name, std::string("The ") + name + " field must be true or false.");
    return v->get<bool>();
}

std::optional<int64_t> OptInt(const json& body, const char* name, int64_t lo, int64_t hi) {
    const json* v = Member(body, name);
    if (!v) return std::nullopt;
    if (!v->is_number_integer())
        FailField(name, std::string("The ") + name + " field must be a whole number.");
    // Must come before the signed read: 9223372036854775808 would turn negative there and could
    // pass a range that allows negatives. A value such as 1.0 is a floating-point number in JSON
    // and was already refused above.
    if (v->is_number_unsigned() && v->get<uint64_t>() > static_cast<uint64_t>(INT64_MAX))
        FailField(name, std::string("The ") + name + " field is out of range.");
    int64_t n = v->get<int64_t>();
    if (n < lo || n > hi)
        FailField(name, std::string("The ") + name + " field must be between " + std::to_string(lo) + " and " +
                            std::to_string(hi) + ".");
    return n;
}

std::optional<std::vector<std::string>> OptStringArray(const json& body, const char* name, size_t maxCount) {
    const json* v = Member(body, name);
    if (!v) return std::nullopt;
    if (!v->is_array()) FailField(name, std::string("The ") + name + " field must be an array of strings.");
    // Checked before the reserve and the copying, so an oversized list costs neither.
    if (v->size() > maxCount)
        FailField(name, std::string("The ") + name + " field may name at most " + std::to_string(maxCount) +
                            " entries; this one names " + std::to_string(v->size()) + ".");
    std::vector<std::string> out;
    out.reserve(v->size());
    for (const auto& e : *v) {
        if (!e.is_string()) FailField(name, std::string("The ") + name + " field must be an array of strings.");
        out.push_back(e.get<std::string>());
    }
    return out;
}

void CheckLength(const std::string& field, const std::string& value, size_t lo, size_t hi) {
    // Both bounds are inclusive and apply to this count, not to the string's size in bytes.
    size_t n = CodePointCount(value);
    if (n < lo || n > hi)
        FailField(field, "The " + field + " field must be between " + std::to_string(lo) + " and " +
                             std::to_string(hi) + " characters long.");
}

std::string HeaderValue(const Headers& headers, const std::string& lowerName) {
    // Only the header's own name is lowered, so `lowerName` must already be in lower case. The
    // first match wins, and a missing header looks the same as an empty one.
    for (const auto& [k, v] : headers)
        if (AsciiLower(k) == lowerName) return v;
    return {};
}

json Ctx::Write(const std::function<json(Ctx&)>& work) {
    json answer;
    service.writer->Run([&](Db& writerDb) {
        // The values follow the member order of Ctx. `envelope` and the deferral members keep
        // their defaults, so an envelope that `work` writes here does not reach the outer request.
        Ctx inside{service, writerDb, headers, body, now, peer, caller, entityId};
        answer = work(inside);
    });
    return answer;
}

json Ctx::WriteLast(std::function<json(Ctx&)> work) {
    if (!deferWrites) return Write(work);
    // There is one slot, so a second call would replace the first write. The null returned is a
    // placeholder; the real answer comes from running `deferred`.
    deferred = std::move(work);
    return nullptr;
}

}  // namespace server
