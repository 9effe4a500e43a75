// The device binding, the access flags and the operator's mail.
#include <algorithm>
#include <cctype>

#include "backend/PlayfabManager.h"
#include "core/GameManager.h"
#include "engine/base/Log.h"
#include "engine/platform/Settings.h"

namespace {

// "True"/"False" in any letter case; anything else is no truth value.
std::optional<bool> Truth(std::string s) {
    // The cast to unsigned char is needed because std::tolower is undefined for a negative value,
    // which a byte above 127 can be where char is signed. The string is taken by value, so the
    // caller's text keeps its case.
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (s == "true") return true;
    if (s == "false") return false;
    return std::nullopt;
}

constexpr const char* kMailPrefix = "Mail_";

// Searching backwards from position 0 can match at the start and nowhere else, so "Mail_7" passes
// and "OldMail_7" does not.
bool IsMailKey(const std::string& key) { return key.rfind(kMailPrefix, 0) == 0; }

// A mail's text; members are matched by name and a missing or mistyped one takes its default.
std::optional<Mail> ReadMail(const std::string& key, const std::string& text) {
    // The depth is measured on the raw text, before the parser builds a tree from it, so too
    // deeply nested text is turned away without being parsed.
    if (JsonNestingDepth(text, UserData::kMaxNestingDepth) > UserData::kMaxNestingDepth) return std::nullopt;
    // The last argument switches exceptions off: broken text gives a discarded value, which is not
    // an object and so is caught by the next check together with arrays and plain values.
    nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (!j.is_object()) return std::nullopt;
    Mail m;
    m.strKey = key;
    if (auto t = j.find("Title"); t != j.end() && t->is_string()) m.Title = t->get<std::string>();
    if (auto b = j.find("Body"); b != j.end() && b->is_string()) m.Body = b->get<std::string>();
    // Compared in GetMails with the current time in Unix milliseconds, so the number has to be in
    // that unit. A text such as "1000" is not an integer and leaves the default.
    if (auto e = j.find("Expiration"); e != j.end() && e->is_number_integer()) m.Expiration = e->get<int64_t>();
    if (auto items = j.find("Items"); items != j.end() && items->is_array()) {
        for (const auto& it : *items) {
            if (!it.is_object()) continue;
            MailItem mi;
            if (auto id = it.find("ItemId"); id != it.end()) {
                // An id may be written as text or as a whole number; 12 and "12" both end up as
                // "12".
                if (id->is_string()) mi.ItemId = id->get<std::string>();
                else if (id->is_number_integer()) mi.ItemId = std::to_string(id->get<int64_t>());
            }
            if (auto a = it.find("Amount"); a != it.end() && a->is_number_integer()) mi.Amount = a->get<int>();
            // An entry that is an object is kept even when it has neither member; entries that are
            // no objects were skipped above.
            m.Items.push_back(std::move(mi));
        }
    }
    return m;
}

}  // namespace

// Binds the account to this device. The hub gets the id even when there is no client, and GetData
// later copies it into the player record. The reply is only logged, so a caller can't learn from
// here whether the binding was written.
void PlayfabManager::SaveDeviceID() {
    const std::string id = engine::Device::UniqueIdentifier();
    if (GameManager* hub = Hub()) hub->strDeviceId = id;
    if (!client_) return;
    // The server writes only the caller's own binding: the game holds no operator key.
    ExecuteCloudScriptRequest request;
    request.FunctionName = "BindDevice";
    request.FunctionParameter = nlohmann::json{{"DeviceId", id}};
    client_->ExecuteCloudScript(
        request,
        OnResult([](const ExecuteCloudScriptResult& r) {
            // The request can succeed while the script itself failed, so the success handler has
            // to look at the script's own error too.
            if (r.Error) engine::Log::Error("읽기 전용 데이터 업데이트 실패: " + r.Error->Error + " " + r.Error->Message);
            else engine::Log::Info("읽기 전용 데이터 업데이트 성공!");
        }),
        OnError([](const PlayFabError& e) {
            engine::Log::Error("읽기 전용 데이터 업데이트 실패: " + e.GenerateErrorReport());
        }));
}

