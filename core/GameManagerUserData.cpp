// The hub's copy of the player record, both ways. One table pairs each member of the record with
// the hub's field (or the hero's, or an inventory) and with the repair its loaded value takes: the
// save's copy out and the load's copy in both walk it, so a member cannot be saved and not loaded.
//
// A record may come from an older game, a damaged save or another hand: every scalar that indexes
// something is clamped to its range and every array is padded or cut to the size the hub gave it at
// start-up, so that nothing later reads outside an array. Each repair is logged.
#include <algorithm>
#include <optional>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "data/UserData.h"
#include "battle/Player.h"
#include "data/PlayerSkillDatabase.h"
#include "data/StageDatabase.h"
#include "data/MissionDatabase.h"
#include "core/AudioManager.h"
#include "core/GameManager.h"
#include "data/GlobalInt.h"
#include "core/LocaleManager.h"
#include "engine/base/Log.h"
#include "engine/platform/Settings.h"
#include "data/Inventory.h"
#include "data/ItemDatabase.h"
#include "data/Rune.h"
#include "data/RuneInventory.h"
#include "data/PetDatabase.h"

namespace {

void Repaired(const std::string& what) { engine::Log::Warning("SetUserData: " + what); }

int Clamped(const std::string& name, int value, int lo, int hi) {
    const int fixed = std::clamp(value, lo, hi);
    if (fixed != value) Repaired(name + " " + std::to_string(value) + " set to " + std::to_string(fixed));
    return fixed;
}

// Takes over the record's array, padded with `pad` or cut to `size`; a missing array keeps `current`.
template <class T>
std::vector<T> Fitted(const char* name, const std::optional<std::vector<T>>& loaded, const std::vector<T>& current,
                      size_t size, T pad) {
    if (!loaded) {
        Repaired(std::string(name) + " missing; the start-up values are kept");
        std::vector<T> kept = current;
        kept.resize(size, pad);
        return kept;
    }
    std::vector<T> v = *loaded;
    if (v.size() != size) {
        Repaired(std::string(name) + " had " + std::to_string(v.size()) + " entries, now " + std::to_string(size));
        v.resize(size, pad);
    }
    return v;
}

// Entries that must be a pet index or -1 (empty).
void FitPetIndices(const char* name, std::vector<int>& v, int petCount) {
    for (int& i : v) {
        if (i < -1 || i >= petCount) {
            Repaired(std::string(name) + " entry " + std::to_string(i) + " is no pet; the slot is emptied");
            i = -1;
        }
    }
}

// What one application of a record measures against: the table sizes (taken from the tables
// themselves, so a record applied before the hub's start is fitted too) and the hub's limits.
struct Fit {
    const GameManager& hub;
    int petCount = 0;
    size_t skillCount = 0;
    size_t missionCount = 0;
    size_t stageCount = 0;
    size_t dailyCount = 0;
    int petMaxLevel = 1;
    const char* name = "";  // the member being applied, for the repair lines
};

// A bound of a repair: a number, one of the hub's limits, one of the sizes, or worked out.
template <class B>
auto Eval(const B& bound, const Fit& f) {
    if constexpr (std::is_member_object_pointer_v<B>) {
        if constexpr (requires { f.hub.*bound; }) return f.hub.*bound;
        else return f.*bound;
    } else if constexpr (std::is_invocable_v<B, const Fit&>) {
        return bound(f);
    } else {
        return bound;
    }
}

// ---- Where a member lives in the hub. Has: whether it can be reached now (the hero and the
// inventories may be missing); Get: its value; Set: takes the applied value.

template <class H>
struct HubField {
    using Value = H;
    H GameManager::*member;
    bool Has(const GameManager&) const { return true; }
    const H& Get(const GameManager& g) const { return g.*member; }
    void Set(GameManager& g, H v) const { g.*member = std::move(v); }
};

template <class H>
struct HeroField {
    using Value = H;
    H Player::*member;
    bool Has(const GameManager& g) const { return g.player != nullptr; }
    const H& Get(const GameManager& g) const { return g.player->*member; }
    void Set(GameManager& g, H v) const { g.player->*member = std::move(v); }
};

// The language travels with the account; the locale manager switches it and sets the hub's index.
struct Language {
    using Value = int;
    bool Has(const GameManager&) const { return true; }
    int Get(const GameManager& g) const { return g.nLanguageIndex; }
    void Set(GameManager&, int v) const {
        if (LocaleManager::instance) LocaleManager::instance->ChangeLocale(v);
    }
};

// The equipment inventory: unknown rows and a full inventory drop an item, with the inventory's
// own log lines. Without an inventory the record holds no items.
struct InventoryItems {
    using Value = std::vector<UserData::ItemEntry>;
    bool Has(const GameManager&) const { return true; }
    Value Get(const GameManager& g) const {
        Value v;
        if (g.inventory)
            for (const Item& item : g.inventory->itemList) v.push_back({item.nItemID, item.eItemRating});
        return v;
    }
    void Set(GameManager& g, const Value& v) const {
        if (!g.inventory) return;
        for (const UserData::ItemEntry& e : v)
            if (!g.inventory->AddEquipItem(e.nItemID, e.eItemRating, 1))
                engine::Log::Info("SetUserData: item " + std::to_string(e.nItemID) + " not added");
    }
};

// The rune inventory likewise.
struct InventoryRunes {
    using Value = std::vector<int>;
    bool Has(const GameManager&) const { return true; }
    Value Get(const GameManager& g) const {
        Value v;
        if (g.runeinventory)
            for (const Rune& rune : g.runeinventory->runeList) v.push_back(rune.nRuneId);
        return v;
    }
    void Set(GameManager& g, const Value& v) const {
        if (!g.runeinventory) return;
        for (int id : v)
            if (!g.runeinventory->AddRune(id)) engine::Log::Info("SetUserData: rune " + std::to_string(id) + " not added");
    }
};

// The slot counts are written for reference; the inventories keep their fixed sizes.
template <class Inv>
struct SlotCount {
    using Value = int;
    Inv* GameManager::*inventory;
    int Inv::*count;
    bool Has(const GameManager& g) const { return g.*inventory != nullptr; }
    int Get(const GameManager& g) const { return (g.*inventory)->*count; }
    void Set(GameManager&, int) const {}
};

template <class H>
HubField<H> PlaceOf(H GameManager::*member) { return {member}; }
template <class H>
HeroField<H> PlaceOf(H Player::*member) { return {member}; }
template <class P>
P PlaceOf(P place) { return place; }

// ---- Repairs: each takes the loaded value and the hub's current one and answers the value the hub
// takes; a wrong value is repaired and logged.

// The hub keeps its own value (login identifiers, slot counts).
struct LeftAlone {};

struct Copy {
    template <class R, class H>
    H operator()(const Fit&, const R& loaded, const H&) const { return loaded; }
};

struct NotBelowZero {
    int operator()(const Fit&, int loaded, int) const { return std::max(0, loaded); }
};

template <class Lo, class Hi>
struct InRange {
    Lo lo;
    Hi hi;
    int operator()(const Fit& f, int loaded, int) const {
        return Clamped(f.name, loaded, static_cast<int>(Eval(lo, f)), static_cast<int>(Eval(hi, f)));
    }
};

template <class Lo, class Hi>
InRange(Lo, Hi) -> InRange<Lo, Hi>;

struct Volume {
    float operator()(const Fit& f, float loaded, float) const {
        const float fixed = loaded >= 0.0f && loaded <= 1.0f ? loaded : (loaded > 1.0f ? 1.0f : 0.0f);  // NaN -> 0
        if (!(fixed == loaded))
            Repaired(std::string(f.name) + " " + std::to_string(loaded) + " set to " + std::to_string(fixed));
        return fixed;
    }
};

struct NoCheck {
    template <class T>
    void operator()(const Fit&, std::vector<T>&) const {}
};

// An array fitted to its size, then each entry checked by `then`.
template <class Size, class T, class Then = NoCheck>
struct Sized {
    Size size;
    T pad;
    Then then{};
    std::vector<T> operator()(const Fit& f, const std::optional<std::vector<T>>& loaded,
                              const std::vector<T>& current) const {
        std::vector<T> v = Fitted(f.name, loaded, current, static_cast<size_t>(Eval(size, f)), pad);
        then(f, v);
        return v;
    }
    // An array the record always holds: the loaded one, fitted.
    std::vector<T> operator()(const Fit& f, const std::vector<T>& loaded, const std::vector<T>&) const {
        return (*this)(f, std::optional<std::vector<T>>(loaded), loaded);
    }
};
template <class Size, class T>
Sized(Size, T) -> Sized<Size, T>;
template <class Size, class T, class Then>
Sized(Size, T, Then) -> Sized<Size, T, Then>;

template <class Lo, class Hi>
struct EntriesInRange {
    Lo lo;
    Hi hi;
    void operator()(const Fit& f, std::vector<int>& v) const {
        for (int& x : v)
            x = Clamped(std::string(f.name) + " entry", x, static_cast<int>(Eval(lo, f)), static_cast<int>(Eval(hi, f)));
    }
};

template <class Lo, class Hi>
EntriesInRange(Lo, Hi) -> EntriesInRange<Lo, Hi>;

struct PetIndices {
    void operator()(const Fit& f, std::vector<int>& v) const { FitPetIndices(f.name, v, f.petCount); }
};

// Skills the level has reached open (the level is applied before).
struct OpenByLevel {
    void operator()(const Fit& f, std::vector<bool>& open) const {
        for (size_t i = 0; i < open.size() && i < GlobalInt::nSkillOpenLevel.size(); ++i)
            if (!open[i] && f.hub.nPlayerLevel >= GlobalInt::nSkillOpenLevel[i]) open[i] = true;
    }
};

struct RatingsInRange {
    void operator()(const Fit&, std::vector<ItemRating>& ratings) const {
        for (size_t s = 0; s < ratings.size(); ++s) {
            if (static_cast<int>(ratings[s]) < 0 || static_cast<int>(ratings[s]) > 4) {
                Repaired("eEquipItemRating of slot " + std::to_string(s) + " set to Normal");
                ratings[s] = ItemRating::Normal;
            }
        }
    }
};

// An equipped id must be an item of the slot's rating (the ratings are applied before).
struct EquippedItemsExist {
    void operator()(const Fit& f, std::vector<int>& ids) const {
        const ItemDatabase& items = ItemDatabase::Get();
        const std::vector<ItemRating>& ratings = f.hub.player->eEquipItemRating;
        for (size_t s = 0; s < ids.size() && s < ratings.size(); ++s) {
            if (ids[s] != -1 && !items.GetItemInfo(ids[s], ratings[s])) {
                Repaired("nEquipItemId " + std::to_string(ids[s]) + " of slot " + std::to_string(s) +
                         " is no item; the slot is emptied");
                ids[s] = -1;
            }
        }
    }
};

// New rows of the pet table since the save come closed; entries beyond the table go. A level
// indexes the level-up cost table and an awakening count the stars: both kept in range.
struct Pets {
    std::vector<PetDataInfo> operator()(const Fit& f, const std::optional<std::vector<PetDataInfo>>& loaded,
                                        const std::vector<PetDataInfo>& current) const {
        engine::Log::Info("petDataInfoList : " + std::to_string(loaded ? loaded->size() : 0));
        std::vector<PetDataInfo> pets = Fitted(f.name, loaded, current, static_cast<size_t>(f.petCount), PetDataInfo());
        engine::Log::Info("petDataInfoList : " + std::to_string(pets.size()));
        for (PetDataInfo& pet : pets) {
            pet.nLevel = Clamped("pet nLevel", pet.nLevel, 1, f.petMaxLevel);
            pet.nAwakeCount = Clamped("pet nAwakeCount", pet.nAwakeCount, 0, PetDataInfo::kMaxAwakeCount);
            pet.nDuplicateCount = Clamped("pet nDuplicateCount", pet.nDuplicateCount, 0, 1 << 30);
        }
        return pets;
    }
};

// The legend pet of the period must be a species.
struct IsSpecies {
    PetType operator()(const Fit& f, PetType loaded, PetType current) const {
        const int legend = static_cast<int>(loaded);
        if (legend >= 0 && legend < kPetTypeCount) return loaded;
        Repaired(std::string(f.name) + " " + std::to_string(legend) + " is no species; kept " +
                 std::to_string(static_cast<int>(current)));
        return current;
    }
};

struct IsLanguage {
    int operator()(const Fit& f, int loaded, int current) const {
        if (loaded >= 0 && loaded <= 2) return loaded;
        Repaired(std::string(f.name) + " " + std::to_string(loaded) + " is no language; kept " + std::to_string(current));
        return current;
    }
};

template <class R, class Place, class Rule>
struct Row {
    const char* name;
    R UserData::*record;
    Place place;
    Rule rule;
};

template <class R, class Where, class Rule>
auto Pair(const char* name, R UserData::*record, Where where, Rule rule) {
    using Place = decltype(PlaceOf(where));
    return Row<R, Place, Rule>{name, record, PlaceOf(where), rule};
}

constexpr int kLargest = 1 << 30;
int LastStage(const Fit& f) { return static_cast<int>(f.stageCount) - 1; }
int LastDaily(const Fit& f) { return static_cast<int>(f.dailyCount) - 1; }
int LastSpecialEquipmentLevel(const Fit& f) { return f.hub.nSpecialEquipmentStageMaxLevel - 1; }

// Every member of the record, in the order a load applies them: a repair may read a field applied
// before it (the skills opened by the level, the equipped ids by the slot's rating).
const auto& Rows() {
    using U = UserData;
    using G = GameManager;
    using P = Player;
    static const auto rows = std::make_tuple(
        // Dates and the battle pass.
        Pair("timeGameDateNextMonday", &U::timeGameDateNextMonday, &G::timeGameDateNextMonday, Copy{}),
        Pair("timeGameDate", &U::timeGameDate, &G::timeGameDate, Copy{}),
        Pair("timeLastUpdate", &U::timeLastUpdate, &G::timeLastUpdate, Copy{}),
        Pair("timeLastIdleRewardTime", &U::timeLastIdleRewardTime, &G::timeLastIdleRewardTime, Copy{}),
        Pair("timeBattlePassRemainingDays", &U::timeBattlePassRemainingDays, &G::timeBattlePassRemainingDays, Copy{}),
        Pair("nBattlePassScore", &U::nBattlePassScore, &G::nBattlePassScore, NotBelowZero{}),
        // Saved with the record, so it is applied too: otherwise every restart reopened today's cap.
        Pair("nDailyBattlePassExp", &U::nDailyBattlePassExp, &G::nDailyBattlePassExp,
             InRange{0, &G::nBattlePassExpDailyLimit}),
        Pair("bIsGetBattlePassReward_Premium", &U::bIsGetBattlePassReward_Premium, &G::bIsGetBattlePassReward_Premium,
             Sized{U::kBattlePassPremiumCount, false}),
        Pair("bIsGetBattlePassReward_Normal", &U::bIsGetBattlePassReward_Normal, &G::bIsGetBattlePassReward_Normal,
             Sized{U::kBattlePassNormalCount, false}),
        // Level, volumes and skills.
        Pair("nPlayerLevel", &U::nPlayerLevel, &G::nPlayerLevel, InRange{1, &G::nPlayerMaxLevel}),
        Pair("nCurPlayerExp", &U::nCurPlayerExp, &G::nCurPlayerExp, InRange{0, kLargest}),
        Pair("fBGMScale", &U::fBGMScale, &G::fBGMScale, Volume{}),
        Pair("fSFXScale", &U::fSFXScale, &G::fSFXScale, Volume{}),
        Pair("bIsOpenSkill", &U::bIsOpenSkill, &G::bIsOpenSkill, Sized{&Fit::skillCount, false, OpenByLevel{}}),
        Pair("nPlayerSkillLevel", &U::nPlayerSkillLevel, &G::nPlayerSkillLevel,
             Sized{&Fit::skillCount, 1, EntriesInRange{1, kLargest}}),
        // Pets.
        Pair("petDataInfoList", &U::petDataInfoList, &G::petDataInfoList, Pets{}),
        // Decks, missions, stage progress and the daily counters.
        Pair("nSelectSummonPetListIndex", &U::nSelectSummonPetListIndex, &G::nSelectSummonPetListIndex,
             Sized{U::kSummonDeckCount, -1, PetIndices{}}),
        Pair("bIsClearMission", &U::bIsClearMission, &G::bIsClearMission, Sized{&Fit::missionCount, false}),
        Pair("nCurMissionCount", &U::nCurMissionCount, &G::nCurMissionCount, Sized{&Fit::missionCount, 0}),
        Pair("bIsOpenBox", &U::bIsOpenBox, &G::bIsOpenBox, Sized{4, false}),  // the mission step boxes
        Pair("nCurMissionScore", &U::nCurMissionScore, &G::nCurMissionScore, Copy{}),
        Pair("nCurSelectStage", &U::nCurSelectStage, &G::nCurSelectStage, InRange{0, LastStage}),
        Pair("nCurSelectDailyStage", &U::nCurSelectDailyStage, &G::nCurSelectDailyStage, InRange{0, LastDaily}),
        Pair("bIsReceiveStageReward", &U::bIsReceiveStageReward, &G::bIsReceiveStageReward,
             Sized{&Fit::stageCount, false}),
        Pair("bIsCanReceiveStageReward", &U::bIsCanReceiveStageReward, &G::bIsCanReceiveStageReward,
             Sized{&Fit::stageCount, false}),
        Pair("nDailyDungeonClearLevel", &U::nDailyDungeonClearLevel, &G::nDailyDungeonClearLevel,
             Sized{&Fit::dailyCount, 1, EntriesInRange{1, &G::nDailyDungeonMaxLevel}}),
        Pair("nDailyDungeonCurSelectLevel", &U::nDailyDungeonCurSelectLevel, &G::nDailyDungeonCurSelectLevel,
             Sized{&Fit::dailyCount, 1, EntriesInRange{1, &G::nDailyDungeonMaxLevel}}),
        Pair("bIsDailyDungeonClear", &U::bIsDailyDungeonClear, &G::bIsDailyDungeonClear, Copy{}),
        Pair("nCurPlayerPetDrawCount", &U::nCurPlayerPetDrawCount, &G::nCurPlayerPetDrawCount, NotBelowZero{}),
        Pair("nPlayerMaxStage", &U::nPlayerMaxStage, &G::nPlayerMaxStage, InRange{0, &Fit::stageCount}),
        Pair("nWeeklyPurchaseRestrictions", &U::nWeeklyPurchaseRestrictions, &G::nWeeklyPurchaseRestrictions,
             Sized{U::kWeeklyLimitedItemCount, 0}),
        Pair("nAttendanceDay", &U::nAttendanceDay, &G::nAttendanceDay, InRange{0, 30}),
        Pair("bIsCanAttendance", &U::bIsCanAttendance, &G::bIsCanAttendance, Copy{}),
        Pair("bIsCanFreeRuneDraw", &U::bIsCanFreeRuneDraw, &G::bIsCanFreeRuneDraw, Copy{}),
        Pair("bIsCanFreeGold", &U::bIsCanFreeGold, &G::bIsCanFreeGold, Copy{}),
        Pair("bIsCanFreeRoulette", &U::bIsCanFreeRoulette, &G::bIsCanFreeRoulette, Copy{}),
        Pair("nStageSweepCountLeft", &U::nStageSweepCountLeft, &G::nStageSweepCountLeft, Copy{}),
        Pair("nDailyRouletteCount", &U::nDailyRouletteCount, &G::nDailyRouletteCount, Copy{}),
        // Items and runes, added one by one.
        Pair("itemList", &U::itemList, InventoryItems{}, Copy{}),
        Pair("runeIdList", &U::runeIdList, InventoryRunes{}, Copy{}),
        // The hero.
        Pair("eEquipItemRating", &U::eEquipItemRating, &P::eEquipItemRating,
             Sized{P::kEquipSlotCount, ItemRating::Normal, RatingsInRange{}}),
        Pair("nEquipItemId", &U::nEquipItemId, &P::nEquipItemId, Sized{P::kEquipSlotCount, -1, EquippedItemsExist{}}),
        Pair("nSuportPetIndex", &U::nSuportPetIndex, &P::nSuportPetIndex, Sized{P::kSupportPetCount, -1, PetIndices{}}),
        Pair("nPlayerEquipUpgradeValue", &U::nPlayerEquipUpgradeValue, &P::nPlayerEquipUpgradeValue,
             Sized{P::kEquipSlotCount, 0, EntriesInRange{0, kLargest}}),
        Pair("nPlayerShieldLevel", &U::nPlayerShieldLevel, &P::nPlayerShieldLevel, InRange{0, &G::nMaxShieldLevel}),
        // The legend pet, the equipment dungeon, energy refills and the tutorial.
        Pair("eLegendPet", &U::eLegendPet, &G::eLegendPet, IsSpecies{}),
        Pair("nSpecialEquipmentClearLevel", &U::nSpecialEquipmentClearLevel, &G::nSpecialEquipmentClearLevel,
             InRange{0, &G::nSpecialEquipmentStageMaxLevel}),
        Pair("nCurSelectSpecialEquipmentLevel", &U::nCurSelectSpecialEquipmentLevel,
             &G::nCurSelectSpecialEquipmentLevel, InRange{0, LastSpecialEquipmentLevel}),
        Pair("nEnergyRecoveryCount", &U::nEnergyRecoveryCount, &G::nEnergyRecoveryCount, NotBelowZero{}),
        Pair("nTutorialTalkIndex", &U::nTutorialTalkIndex, &G::nTutorialTalkIndex, InRange{0, 22}),
        Pair("nLanguageIndex", &U::nLanguageIndex, Language{}, IsLanguage{}),
        // Written for reference only: the login fills the hub's identifiers, and the inventories
        // keep their fixed sizes.
        Pair("strDeviceId", &U::strDeviceId, &G::strDeviceId, LeftAlone{}),
        Pair("strUserName", &U::strUserName, &G::strUserName, LeftAlone{}),
        Pair("nSlotCnt", &U::nSlotCnt, SlotCount<Inventory>{&G::inventory, &Inventory::nSlotCnt},
             LeftAlone{}),
        Pair("nRuneSlotCnt", &U::nRuneSlotCnt,
             SlotCount<RuneInventory>{&G::runeinventory, &RuneInventory::nMaxSlotCount}, LeftAlone{}));
    return rows;
}

template <class Visit>
void ForEachRow(Visit&& visit) {
    std::apply([&](const auto&... row) { (visit(row), ...); }, Rows());
}

}  // namespace

