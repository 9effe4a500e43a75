#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "backend/OwedGrants.h"
#include "backend/SavePump.h"
#include "backend/UnsentRecord.h"
#include "data/UserData.h"
#include "backend/client/BackendClient.h"
#include "data/CoreEnums.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/text/DateTime.h"
#include "data/PetStat.h"

class GameManager;
class Inventory;
class Player;

// One reward item of a mail.
struct MailItem {
    std::string ItemId;  // decimal item id, e.g. "90000" for Gold
    int Amount = 0;
};

// One operator mail: a user-data entry whose key begins with "Mail_".
struct Mail {
    std::string strKey;  // the entry's own key: the one a mail is deleted by
    std::string Title;
    std::string Body;
    int64_t Expiration = 0;  // Unix time in milliseconds
    std::vector<MailItem> Items;
};

// Another player's data as read (the game keeps none of its entries yet).
struct OtherUserData {
    std::vector<PetStat> petList;  // that player's pets; no reader fills it yet
    std::string strUserName;
};

// How a currency change ended: the back end confirmed it, refused it for a short balance, or it
// failed otherwise (connection, device check, login). Every request answers exactly once.
enum class CurrencyChange { Done, Short, Failed };

// The game's side of the back end: the player record (load and save pump), server time, title data,
// the token refresh, ranking and the cloud log, the currencies, the device binding and the access
// flags, and the mail. One component on the hub's scene, published as PlayfabManager::instance.
// Every request goes through `client`, which the game program hands over (SetClient).
//
// Methods by topic: PlayfabManager.cpp (creation, guards, time, title data, token, ranking, log),
// PlayfabManagerSave.cpp (record and save pump, load), PlayfabManagerCurrency.cpp,
// PlayfabManagerAccount.cpp (device binding, access flags, mail).
class PlayfabManager : public engine::Component {
public:
    static PlayfabManager* instance;

    PlayfabManager();
    ~PlayfabManager() override;
    PlayfabManager(const PlayfabManager&) = delete;

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    // The back-end client every request goes through; the game program makes it.
    void SetClient(std::unique_ptr<BackendClient> client);
    BackendClient* Client() const { return client_.get(); }
    // Where the record that the back end has not confirmed is kept (default: the data folder).
    void SetUnsentRecordFile(const std::filesystem::path& file);

    // ---- state ----
    std::optional<UserData> userData;
    std::optional<std::string> strServerDeviceId;  // the binding last read
    std::string strCurStep;                        // "GetUserData" or "SetUserData"
    std::string strCurError;                       // last error's name
    engine::DateTime timeCurTime;                  // server time read last (the smallest date until then)
    std::vector<Mail> mailList;
    bool bIsFinishReadMail = true;
    bool bIsFinishGetOtherUserData = true;
    static constexpr float TOKEN_REFRESH_INTERVAL = 21600.0f;

    // ---- login state and guards ----
    bool CheckClientLogin() const;
    void ResetLoginData();
    // Whether the back end answers: always for the embedded one; over HTTP, the outcome of the
    // last request or probe.
    bool IsBackendReachable() const;
    // Sends a cheap request to learn whether the back end answers; `done(reachable)` once.
    void ProbeBackend(std::function<void(bool)> done);

    // ---- time, title data, token, ranking, log ----
    void GetCurrentTime();
    void GetServerTime(std::function<void(engine::DateTime)> onTimeReceived);
    void CheckAppVersion();
    void ClientGetServerData();
    engine::Routine RefreshTokenRoutine();
    void SetRanking();
    void AddLog(const std::string& strLog);
    void LogToFile(const std::string& log);
    // Reads another player's public data (no caller in the game yet); bIsFinishGetOtherUserData
    // turns true when the read has ended, and a failed or empty read is told to the player.
    void GetOtherUserData(const std::string& strPlayfabId);
    void GetPvPUserData(const std::string& strPlayfabId);
    OtherUserData otherUserData;
    OtherUserData otherPvPUserData;

