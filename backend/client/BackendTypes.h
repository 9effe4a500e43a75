#pragma once
// Requests and results of the back-end calls, named as in the hosted service's client SDK so that
// the game's reply handlers read the same (LoginResult, PlayFabError, GetUserDataResult, ...).
#include <cstdint>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/text/DateTime.h"

// Error numbers made on this side, when no reply from the server could be read.
// The server's own numbers start at 1000.
enum class BackendLocalError : int {
    // The server could not be reached, the connection broke, the reply was lost or did not come
    // within the transport's time limit. errorMessage says which.
    ConnectionError = 2,
    // A reply came but is not the service's JSON envelope.
    JsonParseError = 3,
};

// An error reply, or a local failure (httpStatus 0, errorCode 2 or 3).
struct PlayFabError {
    int httpStatus = 0;
    int errorCode = 0;          // the number the caller branches on
    std::string error;          // its name, e.g. "InvalidParams"
    std::string errorMessage;   // for people; never parsed
    nlohmann::json errorDetails;  // field name -> messages, when the server sent them
    int retryAfterSeconds = 0;
    // One line for the log: "/Client/GetTime: 1123 ServiceUnavailable (HTTP 503): text".
    std::string GenerateErrorReport() const;
    std::string route;          // the call that failed
};

enum class UserDataPermission { Private, Public };

struct EntityKey {
    std::string Id;
    std::string Type = "title_player_account";
};

struct EntityTokenResponse {
    std::string EntityToken;
    engine::DateTime TokenExpiration;
    EntityKey Entity;
};

// ---- accounts ----

struct LoginWithEmailAddressRequest {
    std::string Email;
    std::string Password;
};

struct LoginResult {
    std::string SessionTicket;
    std::string PlayFabId;
    bool NewlyCreated = false;
    EntityTokenResponse EntityToken;
};

struct RegisterPlayFabUserRequest {
    std::string Email;
    std::string Password;
    std::string Username;
    std::optional<std::string> DisplayName;
    std::optional<bool> RequireBothUsernameAndEmail;
};

struct RegisterPlayFabUserResult {
    std::string PlayFabId;
    std::string SessionTicket;
    std::string Username;
    EntityTokenResponse EntityToken;
};

struct GetPlayerProfileRequest {
    std::string PlayFabId;
    bool ShowDisplayName = true;
};

struct PlayerProfileModel {
    std::string PlayerId;
    std::optional<std::string> DisplayName;  // absent when the player has none
};

struct GetPlayerProfileResult {
    std::optional<PlayerProfileModel> PlayerProfile;
};

struct UpdateUserTitleDisplayNameRequest {
    std::string DisplayName;
};

struct UpdateUserTitleDisplayNameResult {
    std::string DisplayName;
};

// ---- user data ----

struct GetUserDataRequest {
    std::string PlayFabId;  // empty: the logged-in player
    std::optional<std::vector<std::string>> Keys;  // absent: every key
};

struct UserDataRecord {
    std::string Value;
    engine::DateTime LastUpdated;
    UserDataPermission Permission = UserDataPermission::Private;
};

struct GetUserDataResult {
    std::map<std::string, UserDataRecord> Data;
    uint32_t DataVersion = 0;
};

struct UpdateUserDataRequest {
    // A key mapped to nullopt is deleted.
    std::map<std::string, std::optional<std::string>> Data;
    std::vector<std::string> KeysToRemove;
    std::optional<UserDataPermission> Permission;
};

struct UpdateUserDataResult {
    uint32_t DataVersion = 0;
};

// The operator's write of read-only data (needs the title secret; the game never sends it).
struct UpdateUserReadOnlyDataRequest {
    std::string PlayFabId;
    std::map<std::string, std::optional<std::string>> Data;
    std::vector<std::string> KeysToRemove;
    std::optional<UserDataPermission> Permission;
};

// ---- title data, time, statistics, cloud functions ----

struct GetTitleDataRequest {
    std::optional<std::vector<std::string>> Keys;
};

struct GetTitleDataResult {
    std::map<std::string, std::string> Data;
};

struct GetTimeResult {
    engine::DateTime Time;   // UTC, whole seconds
    int64_t TimeUnixMs = 0;  // the same moment with its milliseconds
};

struct StatisticUpdate {
    std::string StatisticName;
    int32_t Value = 0;
    std::optional<uint32_t> Version;
};

struct UpdatePlayerStatisticsRequest {
    std::vector<StatisticUpdate> Statistics;
};

struct UpdatePlayerStatisticsResult {};

struct ExecuteCloudScriptRequest {
    std::string FunctionName;
    nlohmann::json FunctionParameter;  // null: none
    bool GeneratePlayStreamEvent = false;
};

struct LogStatement {
    std::string Level;
    std::string Message;
    nlohmann::json Data;
};

struct ScriptExecutionError {
    std::string Error;
    std::string Message;
    std::string StackTrace;
};

// A script that failed still answers with a result: check Error first.
struct ExecuteCloudScriptResult {
    std::string FunctionName;
    nlohmann::json FunctionResult;  // null when the function returned nothing
    std::vector<LogStatement> Logs;
    std::optional<ScriptExecutionError> Error;
};

// ---- inventory ----

struct InventoryItemReference {
    std::string Id;
    std::string StackId;  // empty: "default"
};

struct InventoryItem {
    std::string Id;
    std::string StackId;
    int32_t Amount = 0;
    std::string Type;
};

struct GetInventoryItemsRequest {
    EntityKey Entity;           // Id empty: the logged-in player's entity
    std::string CollectionId;   // empty: "default"
    int32_t Count = 50;         // page size (at most 50); every page is fetched
};

struct GetInventoryItemsResponse {
    // False when the reply carried no item list at all (a player that never held an item).
    bool HasItemList = false;
    std::vector<InventoryItem> Items;
};

struct AddInventoryItemsRequest {
    EntityKey Entity;
    InventoryItemReference Item;
    int32_t Amount = 0;
    std::string CollectionId;
    std::string IdempotencyId;  // empty: none; a repeated id is not carried out twice
};

struct SubtractInventoryItemsRequest {
    EntityKey Entity;
    InventoryItemReference Item;
    int32_t Amount = 0;
    std::string CollectionId;
    std::string IdempotencyId;
    bool DeleteEmptyStacks = false;
};

struct InventoryChangeResponse {
    std::vector<std::string> TransactionIds;
    std::string IdempotencyId;
};
using AddInventoryItemsResponse = InventoryChangeResponse;
using SubtractInventoryItemsResponse = InventoryChangeResponse;