void GameManager::CopyToUserData(UserData& userData) const {
    ForEachRow([&](const auto& row) {
        if (row.place.Has(*this)) userData.*row.record = row.place.Get(*this);
    });
}

void GameManager::SetUserData(const UserData& userData) {
    StageDatabase* stages = stageDatabase ? stageDatabase : &StageDatabase::Get();
    Fit fit{*this};
    fit.petCount = static_cast<int>(PetDatabase::Get().petList.size());
    fit.skillCount = PlayerSkillDatabase::Get().listPlayerSkill.size();
    fit.missionCount = static_cast<size_t>(MissionDatabase::Get().GetMissionCount());
    fit.stageCount = stages->listStageInfo.size();
    fit.dailyCount = stages->listStageInfo_DailyDungeon.size();
    // The cost table is built at the hub's start; a record applied before it is fitted to the cap.
    fit.petMaxLevel =
        std::max(1, nNeedExpPet.empty() ? nPetMaxLevel : std::min(nPetMaxLevel, static_cast<int>(nNeedExpPet.size())));

    ForEachRow([&](const auto& row) {
        if constexpr (!std::is_same_v<std::decay_t<decltype(row.rule)>, LeftAlone>) {
            if (!row.place.Has(*this)) return;
            fit.name = row.name;
            row.place.Set(*this, row.rule(fit, userData.*row.record, row.place.Get(*this)));
        }
    });

    stages->listStageInfo_SpecialDungeon.eBossMonsterType = eLegendPet;
    // The volumes on the device and in the sound.
    auto& settings = engine::Settings::Instance();
    settings.SetFloat("fSfx", fSFXScale);
    settings.SetFloat("fBgm", fBGMScale);
    if (AudioManager::instance) AudioManager::instance->SetVolume();
    UpdatePlayerInfo();
}
