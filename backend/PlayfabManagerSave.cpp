// The player record on the back end: the snapshot, the save pump's sends, the load at login.
#include <algorithm>

#include "backend/PlayfabManager.h"
#include "battle/Player.h"
#include "data/ContentEnums.h"
#include "core/GameManager.h"
#include "core/Purchase.h"
#include "engine/base/Log.h"
#include "engine/core/Engine.h"
#include "engine/platform/Settings.h"
#include "data/Inventory.h"
#include "data/Rune.h"
#include "data/RuneInventory.h"

namespace {

// SendRecordNow writes under this key and OnLoaded looks for it, so a changed name would make
// existing records look like new accounts.
constexpr const char* kRecordKey = "PlayerData";
constexpr int kLoadAttempts = 4;  // the first and three retries

// Codes after which a load or a save may be tried again. Any other server code brings up the
// restart advice, apart from the login codes that the save handles before it.
bool IsPassingError(int code) {
    switch (code) {
        case 1123: case 1127: case 1133: case 1199: case 1287: case 1342: return true;
        default: return false;
    }
}

// Errors raised on this side, without a usable answer from the server. A save that ends so may
// still have been written, which is why its fingerprint is noted before sending.
bool IsLocalError(int code) {
    return code == static_cast<int>(BackendLocalError::ConnectionError) ||
           code == static_cast<int>(BackendLocalError::JsonParseError);
}

// The session ran out: log in again and carry on.
bool IsLoginError(int code) {
    return code == 1074 || code == 1100 || code == 1153 || code == 1334 || code == 1335 || code == 1336;
}

}  // namespace

// Copies the running game's state into userData, which ToJson then turns into the record;
// SetUserData goes the other way after a load. A field that is to be saved has to be copied here,
// or the record keeps carrying its old value.
void PlayfabManager::GetData() {
    GameManager* hub = Hub();
    if (!hub) return;
    // An existing userData is reused, so what is not copied below keeps the value it was loaded
    // with.
    if (!userData) userData.emplace();
    UserData& d = *userData;
    d.strDeviceId = hub->strDeviceId;
    d.strUserName = hub->strUserName;
    d.fBGMScale = hub->fBGMScale;
    d.fSFXScale = hub->fSFXScale;
    d.nLanguageIndex = hub->nLanguageIndex;
    d.timeGameDate = hub->timeGameDate;
    d.timeGameDateNextMonday = hub->timeGameDateNextMonday;
    d.timeLastUpdate = hub->timeLastUpdate;
    d.timeLastIdleRewardTime = hub->timeLastIdleRewardTime;
    d.nPlayerLevel = hub->GetPlayerLevel();
    d.nCurPlayerExp = hub->GetCurPlayerExp();
    d.bIsOpenSkill = hub->bIsOpenSkill;
    d.nPlayerSkillLevel = hub->nPlayerSkillLevel;
    d.nSelectSummonPetListIndex = hub->nSelectSummonPetListIndex;
    d.timeBattlePassRemainingDays = hub->timeBattlePassRemainingDays;
    d.nBattlePassScore = hub->nBattlePassScore;
    d.nDailyBattlePassExp = hub->nDailyBattlePassExp;
    d.bIsGetBattlePassReward_Premium = hub->bIsGetBattlePassReward_Premium;
    d.bIsGetBattlePassReward_Normal = hub->bIsGetBattlePassReward_Normal;
    d.petDataInfoList = hub->petDataInfoList;
    d.bIsClearMission = hub->bIsClearMission;
    d.nCurMissionCount = hub->nCurMissionCount;
    d.bIsReceiveStageReward = hub->bIsReceiveStageReward;
    d.bIsCanReceiveStageReward = hub->bIsCanReceiveStageReward;
    d.nWeeklyPurchaseRestrictions = hub->nWeeklyPurchaseRestrictions;
    d.nDailyDungeonClearLevel = hub->nDailyDungeonClearLevel;
    d.nDailyDungeonCurSelectLevel = hub->nDailyDungeonCurSelectLevel;
    d.bIsDailyDungeonClear = hub->bIsDailyDungeonClear;
    d.nCurPlayerPetDrawCount = hub->nCurPlayerPetDrawCount;
    d.nPlayerMaxStage = hub->nPlayerMaxStage;
    d.nTutorialTalkIndex = hub->nTutorialTalkIndex;
    d.nAttendanceDay = hub->nAttendanceDay;
    d.bIsCanAttendance = hub->bIsCanAttendance;
    d.bIsCanFreeRuneDraw = hub->bIsCanFreeRuneDraw;
    d.bIsCanFreeGold = hub->bIsCanFreeGold;
    d.bIsCanFreeRoulette = hub->bIsCanFreeRoulette;
    d.nStageSweepCountLeft = hub->nStageSweepCountLeft;
    d.nDailyRouletteCount = hub->nDailyRouletteCount;
    d.bIsOpenBox = hub->bIsOpenBox;
    d.nCurMissionScore = hub->nCurMissionScore;
    d.nCurSelectStage = hub->nCurSelectStage;
    d.nCurSelectDailyStage = hub->nCurSelectDailyStage;
    d.eLegendPet = hub->eLegendPet;
    d.nSpecialEquipmentClearLevel = hub->nSpecialEquipmentClearLevel;
    d.nCurSelectSpecialEquipmentLevel = hub->nCurSelectSpecialEquipmentLevel;
    d.nEnergyRecoveryCount = hub->nEnergyRecoveryCount;
    // Emptied before it is filled, or each snapshot would add the same items once more.
    d.itemList.clear();
    if (Inventory* inv = hub->inventory) {
        d.nSlotCnt = inv->nSlotCnt;
        for (const Item& item : inv->itemList) d.itemList.push_back({item.nItemID, item.eItemRating});
    }
    d.runeIdList.clear();
    if (RuneInventory* runes = hub->runeinventory) {
        d.nRuneSlotCnt = runes->nMaxSlotCount;
        for (const Rune& rune : runes->runeList) d.runeIdList.push_back(rune.nRuneId);
    }
    // Without a player object these fields keep the values of the load or the last snapshot.
    if (Player* p = hub->player) {
        d.nEquipItemId = p->nEquipItemId;
        d.eEquipItemRating = p->eEquipItemRating;
        d.nPlayerEquipUpgradeValue = p->nPlayerEquipUpgradeValue;
        d.nSuportPetIndex = p->nSuportPetIndex;
        d.nPlayerShieldLevel = p->nPlayerShieldLevel;
    }
}

