/*
 * Turns a stage index into a full battle row: species, boss, monster level and the number of
 * monsters for each wave and species. The constructor looks the index up in one of two constant
 * tables, derives the level and then builds the counts from the species list. Special dungeons
 * take another way: their species are set from outside and SetSpawnCount_SpecialDungeon is called
 * afterwards. The sums at the end read the finished counts, which never include the boss.
 */
#include "data/StageInfo.h"

#include <algorithm>
#include <array>

#include "data/CoreEnums.h"

namespace {

// The array has a fixed size so that the tables can be constexpr; nCount says how many entries
// count. A species may stand twice in one row, and each entry then gets its own spawn count: stage
// 13 names OneTail in both places and so spawns twice the number of one entry.
struct StageSpecies {
    int nCount;
    std::array<PetType, 3> eSpecies;  // entries past nCount are unused
    PetType eBoss;
};

// Normal stages 1..80 (index = stage number - 1): 2 species up to stage 30, 3 from stage 31.
constexpr std::array<StageSpecies, StageInfo::kNormalStageCount> kNormalStages = {{
    {2, {PetType::GreenFrog, PetType::RedSpider, PetType::Error}, PetType::RedSpider},  // stage 1
    {2, {PetType::RedSpider, PetType::BrownRat, PetType::Error}, PetType::BrownRat},  // stage 2
    {2, {PetType::PinkPig, PetType::BrownRat, PetType::Error}, PetType::GreenFrog},  // stage 3
    {2, {PetType::RedSpider, PetType::BrownRat, PetType::Error}, PetType::PinkPig},  // stage 4
    {2, {PetType::PinkPig, PetType::BrownRat, PetType::Error}, PetType::YellowBee},  // stage 5
    {2, {PetType::YellowBee, PetType::BrownRat, PetType::Error}, PetType::RedCrab},  // stage 6
    {2, {PetType::RedSpider, PetType::RedCrab, PetType::Error}, PetType::HatSpider},  // stage 7
    {2, {PetType::RedSpider, PetType::HatSpider, PetType::Error}, PetType::YellowDuck},  // stage 8
    {2, {PetType::RedSpider, PetType::RedCrab, PetType::Error}, PetType::YellowSnake},  // stage 9
    {2, {PetType::YellowBee, PetType::YellowSnake, PetType::Error}, PetType::OneTail},  // stage 10
    {2, {PetType::HatSpider, PetType::YellowDuck, PetType::Error}, PetType::GreenDuck},  // stage 11
    {2, {PetType::RedCrab, PetType::OneTail, PetType::Error}, PetType::GreenJelly},  // stage 12
    {2, {PetType::OneTail, PetType::OneTail, PetType::Error}, PetType::TwoTail},  // stage 13
    {2, {PetType::GreenJelly, PetType::GreenDuck, PetType::Error}, PetType::BrownSpider},  // stage 14
    {2, {PetType::BrownSpider, PetType::GreenFrog, PetType::Error}, PetType::GoblinClub},  // stage 15
    {2, {PetType::GreenDuck, PetType::GreenJelly, PetType::Error}, PetType::HatToad},  // stage 16
    {2, {PetType::TwoTail, PetType::GreenJelly, PetType::Error}, PetType::BlackSpider},  // stage 17
    {2, {PetType::HatToad, PetType::TwoTail, PetType::Error}, PetType::GreenSalamandra},  // stage 18
    {2, {PetType::HatToad, PetType::TwoTail, PetType::Error}, PetType::GreenSnake},  // stage 19
    {2, {PetType::GoblinClub, PetType::GreenSnake, PetType::Error}, PetType::GreenBush},  // stage 20
    {2, {PetType::GreenSalamandra, PetType::GreenSnake, PetType::Error}, PetType::RedFrog},  // stage 21
    {2, {PetType::GreenSalamandra, PetType::BlackSpider, PetType::Error}, PetType::FlyingEye},  // stage 22
    {2, {PetType::GreenBush, PetType::RedFrog, PetType::Error}, PetType::BrownBear},  // stage 23
    {2, {PetType::GreenBush, PetType::FlyingEye, PetType::Error}, PetType::Bird},  // stage 24
    {2, {PetType::GreenBush, PetType::RedFrog, PetType::Error}, PetType::BlueCrab},  // stage 25
    {2, {PetType::GreenSnake, PetType::RedFrog, PetType::Error}, PetType::GoblinDagger},  // stage 26
    {2, {PetType::GreenSnake, PetType::RedFrog, PetType::Error}, PetType::GoblinHammer},  // stage 27
    {2, {PetType::FlyingEye, PetType::BrownBear, PetType::Error}, PetType::GreenDemigrif},  // stage 28
    {2, {PetType::GoblinHammer, PetType::GoblinDagger, PetType::Error}, PetType::GoblinSword},  // stage 29
    {2, {PetType::FlyingEye, PetType::BrownBear, PetType::Error}, PetType::GreyRat},  // stage 30
    {3, {PetType::GreyRat, PetType::BrownBear, PetType::HatToad}, PetType::BrownPig},  // stage 31
    {3, {PetType::GreenJelly, PetType::BrownBear, PetType::BlackSpider}, PetType::BloodyJelly},  // stage 32
    {3, {PetType::GreenJelly, PetType::BrownBear, PetType::BlackSpider}, PetType::BloodyJelly},  // stage 33
    {3, {PetType::BloodyJelly, PetType::BrownPig, PetType::GreyRat}, PetType::Squid},  // stage 34
    {3, {PetType::FlyingEye, PetType::BrownBear, PetType::YellowSnake}, PetType::GreenDemigrif},  // stage 35
    {3, {PetType::GoblinHammer, PetType::GoblinDagger, PetType::GoblinClub}, PetType::GoblinSword},  // stage 36
    {3, {PetType::BrownMushroom, PetType::BrownBear, PetType::TwoTail}, PetType::GreyRat},  // stage 37
    {3, {PetType::GreyRat, PetType::BrownBear, PetType::HatToad}, PetType::BrownPig},  // stage 38
    {3, {PetType::GreenJelly, PetType::BrownBear, PetType::BlackSpider}, PetType::BloodyJelly},  // stage 39
    {3, {PetType::GreenJelly, PetType::BrownBear, PetType::BlackSpider}, PetType::BloodyJelly},  // stage 40
    {3, {PetType::BloodyJelly, PetType::BrownPig, PetType::GreyRat}, PetType::BrownMushroom},  // stage 41
    {3, {PetType::Squid, PetType::BrownPig, PetType::TwoTail}, PetType::BlueWolf},  // stage 42
    {3, {PetType::HatCat, PetType::HatSpider, PetType::HatToad}, PetType::HatCat},  // stage 43
    {3, {PetType::ThreeTail, PetType::TwoTail, PetType::OneTail}, PetType::ThreeTail},  // stage 44
    {3, {PetType::FlyingEye, PetType::BlackSpider, PetType::BrownBear}, PetType::BrownSpirit},  // stage 45
    {3, {PetType::GreenDemigrif, PetType::BrownMushroom, PetType::GreenBush}, PetType::BlueHellHound},  // stage 46
    {3, {PetType::GreenSalamandra, PetType::BrownSpirit, PetType::Squid}, PetType::BlueSpirit},  // stage 47
    {3, {PetType::BrownMushroom, PetType::BrownSpider, PetType::GreenBush}, PetType::BlueManticora},  // stage 48
    {3, {PetType::BrownSpider, PetType::BlackSpider, PetType::RedSpider}, PetType::PurpleSpider},  // stage 49
    {3, {PetType::BrownStump, PetType::GreenBush, PetType::BrownBear}, PetType::DarkStump},  // stage 50
    {3, {PetType::GreenBush, PetType::BrownStump, PetType::DarkStump}, PetType::PurpleBush},  // stage 51
    {3, {PetType::ThreeTail, PetType::BlueCrab, PetType::GoblinSword}, PetType::RoyalManticora},  // stage 52
    {3, {PetType::BloodyJelly, PetType::BrownPig, PetType::GreenSalamandra}, PetType::FireSalamandra},  // stage 53
    {3, {PetType::BlueSpirit, PetType::BlueCrab, PetType::BloodyJelly}, PetType::BlackWolf},  // stage 54
    {3, {PetType::BrownBear, PetType::BrownPig, PetType::BrownMushroom}, PetType::BrownBoar},  // stage 55
    {3, {PetType::DarkStump, PetType::GreenBush, PetType::PurpleBush}, PetType::BrownStump},  // stage 56
    {3, {PetType::PinkPig, PetType::BrownPig, PetType::BrownBoar}, PetType::BlackBoar},  // stage 57
    {3, {PetType::Bird, PetType::HatCat, PetType::GreyRat}, PetType::Rabbit},  // stage 58
    {3, {PetType::Rabbit, PetType::BrownPig, PetType::Squid}, PetType::SpottedRabbit},  // stage 59
    {3, {PetType::RoyalManticora, PetType::BrownSpirit, PetType::FlyingEye}, PetType::Beholder},  // stage 60
    {3, {PetType::GreenBush, PetType::PurpleBush, PetType::BrownStump}, PetType::DarkStump},  // stage 61
    {3, {PetType::GreenBush, PetType::BrownStump, PetType::DarkStump}, PetType::PurpleBush},  // stage 62
    {3, {PetType::BlueManticora, PetType::BlackWolf, PetType::BlueWolf}, PetType::RoyalManticora},  // stage 63
    {3, {PetType::GreenSalamandra, PetType::Fairy, PetType::SpottedRabbit}, PetType::FireSalamandra},  // stage 64
    {3, {PetType::Demon, PetType::Fairy, PetType::Cube}, PetType::BlackWolf},  // stage 65
    {3, {PetType::Eagle, PetType::Eagle, PetType::BlackWolf}, PetType::BrownBoar},  // stage 66
    {3, {PetType::Squid, PetType::BrownPig, PetType::TwoTail}, PetType::BrownStump},  // stage 67
    {3, {PetType::ThreeTail, PetType::BlueSpirit, PetType::BlueManticora}, PetType::BlackBoar},  // stage 68
    {3, {PetType::Beholder, PetType::Fairy, PetType::BrownBoar}, PetType::Cube},  // stage 69
    {3, {PetType::PurpleSpider, PetType::BlueHellHound, PetType::HatCat}, PetType::Eagle},  // stage 70
    {3, {PetType::Cube, PetType::Fairy, PetType::Beholder}, PetType::Demon},  // stage 71
    {3, {PetType::Beholder, PetType::PurpleBush, PetType::ThreeTail}, PetType::Fairy},  // stage 72
    {3, {PetType::BlackBoar, PetType::BlackWolf, PetType::BlueHellHound}, PetType::BlueWolf},  // stage 73
    {3, {PetType::HatCat, PetType::HatSpider, PetType::HatToad}, PetType::HatCat},  // stage 74
    {3, {PetType::BlueHellHound, PetType::BlueSpirit, PetType::DarkStump}, PetType::ThreeTail},  // stage 75
    {3, {PetType::DarkStump, PetType::Beholder, PetType::SpottedRabbit}, PetType::BrownSpirit},  // stage 76
    {3, {PetType::Fairy, PetType::BlueManticora, PetType::RoyalManticora}, PetType::BlueHellHound},  // stage 77
    {3, {PetType::RoyalManticora, PetType::Rabbit, PetType::BlackBoar}, PetType::BlueSpirit},  // stage 78
    {3, {PetType::RoyalManticora, PetType::BlueHellHound, PetType::PurpleBush}, PetType::BlueManticora},  // stage 79
    {3, {PetType::Demon, PetType::Fairy, PetType::Eagle}, PetType::EarthGolem},  // stage 80
}};

// Daily dungeons in DailyStageType order; the boss is a BossMonsterType.
constexpr std::array<StageSpecies, StageInfo::kDailyDungeonCount> kDailyDungeons = {{
    {3, {PetType::GoblinSword, PetType::GoblinHammer, PetType::GoblinClub},
     static_cast<PetType>(BossMonsterType::BlackTroll)},
    {3, {PetType::BrownWolf, PetType::GreyWolf, PetType::BlackWolf},
     static_cast<PetType>(BossMonsterType::BlackWerewolf)},
    {3, {PetType::EarthGolem, PetType::FlameGolem, PetType::IceGolem},
     static_cast<PetType>(BossMonsterType::BlueDragon)},
    {3, {PetType::FireSalamandra, PetType::GreenSalamandra, PetType::RoyalManticora},
     static_cast<PetType>(BossMonsterType::RedRex)},
}};

// A limit for one species entry in one wave, not for the whole wave: three species at the cap
// would still make 90 monsters.
constexpr int kStageSpawnCap = 30;
// Also per species entry. With the three species of the special dungeons, (w + 18) / 3 passes it
// only from w = 60, where it gives 26.
constexpr int kSpecialSpawnCap = 25;

}  // namespace

