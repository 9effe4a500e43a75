#include "core/PaidChanges.h"

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <system_error>

#include "engine/base/Log.h"
#include "engine/platform/Paths.h"

namespace {

nlohmann::json ToJson(const PaidChange& c) {
    return {{"Id", c.strId},
            {"Account", c.strAccount},
            {"Kind", static_cast<int>(c.eKind)},
            {"Currency", static_cast<int>(c.eCurrency)},
            {"Amount", c.nAmount},
            {"Pet", c.nPetIndex},
            {"Levels", c.nLevels},
            {"Ids", c.nIds},
            {"Ratings", c.nRatings},
            {"Resends", c.nResends}};
}

bool FromJson(const nlohmann::json& j, PaidChange& c) {
    try {
        c.strId = j.at("Id").get<std::string>();
        c.strAccount = j.at("Account").get<std::string>();
        const int kind = j.at("Kind").get<int>();
        const int currency = j.at("Currency").get<int>();
        if (kind < 0 || kind > static_cast<int>(PaidChange::Kind::ItemSale) || currency < 0 ||
            currency > static_cast<int>(CurrencyType::Mileage))
            return false;
        c.eKind = static_cast<PaidChange::Kind>(kind);
        c.eCurrency = static_cast<CurrencyType>(currency);
        c.nAmount = j.at("Amount").get<int>();
        c.nPetIndex = j.at("Pet").get<int>();
        c.nLevels = j.at("Levels").get<int>();
        c.nIds = j.at("Ids").get<std::vector<int>>();
        c.nRatings = j.at("Ratings").get<std::vector<int>>();
        c.nResends = j.value("Resends", 0);
        return !c.strId.empty() && c.nAmount > 0;
    } catch (const nlohmann::json::exception&) {
        return false;
    }
}

}  // namespace

PaidChangeStore::PaidChangeStore(std::filesystem::path file) : file_(std::move(file)) {}

PaidChangeStore& PaidChangeStore::Default() {
    // The data folder is read once per call, so that a test's own folder is honoured.
    static PaidChangeStore store{""};
    store.file_ = engine::Paths::DataDir() / "paid-changes.json";
    return store;
}

std::vector<PaidChange> PaidChangeStore::Load() const {
    std::vector<PaidChange> out;
    std::ifstream in(file_, std::ios::binary);
    if (!in) return out;
    std::stringstream ss;
    ss << in.rdbuf();
    const nlohmann::json j = nlohmann::json::parse(ss.str(), nullptr, false);
    if (!j.is_array()) {
        // Set aside for support, so that the next change written does not go over it.
        std::filesystem::path aside = file_;
        aside += ".damaged";
        std::error_code ec;
        std::filesystem::rename(file_, aside, ec);
        engine::Log::Error("paid changes: " + file_.string() + " cannot be read; moved to " + aside.string());
        return out;
    }
    for (const nlohmann::json& e : j) {
        PaidChange c;
        if (FromJson(e, c)) out.push_back(std::move(c));
        else engine::Log::Error("paid changes: an entry cannot be read and is skipped: " + e.dump());
    }
    return out;
}

bool PaidChangeStore::Write(const std::vector<PaidChange>& changes) const {
    if (changes.empty()) {
        std::error_code ec;
        std::filesystem::remove(file_, ec);
        return !ec;
    }
    nlohmann::json j = nlohmann::json::array();
    for (const PaidChange& c : changes) j.push_back(ToJson(c));
    return engine::WriteFileAtomically(file_, j.dump(), /*private_to_user=*/true);
}

bool PaidChangeStore::Keep(const PaidChange& change) const {
    std::vector<PaidChange> all = Load();
    all.push_back(change);
    if (Write(all)) return true;
    engine::Log::Error("paid changes: " + file_.string() + " cannot be written");
    return false;
}

void PaidChangeStore::Forget(const std::string& strId) const {
    std::vector<PaidChange> all = Load();
    const auto end = std::remove_if(all.begin(), all.end(), [&](const PaidChange& c) { return c.strId == strId; });
    if (end == all.end()) return;
    all.erase(end, all.end());
    if (!Write(all)) engine::Log::Error("paid changes: " + file_.string() + " cannot be written");
}