    // ---- player record (PlayfabManagerSave.cpp) ----
    // Copies the hub's live state into userData.
    void GetData();
    // Snapshots the hub and hands the record to the save pump; nothing unless logged in with access.
    void SaveJsonToPlayfabOptimized();
    // Keeps a snapshot of the hub on the device until the back end confirms it (or a newer one):
    // the save road calls it before its checks, so a state that must outlive the game survives a
    // back end that stops answering.
    void KeepOnDevice();
    // Loads the record at login; GameManager::bIsFinishInit turns true once it is applied (or a
    // first record is written for a new account).
    void GetUserData();
    // Logs a load or save error and names it; true when the error passes (retry), else the restart
    // pop-up has been asked for.
    bool DisplayPlayfabError(const PlayFabError& error);
    const SavePump& Pump() const { return *pump_; }
    // True when the stored record could not be read: nothing is ever saved over it.
    bool IsRecordUnreadable() const { return bRecordUnreadable_; }
    uint32_t DataVersion() const { return dataVersion_; }
    // Saves the back end has confirmed since the game started.
    int SavesConfirmed() const { return savesConfirmed_; }

    // ---- currencies (PlayfabManagerCurrency.cpp) ----
    // Reads every balance into the hub; onBalanceReceived(true) once they are there. A new account
    // (no item list) is granted its starting 50 Energy first.
    void GetCurrency(std::function<void(bool)> onBalanceReceived);
    // Changes one balance on the back end; onComplete exactly once. Passing failures are retried
    // with one idempotency id, so a change is never carried out twice.
    void AddCurrency(CurrencyType currencyType, int amount, std::function<void(bool)> onComplete);
    void AddCurrency(CurrencyType currencyType, int amount, std::function<void(CurrencyChange)> onComplete,
                     std::string idempotencyId);
    void SubtractCurrency(CurrencyType currencyType, int amount, std::function<void(bool)> onComplete);
    void SubtractCurrency(CurrencyType currencyType, int amount, std::function<void(CurrencyChange)> onComplete);
    // Under a given idempotency id: sent again with the same id, a change is carried out once.
    void SubtractCurrency(CurrencyType currencyType, int amount, std::function<void(CurrencyChange)> onComplete,
                          std::string idempotencyId);
    // Takes back what a spending of gold or points added to the spending missions (a purchase
    // that was given back); the counters never go below zero.
    void UncountSpending(CurrencyType currencyType, int amount);
    static constexpr int kStartingEnergy = 50;

    // ---- grants the game owes (PlayfabManagerOwed.cpp) ----
    // Grants a reward the game owes (a stage's result, a level-up's reward): kept on the device
    // before it is sent and sent again under its one idempotency id, at each login and every
    // kOwedRetrySeconds of real time, until the back end confirms it. The cached balance follows
    // the confirmation; the hub is told how many stay owed.
    // `idempotencyId`: the id of an earlier try of the same grant (so that a try whose answer was
    // lost is not paid again); empty: a new grant.
    void GrantOwed(CurrencyType currencyType, int amount, std::string idempotencyId = {});
    // Sends the owed grants of the logged-in account that are not on their way already, one after
    // the other while the back end confirms them.
    void SendOwedGrants();
    // The grants owed to the logged-in account that the back end has not confirmed yet.
    std::vector<OwedGrant> OwedGrants() const;
    void SetOwedGrantFile(const std::filesystem::path& file);
    static constexpr float kOwedRetrySeconds = 10.0f;

    // ---- device binding and access flags (PlayfabManagerAccount.cpp) ----
    void SaveDeviceID();
    // Reads the binding into strServerDeviceId; onComplete exactly once: true when one was read.
    void GetDeivceID(std::function<void(bool)> onComplete);
    // Reads the access flags into the hub; onComplete exactly once (false: the read failed).
    void GetUserReadOnlyData(std::function<void(bool)> onComplete);

