/*
 * Turns paid changes into JSON and back, and gives both conversions to a journal list that does
 * the file work. Load, Keep and Forget pass straight through to that list, which tells changes
 * apart by their id. An entry that cannot be read, or that breaks a rule checked in FromJson, is
 * reported by false and not by an exception.
 */
#include "core/PaidChanges.h"

#include <nlohmann/json.hpp>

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

// On false, c may already be partly filled, so its contents count only when the answer is true.
bool FromJson(const nlohmann::json& j, PaidChange& c) {
    try {
        c.strId = j.at("Id").get<std::string>();
        c.strAccount = j.at("Account").get<std::string>();
        const int kind = j.at("Kind").get<int>();
        const int currency = j.at("Currency").get<int>();
        // The range is checked on the plain ints, before the casts. ItemSale is the upper bound
        // for kinds, so a kind added after it would be refused here until the bound is moved.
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
        // The one optional key: an entry without it counts as never resent, while any other
        // missing key makes at() throw and the entry is refused.
        c.nResends = j.value("Resends", 0);
        // The amount is positive for charges and payments alike; the direction follows from the
        // kind, not from the sign.
        return !c.strId.empty() && c.nAmount > 0;
    } catch (const nlohmann::json::exception&) {
        return false;
    }
}

engine::JournalList<PaidChange>::Shape Shape() {
    return {.write = ToJson, .read = FromJson, .id = [](const PaidChange& c) { return c.strId; }};
}

}  // namespace

PaidChangeStore::PaidChangeStore(std::filesystem::path file)
    : list_(engine::DeviceJournal(std::move(file), "paid changes"), Shape()) {}

PaidChangeStore& PaidChangeStore::Default() {
    // The data folder is read once per call, so that a test's own folder is honoured.
    static PaidChangeStore store{""};
    // Each call replaces the contents of the one static store, so references taken from earlier
    // calls follow to the new path as well.
    store = PaidChangeStore(engine::Paths::DataDir() / "paid-changes.json");
    return store;
}

std::vector<PaidChange> PaidChangeStore::Load() const { return list_.Load(); }

bool PaidChangeStore::Keep(const PaidChange& change) const { return list_.Put(change); }

void PaidChangeStore::Forget(const std::string& strId) const { list_.Forget(strId); }