// nIndex counts from 0 in both tables. The flag picks the table here and, kept in the member, the
// spawn formula later. An index below 0 or past the normal stages finds no row, which leaves the
// species list empty and gives waves without monsters.
StageInfo::StageInfo(int nIndex, bool bIsDailyDungeon) : nStageNumber(nIndex), bIsDailyDungeon(bIsDailyDungeon) {
    const StageSpecies* row = nullptr;
    if (bIsDailyDungeon && nIndex >= 0 && nIndex < kDailyDungeonCount) {
        row = &kDailyDungeons[static_cast<size_t>(nIndex)];
    } else if (nIndex >= 0 && nIndex < kNormalStageCount) {
        row = &kNormalStages[static_cast<size_t>(nIndex)];
    }
    if (row) {
        // Only the first nCount entries are taken, so the Error filler of the two-species rows
        // never becomes a monster to spawn.
        listMonsterTypeList.assign(row->eSpecies.begin(), row->eSpecies.begin() + row->nCount);
        eBossMonsterType = row->eBoss;
    }
    // Half the index, rounded down, comes on top of it, so levels rise by 1 and 2 in turn: index 0
    // gives 1, 1 gives 2, 2 gives 4, and 79 gives 79 + 39 + 1 = 119. The daily dungeons use the
    // same formula and get 1, 2, 4 and 5.
    nStageMonsterLevel = nIndex + nIndex / 2 + 1;
    // Has to follow the species assignment, since the counts are laid out and divided by the
    // length of that list.
    SetSpawnCount();
}

