/*
 * Maps error numbers to their names and HTTP statuses, and HTTP statuses to the names used in
 * reply bodies. ErrorName and IsKnownError read one shared table, while the two status functions
 * are plain switches that do not consult it. A new code therefore needs a row in the table, and a
 * case in HttpStatusForError unless 400 suits it.
 */
#include "server/Errors.h"

#include <map>

namespace server {

namespace {
const std::map<int, std::string>& Names() {
    // Built on the first call, which C++ makes thread-safe, and const afterwards, so lookups from
    // several threads need no lock. An enum value without a row here would go out with an empty
    // "error" field.
    static const std::map<int, std::string> names = {
        {1000, "InvalidParams"},
        {1001, "AccountNotFound"},
        {1004, "InvalidTitleId"},
        {1005, "InvalidEmailAddress"},
        {1006, "EmailAddressNotAvailable"},
        {1007, "InvalidUsername"},
        {1008, "InvalidPassword"},
        {1009, "UsernameNotAvailable"},
        {1033, "PlayerNotInGame"},
        {1047, "ItemNotFound"},
        {1058, "NameNotAvailable"},
        {1059, "InsufficientFunds"},
        {1074, "NotAuthenticated"},
        {1082, "APINotEnabledForGameClientAccess"},
        {1089, "NotAuthorized"},
        {1099, "JavascriptException"},
        {1100, "InvalidSessionTicket"},
        {1113, "DatabaseThroughputExceeded"},
        {1123, "ServiceUnavailable"},
        {1127, "DownstreamServiceUnavailable"},
        {1133, "ConcurrentEditError"},
        {1136, "CloudScriptNotFound"},
        {1142, "InvalidEmailOrPassword"},
        {1144, "InvalidContentType"},
        {1145, "KeyLengthExceeded"},
        {1146, "DataLengthExceeded"},
        {1147, "TooManyKeys"},
        {1153, "ExpiredAuthToken"},
        {1199, "APIClientRequestRateLimitExceeded"},
        {1208, "CloudScriptFunctionArgumentSizeExceeded"},
        {1234, "ProfaneDisplayName"},
        {1287, "DataUpdateRateExceeded"},
        {1303, "RequestViewConstraintParamsNotAllowed"},
        {1334, "EntityTokenMissing"},
        {1335, "EntityTokenInvalid"},
        {1336, "EntityTokenExpired"},
        {1342, "APIConcurrentRequestLimitExceeded"},
        {1610, "PreconditionFailed"},
    };
    return names;
}
}  // namespace

std::string ErrorName(int code) {
    auto it = Names().find(code);
    return it == Names().end() ? std::string() : it->second;
}

bool IsKnownError(int code) { return Names().count(code) != 0; }

// For example, 1100 gives 401 and 1199 gives 429, but 1342 has no case and gives 400, as does a
// number missing from the table.
int HttpStatusForError(int code) {
    switch (code) {
        case 1074: case 1089: case 1100: case 1153: case 1334: case 1335: case 1336:
            return 401;
        case 1199:
            return 429;
        case 1123: case 1127:
            return 503;
        default:
            return 400;
    }
}

// These names go into the JSON "status" field, not the HTTP status line, whose wording comes from
// ReasonPhrase: 413 is "PayloadTooLarge" here and "Content Too Large" there.
std::string HttpStatusName(int status) {
    switch (status) {
        case 200: return "OK";
        case 400: return "BadRequest";
        case 401: return "Unauthorized";
        case 403: return "Forbidden";
        case 404: return "NotFound";
        case 405: return "MethodNotAllowed";
        case 413: return "PayloadTooLarge";
        case 429: return "TooManyRequests";
        case 431: return "RequestHeaderFieldsTooLarge";
        case 500: return "InternalServerError";
        case 503: return "ServiceUnavailable";
        case 505: return "HTTPVersionNotSupported";
        default: return "Error";
    }
}

}  // namespace server
