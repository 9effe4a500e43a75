#pragma once
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "data/CoreEnums.h"
#include "engine/platform/DeviceJournal.h"

// A paid change on its way: a charge for a pet's level-up or growth re-roll, or the payment of a
// rune or item sale, sent to the back end under one idempotency id together with what it pays for.
// It is kept on the device from before it is sent until the game has its answer and has saved what
// it pays for. When the game stops in between, the next login sends it again under the same id: the
// back end carries out an id once, so the change is paid once and given once.
struct PaidChange {
    enum class Kind { PetLevelUp, PetGrowth, RuneSale, ItemSale };

    std::string strId;       // the idempotency id
    std::string strAccount;  // the player's entity id
    Kind eKind = Kind::PetLevelUp;
    CurrencyType eCurrency = CurrencyType::Gold;
    int nAmount = 0;
    int nPetIndex = -1;         // PetLevelUp, PetGrowth
    int nLevels = 0;            // PetLevelUp
    std::vector<int> nIds;      // RuneSale: rune ids; ItemSale: item ids
    std::vector<int> nRatings;  // ItemSale: the items' ratings, beside nIds
    int nResends = 0;           // logins that sent it again without an answer
    static constexpr int kMaxResends = 3;

    // A sale pays the player; the pet's changes are charged.
    bool IsPayment() const { return eKind == Kind::RuneSale || eKind == Kind::ItemSale; }
};

// The changes kept on the device, in "paid-changes.json" of the data folder.
class PaidChangeStore {
public:
    explicit PaidChangeStore(std::filesystem::path file);
    static PaidChangeStore& Default();

    std::vector<PaidChange> Load() const;
    // Kept in the place of the change with its id, or added. False when the file could not be
    // written (the change is then not sent).
    [[nodiscard]] bool Keep(const PaidChange& change) const;
    void Forget(const std::string& strId) const;

private:
    engine::JournalList<PaidChange> list_;
};