// Answers true when a binding was read into strServerDeviceId, which does not yet mean that it is
// this device's. Comparing it is left to the caller, as SendRecord and ChangeCurrency do.
void PlayfabManager::GetDeivceID(std::function<void(bool)> onComplete) {
    auto answer = [onComplete](bool ok) {
        if (onComplete) onComplete(ok);
    };
    GameManager* hub = Hub();
    if (!client_ || !hub || !hub->bIsConnect) return answer(false);
    if (!LoggedInOrReconnect()) return answer(false);
    GetUserDataRequest request;
    request.PlayFabId = hub->strMasterId;
    client_->GetUserReadOnlyData(
        request,
        OnResult([this, answer](const GetUserDataResult& r) {
            auto it = r.Data.find("DeviceID");
            if (it == r.Data.end()) {
                engine::Log::Info("디바이스 데이터 없음");
                // With no binding on the account, this device asks for it. The answer is still
                // false, because that write is only starting and strServerDeviceId holds nothing
                // from this reply; a save that was waiting on it gets Retry.
                SaveDeviceID();
                return answer(false);
            }
            engine::Log::Info("디바이스 데이터 있음");
            strServerDeviceId = it->second.Value;
            answer(true);
        }),
        OnError([answer](const PlayFabError& e) {
            engine::Log::Info("Got error getting read-only user data:");
            answer(false);
            engine::Log::Info(e.GenerateErrorReport());
        }));
}

// Copies the access and ban flags into the hub. An answer of true means that the entries were
// fetched, not that the player may enter: the caller has to look at the hub's flags for that.
void PlayfabManager::GetUserReadOnlyData(std::function<void(bool)> onComplete) {
    auto answer = [onComplete](bool ok) {
        if (onComplete) onComplete(ok);
    };
    GameManager* hub = Hub();
    if (!client_ || !hub) return answer(false);
    if (!LoggedInOrReconnect()) return answer(false);
    GetUserDataRequest request;
    request.PlayFabId = hub->strMasterId;
    client_->GetUserReadOnlyData(
        request,
        OnResult([this, answer](const GetUserDataResult& r) {
            GameManager* hub = Hub();
            if (!hub) return;
            // A value that is no truth value counts as missing (the flag's open default), with a warning.
            auto readFlag = [&r](const std::string& name, bool& into) {
                auto it = r.Data.find(name);
                if (it == r.Data.end()) return false;
                auto v = Truth(it->second.Value);
                if (!v) {
                    engine::Log::Warning(name + " holds no truth value: \"" + it->second.Value + "\"");
                    return false;
                }
                into = *v;
                return true;
            };
            // Both flags are read before they are tested. Calling readFlag inside the condition
            // would skip PlayerBan whenever PlayerAccess is missing.
            const bool accessFound = readFlag("PlayerAccess", hub->bIsCanAccess);
            const bool banFound = readFlag("PlayerBan", hub->bIsBan);
            if (!accessFound || !banFound) {
                // The server writes both at sign-up; an account without them gets the open
                // defaults on this side (the game cannot write read-only data).
                engine::Log::Warning("🚨 PlayerAccess 또는 PlayerBan 누락 - 데이터 생성 중");
                // Only a missing flag takes its default, so a ban that was read as true stands
                // even when PlayerAccess is absent.
                if (!accessFound) hub->bIsCanAccess = true;
                if (!banFound) hub->bIsBan = false;
            }
            answer(true);
        }),
        OnError([answer](const PlayFabError& e) {
            engine::Log::Info("Got error getting read-only user data:");
            answer(false);
            engine::Log::Info(e.GenerateErrorReport());
        }));
}

