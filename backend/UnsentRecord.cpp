/*
 * Keeps one unconfirmed player record as JSON in a device journal and decides whether it still
 * stands on what the server holds. Keep writes the record with its fingerprints, Load checks and
 * rebuilds it, and MadeOn compares those fingerprints with one computed from the server's current
 * value.
 */
#include "backend/UnsentRecord.h"

#include <algorithm>
#include <cstdio>
#include <nlohmann/json.hpp>

std::string UnsentRecord::Fingerprint(const std::optional<std::string>& value) {
    // No value and an empty value stay apart: the first gives "none", the second a text that
    // starts with "0:".
    if (!value) return "none";
    uint64_t h = 1469598103934665603ull;  // FNV-1a 64
    for (unsigned char ch : *value) h = (h ^ ch) * 1099511628211ull;
    char hex[17];
    std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(h));
    return std::to_string(value->size()) + ":" + hex;
}

bool UnsentRecord::MadeOn(const std::optional<std::string>& serverRecord, uint32_t serverDataVersion) const {
    // Once a base fingerprint exists the version is not compared, so a version raised by other
    // entries does not reject the record.
    if (baseFingerprint.empty()) return dataVersion == serverDataVersion;
    const std::string server = Fingerprint(serverRecord);
    return baseFingerprint == server ||
           std::find(sentFingerprints.begin(), sentFingerprints.end(), server) != sentFingerprints.end();
}

UnsentRecordStore::UnsentRecordStore(std::filesystem::path file) : journal_(std::move(file), "unsent record") {}

bool UnsentRecordStore::Keep(const UnsentRecord& unsent) const {
    nlohmann::json j{{"PlayFabId", unsent.playFabId}, {"DataVersion", unsent.dataVersion}, {"PlayerData", unsent.record}};
    if (!unsent.baseFingerprint.empty()) j["PlayerDataBase"] = unsent.baseFingerprint;
    if (!unsent.sentFingerprints.empty()) j["PlayerDataSent"] = unsent.sentFingerprints;
    return journal_.Write(j);
}

std::optional<UnsentRecord> UnsentRecordStore::Load() const {
    const std::optional<nlohmann::json> read = journal_.Read();
    if (!read) return std::nullopt;
    const nlohmann::json& j = *read;
    // Each contains comes before its operator[], which on a const object requires the key to
    // exist.
    const bool ok = j.is_object() && j.contains("PlayFabId") && j["PlayFabId"].is_string() && j.contains("DataVersion") &&
                    j["DataVersion"].is_number_unsigned() && j.contains("PlayerData") && j["PlayerData"].is_string();
    if (!ok) {
        journal_.SetAside("no record");
        return std::nullopt;
    }
    UnsentRecord u;
    u.playFabId = j["PlayFabId"].get<std::string>();
    u.dataVersion = j["DataVersion"].get<uint32_t>();
    u.record = j["PlayerData"].get<std::string>();
    // The fingerprint members are optional: one of the wrong type is passed over and the record
    // still loads.
    if (auto it = j.find("PlayerDataBase"); it != j.end() && it->is_string()) u.baseFingerprint = it->get<std::string>();
    if (auto it = j.find("PlayerDataSent"); it != j.end() && it->is_array())
        for (const auto& f : *it)
            if (f.is_string()) u.sentFingerprints.push_back(f.get<std::string>());
    return u;
}

void UnsentRecordStore::Clear() const { journal_.Remove(); }