// Takes a snapshot, keeps it on the device and hands it to the save pump. It does not ask for
// bIsFinishInit, because OnLoaded uses it to write a new account's first record before that flag
// is set.
void PlayfabManager::SaveJsonToPlayfabOptimized() {
    GameManager* hub = Hub();
    if (!hub || !hub->bIsLogin || !hub->bIsCanAccess) return;
    // A stored record that could not be read is never written over.
    if (bRecordUnreadable_) return;
    GetData();
    std::string text = userData->ToJson();
    // Kept on the device until the back end confirms it (or a newer one replaces it).
    Keep(text);
    // Comes after Keep because the text is moved away here.
    pump_->Submit(std::move(text));
}

// Keeps the current state on the device without sending it. It needs bIsFinishInit: before the
// load is done the hub does not hold the player's progress yet, and such a snapshot would replace
// the kept record that OnLoaded is still to look at.
void PlayfabManager::KeepOnDevice() {
    GameManager* hub = Hub();
    if (!hub || !hub->bIsLogin || !hub->bIsCanAccess || !hub->bIsFinishInit || bRecordUnreadable_) return;
    GetData();
    Keep(userData->ToJson());
}

// Joins a record with the account and the server state it stands on, which OnLoaded checks through
// MadeOn. It takes the members as they are now, so the version and the fingerprints have to be
// updated before it is called.
UnsentRecord PlayfabManager::Unsent(const std::string& record) const {
    return {client_ ? client_->PlayFabId() : std::string(), dataVersion_, record, serverRecordPrint_, sentRecordPrints_};
}

void PlayfabManager::Keep(const std::string& record) {
    // The same text is not written again. Where just the version or the fingerprints have changed,
    // the callers therefore go to unsent_ directly.
    if (!unsent_ || !client_ || record == keptRecord_) return;
    // keptRecord_ follows only a write that succeeded, so after a failed one the next call with
    // the same text tries again.
    if (unsent_->Keep(Unsent(record))) keptRecord_ = record;
}

