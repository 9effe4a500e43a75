/*
 * Builds the table of pet species and the four boss rows from constants, and answers lookups and
 * random picks over them. Publish makes the object reachable and fills both lists once through
 * SetDatabase; after that the query methods only read. Species and bosses live in separate lists
 * because a boss row stores a boss number in the PetType field, so the two must be searched apart.
 * Lookups scan from the front and give the first match, and the index of a row in petList_ equals
 * its position in kSpeciesRows.
 */
#include "data/PetDatabase.h"

#include <string>

#include "engine/base/Log.h"
#include "engine/text/Random.h"

namespace {

// One line of the species table, with only the columns that differ between species; SetDatabase
// adds the values that are the same for all of them when it builds the PetStat.
struct SpeciesRow {
    // The key the lookups compare. A second row with the same value would never be found by
    // GetPetInfo or GetPetIndex, though it would still be counted and could be picked at random.
    PetType eType;
    PetCombatType eCombatType;
    PropertyType eProperty;
    PetRating eRating;
    float fAtk;
    int nHp;
    float fStr;  // as given; the record doubles them
    float fDex;
    float fInt;
    // Excludes the row from GetRandomPetTypeWihtoutMix and from PetDrawUI's draw pools, but not
    // from GetRandomLegendPet, which can return IceGolem (row 65).
    bool bIsMixPet;
    // Excludes the row from GetRandomPetTypeWihtoutMix, while PetDrawUI's pools let it in.
    // Unicorn, Nightmare and CursePuppet carry it, and the fourth Epic, Puppet, is a mixed pet,
    // which leaves that method no Epic.
    bool bIsGachaOnly;
};

// Row order is the pet index of the saved owned-pet records: never reorder, only append.
const SpeciesRow kSpeciesRows[] = {
        {PetType::GreenFrog, PetCombatType::Attacker, PropertyType::None, PetRating::Normal, 2.0f, 10, 2.0f, 1.0f, 2.0f, false, false},  // 0
        {PetType::RedSpider, PetCombatType::Attacker, PropertyType::Fire, PetRating::Normal, 2.0f, 10, 1.0f, 2.0f, 2.0f, false, false},  // 1
        {PetType::PinkPig, PetCombatType::Deffence, PropertyType::Land, PetRating::Normal, 2.0f, 10, 2.0f, 2.0f, 1.0f, false, false},  // 2
        {PetType::BrownRat, PetCombatType::Attacker, PropertyType::Land, PetRating::Normal, 2.0f, 10, 2.0f, 2.0f, 1.0f, false, false},  // 3
        {PetType::OneTail, PetCombatType::Attacker, PropertyType::Fire, PetRating::Normal, 2.0f, 10, 1.0f, 2.0f, 2.0f, false, false},  // 4
        {PetType::HatSpider, PetCombatType::Attacker, PropertyType::None, PetRating::Normal, 2.0f, 10, 1.0f, 2.0f, 2.0f, false, false},  // 5
        {PetType::YellowDuck, PetCombatType::Attacker, PropertyType::Light, PetRating::Normal, 2.0f, 10, 1.0f, 3.0f, 1.0f, false, false},  // 6
        {PetType::YellowBee, PetCombatType::Attacker, PropertyType::Light, PetRating::Normal, 2.0f, 10, 2.0f, 2.5f, 1.0f, false, false},  // 7
        {PetType::RedCrab, PetCombatType::Deffence, PropertyType::Water, PetRating::Normal, 2.0f, 10, 2.0f, 2.0f, 2.0f, false, false},  // 8
        {PetType::YellowSnake, PetCombatType::Attacker, PropertyType::Fire, PetRating::Normal, 2.0f, 10, 2.0f, 3.0f, 1.0f, false, false},  // 9
        {PetType::BrownSpider, PetCombatType::Deffence, PropertyType::Fire, PetRating::Rare, 3.0f, 15, 3.0f, 2.5f, 1.0f, false, false},  // 10
        {PetType::TwoTail, PetCombatType::Attacker, PropertyType::Fire, PetRating::Rare, 3.0f, 15, 2.0f, 2.5f, 2.0f, false, false},  // 11
        {PetType::GreenDuck, PetCombatType::Attacker, PropertyType::Natural, PetRating::Rare, 3.0f, 15, 1.0f, 4.5f, 1.0f, false, false},  // 12
        {PetType::GreenJelly, PetCombatType::Attacker, PropertyType::Natural, PetRating::Rare, 3.0f, 15, 2.0f, 2.0f, 2.5f, false, false},  // 13
        {PetType::GoblinClub, PetCombatType::Attacker, PropertyType::None, PetRating::Rare, 3.0f, 15, 2.5f, 2.0f, 2.0f, false, false},  // 14
        {PetType::HatToad, PetCombatType::Attacker, PropertyType::None, PetRating::Rare, 3.0f, 15, 2.5f, 2.5f, 1.5f, false, false},  // 15
        {PetType::BlackSpider, PetCombatType::Deffence, PropertyType::Lightning, PetRating::Rare, 3.0f, 15, 3.0f, 3.0f, 1.0f, false, false},  // 16
        {PetType::GreenSalamandra, PetCombatType::Attacker, PropertyType::Land, PetRating::Rare, 3.0f, 15, 3.5f, 3.0f, 1.0f, false, false},  // 17
        {PetType::GreenSnake, PetCombatType::Attacker, PropertyType::Lightning, PetRating::Rare, 3.5f, 15, 3.0f, 2.0f, 2.0f, false, false},  // 18
        {PetType::GreenBush, PetCombatType::Deffence, PropertyType::Natural, PetRating::Rare, 3.0f, 15, 2.0f, 3.0f, 2.5f, false, false},  // 19
        {PetType::RedFrog, PetCombatType::Attacker, PropertyType::Fire, PetRating::Rare, 5.0f, 15, 2.0f, 3.0f, 2.0f, false, false},  // 20
        {PetType::FlyingEye, PetCombatType::Attacker, PropertyType::Darkness, PetRating::Rare, 3.0f, 15, 2.0f, 3.0f, 2.0f, false, false},  // 21
        {PetType::BrownBear, PetCombatType::Attacker, PropertyType::Lightning, PetRating::Rare, 4.0f, 15, 4.0f, 2.0f, 1.0f, false, false},  // 22
        {PetType::Bird, PetCombatType::Attacker, PropertyType::Light, PetRating::Rare, 3.0f, 15, 3.0f, 2.0f, 2.0f, false, false},  // 23
        {PetType::BlueCrab, PetCombatType::Deffence, PropertyType::Water, PetRating::Rare, 3.0f, 15, 3.0f, 1.0f, 3.0f, false, false},  // 24
        {PetType::GoblinDagger, PetCombatType::Attacker, PropertyType::None, PetRating::Rare, 3.0f, 15, 2.0f, 3.0f, 2.0f, false, false},  // 25
        {PetType::GoblinHammer, PetCombatType::Attacker, PropertyType::None, PetRating::Rare, 3.0f, 15, 3.0f, 2.0f, 2.0f, false, false},  // 26
        {PetType::BrownMushroom, PetCombatType::Attacker, PropertyType::Darkness, PetRating::Rare, 3.0f, 15, 2.0f, 3.0f, 2.0f, false, false},  // 27
        {PetType::GreenDemigrif, PetCombatType::Attacker, PropertyType::Land, PetRating::Rare, 3.0f, 15, 2.0f, 3.5f, 2.0f, false, false},  // 28
        {PetType::GoblinSword, PetCombatType::Attacker, PropertyType::Water, PetRating::Rare, 3.5f, 15, 3.0f, 2.5f, 2.0f, false, false},  // 29
        {PetType::GreyRat, PetCombatType::Attacker, PropertyType::Land, PetRating::Rare, 3.0f, 15, 2.0f, 3.5f, 2.0f, false, false},  // 30
        {PetType::BrownPig, PetCombatType::Deffence, PropertyType::Land, PetRating::Rare, 3.0f, 15, 3.0f, 2.5f, 2.0f, false, false},  // 31
        {PetType::BloodyJelly, PetCombatType::Attacker, PropertyType::Fire, PetRating::Rare, 3.0f, 15, 3.0f, 3.0f, 1.5f, false, false},  // 32
        {PetType::Squid, PetCombatType::Attacker, PropertyType::Water, PetRating::Rare, 3.0f, 15, 4.0f, 3.0f, 1.5f, true, false},  // 33
        {PetType::BlueWolf, PetCombatType::Attacker, PropertyType::Water, PetRating::Unique, 4.0f, 20, 3.5f, 2.0f, 2.0f, false, false},  // 34
        {PetType::HatCat, PetCombatType::Attacker, PropertyType::None, PetRating::Unique, 4.0f, 20, 2.0f, 3.0f, 2.5f, false, false},  // 35
        {PetType::ThreeTail, PetCombatType::Attacker, PropertyType::Fire, PetRating::Unique, 4.0f, 20, 2.0f, 3.0f, 2.5f, false, false},  // 36
        {PetType::BrownSpirit, PetCombatType::Attacker, PropertyType::Darkness, PetRating::Unique, 4.0f, 20, 1.0f, 2.0f, 5.0f, false, false},  // 37
        {PetType::BlueHellHound, PetCombatType::Attacker, PropertyType::Water, PetRating::Unique, 4.0f, 20, 3.0f, 2.0f, 3.0f, false, false},  // 38
        {PetType::BlueSpirit, PetCombatType::Attacker, PropertyType::Water, PetRating::Unique, 4.0f, 20, 2.0f, 2.0f, 4.0f, false, false},  // 39
        {PetType::BlueManticora, PetCombatType::Attacker, PropertyType::Water, PetRating::Unique, 4.0f, 20, 3.5f, 3.0f, 2.0f, false, false},  // 40
        {PetType::PurpleSpider, PetCombatType::Attacker, PropertyType::Darkness, PetRating::Unique, 4.0f, 20, 1.5f, 3.0f, 4.0f, false, false},  // 41
        {PetType::DarkStump, PetCombatType::Deffence, PropertyType::Natural, PetRating::Unique, 3.0f, 20, 3.0f, 1.5f, 4.0f, false, false},  // 42
        {PetType::PurpleBush, PetCombatType::Deffence, PropertyType::Natural, PetRating::Unique, 3.5f, 20, 3.0f, 4.0f, 1.5f, false, false},  // 43
        {PetType::RoyalManticora, PetCombatType::Attacker, PropertyType::Lightning, PetRating::Unique, 3.5f, 20, 3.0f, 3.0f, 2.5f, false, false},  // 44
        {PetType::FireSalamandra, PetCombatType::Attacker, PropertyType::Fire, PetRating::Unique, 4.0f, 20, 3.5f, 2.0f, 2.5f, false, false},  // 45
        {PetType::BlackWolf, PetCombatType::Attacker, PropertyType::None, PetRating::Unique, 4.0f, 20, 4.0f, 3.5f, 1.0f, false, false},  // 46
        {PetType::BrownBoar, PetCombatType::Attacker, PropertyType::Land, PetRating::Unique, 4.0f, 20, 3.0f, 3.5f, 2.0f, false, false},  // 47
        {PetType::BrownStump, PetCombatType::Attacker, PropertyType::Natural, PetRating::Unique, 4.0f, 20, 3.0f, 2.0f, 3.5f, false, false},  // 48
        {PetType::BlackBoar, PetCombatType::Attacker, PropertyType::Natural, PetRating::Unique, 4.0f, 20, 4.0f, 3.0f, 1.5f, false, false},  // 49
        {PetType::Rabbit, PetCombatType::Attacker, PropertyType::Land, PetRating::Unique, 3.5f, 20, 2.5f, 4.0f, 2.0f, false, false},  // 50
        {PetType::SpottedRabbit, PetCombatType::Attacker, PropertyType::None, PetRating::Unique, 3.8f, 20, 2.0f, 4.0f, 2.5f, false, false},  // 51
        {PetType::Beholder, PetCombatType::Attacker, PropertyType::Darkness, PetRating::Unique, 3.5f, 20, 3.0f, 2.5f, 3.0f, true, false},  // 52
        {PetType::Cube, PetCombatType::Attacker, PropertyType::Darkness, PetRating::Unique, 4.0f, 20, 2.5f, 3.0f, 3.0f, true, false},  // 53
        {PetType::Eagle, PetCombatType::Attacker, PropertyType::Lightning, PetRating::Unique, 4.5f, 20, 3.0f, 3.0f, 3.0f, true, false},  // 54
        {PetType::Demon, PetCombatType::Attacker, PropertyType::Lightning, PetRating::Unique, 4.0f, 20, 4.0f, 4.0f, 1.0f, true, false},  // 55
        {PetType::Fairy, PetCombatType::Attacker, PropertyType::Light, PetRating::Unique, 4.0f, 20, 1.0f, 4.0f, 4.0f, true, false},  // 56
        {PetType::EarthGolem, PetCombatType::Deffence, PropertyType::Land, PetRating::Unique, 5.0f, 20, 3.5f, 3.0f, 3.0f, true, false},  // 57
        {PetType::GoldenDemigrif, PetCombatType::Attacker, PropertyType::Land, PetRating::Legend, 5.0f, 30, 2.0f, 5.0f, 2.0f, false, false},  // 58
        {PetType::BlackBear, PetCombatType::Attacker, PropertyType::None, PetRating::Legend, 5.0f, 30, 4.0f, 4.0f, 1.0f, false, false},  // 59
        {PetType::RedHellHound, PetCombatType::Attacker, PropertyType::Fire, PetRating::Legend, 5.0f, 30, 4.0f, 1.0f, 4.0f, false, false},  // 60
        {PetType::BrownWolf, PetCombatType::Attacker, PropertyType::Lightning, PetRating::Legend, 5.0f, 30, 3.5f, 4.0f, 2.0f, false, false},  // 61
        {PetType::GreyWolf, PetCombatType::Attacker, PropertyType::None, PetRating::Legend, 5.0f, 30, 4.0f, 3.5f, 2.0f, false, false},  // 62
        {PetType::BlackCat, PetCombatType::Attacker, PropertyType::Fire, PetRating::Legend, 5.0f, 30, 3.0f, 4.0f, 3.0f, false, false},  // 63
        {PetType::Panda, PetCombatType::Attacker, PropertyType::Lightning, PetRating::Legend, 6.0f, 30, 4.0f, 3.0f, 3.5f, false, false},  // 64
        {PetType::IceGolem, PetCombatType::Deffence, PropertyType::Water, PetRating::Legend, 6.0f, 30, 4.0f, 3.0f, 4.0f, true, false},  // 65
        {PetType::BlackDog, PetCombatType::Attacker, PropertyType::Fire, PetRating::Legend, 6.0f, 30, 4.0f, 3.0f, 3.0f, true, false},  // 66
        {PetType::WoodSpirit, PetCombatType::Attacker, PropertyType::Natural, PetRating::Legend, 5.0f, 30, 4.0f, 2.0f, 5.0f, true, false},  // 67
        {PetType::Unicorn, PetCombatType::Attacker, PropertyType::Light, PetRating::Epic, 10.0f, 50, 4.0f, 5.0f, 4.0f, false, true},  // 68
        {PetType::Nightmare, PetCombatType::Attacker, PropertyType::Fire, PetRating::Epic, 10.0f, 50, 5.0f, 5.0f, 3.0f, false, true},  // 69
        {PetType::Puppet, PetCombatType::Attacker, PropertyType::Light, PetRating::Epic, 10.0f, 50, 3.0f, 5.0f, 5.0f, true, false},  // 70
        {PetType::CursePuppet, PetCombatType::Attacker, PropertyType::Darkness, PetRating::Epic, 10.0f, 50, 4.5f, 3.5f, 5.0f, false, true},  // 71
};

// Daily-dungeon bosses in BossMonsterType order: all Attacker, Epic, attack 11.5, HP 120,
// STR 6, DEX 5, INT 3.
const PropertyType kBossProperty[] = {
    PropertyType::Land,      // BlackTroll
    PropertyType::Darkness,  // BlackWerewolf
    PropertyType::Water,     // BlueDragon
    PropertyType::Fire,      // RedRex
};

}  // namespace

