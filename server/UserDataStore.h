#pragma once
// Player user data and read-only data in the database: the writes every route family shares.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "server/Request.h"

namespace server {

class Db;
struct Limits;

enum class DataKind : int { User = 0, ReadOnly = 1 };

// Keys that only the owner and the operator may read, whatever permission a write asked for.
bool IsPrivateFlag(const std::string& key);

// One key of a write: its new value, or nullopt to delete it.
struct KeyWrite {
    std::string key;
    std::optional<std::string> value;
};

bool PlayerExists(Db& db, const std::string& id);
void PutData(Db& db, const std::string& player, DataKind kind, const std::string& key, const std::string& value,
             const std::string& permission, int64_t now);
int64_t DataVersion(Db& db, const std::string& player, DataKind kind);

// The keys and permission of an UpdateUserData-shaped body, checked against the limits.
std::vector<KeyWrite> ParseDataWrite(const json& body, const Limits& limits, std::string& permission);
// Counts one write of each key against its rate window; refuses the whole write when one is over.
void CountKeyWrites(Ctx& c, const std::string& player, DataKind kind, const std::vector<KeyWrite>& writes);
// Writes or deletes the keys, bumps the kind's version and returns it.
int64_t ApplyDataWrite(Ctx& c, const std::string& player, DataKind kind, const std::vector<KeyWrite>& writes,
                       const std::string& permission);

}  // namespace server
