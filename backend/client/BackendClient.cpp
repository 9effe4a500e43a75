#include "backend/client/BackendClient.h"

#include <stdexcept>

#include "engine/base/Log.h"

using nlohmann::json;

std::string PlayFabError::GenerateErrorReport() const {
    std::string report = route.empty() ? std::string() : route + ": ";
    report += std::to_string(errorCode);
    if (!error.empty()) report += " " + error;
    if (httpStatus != 0) report += " (HTTP " + std::to_string(httpStatus) + ")";
    if (!errorMessage.empty()) report += ": " + errorMessage;
    if (errorDetails.is_object()) {
        for (auto it = errorDetails.begin(); it != errorDetails.end(); ++it) {
            report += "\n" + it.key() + ":";
            if (it->is_array())
                for (const auto& m : *it) report += " " + (m.is_string() ? m.get<std::string>() : m.dump());
        }
    }
    return report;
}

namespace {

std::string Str(const json& j, const char* key) {
    auto it = j.find(key);
    if (it == j.end() || it->is_null()) return {};
    if (!it->is_string()) throw std::runtime_error(std::string(key) + " is not a string");
    return it->get<std::string>();
}

const json& Obj(const json& j, const char* key) {
    auto it = j.find(key);
    if (it == j.end() || !it->is_object()) throw std::runtime_error(std::string(key) + " is missing");
    return *it;
}

// Milliseconds since 1970 of an ISO 8601 UTC time, its fraction of a second included.
int64_t IsoToUnixMs(const std::string& text) {
    auto dt = engine::DateTime::Parse(text);
    if (!dt) throw std::runtime_error("\"" + text + "\" is not a time");
    int64_t ms = dt->ToUnixMilliseconds();
    size_t dot = text.find('.');
    if (dot != std::string::npos) {
        int scale = 100;
        for (size_t i = dot + 1; i < text.size() && scale > 0 && text[i] >= '0' && text[i] <= '9'; ++i) {
            ms += (text[i] - '0') * scale;
            scale /= 10;
        }
    }
    return ms;
}

engine::DateTime IsoTime(const json& j, const char* key) {
    std::string text = Str(j, key);
    auto dt = engine::DateTime::Parse(text);
    if (!dt) throw std::runtime_error(std::string(key) + " is not a time");
    return *dt;
}

EntityTokenResponse ReadEntityToken(const json& data) {
    const json& t = Obj(data, "EntityToken");
    EntityTokenResponse r;
    r.EntityToken = Str(t, "EntityToken");
    r.TokenExpiration = IsoTime(t, "TokenExpiration");
    const json& e = Obj(t, "Entity");
    r.Entity.Id = Str(e, "Id");
    r.Entity.Type = Str(e, "Type");
    return r;
}

const char* PermissionName(UserDataPermission p) { return p == UserDataPermission::Public ? "Public" : "Private"; }

json DataWriteJson(const std::map<std::string, std::optional<std::string>>& data,
                   const std::vector<std::string>& keysToRemove, const std::optional<UserDataPermission>& permission) {
    json body = json::object();
    json d = json::object();
    for (const auto& [k, v] : data) d[k] = v ? json(*v) : json(nullptr);
    body["Data"] = d;
    if (!keysToRemove.empty()) body["KeysToRemove"] = keysToRemove;
    if (permission) body["Permission"] = PermissionName(*permission);
    return body;
}

GetUserDataResult ReadUserData(const json& data) {
    GetUserDataResult r;
    if (auto it = data.find("Data"); it != data.end() && it->is_object()) {
        for (auto e = it->begin(); e != it->end(); ++e) {
            UserDataRecord rec;
            rec.Value = Str(*e, "Value");
            if (e->contains("LastUpdated")) rec.LastUpdated = IsoTime(*e, "LastUpdated");
            rec.Permission = Str(*e, "Permission") == "Public" ? UserDataPermission::Public : UserDataPermission::Private;
            r.Data.emplace(e.key(), std::move(rec));
        }
    }
    r.DataVersion = data.value("DataVersion", 0u);
    return r;
}

InventoryChangeResponse ReadInventoryChange(const json& data) {
    InventoryChangeResponse r;
    if (auto it = data.find("TransactionIds"); it != data.end() && it->is_array())
        for (const auto& t : *it) r.TransactionIds.push_back(t.get<std::string>());
    r.IdempotencyId = Str(data, "IdempotencyId");
    return r;
}

PlayFabError LocalError(BackendLocalError code, const std::string& message, const std::string& route) {
    PlayFabError e;
    e.errorCode = static_cast<int>(code);
    e.error = code == BackendLocalError::ConnectionError ? "ConnectionError" : "JsonParseError";
    e.errorMessage = message;
    e.route = route;
    return e;
}

}  // namespace

