#pragma once
#include <nlohmann/json.hpp>
#include <string>

#include "server/Service.h"

namespace server {

// Compact JSON; invalid UTF-8 is replaced rather than thrown on.
std::string Dump(const nlohmann::json& j);

// {"code":200,"status":"OK","data":...}
std::string SuccessEnvelope(nlohmann::json data);

// The one builder of error replies: status, names, message, the optional field details, and on
// 429 the wait both in the body and as a Retry-After header (at least 1 s).
Reply ErrorReply(int httpStatus, int errorCode, const std::string& message,
                 const nlohmann::json& details = nullptr, int retryAfterSeconds = 0);

}  // namespace server
