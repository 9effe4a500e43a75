/*
 * Checks the pet table that PetDatabase::Get() hands out: row counts, sample rows, lookups by
 * species and by boss number, and the random picks. The tests share one database through Db() and
 * only read it. Sample rows and lookups are tied to fixed positions in the lists, so the order of
 * the rows matters as well as their content. The random tests seed engine::Random first and gather
 * many draws in a set, so they compare which species can come up and not how often.
 */
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <vector>

#include "engine/text/Random.h"
#include "data/PetDatabase.h"

namespace {

const PetDatabase& Db() { return PetDatabase::Get(); }

TEST(PetDatabase, RowCountsAndRatingCounts) {
    // The five rating counts below add up to the species rows: 10 + 24 + 24 + 10 + 4 = 72. The
    // four bosses stand in their own list and are not part of that sum.
    EXPECT_EQ(Db().petList.size(), 72u);
    EXPECT_EQ(Db().petBossMonsterList.size(), 4u);
    EXPECT_EQ(Db().nNormalPetCount, 10);
    EXPECT_EQ(Db().nRarePetCount, 24);
    EXPECT_EQ(Db().nUniquePetCount, 24);
    EXPECT_EQ(Db().nLegendPetCount, 10);
    EXPECT_EQ(Db().nEpicPetCount, 4);
    EXPECT_EQ(PetDatabase::instance, &PetDatabase::Get());
}

struct RowCase {
    // Position in petList, the number GetPetIndex returns for the species; moving a row in the
    // table breaks these cases.
    int index;
    PetType type;
    PetCombatType combat;
    PropertyType property;
    PetRating rating;
    float atk;
    int hp;
    float str, dex, inT;  // as in the table; the row holds them doubled
    bool mix, gacha;
};

TEST(PetDatabase, SpotCheckedRows) {
    const RowCase cases[] = {
        {0, PetType::GreenFrog, PetCombatType::Attacker, PropertyType::None, PetRating::Normal, 2, 10, 2, 1, 2, false, false},
        {2, PetType::PinkPig, PetCombatType::Deffence, PropertyType::Land, PetRating::Normal, 2, 10, 2, 2, 1, false, false},
        {4, PetType::OneTail, PetCombatType::Attacker, PropertyType::Fire, PetRating::Normal, 2, 10, 1, 2, 2, false, false},
        {7, PetType::YellowBee, PetCombatType::Attacker, PropertyType::Light, PetRating::Normal, 2, 10, 2, 2.5f, 1, false, false},
        {22, PetType::BrownBear, PetCombatType::Attacker, PropertyType::Lightning, PetRating::Rare, 4, 15, 4, 2, 1, false, false},
        {33, PetType::Squid, PetCombatType::Attacker, PropertyType::Water, PetRating::Rare, 3, 15, 4, 3, 1.5f, true, false},
        {51, PetType::SpottedRabbit, PetCombatType::Attacker, PropertyType::None, PetRating::Unique, 3.8f, 20, 2, 4, 2.5f, false, false},
        {57, PetType::EarthGolem, PetCombatType::Deffence, PropertyType::Land, PetRating::Unique, 5, 20, 3.5f, 3, 3, true, false},
        {64, PetType::Panda, PetCombatType::Attacker, PropertyType::Lightning, PetRating::Legend, 6, 30, 4, 3, 3.5f, false, false},
        {69, PetType::Nightmare, PetCombatType::Attacker, PropertyType::Fire, PetRating::Epic, 10, 50, 5, 5, 3, false, true},
        {70, PetType::Puppet, PetCombatType::Attacker, PropertyType::Light, PetRating::Epic, 10, 50, 3, 5, 5, true, false},
        {71, PetType::CursePuppet, PetCombatType::Attacker, PropertyType::Darkness, PetRating::Epic, 10, 50, 4.5f, 3.5f, 5, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.index);
        const PetStat& row = Db().petList.at(c.index);
        EXPECT_EQ(row.eType, c.type);
        EXPECT_EQ(row.ePetCombatType, c.combat);
        EXPECT_EQ(row.ePetProperty, c.property);
        EXPECT_EQ(row.ePetRating, c.rating);
        EXPECT_EQ(row.fAtk, c.atk);
        EXPECT_EQ(row.nHp, c.hp);
        // The comparison is exact, with no tolerance. Doubling a float of this size loses nothing,
        // so YellowBee's 2.5f gives exactly 5 for fDex.
        EXPECT_EQ(row.fStr, c.str * 2);
        EXPECT_EQ(row.fDex, c.dex * 2);
        EXPECT_EQ(row.fInt, c.inT * 2);
        EXPECT_EQ(row.bIsMixPet, c.mix);
        EXPECT_EQ(row.bIsGachaOnly, c.gacha);
        EXPECT_FALSE(row.bIsDropOnly);
        EXPECT_EQ(row.nLevel, 1);
        EXPECT_EQ(row.fDef, 0.0f);
    }
}

TEST(PetDatabase, EverySpeciesAtMostOnceAndFlagCounts) {
    std::set<PetType> seen;
    int mix = 0, gacha = 0;
    for (const PetStat& row : Db().petList) {
        // insert().second is false for a species already seen. Lookups by PetType rest on this, as
        // a second row of the same species would leave two candidates for one key.
        EXPECT_TRUE(seen.insert(row.eType).second) << static_cast<int>(row.eType);
        // The flags add as 0 or 1. The totals, 11 + 3 = 14, match the rows that the random pick
        // without mixed pets leaves out, 72 - (10 + 23 + 18 + 7), so no row is both mixed and
        // gacha-only.
        mix += row.bIsMixPet;
        gacha += row.bIsGachaOnly;
    }
    EXPECT_EQ(mix, 11);
    EXPECT_EQ(gacha, 3);
}

TEST(PetDatabase, Lookups) {
    const PetStat* pig = Db().GetPetInfo(PetType::PinkPig);
    ASSERT_NE(pig, nullptr);
    // Compares addresses: the lookup returns a pointer into petList and not to a copy.
    EXPECT_EQ(pig, &Db().petList[2]);
    EXPECT_EQ(Db().GetPetIndex(PetType::BrownBear), 22);
    EXPECT_EQ(Db().GetPetIndex(PetType::Witch), -1);
    EXPECT_EQ(Db().GetPetIndex(PetType::Error), -1);

    // BossMonsterType 0 is BlackTroll among the bosses and BrownBear among the species.
    const PetStat* troll = Db().GetBossMonsterInfo(0);
    ASSERT_NE(troll, nullptr);
    EXPECT_EQ(troll->strPetName, "BlackTroll");
    EXPECT_EQ(Db().GetPetInfo(static_cast<PetType>(0)), &Db().petList[22]);
    EXPECT_EQ(Db().GetBossMonsterInfo(4), nullptr);
}

TEST(PetDatabase, SpeciesWithoutRowGiveNone) {
    // Named species with no row, among them monsters of the stage tables.
    for (PetType t : {PetType::PurpleMushroom, PetType::FlameGolem, PetType::KnightSpecter, PetType::SpearmanSpecter,
                      PetType::TheifSpecter, PetType::Phoenix, PetType::Witch, PetType::Error}) {
        EXPECT_EQ(Db().GetPetInfo(t), nullptr) << static_cast<int>(t);
        EXPECT_EQ(Db().GetPetIndex(t), -1) << static_cast<int>(t);
    }
}

TEST(PetDatabase, BossRows) {
    const PropertyType props[] = {PropertyType::Land, PropertyType::Darkness, PropertyType::Water, PropertyType::Fire};
    const char* names[] = {"BlackTroll", "BlackWerewolf", "BlueDragon", "RedRex"};
    for (int i = 0; i < 4; ++i) {
        const PetStat& boss = Db().petBossMonsterList[i];
        // A boss row's eType is its position in the boss list and not a species, so passing it to
        // GetPetInfo would find an unrelated row or none.
        EXPECT_EQ(static_cast<int>(boss.eType), i);
        EXPECT_EQ(boss.strPetName, names[i]);
        EXPECT_EQ(boss.ePetProperty, props[i]);
        EXPECT_EQ(boss.ePetRating, PetRating::Epic);
        EXPECT_EQ(boss.ePetCombatType, PetCombatType::Attacker);
        EXPECT_EQ(boss.fAtk, 11.5f);
        EXPECT_EQ(boss.nHp, 120);
        EXPECT_EQ(boss.fStr, 12.0f);
        EXPECT_EQ(boss.fDex, 10.0f);
        EXPECT_EQ(boss.fInt, 6.0f);
    }
}

// Collects the distinct results of n draws. The size of the set is compared with the number of
// candidates, so n must be large enough that none is missed: with 23 evenly drawn candidates, the
// chance that a given one is absent after 3000 draws is (22/23)^3000, practically nil.
std::set<PetType> Sample(const std::function<PetType()>& draw, int n = 3000) {
    std::set<PetType> out;
    for (int i = 0; i < n; ++i) out.insert(draw());
    return out;
}

TEST(PetDatabase, RandomPetWithoutMixPicksOnlyEligibleRows) {
    engine::Random::InitState(11);
    // Rows of each rating less those with a flag: Rare loses 1 of 24, Unique 6 of 24, Legend 3 of
    // 10. Epic has no candidate and is checked at the end.
    const std::pair<PetRating, size_t> expected[] = {
        {PetRating::Normal, 10}, {PetRating::Rare, 23}, {PetRating::Unique, 18}, {PetRating::Legend, 7}};
    for (auto [rating, count] : expected) {
        auto got = Sample([&] { return Db().GetRandomPetTypeWihtoutMix(rating); });
        EXPECT_EQ(got.size(), count) << static_cast<int>(rating);
        for (PetType t : got) {
            const PetStat* row = Db().GetPetInfo(t);
            ASSERT_NE(row, nullptr);
            EXPECT_EQ(row->ePetRating, rating);
            EXPECT_FALSE(row->bIsMixPet || row->bIsGachaOnly || row->bIsDropOnly);
        }
    }
    EXPECT_EQ(Sample([] { return Db().GetRandomPetTypeWihtoutMix(PetRating::Rare); }).count(PetType::Squid), 0u);
    EXPECT_EQ(Sample([] { return Db().GetRandomPetTypeWihtoutMix(PetRating::Legend); }),
              (std::set<PetType>{PetType::GoldenDemigrif, PetType::BlackBear, PetType::RedHellHound, PetType::BrownWolf,
                                 PetType::GreyWolf, PetType::BlackCat, PetType::Panda}));
    // Every Epic row carries a flag: there is nothing to draw.
    EXPECT_EQ(Db().GetRandomPetTypeWihtoutMix(PetRating::Epic), PetType::Error);
}

TEST(PetDatabase, RandomLegendPetNeverRepeatsTheCurrentOne) {
    engine::Random::InitState(12);
    // BlackCat is one of ten Legend rows, so nine remain. Unlike the pick without mix, this one
    // also reaches the three flagged Legend rows. Passing Error excludes nothing, since no row has
    // that type, and all ten come up.
    auto others = Sample([] { return Db().GetRandomLegendPet(PetType::BlackCat); });
    EXPECT_EQ(others.size(), 9u);
    EXPECT_EQ(others.count(PetType::BlackCat), 0u);
    auto all = Sample([] { return Db().GetRandomLegendPet(PetType::Error); });
    EXPECT_EQ(all.size(), 10u);
    for (PetType t : all) EXPECT_EQ(Db().GetPetInfo(t)->ePetRating, PetRating::Legend);
}

}  // namespace
