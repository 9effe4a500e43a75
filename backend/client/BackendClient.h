#pragma once
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "backend/client/BackendTransport.h"
#include "backend/client/BackendTypes.h"

struct BackendClientSettings {
    std::string titleId;
    // Only for operator tools: authorises UpdateUserReadOnlyData. The game never holds it.
    std::string secretKey;
};

// The game's one client of the back end: one method per call, each answering exactly once,
// on the main thread and never inside the call, with either its typed result or a PlayFabError.
// The session (ticket, entity token, player) is kept from the last login or sign-up.
class BackendClient {
public:
    template <class T>
    using ResultCallback = std::function<void(const T&)>;
    using ErrorCallback = std::function<void(const PlayFabError&)>;

    BackendClient(std::shared_ptr<BackendTransport> transport, BackendClientSettings settings);
    ~BackendClient();
    BackendClient(const BackendClient&) = delete;
    BackendClient& operator=(const BackendClient&) = delete;

    // ---- session ----
    bool IsClientLoggedIn() const;
    void ForgetAllCredentials();
    const std::string& PlayFabId() const { return playFabId_; }
    const EntityKey& Entity() const { return entity_; }
    const std::string& TitleId() const { return settings_.titleId; }
    BackendTransport& Transport() { return *transport_; }

    // ---- calls ----
    void LoginWithEmailAddress(const LoginWithEmailAddressRequest& request, ResultCallback<LoginResult> onSuccess,
                               ErrorCallback onError);
    void RegisterPlayFabUser(const RegisterPlayFabUserRequest& request,
                             ResultCallback<RegisterPlayFabUserResult> onSuccess, ErrorCallback onError);
    void GetPlayerProfile(const GetPlayerProfileRequest& request, ResultCallback<GetPlayerProfileResult> onSuccess,
                          ErrorCallback onError);
    void UpdateUserTitleDisplayName(const UpdateUserTitleDisplayNameRequest& request,
                                    ResultCallback<UpdateUserTitleDisplayNameResult> onSuccess, ErrorCallback onError);
    void GetUserData(const GetUserDataRequest& request, ResultCallback<GetUserDataResult> onSuccess,
                     ErrorCallback onError);
    void GetUserReadOnlyData(const GetUserDataRequest& request, ResultCallback<GetUserDataResult> onSuccess,
                             ErrorCallback onError);
    void UpdateUserData(const UpdateUserDataRequest& request, ResultCallback<UpdateUserDataResult> onSuccess,
                        ErrorCallback onError);
    // Server-side call for operator tools (needs settings.secretKey).
    void UpdateUserReadOnlyData(const UpdateUserReadOnlyDataRequest& request,
                                ResultCallback<UpdateUserDataResult> onSuccess, ErrorCallback onError);
    void GetTitleData(const GetTitleDataRequest& request, ResultCallback<GetTitleDataResult> onSuccess,
                      ErrorCallback onError);
    void GetTime(ResultCallback<GetTimeResult> onSuccess, ErrorCallback onError);
    void UpdatePlayerStatistics(const UpdatePlayerStatisticsRequest& request,
                                ResultCallback<UpdatePlayerStatisticsResult> onSuccess, ErrorCallback onError);
    void ExecuteCloudScript(const ExecuteCloudScriptRequest& request,
                            ResultCallback<ExecuteCloudScriptResult> onSuccess, ErrorCallback onError);
    // Follows ContinuationToken until the last page; one answer with every item.
    void GetInventoryItems(const GetInventoryItemsRequest& request, ResultCallback<GetInventoryItemsResponse> onSuccess,
                           ErrorCallback onError);
    void AddInventoryItems(const AddInventoryItemsRequest& request, ResultCallback<AddInventoryItemsResponse> onSuccess,
                           ErrorCallback onError);
    void SubtractInventoryItems(const SubtractInventoryItemsRequest& request,
                                ResultCallback<SubtractInventoryItemsResponse> onSuccess, ErrorCallback onError);

private:
    enum class Auth { None, Session, Entity, Secret };
    using DataHandler = std::function<void(const nlohmann::json& data)>;
    // Sends one call; onData gets the envelope's data on success. A reply whose data cannot be
    // read as the call's result (onData throws) turns into a JsonParseError.
    void Call(const std::string& route, Auth auth, nlohmann::json body, DataHandler onData, ErrorCallback onError);
    void FetchInventoryPage(nlohmann::json body, std::shared_ptr<GetInventoryItemsResponse> soFar,
                            ResultCallback<GetInventoryItemsResponse> onSuccess, ErrorCallback onError);
    nlohmann::json EntityJson(const EntityKey& requested) const;
    void TakeSession(const std::string& ticket, const std::string& playFabId, const EntityTokenResponse& token);

    std::shared_ptr<BackendTransport> transport_;
    BackendClientSettings settings_;
    std::string sessionTicket_;
    std::string entityToken_;
    std::string playFabId_;
    EntityKey entity_;
    // Replies that arrive after the client is gone are dropped (checked on the main thread).
    std::shared_ptr<bool> alive_;
};