// Takes note of a record the server has accepted. The members are set first, since Unsent reads
// them. If A was sent and B was kept while A was on its way, B stays on the device, now standing
// on A; if nothing newer came, the kept copy is removed.
void PlayfabManager::Confirmed(const std::string& record, uint32_t dataVersion) {
    dataVersion_ = dataVersion;
    serverRecordPrint_ = UnsentRecord::Fingerprint(record);
    sentRecordPrints_.clear();  // one save at a time: the earlier sends have ended
    if (!unsent_ || keptRecord_.empty()) return;
    if (record == keptRecord_) {
        unsent_->Clear();
        keptRecord_.clear();
    } else if (client_) {
        // A newer state is kept: it now stands on top of the record just written.
        unsent_->Keep(Unsent(keptRecord_));
    }
}

// Checks whether the record may be sent now and reports to the pump through done: Retry when the
// obstacle may pass, Failed when this send can't go ahead, Stop when another device owns the
// account.
void PlayfabManager::SendRecord(const std::string& record, bool retry, SavePump::Done done) {
    using Result = SavePump::Result;
    GameManager* hub = Hub();
    // The unreadable flag is asked again here, as a record may have been handed to the pump before
    // the load set it.
    if (!client_ || !hub || bRecordUnreadable_) {
        done({Result::Failed});
        return;
    }
    // No back end: the record stays on the device, and the no-internet quit runs.
    if (!hub->CheckConnectInternet()) {
        done({Result::Retry});
        return;
    }
    if (!LoggedInOrReconnect()) {
        done({Result::Retry});
        return;
    }
    if (!hub->bIsConnect || !hub->bIsLogin) {
        done({Result::Failed});
        return;
    }
    // Names the step for the restart advice, should this send fail.
    strCurStep = "SetUserData";
    if (!retry) {
        SendRecordNow(record, std::move(done));
        return;
    }
    // A retry checks first that this device still owns the account.
    auto alive = alive_;
    GetCurrentTime();
    // The old id is dropped first, so that the comparison below can't be made with an answer from
    // an earlier check.
    strServerDeviceId.reset();
    GetDeivceID([this, alive, record, done = std::move(done)](bool complete) {
        if (!*alive) return;
        GameManager* hub = Hub();
        if (!hub) return done({Result::Failed});
        // No binding could be read, so nothing is known about the owner; the record is not sent on
        // a guess.
        if (!complete) return done({Result::Retry});
        if (strServerDeviceId && *strServerDeviceId != engine::Device::UniqueIdentifier()) {
            // The flag lets the duplicate login be announced once, even if further retries find
            // the same mismatch.
            if (!hub->bIsDuplicate) {
                hub->bIsDuplicate = true;
                hub->DuplicateLogin();
            }
            return done({Result::Stop});
        }
        GetMails();
        // The record was turned into text before this, so what the day change alters in the game
        // is not in the send below and takes a later save.
        if (hub->nTutorialTalkIndex != static_cast<int>(TutorialLevel::Start)) hub->CheckNextDay();
        SendRecordNow(record, done);
    });
}

// Sends the record without further checks on the account. Its fingerprint is noted, and stored
// beside the kept record, before the request goes out: if the game ends without a reply, the next
// load can still recognise the server's record as one this device sent.
void PlayfabManager::SendRecordNow(const std::string& record, SavePump::Done done) {
    using Result = SavePump::Result;
    // It may be written although no answer comes: the kept state then stands on it too.
    const std::string print = UnsentRecord::Fingerprint(record);
    // Sending the same text again finds its fingerprint in the list and writes nothing to the
    // device.
    if (std::find(sentRecordPrints_.begin(), sentRecordPrints_.end(), print) == sentRecordPrints_.end()) {
        constexpr size_t kMaxSentPrints = 32;
        // The oldest fingerprint makes room: with 32 in the list one is dropped and the new one
        // makes 32 again.
        if (sentRecordPrints_.size() >= kMaxSentPrints) sentRecordPrints_.erase(sentRecordPrints_.begin());
        sentRecordPrints_.push_back(print);
        if (unsent_ && client_ && !keptRecord_.empty()) unsent_->Keep(Unsent(keptRecord_));
    }
    UpdateUserDataRequest request;
    request.Data[kRecordKey] = record;
    // The record holds the device id: only its owner reads it (nothing in the game reads another
    // player's record).
    request.Permission = UserDataPermission::Private;
    client_->UpdateUserData(
        request,
        OnResult([this, done, record](const UpdateUserDataResult& r) {
            // Done before the pump is told, so whatever it starts next already stands on the new
            // version.
            Confirmed(record, r.DataVersion);
            // A successful save ends the trouble, so the next lost connection may be announced
            // again.
            bSaveConnectionNoticeShown_ = false;
            engine::Log::Info("Update Player Data!");
            engine::Log::Info("------------------------------------데이터 저장 성공");
            done({Result::Saved, r.DataVersion});
        }),
        OnError([this, done](const PlayFabError& e) {
            GameManager* hub = Hub();
            if (IsLocalError(e.errorCode)) {
                // The request never got an answer: keep the record and look after the connection.
                engine::Log::Error("------------------------------------데이터 저장 실패");
                engine::Log::Error(e.errorMessage);
                strCurError = e.errorMessage;
                // Retries can fail many times in a row; the flag keeps that to one pop-up and one
                // connection coroutine until a save succeeds.
                if (hub && !bSaveConnectionNoticeShown_) {
                    bSaveConnectionNoticeShown_ = true;
                    hub->PopUpText(true, "Error Occur :" + e.errorMessage, 0, "");
                    StartCoroutine(hub->CoConnectInternet());
                }
                return done({Result::Retry});
            }
            if (IsLoginError(e.errorCode)) {
                engine::Log::Warning("save: the login ran out; logging in again");
                // The old login is forgotten before the reconnect, so that it is not taken for a
                // valid one.
                ResetLoginData();
                if (hub) hub->ReConnect();
                return done({Result::Retry});
            }
            // The server's own waiting time is passed on to the pump. When the result is false,
            // DisplayPlayfabError has already advised a restart, and the save ends as Failed.
            if (DisplayPlayfabError(e)) return done({Result::Retry, 0, e.retryAfterSeconds});
            done({Result::Failed});
        }));
}

