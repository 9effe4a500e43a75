#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "data/CoreEnums.h"
#include "engine/text/DateTime.h"
#include "data/Item.h"

// Reward entries of the recurring content: copies of item-table rows with the amount as their
// count, and the currency an entry pays.
namespace daily {

// A copy of the row of `nItemId` with nItemCount = nAmount (an empty item of that id when the
// table has no such row).
Item RewardItem(int nItemId, int nAmount);

// The currency paid by a currency item id (90000 Gold, 90001 Point, 90003 PetExp, 99990..99992
// the stones); none for anything else.
std::optional<CurrencyType> CurrencyOfItem(int nItemId);

// Pays every entry through GameManager::AddCurrency and calls onDone once, after the last
// completion, with the entries the back end confirmed (in the order given). Entries that pay no
// currency count as not paid. With no entries onDone runs at once. `idempotencyIds`, when given,
// names each entry's grant (one per entry), so that paying the same entries again pays nothing twice.
void PayAll(const std::vector<Item>& entries, std::function<void(std::vector<bool> paid)> onDone,
            const std::vector<std::string>& idempotencyIds = {});

// Asks the back end for its time behind the server-wait veil. onDone runs exactly once: with the
// time when it comes, or with nothing when no answer has come within timeoutSeconds of real time
// (the back end only logs a failed or refused request) or there is no back end. The veil goes
// with either end.
void RequestServerTime(std::function<void(std::optional<engine::DateTime>)> onDone, float timeoutSeconds = 10.0f);

}  // namespace daily
