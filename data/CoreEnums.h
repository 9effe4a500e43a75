#pragma once

// Enumerations shared by the hub and every subsystem. The numbers are saved in the player
// record and index the global tables, so they must never be renumbered.

// The eight currencies; also the index into GlobalStrings::CurrencyID / CurrencyString.
enum class CurrencyType : int {
    Energy = 0,
    PetExp = 1,
    Point = 2,
    Gold = 3,
    UpgradeStone = 4,
    SkillUpgradeStone = 5,
    ShieldUpgradeStone = 6,
    Mileage = 7,
};

inline constexpr int kCurrencyTypeCount = 8;

// The four daily dungeons, in the order of their stage rows and titles.
enum class DailyStageType : int {
    PetExp = 0,
    UpgradeStone = 1,
    SkillUpgradeStone = 2,
    ShieldUpgradeStone = 3,
};

inline constexpr int kDailyStageTypeCount = 4;

// Bosses of the daily dungeons; an index into the pet database's daily-boss list.
enum class BossMonsterType : int {
    BlackTroll = 0,
    BlackWerewolf = 1,
    BlueDragon = 2,
    RedRex = 3,
    Count = 4,
};

// Effects a hero skill can leave on a monster.
enum class DebuffType : int {
    Stun = 0,
    Burn = 1,
    Freezing = 2,
};