    // ---- mail (PlayfabManagerAccount.cpp) ----
    void GetMails();
    // Deletes the mail stored under this "Mail_" key, and nothing else.
    void DeleteMail(const std::string& mailKey);
    void DeleteExpiredMails(const std::vector<std::string>& mailKeys);
    // Told when the mail list changes: whether any mail is listed (the mailbox's notice dot).
    std::function<void(bool)> onMailNotice;

    // The app's own version text (config "AppVersion").
    static std::string AppVersion();
    // One fresh idempotency id (random, 32 hex digits).
    static std::string NewIdempotencyId();

private:
    GameManager* Hub() const;
    // True when a request may go: otherwise, after loading, the hub reconnects.
    bool LoggedInOrReconnect();
    void NoteReply(const PlayFabError* error);
    // The answer handlers of one request: dropped once this manager is gone, and every answer is
    // noted (whether the back end is reachable) before the handler sees it.
    template <class Handler>
    auto OnResult(Handler handle) {
        return [this, alive = alive_, handle = std::move(handle)](const auto& result) {
            if (!*alive) return;
            NoteReply(nullptr);
            handle(result);
        };
    }
    template <class Handler>
    auto OnError(Handler handle) {
        return [this, alive = alive_, handle = std::move(handle)](const PlayFabError& e) {
            if (!*alive) return;
            NoteReply(&e);
            handle(e);
        };
    }
    void SendRecord(const std::string& record, bool retry, SavePump::Done done);
    void SendRecordNow(const std::string& record, SavePump::Done done);
    void Keep(const std::string& record);
    void Confirmed(const std::string& record, uint32_t dataVersion);
    void LoadAttempt(int attempt);
    void OnLoaded(const GetUserDataResult& result);
    void ApplyRecordText(const std::string& text);
    void ChangeCurrency(bool add, CurrencyType currencyType, int amount, std::function<void(CurrencyChange)> onComplete,
                        std::string idempotencyId, int attempt);
    void SendCurrencyChange(bool add, CurrencyType currencyType, int amount,
                            std::function<void(CurrencyChange)> onComplete, std::string idempotencyId, int attempt);
    void CountSpending(CurrencyType currencyType, int amount);
    void LoadOwedGrants();
    // bInRound: sent by SendOwedGrants, which goes on with the next one once it is confirmed.
    void SendOwed(const OwedGrant& grant, bool bInRound);
    void OwedChanged();
    engine::Routine CoAfterRealSeconds(float seconds, std::function<void()> then);
    void ReadOtherPlayer(const std::string& playFabId, OtherUserData& into, const char* entryLog);

    std::unique_ptr<BackendClient> client_;
    std::unique_ptr<SavePump> pump_;
    std::unique_ptr<UnsentRecordStore> unsent_;
    std::unique_ptr<OwedGrantStore> owedStore_;
    std::vector<OwedGrant> owed_;              // every account's, as kept on the device
    bool bOwedLoaded_ = false;
    std::vector<std::string> owedInFlight_;    // idempotency ids on their way
    std::vector<std::string> owedMadeThisRun_; // not in the balances read at this login
    std::vector<std::string> owedToldLate_;    // refused at least once in this run
    bool bOwedLateTold_ = false;               // the player has been told that rewards wait
    bool bOwedRoundRunning_ = false;           // SendOwedGrants has one on its way
    double owedRetryLeft_ = kOwedRetrySeconds;
    uint32_t dataVersion_ = 0;
    int savesConfirmed_ = 0;
    std::string keptRecord_;  // what the device keeps; empty: nothing
    // The fingerprint of the "PlayerData" the server holds, as far as this run knows.
    std::string serverRecordPrint_ = UnsentRecord::Fingerprint(std::nullopt);
    std::vector<std::string> sentRecordPrints_;  // sent since the last confirmation
    // What the device keeps for `record`: the account, the versions it stands on.
    UnsentRecord Unsent(const std::string& record) const;
    bool bRecordUnreadable_ = false;
    bool bReachable_ = true;
    bool bLoadRunning_ = false;
    bool bSaveConnectionNoticeShown_ = false;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};
