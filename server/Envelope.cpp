/*
 * Builds reply bodies as JSON objects and serialises them through Dump, the success envelope as a
 * plain string and the error envelope inside a Reply.
 */
#include "server/Envelope.h"

#include "server/Errors.h"

namespace server {

using nlohmann::json;

std::string Dump(const json& j) { return j.dump(-1, ' ', false, json::error_handler_t::replace); }

std::string SuccessEnvelope(json data) {
    json env = json::object();
    env["code"] = 200;
    env["status"] = "OK";
    env["data"] = std::move(data);
    return Dump(env);
}

Reply ErrorReply(int httpStatus, int errorCode, const std::string& message, const json& details,
                 int retryAfterSeconds) {
    json env = json::object();
    env["code"] = httpStatus;
    env["status"] = HttpStatusName(httpStatus);
    env["error"] = ErrorName(errorCode);
    env["errorCode"] = errorCode;
    env["errorMessage"] = message;
    // Null, the default argument, leaves the field out; an empty object would still be written.
    if (!details.is_null()) env["errorDetails"] = details;
    Reply r;
    r.status = httpStatus;
    if (httpStatus == 429) {
        // A 429 given 0 or less says 1; for other statuses the argument is ignored.
        r.retryAfterSeconds = retryAfterSeconds > 0 ? retryAfterSeconds : 1;
        env["retryAfterSeconds"] = r.retryAfterSeconds;
    }
    r.body = Dump(env);
    return r;
}

}  // namespace server