BackendClient::BackendClient(std::shared_ptr<BackendTransport> transport, BackendClientSettings settings)
    : transport_(std::move(transport)), settings_(std::move(settings)), alive_(std::make_shared<bool>(true)) {}

BackendClient::~BackendClient() { *alive_ = false; }

bool BackendClient::IsClientLoggedIn() const { return !sessionTicket_.empty(); }

void BackendClient::ForgetAllCredentials() {
    sessionTicket_.clear();
    entityToken_.clear();
    playFabId_.clear();
    entity_ = EntityKey{};
}

void BackendClient::TakeSession(const std::string& ticket, const std::string& playFabId,
                                const EntityTokenResponse& token) {
    sessionTicket_ = ticket;
    playFabId_ = playFabId;
    entityToken_ = token.EntityToken;
    entity_ = token.Entity;
}

void BackendClient::Call(const std::string& route, Auth auth, json body, DataHandler onData, ErrorCallback onError) {
    TransportRequest request;
    request.route = route;
    request.headers.emplace_back("Content-Type", "application/json");
    switch (auth) {
        case Auth::Session: request.headers.emplace_back("X-Authorization", sessionTicket_); break;
        case Auth::Entity: request.headers.emplace_back("X-EntityToken", entityToken_); break;
        case Auth::Secret: request.headers.emplace_back("X-SecretKey", settings_.secretKey); break;
        case Auth::None: break;
    }
    request.body = body.dump(-1, ' ', false, json::error_handler_t::replace);
    auto alive = alive_;
    transport_->Send(std::move(request), [alive, route, onData = std::move(onData),
                                          onError = std::move(onError)](TransportReply reply) {
        if (!*alive) return;
        auto report = [&](const PlayFabError& e) {
            if (onError) onError(e);
        };
        if (reply.localErrorCode != 0) {
            report(LocalError(static_cast<BackendLocalError>(reply.localErrorCode), reply.localErrorMessage, route));
            return;
        }
        json env = json::parse(reply.body, nullptr, false);
        if (env.is_discarded() || !env.is_object()) {
            report(LocalError(BackendLocalError::JsonParseError,
                              "The reply (HTTP " + std::to_string(reply.httpStatus) + ") is not the service's JSON.",
                              route));
            return;
        }
        if (reply.httpStatus == 200 && env.value("code", 0) == 200) {
            static const json empty = json::object();
            auto it = env.find("data");
            const json& data = (it != env.end() && it->is_object()) ? *it : empty;
            try {
                onData(data);
            } catch (const std::exception& e) {
                report(LocalError(BackendLocalError::JsonParseError, std::string("The reply could not be read: ") + e.what(),
                                  route));
            }
            return;
        }
        PlayFabError e;
        e.route = route;
        e.httpStatus = reply.httpStatus;
        auto code = env.find("errorCode");
        e.errorCode = (code != env.end() && code->is_number_integer()) ? code->get<int>() : 0;
        auto name = env.find("error");
        if (name != env.end() && name->is_string()) e.error = name->get<std::string>();
        auto msg = env.find("errorMessage");
        if (msg != env.end() && msg->is_string()) e.errorMessage = msg->get<std::string>();
        auto details = env.find("errorDetails");
        if (details != env.end()) e.errorDetails = *details;
        e.retryAfterSeconds = reply.retryAfterSeconds;
        if (auto ra = env.find("retryAfterSeconds"); ra != env.end() && ra->is_number_integer())
            e.retryAfterSeconds = ra->get<int>();
        if (e.errorCode == 0) {
            report(LocalError(BackendLocalError::JsonParseError,
                              "The error reply (HTTP " + std::to_string(reply.httpStatus) + ") carries no error code.",
                              route));
            return;
        }
        report(e);
    });
}

