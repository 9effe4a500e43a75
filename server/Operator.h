#pragma once
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace server {

class Db;

// A refused operator command; the message says what was wrong.
class OperatorError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct PlayerRow {
    std::string playFabId;
    std::string entityId;
    std::string email;
    std::string username;
    std::string displayName;
    int64_t createdMs = 0;
    int64_t lastLoginMs = 0;
};

// An injected fault: for the next `count` calls of `route` ("*" = every route), answer with
// `errorCode`, hold the reply `delayMs`, or lose the reply (`drop`). Exactly one kind per fault.
struct FaultSpec {
    std::string route;
    int errorCode = 0;
    int delayMs = 0;
    bool drop = false;
    int count = 1;
};

struct FaultRow {
    int64_t id = 0;
    FaultSpec spec;
    int remaining = 0;
};

struct StatisticRow {
    std::string playFabId;
    std::string displayName;
    std::string name;
    int64_t value = 0;
};

struct CloudLogRow {
    int64_t id = 0;
    std::string playFabId;
    int64_t timeMs = 0;
    std::string text;
};

// The operator's side of the back end, acting directly on the database file, so it works while a
// server (in a game or in game-server) runs on the same file: that server reads the clock offset
// and the faults from the file on every request.
class Operator {
public:
    // Throws OperatorError when the file does not exist (unless `create`) or cannot be opened.
    explicit Operator(const std::filesystem::path& databaseFile, bool create = false);
    ~Operator();

    std::vector<PlayerRow> Players();
    // By PlayFabId or by e-mail (letter case ignored). Throws when there is none.
    PlayerRow FindPlayer(const std::string& idOrEmail);

    void SetTitleData(const std::string& key, const std::string& value);
    void RemoveTitleData(const std::string& key);
    std::map<std::string, std::string> TitleData();

    // Writes a mail entry ("Mail_..." user-data key) whose value is a mail JSON object
    // {Title, Body, Expiration (Unix ms), Items [{ItemId, Amount}]}; checked before it is written.
    void SendMail(const std::string& player, const std::string& key, const std::string& mailJson);
    std::map<std::string, std::string> Mails(const std::string& player);

    void SetAccessFlags(const std::string& player, std::optional<bool> access, std::optional<bool> ban);
    void SetDeviceBinding(const std::string& player, const std::string& deviceId);
    std::map<std::string, std::string> ReadOnlyData(const std::string& player);

    // The server clock runs this far ahead (negative: behind) of the real one.
    void ShiftClock(int64_t seconds);
    void ResetClock();
    int64_t ClockOffsetMs();

    int64_t AddFault(const FaultSpec& fault);
    std::vector<FaultRow> Faults();
    void ClearFaults();

    // One statistic of every player, highest value first.
    std::vector<StatisticRow> Statistics(const std::string& name);
    // Oldest first; all players when `player` is empty.
    std::vector<CloudLogRow> CloudLog(const std::string& player = "");

private:
    std::string PlayerId(const std::string& idOrEmail);
    void WriteData(const std::string& playerId, int kind, const std::map<std::string, std::string>& values);
    std::unique_ptr<Db> db_;
};

}  // namespace server