PetDatabase::PetDatabase() = default;

PetDatabase::~PetDatabase() = default;

// Registers the instance first and then builds the rows if that hasn't happened yet. A repeated
// call keeps the existing rows, so pointers already handed out by GetPetInfo stay valid.
void PetDatabase::Publish() {
    SingleInstance::Publish();
    if (!bIsBuilt_) SetDatabase();
}

void PetDatabase::Awake() { Publish(); }

// Undoes the registration made by Publish. The rows stay in place until the object itself is
// destroyed, and bIsBuilt_ stays true, so publishing again would not rebuild them.
void PetDatabase::OnDestroy() { Withdraw(); }

// Fills both lists and the rating counters from the constants above. It clears and resets what it
// fills, so running it twice gives the same result instead of doubled rows; it also invalidates
// pointers and references to rows taken before.
void PetDatabase::SetDatabase() {
    petList_.clear();
    petList_.reserve(std::size(kSpeciesRows));
    // Walks the table in order, which is what makes a row's position its pet index: YellowDuck at
    // row 6 becomes petList_[6], and GetPetIndex returns 6 for it.
    for (const SpeciesRow& r : kSpeciesRows) {
        // The arguments are positional and mix ints, floats and bools that convert into one
        // another, so a swapped pair may still compile. Both 1s and the last two flags are the
        // same for all species; the boss rows below set the final flag to true.
        petList_.emplace_back(r.eType, r.eCombatType, r.eProperty, r.eRating, 1, r.fAtk, r.nHp, 1, r.fStr,
                              r.fDex, r.fInt, r.bIsMixPet, r.bIsGachaOnly, false, false);
    }
    // With the table as it stands this logs 72.
    engine::Log::Info("PetDatabase SetDatabase Done : " + std::to_string(petList_.size()));

    petBossMonsterList_.clear();
    // The entry's position is the boss number, so kBossProperty must stay in step with
    // BossMonsterType. For i = 2 the row gets PetType value 2 and PropertyType::Water, which is
    // the dragon, and GetBossMonsterInfo(2) finds it.
    for (int i = 0; i < static_cast<int>(std::size(kBossProperty)); ++i) {
        petBossMonsterList_.emplace_back(static_cast<PetType>(i), PetCombatType::Attacker, kBossProperty[i],
                                         PetRating::Epic, 1, 11.5f, 120, 1, 6.0f, 5.0f, 3.0f, false, false,
                                         false, true);
    }

    // Recounted from zero on each build. Mixed and gacha-only species are counted too, bosses are
    // not although they are rated Epic: the table gives 10 Normal, 24 Rare, 24 Unique, 10 Legend
    // and 4 Epic.
    nNormalPetCount = nRarePetCount = nUniquePetCount = nLegendPetCount = nEpicPetCount = 0;
    for (const PetStat& row : petList_) {
        switch (row.ePetRating) {
            case PetRating::Normal: ++nNormalPetCount; break;
            case PetRating::Rare: ++nRarePetCount; break;
            case PetRating::Unique: ++nUniquePetCount; break;
            case PetRating::Legend: ++nLegendPetCount; break;
            case PetRating::Epic: ++nEpicPetCount; break;
            default: break;
        }
    }
    // Set last, once lists and counters are complete; from here on Publish skips the build.
    bIsBuilt_ = true;
}