// Returns true when the error may pass and the caller should try again; otherwise it shows the
// restart advice itself and returns false.
bool PlayfabManager::DisplayPlayfabError(const PlayFabError& error) {
    engine::Log::Error("error : " + std::to_string(error.errorCode));
    strCurError = error.error;
    if (IsPassingError(error.errorCode)) return true;
    if (GameManager* hub = Hub()) hub->RecommendRestart(strCurError, strCurStep);
    return false;
}

// Starts the load of the player record. It does nothing while the connection or login is missing,
// while a load is running, or once the game has been set up.
void PlayfabManager::GetUserData() {
    GameManager* hub = Hub();
    if (!client_ || !hub || !hub->bIsConnect) return;
    if (!LoggedInOrReconnect()) return;
    // A double tap or a doubled reply must not load twice.
    if (bLoadRunning_ || hub->bIsFinishInit) return;
    bLoadRunning_ = true;
    userData.emplace();
    strCurStep = "GetUserData";
    LoadAttempt(0);
}

// One try at reading the user data. bLoadRunning_ stays true through the waits between tries, so a
// second GetUserData is turned away during them too.
void PlayfabManager::LoadAttempt(int attempt) {
    client_->GetUserData(
        {},
        OnResult([this](const GetUserDataResult& r) {
            OnLoaded(r);
        }),
        OnError([this, attempt](const PlayFabError& e) {
            engine::Log::Error("error : " + std::to_string(e.errorCode));
            strCurError = e.error;
            const bool passing = IsPassingError(e.errorCode) || IsLocalError(e.errorCode);
            if (passing && attempt + 1 < kLoadAttempts) {
                // The waits grow by two seconds: 2, 4 and 6 after attempts 0, 1 and 2. A failure
                // at attempt 3 goes on to the restart advice.
                const float wait = 2.0f * static_cast<float>(attempt + 1);
                engine::Log::Warning("load failed (" + e.GenerateErrorReport() + "); trying again in " +
                                     std::to_string(static_cast<int>(wait)) + " s");
                StartCoroutine(CoAfterRealSeconds(wait, [this, attempt] { LoadAttempt(attempt + 1); }));
                return;
            }
            // Released after the last failure, so that a new load can be started.
            bLoadRunning_ = false;
            if (GameManager* hub = Hub()) hub->RecommendRestart(strCurError, strCurStep);
        }));
}

