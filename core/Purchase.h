#pragma once
// Every paid action runs the same road: room is checked, the price is charged on the back end,
// what was bought is granted, and only then shown. A grant refused after the charge went through
// gives the charge back (no longer counted as spent) and tells the player.
#include <functional>
#include <vector>

#include "data/CoreEnums.h"

namespace purchase {

struct Cost {
    CurrencyType currency = CurrencyType::Point;
    int amount = 0;
};

// A currency the purchase grants on the back end, standing for `units` of the order's units.
struct ServerGrant {
    CurrencyType currency = CurrencyType::Point;
    int amount = 0;
    int units = 1;
};

enum class Outcome {
    Granted,    // charged and granted in full
    NoRoom,     // nothing charged: the room check said no (and showed why)
    Short,      // nothing kept: a balance was too small (its shortage message shown)
    Refused,    // nothing kept: the back end refused a charge or did not answer
    PartlyBack, // charged, part of it granted, the share of the rest given back (and said so)
    GivenBack,  // charged, nothing granted, the whole charge given back (and said so)
};

struct Order {
    const char* who = "purchase";  // names the screen in the log
    std::vector<Cost> costs;       // charged in this order; empty for a free action
    bool bReadBalanceFirst = false; // each charge reads the balances first (SubCurrency)
    // Checked before anything is charged; shows its own message when it answers false.
    std::function<bool()> room;
    // What was paid for, in `units` alike in price (a ten-draw is ten units): the currencies the
    // back end grants (kept on the device until confirmed, so that a restart sends them again),
    // then `grant` for the rest, called once after every cost was charged, answering how many of
    // its units it granted. A grant of the game's own state saves it before it answers.
    int units = 1;
    std::vector<ServerGrant> serverGrants;
    std::function<void(std::function<void(int granted)>)> grant;
    // Whether the screen is still there; once it answers false `done` is not called, but charges
    // and give-backs complete. None: always there.
    std::function<bool()> alive;
    // Called once at the end with the outcome and the number of units granted.
    std::function<void(Outcome, int granted)> done;
};

// Runs the order. Without the hub nothing is charged and done(Refused, 0) is called.
// What earlier costs of a refused order took goes back before done.
void Buy(Order order);

// Settles the purchases a closed game left unfinished (kept on the device between the charge and
// its grant): charged ones get their currency grants, or their charge back when what they bought
// was the game's own state; those that were not charged keep nothing. Run once the record is loaded.
void FinishUnfinished();

// Nothing was kept: neither room nor money was there, or a charge was refused.
[[nodiscard]] inline bool NothingCharged(Outcome o) { return o == Outcome::NoRoom || o == Outcome::Short || o == Outcome::Refused; }

// What part of a charge goes back when `granted` of `units` were granted (rounded for the player).
[[nodiscard]] int ShareToGiveBack(int amount, int granted, int units);

}  // namespace purchase