// Rebuilds mailList from the player's user data. bIsFinishReadMail is false while the request
// runs, and the ways out of both handlers set it to true again, so code waiting on it is released
// after a failure as well.
void PlayfabManager::GetMails() {
    if (!client_) return;
    bIsFinishReadMail = false;
    client_->GetUserData(
        {},
        OnResult([this](const GetUserDataResult& r) {
            GameManager* hub = Hub();
            // A lost login after the game has loaded starts a reconnect and leaves the old
            // mailList in place. Before the load is finished this check lets the reply through.
            if (!CheckClientLogin() && hub && hub->bIsFinishLoad) {
                bIsFinishReadMail = true;
                hub->ReConnect();
                return;
            }
            // Cleared when a reply is here, not when the request goes out, so a failed read keeps
            // the mails already listed.
            mailList.clear();
            if (r.Data.empty()) {
                engine::Log::Info("유저 메일이 없습니다.");
                if (onMailNotice) onMailNotice(false);
                bIsFinishReadMail = true;
                return;
            }
            const int64_t now = timeCurTime.ToUnixMilliseconds();
            std::vector<std::string> expired;
            for (const auto& [key, record] : r.Data) {
                // The player record lies in the same user data under its own key, so entries
                // without the mail prefix are passed over.
                if (!IsMailKey(key)) continue;
                auto mail = ReadMail(key, record.Value);
                if (!mail) {
                    engine::Log::Warning("mail " + key + " cannot be read; left as it is");
                    continue;
                }
                // A mail is still valid in the very millisecond it expires: with now at 1000, an
                // Expiration of 999 is expired and 1000 is listed.
                if (mail->Expiration < now) expired.push_back(key);
                else mailList.push_back(std::move(*mail));
            }
            // Told after the sorting, so an account whose mails have all expired gets false.
            if (onMailNotice) onMailNotice(!mailList.empty());
            if (!expired.empty()) DeleteExpiredMails(expired);
            bIsFinishReadMail = true;
        }),
        OnError([this](const PlayFabError&) {
            bIsFinishReadMail = true;
        }));
}

// Deletes the mails it is given without looking at their expiration: GetMails passes the expired
// ones, DeleteMail a single key of any age.
void PlayfabManager::DeleteExpiredMails(const std::vector<std::string>& mailKeys) {
    if (!client_) return;
    UpdateUserDataRequest request;
    for (const std::string& key : mailKeys) {
        if (!IsMailKey(key)) continue;  // only mails are ever deleted here
        engine::Log::Info("삭제 메일 : " + key);
        // An entry without a value asks the back end to remove the key, while an empty string
        // would be stored as a value.
        request.Data[key] = std::nullopt;
    }
    // No request means no reply that could end the wait, so the flag is raised here.
    if (request.Data.empty()) {
        bIsFinishReadMail = true;
        return;
    }
    client_->UpdateUserData(
        request,
        OnResult([this](const UpdateUserDataResult& r) {
            // Our own write: the record kept on the device now stands on top of this version.
            dataVersion_ = r.DataVersion;
            // dataVersion_ must be set before this, as Unsent reads it. Without the rewrite the
            // kept record would still name the version from before the deletion.
            if (unsent_ && client_ && !keptRecord_.empty()) unsent_->Keep(Unsent(keptRecord_));
            bIsFinishReadMail = true;
            engine::Log::Info("받은 메일이 삭제되었습니다.");
        }),
        OnError([this](const PlayFabError&) {
            bIsFinishReadMail = true;
        }));
}

// Removes one mail in two steps: it reads the key, then hands it to DeleteExpiredMails, whose
// reply ends the wait. mailList itself is not changed here.
void PlayfabManager::DeleteMail(const std::string& mailKey) {
    if (!client_) return;
    bIsFinishReadMail = false;
    if (!IsMailKey(mailKey)) {
        engine::Log::Warning("DeleteMail: \"" + mailKey + "\" is no mail key; nothing deleted");
        bIsFinishReadMail = true;
        return;
    }
    GetUserDataRequest request;
    request.Keys = std::vector<std::string>{mailKey};
    client_->GetUserData(
        request,
        OnResult([this, mailKey](const GetUserDataResult& r) {
            // The mail is already gone, so the wait ends without a write.
            if (r.Data.find(mailKey) == r.Data.end()) {
                bIsFinishReadMail = true;
                return;
            }
            DeleteExpiredMails({mailKey});
        }),
        OnError([this](const PlayFabError&) {
            bIsFinishReadMail = true;
        }));
}