// Decides which record the game starts from: the one kept on this device if it still fits the
// server's, else the stored one, else a first record made from the current state.
void PlayfabManager::OnLoaded(const GetUserDataResult& result) {
    GameManager* hub = Hub();
    bLoadRunning_ = false;
    if (!hub || hub->bIsFinishInit) return;
    dataVersion_ = result.DataVersion;
    // Only the entry named exactly so is the record (mails and others sit beside it).
    std::optional<std::string> stored;
    if (auto it = result.Data.find(kRecordKey); it != result.Data.end()) stored = it->second.Value;

    // Fingerprint, version and the emptied send list now describe the server as it was just read;
    // any record kept from here on is stored with them. A missing record is passed as an empty
    // optional.
    serverRecordPrint_ = UnsentRecord::Fingerprint(stored);
    sentRecordPrints_.clear();

    // A record this device made but the back end never confirmed goes first, when the server's
    // record has not changed since it was made (a mail or another entry beside it may have).
    std::optional<std::string> kept;
    if (unsent_) {
        if (auto u = unsent_->Load()) {
            // The account is compared as well, since another player may have used this device
            // before. If either test fails the kept record is dropped, because using it could undo
            // newer progress.
            if (client_ && u->playFabId == client_->PlayFabId() && u->MadeOn(stored, result.DataVersion)) {
                engine::Log::Info("load: using the record kept on this device (not confirmed by the server before)");
                kept = u->record;
                // Remembered as kept, so that Confirmed can remove it from the device once the
                // server has accepted this very text.
                keptRecord_ = u->record;
            } else {
                engine::Log::Warning("load: the record kept on this device was dropped: the server's record "
                                     "changed since it was made (or it is another account's)");
                unsent_->Clear();
            }
        }
    }
    if (kept) {
        // Read here as a trial, although ApplyRecordText reads it again. A damaged copy must not
        // get that far: it would mark the record as unreadable and block saving, while the
        // server's may be in order.
        UserData::ReadResult r = UserData::FromJson(*kept);
        if (r.Ok()) {
            ApplyRecordText(*kept);
            // Sent at the login's first save, and kept on the device until then.
            return;
        }
        engine::Log::Warning("load: the record kept on this device is damaged (" + r.error + "); using the server's");
        unsent_->Clear();
        keptRecord_.clear();
    }
    // A new account: the first record is made from the hub's current values, so there is nothing
    // to apply to the hub afterwards.
    if (!stored) {
        engine::Log::Warning("데이터가 존재하지 않습니다. 데이터 추가 시도.");
        SaveJsonToPlayfabOptimized();
        hub->bIsFinishInit = true;
        return;
    }
    ApplyRecordText(*stored);
}

// Puts a record's text into the game. Until it has been read in full nothing in userData or the
// hub is changed, so an unreadable record leaves no half-loaded state.
void PlayfabManager::ApplyRecordText(const std::string& text) {
    GameManager* hub = Hub();
    UserData::ReadResult r = UserData::FromJson(text);
    if (!r.Ok()) {
        // Never written over: the player keeps the stored copy for support to look at.
        bRecordUnreadable_ = true;
        // A save still waiting in the pump would replace the stored copy, so it is dropped; later
        // ones are stopped by the flag.
        pump_->ClearPending();
        engine::Log::Error("load: the stored player record cannot be read: " + r.error);
        strCurError = "UnreadableRecord";
        auto popUp = hub->PopUpText(
            true, engine::LocaleTable::Instance().Get("저장된 게임 정보를 읽을 수 없습니다. 고객센터에 문의해 주세요.", hub->currentLocale),
            0, "");
        // The pop-up is handed over as a parameter, which the coroutine copies into its own frame
        // and so keeps alive. A capture would live in the lambda object, which is gone after this
        // statement while the coroutine still waits.
        StartCoroutine([](std::shared_ptr<PopUpResult> popUp) -> engine::Routine {
            const engine::WaitUntil closed = PopUpClosed(popUp.get());
            co_await closed;
            // Taken from the global instance because the coroutine holds no pointer to this
            // manager, which may have ended before the pop-up closes.
            GameManager* hub = GameManager::instance;
            if (hub && hub->quitHandler) hub->quitHandler();
            else if (auto* eng = engine::Engine::Current()) eng->Quit();
        }(popUp));
        return;
    }
    // Problems in single members do not stop the load; they are logged and the record is used.
    for (const std::string& p : r.problems) engine::Log::Warning("record: " + p);
    if (!r.missingMembers.empty())
        engine::Log::Info("record: " + std::to_string(r.missingMembers.size()) + " members missing, defaults taken");
    userData = r.userData;
    engine::Log::Info("게임 정보 조회 성공.");
    // The order matters: the hub takes over the record, then bIsFinishInit allows snapshots to be
    // kept, then open purchases are settled. Settled earlier, their grants could be overwritten by
    // the values from the record.
    hub->SetUserData(*userData);
    hub->bIsFinishInit = true;
    // Purchases a closed game left between their charge and their grant are settled now.
    purchase::FinishUnfinished();
}