void BackendClient::LoginWithEmailAddress(const LoginWithEmailAddressRequest& request,
                                          ResultCallback<LoginResult> onSuccess, ErrorCallback onError) {
    json body{{"Email", request.Email}, {"Password", request.Password}, {"TitleId", settings_.titleId}};
    Call("/Client/LoginWithEmailAddress", Auth::None, std::move(body),
         [this, onSuccess](const json& data) {
             LoginResult r;
             r.SessionTicket = Str(data, "SessionTicket");
             r.PlayFabId = Str(data, "PlayFabId");
             r.NewlyCreated = data.value("NewlyCreated", false);
             r.EntityToken = ReadEntityToken(data);
             if (r.SessionTicket.empty()) throw std::runtime_error("SessionTicket is missing");
             TakeSession(r.SessionTicket, r.PlayFabId, r.EntityToken);
             if (onSuccess) onSuccess(r);
         },
         std::move(onError));
}

void BackendClient::RegisterPlayFabUser(const RegisterPlayFabUserRequest& request,
                                        ResultCallback<RegisterPlayFabUserResult> onSuccess, ErrorCallback onError) {
    json body{{"Email", request.Email}, {"Password", request.Password}, {"TitleId", settings_.titleId}};
    if (!request.Username.empty()) body["Username"] = request.Username;
    if (request.DisplayName) body["DisplayName"] = *request.DisplayName;
    if (request.RequireBothUsernameAndEmail) body["RequireBothUsernameAndEmail"] = *request.RequireBothUsernameAndEmail;
    Call("/Client/RegisterPlayFabUser", Auth::None, std::move(body),
         [this, onSuccess](const json& data) {
             RegisterPlayFabUserResult r;
             r.PlayFabId = Str(data, "PlayFabId");
             r.SessionTicket = Str(data, "SessionTicket");
             r.Username = Str(data, "Username");
             r.EntityToken = ReadEntityToken(data);
             if (r.SessionTicket.empty()) throw std::runtime_error("SessionTicket is missing");
             TakeSession(r.SessionTicket, r.PlayFabId, r.EntityToken);
             if (onSuccess) onSuccess(r);
         },
         std::move(onError));
}

void BackendClient::GetPlayerProfile(const GetPlayerProfileRequest& request,
                                     ResultCallback<GetPlayerProfileResult> onSuccess, ErrorCallback onError) {
    json body{{"ProfileConstraints", {{"ShowDisplayName", request.ShowDisplayName}}}};
    if (!request.PlayFabId.empty()) body["PlayFabId"] = request.PlayFabId;
    Call("/Client/GetPlayerProfile", Auth::Session, std::move(body),
         [onSuccess](const json& data) {
             GetPlayerProfileResult r;
             if (auto it = data.find("PlayerProfile"); it != data.end() && it->is_object()) {
                 PlayerProfileModel p;
                 p.PlayerId = Str(*it, "PlayerId");
                 if (it->contains("DisplayName") && !(*it)["DisplayName"].is_null())
                     p.DisplayName = Str(*it, "DisplayName");
                 r.PlayerProfile = p;
             }
             if (onSuccess) onSuccess(r);
         },
         std::move(onError));
}

void BackendClient::UpdateUserTitleDisplayName(const UpdateUserTitleDisplayNameRequest& request,
                                               ResultCallback<UpdateUserTitleDisplayNameResult> onSuccess,
                                               ErrorCallback onError) {
    Call("/Client/UpdateUserTitleDisplayName", Auth::Session, json{{"DisplayName", request.DisplayName}},
         [onSuccess](const json& data) {
             UpdateUserTitleDisplayNameResult r{Str(data, "DisplayName")};
             if (onSuccess) onSuccess(r);
         },
         std::move(onError));
}

namespace {
json UserDataQuery(const GetUserDataRequest& request) {
    json body = json::object();
    if (!request.PlayFabId.empty()) body["PlayFabId"] = request.PlayFabId;
    if (request.Keys) body["Keys"] = *request.Keys;
    return body;
}
}  // namespace

void BackendClient::GetUserData(const GetUserDataRequest& request, ResultCallback<GetUserDataResult> onSuccess,
                                ErrorCallback onError) {
    Call("/Client/GetUserData", Auth::Session, UserDataQuery(request),
         [onSuccess](const json& data) {
             auto r = ReadUserData(data);
             if (onSuccess) onSuccess(r);
         },
         std::move(onError));
}

