#pragma once
#include <string>

namespace server {

// The back end's error numbers that this server produces or lets the operator inject.
// Numbers and names are those of the hosted service's published error list.
enum class ErrorCode : int {
    InvalidParams = 1000,
    AccountNotFound = 1001,
    InvalidTitleId = 1004,
    InvalidEmailAddress = 1005,
    EmailAddressNotAvailable = 1006,
    InvalidUsername = 1007,
    InvalidPassword = 1008,
    UsernameNotAvailable = 1009,
    PlayerNotInGame = 1033,
    ItemNotFound = 1047,
    NameNotAvailable = 1058,
    InsufficientFunds = 1059,
    NotAuthenticated = 1074,
    APINotEnabledForGameClientAccess = 1082,
    NotAuthorized = 1089,
    JavascriptException = 1099,
    InvalidSessionTicket = 1100,
    DatabaseThroughputExceeded = 1113,
    ServiceUnavailable = 1123,
    DownstreamServiceUnavailable = 1127,
    ConcurrentEditError = 1133,
    CloudScriptNotFound = 1136,
    InvalidEmailOrPassword = 1142,
    InvalidContentType = 1144,
    KeyLengthExceeded = 1145,
    DataLengthExceeded = 1146,
    TooManyKeys = 1147,
    ExpiredAuthToken = 1153,
    APIClientRequestRateLimitExceeded = 1199,
    CloudScriptFunctionArgumentSizeExceeded = 1208,
    ProfaneDisplayName = 1234,
    DataUpdateRateExceeded = 1287,
    RequestViewConstraintParamsNotAllowed = 1303,
    EntityTokenMissing = 1334,
    EntityTokenInvalid = 1335,
    EntityTokenExpired = 1336,
    APIConcurrentRequestLimitExceeded = 1342,
    PreconditionFailed = 1610,
};

// Name of a code ("InvalidParams"); empty for a number this server does not know.
std::string ErrorName(int code);
bool IsKnownError(int code);
// The HTTP status this server answers a code with (400, 401, 429 or 503).
int HttpStatusForError(int code);
// "BadRequest", "Unauthorized", ... for an HTTP status.
std::string HttpStatusName(int status);

}  // namespace server