// Builds a table indexed by wave, then by position in the species list, with the same count for
// each species of a wave. The divisions drop their remainder, so a wave can hold fewer monsters
// than its numerator: 5 shared by three species gives 1 each, 3 in all.
void StageInfo::SetSpawnCount() {
    const int n = static_cast<int>(listMonsterTypeList.size());
    // Rises by one every three stages, from 0 at index 0 to 26 at index 79. Only the later waves
    // of normal stages use it.
    const int s = nStageNumber / 3;
    // Makes up for a short species list: one species is tripled, two are doubled, three stay as
    // they are. The step from two species to three therefore lowers the numbers: at w = 4 stage 30
    // has 22 of each of its two species, 44 in all, while stage 31 has 8 of each of three, 24 in
    // all.
    const int m = n <= 2 ? 4 - n : 1;
    // assign replaces the old table, so a repeated call rebuilds the counts instead of adding
    // waves. The wave rows exist even for n = 0, and each then sums to 0.
    nMonsterSpawnCountList.assign(kWaveCount, std::vector<int>(static_cast<size_t>(n), 0));
    if (n == 0) return;  // a row without species spawns nothing (and divides by nothing)
    for (int w = 0; w < kWaveCount; ++w) {
        int c;
        // Daily dungeons do not scale with their index. With their three species, w = 0 to 4 give
        // 1, 2, 4, 5 and 7 of each.
        if (bIsDailyDungeon) {
            if (w < 2) c = (w + 5) / n;
            else if (w < 4) c = (w + 12) / n;
            else c = (w + 18) / n;
        } else {
            // The first two waves use neither s nor m, so they are alike in all stages with
            // equally many species. For w = 0 to 4, index 0 (n = 2, s = 0, m = 2) gets 2, 3, 6, 8
            // and 14 of each species; index 79 (n = 3, s = 26, m = 1) gets 1, 2, 11, 11 and 13.
            if (w < 2) c = (w + 5) / n;
            else if (w < 4) c = m * ((s + w / 3 + 7) / n);
            else c = m * ((s + w / 2 + 12) / n);
        }
        // Comes after the multiplication by m, so a doubled or tripled count is held to the cap as
        // well.
        c = std::min(c, kStageSpawnCap);
        std::fill(nMonsterSpawnCountList[static_cast<size_t>(w)].begin(),
                  nMonsterSpawnCountList[static_cast<size_t>(w)].end(), c);
    }
}