// Goes through the rows one by one, which is cheap for 72 entries. The pointer refers into
// petList_, so it isn't the caller's to delete and holds only until the list is rebuilt or the
// database destroyed.
const PetStat* PetDatabase::GetPetInfo(PetType type) const {
    for (const PetStat& row : petList_)
        if (row.eType == type) return &row;
    return nullptr;
}

// Same scan over the boss list. The argument is a boss number carried in a PetType: passing a real
// species compares unrelated numbers and could return a boss by chance.
const PetStat* PetDatabase::GetBossMonsterInfo(PetType type) const {
    for (const PetStat& row : petBossMonsterList_)
        if (row.eType == type) return &row;
    return nullptr;
}

// The result indexes petList and the saved owned-pet records, so a caller must rule out -1 before
// using it as a subscript.
int PetDatabase::GetPetIndex(PetType type) const {
    for (size_t i = 0; i < petList_.size(); ++i)
        if (petList_[i].eType == type) return static_cast<int>(i);
    return -1;
}

// Collects the matching species and then picks one, so each candidate is one slot in the draw
// however the rows are spread over the table. For Legend, the mixed rows 65 to 67 drop out, which
// leaves at most rows 58 to 64.
PetType PetDatabase::GetRandomPetTypeWihtoutMix(PetRating rating) const {
    std::vector<PetType> candidates;
    for (const PetStat& row : petList_) {
        if (row.ePetRating != rating || row.bIsMixPet || row.bIsGachaOnly || row.bIsDropOnly) continue;
        candidates.push_back(row.eType);
        engine::Log::Debug(row.strPetName);
    }
    // Checked before the pick: the subscript below would read past the end of an empty vector.
    // Callers have to handle PetType::Error.
    if (candidates.empty()) {
        engine::Log::Warning("GetRandomPetTypeWihtoutMix: no drawable pet of rating " +
                             std::to_string(static_cast<int>(rating)));
        return PetType::Error;
    }
    // The upper bound has to be exclusive for this to stay in the vector: 7 candidates need an
    // index from 0 to 6.
    return candidates[engine::Random::Range(0, static_cast<int>(candidates.size()))];
}

// Looks at the rating and the current species alone, so mixed Legends can come up here. Given a
// Legend it chooses among the other 9, given anything else among all 10.
PetType PetDatabase::GetRandomLegendPet(PetType eCurPetType) const {
    std::vector<PetType> candidates;
    for (const PetStat& row : petList_)
        if (row.ePetRating == PetRating::Legend && row.eType != eCurPetType) candidates.push_back(row.eType);
    if (candidates.empty()) {
        engine::Log::Warning("No available Legend pets to select from!");
        return PetType::Error;
    }
    return candidates[engine::Random::Range(0, static_cast<int>(candidates.size()))];
}
