#include "backend/OwedGrants.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <system_error>

#include "engine/base/Log.h"
#include "engine/platform/Paths.h"

bool OwedGrantStore::Keep(const std::vector<OwedGrant>& grants) const {
    if (grants.empty()) {
        std::error_code ec;
        std::filesystem::remove(file_, ec);
        return !ec;
    }
    nlohmann::json list = nlohmann::json::array();
    for (const OwedGrant& g : grants)
        list.push_back({{"PlayFabId", g.playFabId},
                        {"Currency", static_cast<int>(g.currency)},
                        {"Amount", g.amount},
                        {"IdempotencyId", g.idempotencyId}});
    return engine::WriteFileAtomically(file_, nlohmann::json{{"Grants", list}}.dump(), /*private_to_user=*/true);
}

std::vector<OwedGrant> OwedGrantStore::Load() const {
    std::vector<OwedGrant> out;
    std::ifstream in(file_, std::ios::binary);
    if (!in) return out;
    std::stringstream ss;
    ss << in.rdbuf();
    in.close();
    const nlohmann::json j = nlohmann::json::parse(ss.str(), nullptr, false);
    bool damaged = !j.is_object() || !j.contains("Grants") || !j["Grants"].is_array();
    if (!damaged) {
        for (const nlohmann::json& e : j["Grants"]) {
            const bool ok = e.is_object() && e.contains("PlayFabId") && e["PlayFabId"].is_string() &&
                            e.contains("Currency") && e["Currency"].is_number_integer() && e.contains("Amount") &&
                            e["Amount"].is_number_integer() && e.contains("IdempotencyId") &&
                            e["IdempotencyId"].is_string();
            const int currency = ok ? e["Currency"].get<int>() : -1;
            const int amount = ok ? e["Amount"].get<int>() : 0;
            if (!ok || currency < 0 || currency >= kCurrencyTypeCount || amount <= 0 ||
                e["IdempotencyId"].get<std::string>().empty()) {
                engine::Log::Error("owed grants: an entry of " + file_.string() + " cannot be read: " + e.dump());
                damaged = true;
                continue;
            }
            out.push_back({e["PlayFabId"].get<std::string>(), static_cast<CurrencyType>(currency), amount,
                           e["IdempotencyId"].get<std::string>()});
        }
    }
    if (damaged) {
        // Set aside rather than written over, so that what it owes can still be read by hand.
        std::filesystem::path aside = file_;
        aside += ".unreadable";
        std::error_code ec;
        std::filesystem::rename(file_, aside, ec);
        engine::Log::Error("owed grants: " + file_.string() + " cannot be read whole; kept as " + aside.string());
    }
    return out;
}
