/*
 * Turns an owed grant into a JSON object and back, and gives both directions to the journal list
 * that does the reading and writing. The idempotency id serves as the entry's identity there.
 */
#include "backend/OwedGrants.h"

#include <nlohmann/json.hpp>

namespace {

nlohmann::json ToJson(const OwedGrant& g) {
    return {{"PlayFabId", g.playFabId},
            {"Currency", static_cast<int>(g.currency)},
            {"Amount", g.amount},
            {"IdempotencyId", g.idempotencyId}};
}

// Types are checked first because get would throw on a wrong one. The range checks come after g is
// filled, so g may hold a refused entry and counts only when this returns true.
bool FromJson(const nlohmann::json& e, OwedGrant& g) {
    const bool ok = e.is_object() && e.contains("PlayFabId") && e["PlayFabId"].is_string() && e.contains("Currency") &&
                    e["Currency"].is_number_integer() && e.contains("Amount") && e["Amount"].is_number_integer() &&
                    e.contains("IdempotencyId") && e["IdempotencyId"].is_string();
    if (!ok) return false;
    const int currency = e["Currency"].get<int>();
    g = {e["PlayFabId"].get<std::string>(), static_cast<CurrencyType>(currency), e["Amount"].get<int>(),
         e["IdempotencyId"].get<std::string>()};
    return currency >= 0 && currency < kCurrencyTypeCount && g.amount > 0 && !g.idempotencyId.empty();
}

}  // namespace

OwedGrantStore::OwedGrantStore(std::filesystem::path file)
    : list_(engine::DeviceJournal(std::move(file), "owed grants", ".unreadable"),
            {.write = ToJson,
             .read = FromJson,
             .id = [](const OwedGrant& g) { return g.idempotencyId; },
             .member = "Grants",
             .asideOnBadEntry = true}) {}