// Uses no stage number, so it suits rows made without an index; the species list must be set
// before the call. Its middle step lasts one wave longer than in a daily dungeon: with three
// species, w = 0 to 5 give 1, 2, 4, 5, 5 and 7 of each, whereas a daily dungeon already has 7 at w
// = 4.
void StageInfo::SetSpawnCount_SpecialDungeon() {
    const int n = static_cast<int>(listMonsterTypeList.size());
    nMonsterSpawnCountList.assign(kWaveCount, std::vector<int>(static_cast<size_t>(n), 0));
    if (n == 0) return;
    for (int w = 0; w < kWaveCount; ++w) {
        int c;
        if (w < 2) c = (w + 5) / n;
        else if (w < 5) c = (w + 12) / n;
        else c = (w + 18) / n;
        c = std::min(c, kSpecialSpawnCap);
        std::fill(nMonsterSpawnCountList[static_cast<size_t>(w)].begin(),
                  nMonsterSpawnCountList[static_cast<size_t>(w)].end(), c);
    }
}

// The lists are copied by value, so a battle can change its copy, such as the level, without
// touching the table row. nStageNumber and bIsDailyDungeon are not carried over: the target keeps
// its own, and calling SetSpawnCount on it would compute from those.
void StageInfo::Copy(StageInfo& stageInfo) const {
    stageInfo.eBossMonsterType = eBossMonsterType;
    stageInfo.listMonsterTypeList = listMonsterTypeList;
    stageInfo.nMonsterSpawnCountList = nMonsterSpawnCountList;
    stageInfo.nStageMonsterLevel = nStageMonsterLevel;
}

// A wave outside the table counts 0 instead of reading past the end; the experience queries of
// StageDatabase rely on that to reject a bad wave number.
int StageInfo::GetWaveMonsterCount(int nWave) const {
    if (nWave < 0 || nWave >= static_cast<int>(nMonsterSpawnCountList.size())) return 0;
    int sum = 0;
    for (int c : nMonsterSpawnCountList[static_cast<size_t>(nWave)]) sum += c;
    return sum;
}

// Walks the waves that are present, so an empty table gives 0. The boss is not in the sum; the
// hunt quotas add it themselves.
int StageInfo::GetTotalSpawnCount() const {
    int sum = 0;
    for (int w = 0; w < static_cast<int>(nMonsterSpawnCountList.size()); ++w) sum += GetWaveMonsterCount(w);
    return sum;
}