void BackendClient::GetUserReadOnlyData(const GetUserDataRequest& request, ResultCallback<GetUserDataResult> onSuccess,
                                        ErrorCallback onError) {
    Call("/Client/GetUserReadOnlyData", Auth::Session, UserDataQuery(request),
         [onSuccess](const json& data) {
             auto r = ReadUserData(data);
             if (onSuccess) onSuccess(r);
         },
         std::move(onError));
}

void BackendClient::UpdateUserData(const UpdateUserDataRequest& request, ResultCallback<UpdateUserDataResult> onSuccess,
                                   ErrorCallback onError) {
    Call("/Client/UpdateUserData", Auth::Session, DataWriteJson(request.Data, request.KeysToRemove, request.Permission),
         [onSuccess](const json& data) {
             UpdateUserDataResult r{data.value("DataVersion", 0u)};
             if (onSuccess) onSuccess(r);
         },
         std::move(onError));
}

void BackendClient::UpdateUserReadOnlyData(const UpdateUserReadOnlyDataRequest& request,
                                           ResultCallback<UpdateUserDataResult> onSuccess, ErrorCallback onError) {
    json body = DataWriteJson(request.Data, request.KeysToRemove, request.Permission);
    body["PlayFabId"] = request.PlayFabId;
    Call("/Server/UpdateUserReadOnlyData", Auth::Secret, std::move(body),
         [onSuccess](const json& data) {
             UpdateUserDataResult r{data.value("DataVersion", 0u)};
             if (onSuccess) onSuccess(r);
         },
         std::move(onError));
}

void BackendClient::GetTitleData(const GetTitleDataRequest& request, ResultCallback<GetTitleDataResult> onSuccess,
                                 ErrorCallback onError) {
    json body = json::object();
    if (request.Keys) body["Keys"] = *request.Keys;
    Call("/Client/GetTitleData", Auth::Session, std::move(body),
         [onSuccess](const json& data) {
             GetTitleDataResult r;
             if (auto it = data.find("Data"); it != data.end() && it->is_object())
                 for (auto e = it->begin(); e != it->end(); ++e) r.Data[e.key()] = e->get<std::string>();
             if (onSuccess) onSuccess(r);
         },
         std::move(onError));
}

void BackendClient::GetTime(ResultCallback<GetTimeResult> onSuccess, ErrorCallback onError) {
    Call("/Client/GetTime", Auth::Session, json::object(),
         [onSuccess](const json& data) {
             GetTimeResult r;
             r.Time = IsoTime(data, "Time");
             r.TimeUnixMs = IsoToUnixMs(Str(data, "Time"));
             if (onSuccess) onSuccess(r);
         },
         std::move(onError));
}

void BackendClient::UpdatePlayerStatistics(const UpdatePlayerStatisticsRequest& request,
                                           ResultCallback<UpdatePlayerStatisticsResult> onSuccess,
                                           ErrorCallback onError) {
    json stats = json::array();
    for (const auto& s : request.Statistics) {
        json e{{"StatisticName", s.StatisticName}, {"Value", s.Value}};
        if (s.Version) e["Version"] = *s.Version;
        stats.push_back(std::move(e));
    }
    Call("/Client/UpdatePlayerStatistics", Auth::Session, json{{"Statistics", stats}},
         [onSuccess](const json&) {
             if (onSuccess) onSuccess(UpdatePlayerStatisticsResult{});
         },
         std::move(onError));
}

void BackendClient::ExecuteCloudScript(const ExecuteCloudScriptRequest& request,
                                       ResultCallback<ExecuteCloudScriptResult> onSuccess, ErrorCallback onError) {
    json body{{"FunctionName", request.FunctionName}, {"GeneratePlayStreamEvent", request.GeneratePlayStreamEvent}};
    if (!request.FunctionParameter.is_null()) body["FunctionParameter"] = request.FunctionParameter;
    Call("/Client/ExecuteCloudScript", Auth::Session, std::move(body),
         [onSuccess](const json& data) {
             ExecuteCloudScriptResult r;
             r.FunctionName = Str(data, "FunctionName");
             if (auto it = data.find("FunctionResult"); it != data.end()) r.FunctionResult = *it;
             if (auto it = data.find("Logs"); it != data.end() && it->is_array()) {
                 for (const auto& l : *it) {
                     LogStatement s;
                     s.Level = Str(l, "Level");
                     s.Message = Str(l, "Message");
                     if (l.contains("Data")) s.Data = l["Data"];
                     r.Logs.push_back(std::move(s));
                 }
             }
             if (auto it = data.find("Error"); it != data.end() && it->is_object()) {
                 r.Error = ScriptExecutionError{Str(*it, "Error"), Str(*it, "Message"), Str(*it, "StackTrace")};
             }
             if (onSuccess) onSuccess(r);
         },
         std::move(onError));
}

