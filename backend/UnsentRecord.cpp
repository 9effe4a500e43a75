#include "backend/UnsentRecord.h"

#include <sys/stat.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <system_error>

#include "engine/base/Log.h"

bool UnsentRecordStore::Keep(const UnsentRecord& unsent) const {
    namespace fs = std::filesystem;
    std::error_code ec;
    fs::create_directories(file_.parent_path(), ec);
    nlohmann::json j{{"PlayFabId", unsent.playFabId}, {"DataVersion", unsent.dataVersion}, {"PlayerData", unsent.record}};
    const fs::path tmp = file_.string() + ".tmp";
    {
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        if (!out) {
            engine::Log::Error("unsent record: cannot write " + tmp.string());
            return false;
        }
        ::chmod(tmp.c_str(), 0600);
        out << j.dump();
        out.flush();
        if (!out) {
            engine::Log::Error("unsent record: cannot write " + tmp.string());
            return false;
        }
    }
    fs::rename(tmp, file_, ec);
    if (ec) {
        engine::Log::Error("unsent record: cannot replace " + file_.string() + ": " + ec.message());
        fs::remove(tmp, ec);
        return false;
    }
    return true;
}

std::optional<UnsentRecord> UnsentRecordStore::Load() const {
    std::ifstream in(file_, std::ios::binary);
    if (!in) return std::nullopt;
    std::stringstream ss;
    ss << in.rdbuf();
    nlohmann::json j = nlohmann::json::parse(ss.str(), nullptr, false);
    UnsentRecord u;
    const bool ok = j.is_object() && j.contains("PlayFabId") && j["PlayFabId"].is_string() && j.contains("DataVersion") &&
                    j["DataVersion"].is_number_unsigned() && j.contains("PlayerData") && j["PlayerData"].is_string();
    if (!ok) {
        engine::Log::Warning("unsent record: " + file_.string() + " is damaged and was removed");
        Clear();
        return std::nullopt;
    }
    u.playFabId = j["PlayFabId"].get<std::string>();
    u.dataVersion = j["DataVersion"].get<uint32_t>();
    u.record = j["PlayerData"].get<std::string>();
    return u;
}

void UnsentRecordStore::Clear() const {
    std::error_code ec;
    std::filesystem::remove(file_, ec);
}