json BackendClient::EntityJson(const EntityKey& requested) const {
    EntityKey e = requested.Id.empty() ? entity_ : requested;
    if (e.Type.empty()) e.Type = "title_player_account";
    return json{{"Id", e.Id}, {"Type", e.Type}};
}

void BackendClient::GetInventoryItems(const GetInventoryItemsRequest& request,
                                      ResultCallback<GetInventoryItemsResponse> onSuccess, ErrorCallback onError) {
    json body{{"Entity", EntityJson(request.Entity)}, {"Count", request.Count}};
    if (!request.CollectionId.empty()) body["CollectionId"] = request.CollectionId;
    FetchInventoryPage(std::move(body), std::make_shared<GetInventoryItemsResponse>(), std::move(onSuccess),
                       std::move(onError));
}

void BackendClient::FetchInventoryPage(json body, std::shared_ptr<GetInventoryItemsResponse> soFar,
                                       ResultCallback<GetInventoryItemsResponse> onSuccess, ErrorCallback onError) {
    json sent = body;
    Call("/Inventory/GetInventoryItems", Auth::Entity, std::move(sent),
         [this, body, soFar, onSuccess, onError](const json& data) mutable {
             if (auto it = data.find("Items"); it != data.end() && it->is_array()) {
                 soFar->HasItemList = true;
                 for (const auto& i : *it) {
                     InventoryItem item;
                     item.Id = Str(i, "Id");
                     item.StackId = Str(i, "StackId");
                     item.Amount = i.value("Amount", 0);
                     item.Type = Str(i, "Type");
                     soFar->Items.push_back(std::move(item));
                 }
             }
             std::string next = Str(data, "ContinuationToken");
             if (next.empty()) {
                 if (onSuccess) onSuccess(*soFar);
                 return;
             }
             body["ContinuationToken"] = next;
             FetchInventoryPage(std::move(body), soFar, std::move(onSuccess), std::move(onError));
         },
         onError);
}

void BackendClient::AddInventoryItems(const AddInventoryItemsRequest& request,
                                      ResultCallback<AddInventoryItemsResponse> onSuccess, ErrorCallback onError) {
    json item{{"Id", request.Item.Id}};
    if (!request.Item.StackId.empty()) item["StackId"] = request.Item.StackId;
    json body{{"Entity", EntityJson(request.Entity)}, {"Item", item}, {"Amount", request.Amount}};
    if (!request.CollectionId.empty()) body["CollectionId"] = request.CollectionId;
    if (!request.IdempotencyId.empty()) body["IdempotencyId"] = request.IdempotencyId;
    Call("/Inventory/AddInventoryItems", Auth::Entity, std::move(body),
         [onSuccess](const json& data) {
             auto r = ReadInventoryChange(data);
             if (onSuccess) onSuccess(r);
         },
         std::move(onError));
}

void BackendClient::SubtractInventoryItems(const SubtractInventoryItemsRequest& request,
                                           ResultCallback<SubtractInventoryItemsResponse> onSuccess,
                                           ErrorCallback onError) {
    json item{{"Id", request.Item.Id}};
    if (!request.Item.StackId.empty()) item["StackId"] = request.Item.StackId;
    json body{{"Entity", EntityJson(request.Entity)},
              {"Item", item},
              {"Amount", request.Amount},
              {"DeleteEmptyStacks", request.DeleteEmptyStacks}};
    if (!request.CollectionId.empty()) body["CollectionId"] = request.CollectionId;
    if (!request.IdempotencyId.empty()) body["IdempotencyId"] = request.IdempotencyId;
    Call("/Inventory/SubtractInventoryItems", Auth::Entity, std::move(body),
         [onSuccess](const json& data) {
             auto r = ReadInventoryChange(data);
             if (onSuccess) onSuccess(r);
         },
         std::move(onError));
}
