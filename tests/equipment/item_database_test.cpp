/*
 * Pins down the item table and the numbers derived from it: rows and their order, base stats,
 * rating bonuses, prices, names, lookups and re-rating. Tests read the shared records through
 * Table and Row, while a lookup by id alone gives a copy they may change. Two sets of factors run
 * through the expected values: base stats are multiplied by 1, 1.25, 1.5, 2 and 2.5 from Normal to
 * Epic, bonuses by 1.25, 1.5 and 2 from Unique on. The random tests set a fixed seed first, so
 * that their draws can be repeated.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <map>
#include <string>

#include "engine/assets/LocaleTable.h"
#include "engine/text/Random.h"
#include "data/ItemDatabase.h"

namespace {

// In rising order, so that position r equals the enum value and the loops can use one for the
// other.
constexpr std::array<ItemRating, 5> kRatings = {ItemRating::Normal, ItemRating::Rare, ItemRating::Unique,
                                               ItemRating::Legend, ItemRating::Epic};

const ItemDatabase& Table() { return ItemDatabase::Get(); }

// Reports a missing row but still returns a reference, to a default Item, so the caller's checks
// go on without touching a null pointer. ASSERT cannot be used here, because the function returns
// a value.
const Item& Row(int id, ItemRating rating) {
    const Item* row = Table().GetItemInfo(id, rating);
    EXPECT_NE(row, nullptr) << "id " << id << " rating " << static_cast<int>(rating);
    static const Item empty;
    return row ? *row : empty;
}

// Each comparison gives a bool that adds as 0 or 1, so the sum is the number of base stats that
// are set. Rating bonuses are not counted.
int NonZeroBaseStats(const Item& item) {
    return (item.fAtk != 0) + (item.fCriPer != 0) + (item.fMeatCreateSpeed != 0) + (item.fEnhanceDamagePer != 0) +
           (item.nMaximumMeatAmount != 0) + (item.nHp != 0);
}

// True as soon as one bonus field is set. A bonus field added to Item has to be added here and in
// ExpectSameStats too, or these tests will not notice it.
bool HasRatingBonus(const Item& item) {
    return item.fRatingAtkEffectCount != 0 || item.fRatingAtkEffectPercent != 0 || item.fRatingCriEffectPercent != 0 ||
           item.fRatingMeatCreateEffectCount != 0 || item.fRatingMeatCreateEffectPercent != 0 ||
           item.fRatingEnhanceDamageEffectPercent != 0 || item.nRatingShieldHpEffectCount != 0 ||
           item.fRatingShieldHpEffectPercent != 0 || item.nRatingMaximumMeatEffectCount != 0 ||
           item.fRatingMaximumMeatEffectPercent != 0;
}

// Compares floats exactly, without a tolerance: a re-rated copy has to match the table to the last
// bit. Id, name, count and rating are left to the caller.
void ExpectSameStats(const Item& a, const Item& b) {
    EXPECT_EQ(a.fAtk, b.fAtk);
    EXPECT_EQ(a.fCriPer, b.fCriPer);
    EXPECT_EQ(a.fMeatCreateSpeed, b.fMeatCreateSpeed);
    EXPECT_EQ(a.fEnhanceDamagePer, b.fEnhanceDamagePer);
    EXPECT_EQ(a.nMaximumMeatAmount, b.nMaximumMeatAmount);
    EXPECT_EQ(a.nHp, b.nHp);
    EXPECT_EQ(a.fRatingAtkEffectCount, b.fRatingAtkEffectCount);
    EXPECT_EQ(a.fRatingAtkEffectPercent, b.fRatingAtkEffectPercent);
    EXPECT_EQ(a.fRatingCriEffectPercent, b.fRatingCriEffectPercent);
    EXPECT_EQ(a.fRatingMeatCreateEffectCount, b.fRatingMeatCreateEffectCount);
    EXPECT_EQ(a.fRatingMeatCreateEffectPercent, b.fRatingMeatCreateEffectPercent);
    EXPECT_EQ(a.fRatingEnhanceDamageEffectPercent, b.fRatingEnhanceDamageEffectPercent);
    EXPECT_EQ(a.nRatingShieldHpEffectCount, b.nRatingShieldHpEffectCount);
    EXPECT_EQ(a.fRatingShieldHpEffectPercent, b.fRatingShieldHpEffectPercent);
    EXPECT_EQ(a.nRatingMaximumMeatEffectCount, b.nRatingMaximumMeatEffectCount);
    EXPECT_EQ(a.fRatingMaximumMeatEffectPercent, b.fRatingMaximumMeatEffectPercent);
}

}  // namespace

TEST(ItemDatabaseRows, CountsAndOrder) {
    const auto& rows = Table().itemList;
    // 6 types * 9 tiers * 5 ratings make 270 equipment rows; 8 rows with a single rating and 16 *
    // 5 = 80 box rows bring the total to 358.
    ASSERT_EQ(rows.size(), 358u);

    // Equipment: type, then tier, then rating.
    int i = 0;
    for (int type = 0; type <= 5; ++type)
        for (int tier = 1; tier <= 9; ++tier)
            for (ItemRating rating : kRatings) {
                // The counter runs on through all three blocks, so one missing or extra row would
                // shift everything after it.
                const Item& row = rows[i++];
                // Type 2 and tier 5 give 10000 + 20000 + 4 = 30004. ASSERT stops at the first
                // misplaced row, which spares a flood of failures from the rows behind it.
                ASSERT_EQ(row.nItemID, 10000 + 10000 * type + tier - 1) << "row " << i - 1;
                EXPECT_EQ(row.eItemRating, rating);
                EXPECT_EQ(row.nItemTier, tier);
                EXPECT_EQ(row.eItemType, ItemType::Equip);
                EXPECT_EQ(row.eEquipType, static_cast<EquipType>(type));
                EXPECT_EQ(row.nItemCount, 1);
            }
    ASSERT_EQ(i, 270);

    for (int id : {90000, 90001, 90002, 90003, 99990, 99991, 99992, 99999}) {
        const Item& row = rows[i++];
        EXPECT_EQ(row.nItemID, id);
        EXPECT_EQ(row.eItemRating, ItemRating::Rare);
        EXPECT_EQ(row.nItemTier, 0);
        EXPECT_EQ(row.eItemType, ItemType::Etc);
        EXPECT_EQ(row.eEquipType, EquipType::Not);
        EXPECT_EQ(row.nItemCount, 1);
    }

    for (ItemRating rating : kRatings)
        for (int id = 90004; id <= 90019; ++id) {
            // Rating is the outer loop here and the id the inner one, the reverse of the equipment
            // block: sixteen Normal boxes come first, then sixteen Rare ones.
            const Item& row = rows[i++];
            EXPECT_EQ(row.nItemID, id);
            EXPECT_EQ(row.eItemRating, rating);
            // 90004 is tier 1 and 90019 is tier 16, so boxes go beyond the nine tiers of
            // equipment.
            EXPECT_EQ(row.nItemTier, id - 90003);
            EXPECT_EQ(row.eItemType, ItemType::Etc);
            EXPECT_EQ(row.eEquipType, EquipType::Not);
        }
    EXPECT_EQ(i, 358);
}

TEST(ItemDatabaseRows, EquipmentHasOneBaseStatAndBonusesOnlyFromUnique) {
    for (const Item& row : Table().itemList) {
        // Currencies and boxes must carry no stats at all; they are done after these two checks.
        if (row.eItemType != ItemType::Equip) {
            EXPECT_EQ(NonZeroBaseStats(row), 0) << row.nItemID;
            EXPECT_FALSE(HasRatingBonus(row)) << row.nItemID;
            continue;
        }
        EXPECT_EQ(NonZeroBaseStats(row), 1) << row.nItemID;
        // Relies on the order of the enum: Unique, Legend and Epic pass, Normal and Rare do not.
        // The comparison below works both ways, so a bonus on a Rare row fails just like a missing
        // one on an Epic row.
        const bool bonus = row.eItemRating >= ItemRating::Unique;
        EXPECT_EQ(HasRatingBonus(row), bonus) << row.nItemID << " rating " << static_cast<int>(row.eItemRating);
        EXPECT_EQ(row.fRatingShieldHpEffectPercent, 0.0f);
    }
}

TEST(ItemDatabaseRows, IconsByIdPath) {
    const Item& row = Row(20004, ItemRating::Legend);
    // The sprite pointer is null on a default Item, so it is checked before the path is read. The
    // path holds the id but no rating.
    ASSERT_NE(row.spriteItemImage, nullptr);
    EXPECT_EQ(row.spriteItemImage->path, "ItemIcon/20004");
    EXPECT_EQ(Row(90007, ItemRating::Epic).spriteItemImage->path, "ItemIcon/90007");
}

// Base stats per rating, from the balance sheet.
struct BaseStatCase {
    int id;
    std::array<int, 5> values;  // Normal..Epic
    // A pointer to member lets one loop read nHp for armour and nMaximumMeatAmount for rings.
    int Item::*field;
};

TEST(ItemBaseStats, IntegerStatsPerRating) {
    // The factor is applied to the whole Normal value and the fraction is dropped: 714 * 1.25 =
    // 892.5 gives 892, and 107 * 2.5 = 267.5 gives 267.
    const BaseStatCase cases[] = {
        {10000, {26, 32, 39, 52, 65}, &Item::nHp},          // Armor tier 1
        {10008, {714, 892, 1071, 1428, 1785}, &Item::nHp},  // Armor tier 9
        {10004, {265, 331, 397, 530, 662}, &Item::nHp},     // Armor tier 5: 265.00000000000006 in double
        {30000, {3, 3, 4, 6, 7}, &Item::nMaximumMeatAmount},  // Ring tier 1
        {30008, {107, 133, 160, 214, 267}, &Item::nMaximumMeatAmount},  // Ring tier 9
    };
    for (const auto& c : cases)
        for (int r = 0; r < 5; ++r)
            EXPECT_EQ(Row(c.id, kRatings[r]).*c.field, c.values[r]) << "id " << c.id << " rating " << r;
}

TEST(ItemBaseStats, FloatStats) {
    // Glove and Necklace: (t * 0.33 + 1) * t in double, stored as float.
    EXPECT_EQ(Row(20005, ItemRating::Normal).fAtk, 17.88f);  // tier 6
    // The rating factor multiplies the base after it was stored as float, so the expected value is
    // written the same way; the comparison is exact.
    EXPECT_EQ(Row(20005, ItemRating::Unique).fAtk, 17.88f * 1.5f);
    EXPECT_EQ(Row(20000, ItemRating::Normal).fAtk, 1.33f);
    // Tier 4 gives 2.32 * 4 = 9.28. The formula worked out in double and the float literal on the
    // next line must meet in the same float.
    EXPECT_EQ(Row(60003, ItemRating::Normal).fMeatCreateSpeed, static_cast<float>((4 * 0.33 + 1) * 4));
    EXPECT_EQ(Row(60003, ItemRating::Normal).fMeatCreateSpeed, 9.28f);
    EXPECT_EQ(Row(60003, ItemRating::Epic).fMeatCreateSpeed, 9.28f * 2.5f);
    // Helmet and Shoes: the tier itself.
    EXPECT_EQ(Row(40006, ItemRating::Normal).fEnhanceDamagePer, 7.0f);
    // Unlike the integer stats these keep their fraction: 7 * 1.25 = 8.75.
    EXPECT_EQ(Row(40006, ItemRating::Rare).fEnhanceDamagePer, 8.75f);
    EXPECT_EQ(Row(50002, ItemRating::Legend).fCriPer, 6.0f);
}

// Both bonuses come from one amount times the rating factor: 3.75 / 1.25 and 6 / 2 are both 3,
// while 75 / 1.25 and 120 / 2 are both 60. The shield part starts at tier 6, so at tier 5 it is
// zero for each rating.
TEST(ItemRatingBonus, GloveCriticalAndShieldFromTierSix) {
    const Item& unique6 = Row(20005, ItemRating::Unique);
    EXPECT_EQ(unique6.fRatingCriEffectPercent, 3.75f);
    EXPECT_EQ(unique6.nRatingShieldHpEffectCount, 75);
    const Item& epic6 = Row(20005, ItemRating::Epic);
    EXPECT_EQ(epic6.fRatingCriEffectPercent, 6.0f);
    EXPECT_EQ(epic6.nRatingShieldHpEffectCount, 120);
    for (ItemRating r : kRatings) EXPECT_EQ(Row(20004, r).nRatingShieldHpEffectCount, 0);  // tier 5
}

TEST(ItemRatingBonus, ShoesAttackIsTruncated) {
    // The bonus is factor times tier with the fraction dropped, although the field is a float. At
    // tier 1 both 1.25 and 1.5 therefore end as 1.
    EXPECT_EQ(Row(50000, ItemRating::Unique).fRatingAtkEffectCount, 1.0f);
    EXPECT_EQ(Row(50000, ItemRating::Legend).fRatingAtkEffectCount, 1.0f);
    EXPECT_EQ(Row(50000, ItemRating::Epic).fRatingAtkEffectCount, 2.0f);
    EXPECT_EQ(Row(50006, ItemRating::Unique).fRatingAtkEffectCount, 8.0f);  // 1.25 * 7 = 8.75
}

TEST(ItemRatingBonus, PerTypeFormulas) {
    // Armor tier 6 Epic: 2 * (0.25 * 6) and, from tier 6, 2 * (0.35 * 6).
    const Item& armor = Row(10005, ItemRating::Epic);
    EXPECT_EQ(armor.fRatingEnhanceDamageEffectPercent, 3.0f);
    // Grouped like the rule above it, because float products can differ in the last bit when
    // grouped otherwise and EXPECT_EQ allows no difference.
    EXPECT_EQ(armor.fRatingAtkEffectCount, 2.0f * (0.35f * 6.0f));
    EXPECT_EQ(Row(10004, ItemRating::Epic).fRatingAtkEffectCount, 0.0f);  // tier 5
    EXPECT_EQ(Row(10008, ItemRating::Legend).fRatingAtkEffectCount, 1.5f * (0.35f * 9.0f));

    const Item& ring = Row(30007, ItemRating::Legend);  // tier 8
    // 1.5 * 8 = 12 for the meat count and 1.5 * 4 = 6 for the percentage.
    EXPECT_EQ(ring.fRatingMeatCreateEffectCount, 12.0f);
    EXPECT_EQ(ring.fRatingMaximumMeatEffectPercent, 6.0f);

    const Item& helmet = Row(40005, ItemRating::Unique);  // tier 6
    // 1.25 * 120 = 150 and, below, 1.25 * 3 = 3.75. The second bonus is absent one tier lower.
    EXPECT_EQ(helmet.nRatingShieldHpEffectCount, 150);
    EXPECT_EQ(helmet.fRatingMeatCreateEffectPercent, 3.75f);
    EXPECT_EQ(Row(40004, ItemRating::Unique).fRatingMeatCreateEffectPercent, 0.0f);

    const Item& shoes = Row(50008, ItemRating::Epic);  // tier 9
    EXPECT_EQ(shoes.fRatingMeatCreateEffectPercent, 9.0f);

    const Item& necklace = Row(60005, ItemRating::Legend);  // tier 6
    // 1.5 * 18 = 27, that is 3 for each of the six tiers before the factor. At tier 1 the same
    // rule gives 3.75, cut to 3.
    EXPECT_EQ(necklace.nRatingMaximumMeatEffectCount, 27);
    EXPECT_EQ(necklace.fRatingAtkEffectPercent, 4.5f);
    EXPECT_EQ(Row(60000, ItemRating::Unique).nRatingMaximumMeatEffectCount, 3);  // int(1.25 * 3)
}

TEST(ItemSellPrice, ByRatingOnly) {
    // The ids below mix types, tiers and a box to show that none of these matter. They all have
    // rows in the five ratings; a currency would not do, as it exists only as Rare.
    const std::map<ItemRating, int> prices = {{ItemRating::Normal, 10}, {ItemRating::Rare, 20},
                                              {ItemRating::Unique, 37}, {ItemRating::Legend, 60},
                                              {ItemRating::Epic, 100}};
    for (int id : {10000, 20004, 30008, 60003, 90010})
        for (auto [rating, price] : prices) EXPECT_EQ(Row(id, rating).GetItemSellPrice(), price) << id;
}

TEST(ItemNames, KeysOfRows) {
    // These are the stored keys, not translated names, so the test does not depend on the selected
    // language.
    const std::map<int, std::string> names = {
        {10003, "갑옷"},      {20003, "장갑"},        {30003, "반지"},        {40003, "투구"},
        {50003, "신발"},      {60003, "목걸이"},      {90000, "골드"},        {90001, "포인트"},
        {90002, "에너지"},    {90003, "펫 경험치"},   {99990, "장비 강화석"}, {99991, "스킬 강화석"},
        {99992, "방어벽 강화석"}, {99999, "경험치"},
    };
    for (const auto& [id, name] : names) {
        auto copy = Table().GetItemInfo(id);
        ASSERT_TRUE(copy.has_value()) << id;
        EXPECT_EQ(copy->strItemName, name) << id;
    }
}

TEST(ItemNames, BoxTextsAndDisplayName) {
    // A box of tier 3 names the range of ratings up to its own. The trailing space is part of the
    // text, because DisplayName puts the words for the box right behind it.
    const std::map<ItemRating, std::string> texts = {{ItemRating::Normal, "T3 Normal "},
                                                     {ItemRating::Rare, "T3 Normal~Rere "},
                                                     {ItemRating::Unique, "T3 Normal~Unique "},
                                                     {ItemRating::Legend, "T3 Normal~Legend "},
                                                     {ItemRating::Epic, "T3 Normal~Epic "}};
    for (const auto& [rating, text] : texts) EXPECT_EQ(Row(90006, rating).strItemName, text);
    EXPECT_EQ(Row(90019, ItemRating::Epic).strItemName, "T16 Normal~Epic ");

    auto& locale = engine::LocaleTable::Instance();
    // The checks that follow use EXPECT, which does not leave the function on failure, so the
    // language is put back at the end even when one fails.
    const auto saved = locale.GetLocale();
    locale.SetLocale(engine::Locale::English);
    const Item& box = Row(90006, ItemRating::Rare);
    EXPECT_EQ(box.DisplayName(), "T3 Normal~Rere Random Equipment Box");
    EXPECT_EQ(box.GetItemName(), locale.Get("T3 Normal~Rere "));  // the stored text looked up as a key
    EXPECT_EQ(Row(10000, ItemRating::Normal).DisplayName(), "Armor");
    EXPECT_EQ(Row(99990, ItemRating::Rare).GetItemName(), "Equipment Upgrade Stone");
    locale.SetLocale(engine::Locale::Korean);
    EXPECT_EQ(Row(60000, ItemRating::Epic).GetItemName(), "목걸이");
    // The words for the box follow the language, while the part with tier and ratings stays as
    // stored.
    EXPECT_EQ(box.DisplayName(), "T3 Normal~Rere 랜덤 장비 상자");
    locale.SetLocale(saved);
}

TEST(ItemDatabaseLookup, ByIdGivesCopyOfFirstRow) {
    auto glove = Table().GetItemInfo(20004);
    ASSERT_TRUE(glove.has_value());
    EXPECT_EQ(glove->eItemRating, ItemRating::Normal);
    EXPECT_EQ(glove->nItemTier, 5);
    EXPECT_EQ(glove->eEquipType, EquipType::Glove);
    // A copy: changing it leaves the shared row alone.
    glove->nItemCount = 99;
    glove->fAtk = -1;
    EXPECT_EQ(Row(20004, ItemRating::Normal).nItemCount, 1);
    EXPECT_NE(Row(20004, ItemRating::Normal).fAtk, -1.0f);

    // The order of the table decides what a lookup by id alone finds, so moving rows would change
    // this answer.
    EXPECT_EQ(Table().GetItemInfo(90004)->eItemRating, ItemRating::Normal);  // first box row
    EXPECT_EQ(Table().GetItemInfo(90001)->eItemRating, ItemRating::Rare);   // currency rows are Rare
}

// The two lookups have their own ways to say that there is no row: a null pointer when a rating is
// given, an empty optional when it is not.
TEST(ItemDatabaseLookup, MissingRowsAnswerNone) {
    EXPECT_EQ(Table().GetItemInfo(90000, ItemRating::Normal), nullptr);  // currencies only exist as Rare
    EXPECT_EQ(Table().GetItemInfo(10009, ItemRating::Normal), nullptr);  // no tier 10 equipment
    EXPECT_EQ(Table().GetItemInfo(90020, ItemRating::Normal), nullptr);  // T1Item has no row
    EXPECT_FALSE(Table().GetItemInfo(0).has_value());
    EXPECT_FALSE(Table().GetItemInfo(90033).has_value());
    EXPECT_EQ(&Row(30004, ItemRating::Epic), Table().GetItemInfo(30004, ItemRating::Epic));  // the shared row
}

TEST(ItemDatabaseLookup, RandomTierItemIsUniformOverTypes) {
    // With 6000 draws each of the six ids is expected 1000 times; the bounds below accept 851 to
    // 1149.
    engine::Random::InitState(12345);
    std::map<int, int> byId;
    std::map<ItemRating, int> byRating;
    constexpr int kDraws = 6000;
    for (int n = 0; n < kDraws; ++n) {
        const Item* row = Table().GetRandomTierItem(4);
        ASSERT_NE(row, nullptr);
        ASSERT_EQ(row->nItemTier, 4);
        ASSERT_EQ(row->eItemType, ItemType::Equip);
        ++byId[row->nItemID];
        ++byRating[row->eItemRating];
    }
    // Checked before the loop, because byId[id] would insert a zero entry for an id that was not
    // drawn.
    ASSERT_EQ(byId.size(), 6u);
    for (int id : {10003, 20003, 30003, 40003, 50003, 60003}) {
        EXPECT_GT(byId[id], kDraws / 6 - 150) << id;
        EXPECT_LT(byId[id], kDraws / 6 + 150) << id;
    }
    // Shows that each rating turns up; how often is not checked.
    EXPECT_EQ(byRating.size(), 5u);

    // Tiers 0 and 16 do occur in the table, on currencies and boxes, yet they draw nothing: the
    // draw is for equipment.
    for (int tier : {0, 10, 16, -1}) EXPECT_EQ(Table().GetRandomTierItem(tier), nullptr) << tier;
}

TEST(ItemSetRating, FreshNormalCopyMatchesTableRow) {
    // What the equipped-item slot and box openings do: a Normal copy re-rated equals the row.
    for (int type = 0; type <= 5; ++type)
        for (int tier = 1; tier <= 9; ++tier) {
            const int id = Item::EquipItemId(static_cast<EquipType>(type), tier);
            for (ItemRating rating : kRatings) {
                // A fresh copy is taken for each rating, so no result builds on an earlier
                // re-rating. The first row of an equipment id is Normal, which carries the base
                // values unscaled.
                Item copy = Table().GetItemInfo(id).value();
                copy.SetItemRating(rating);
                EXPECT_EQ(copy.eItemRating, rating);
                // ExpectSameStats does not say which item it compares, so the trace adds id and
                // rating to its failure messages.
                SCOPED_TRACE("id " + std::to_string(id) + " rating " + std::to_string(static_cast<int>(rating)));
                ExpectSameStats(copy, Row(id, rating));
            }
        }
}

TEST(ItemSetRating, NonEquipmentOnlyChangesRating) {
    Item box = Table().GetItemInfo(90010).value();
    // A box has no stats to scale, so only the rating field moves; its text still says Normal
    // afterwards.
    box.SetItemRating(ItemRating::Legend);
    EXPECT_EQ(box.eItemRating, ItemRating::Legend);
    EXPECT_EQ(box.strItemName, "T7 Normal ");  // names are not rebuilt
    EXPECT_EQ(NonZeroBaseStats(box), 0);
}

TEST(ItemSetRating, StageRollOnlyInEarlyStages) {
    // Outside stages 1..20 the rating stays and its factor is still applied.
    for (int stage : {0, 21, 80}) {
        Item armor = Table().GetItemInfo(10000).value();  // nHp 26
        // Sets the field alone, which leaves the HP at 26. The call below then applies the Epic
        // factor: 26 * 2.5 = 65.
        armor.eItemRating = ItemRating::Epic;
        armor.SetItemRating(stage);
        EXPECT_EQ(armor.eItemRating, ItemRating::Epic);
        EXPECT_EQ(armor.nHp, 65) << stage;
    }

    engine::Random::InitState(777);
    int rare = 0;
    constexpr int kRolls = 5000;
    for (int n = 0; n < kRolls; ++n) {
        Item armor = Table().GetItemInfo(10000).value();
        // Passing an int picks the form that takes a stage; this walks through stages 1 to 20
        // again and again.
        armor.SetItemRating(1 + n % 20);
        ASSERT_TRUE(armor.eItemRating == ItemRating::Normal || armor.eItemRating == ItemRating::Rare);
        // A Rare roll gives 26 * 1.25 = 32.5, cut to 32; a Normal one leaves 26.
        ASSERT_EQ(armor.nHp, armor.eItemRating == ItemRating::Rare ? 32 : 26);
        rare += armor.eItemRating == ItemRating::Rare;
    }
    // One roll in five is expected to be Rare, 1000 of 5000, and 851 to 1149 are accepted.
    EXPECT_GT(rare, kRolls / 5 - 150);
    EXPECT_LT(rare, kRolls / 5 + 150);
}

// A default record reads as Armor, the enum's zero value, so the type cannot tell it from real
// armour. The id can: 0 has no row in the table.
TEST(ItemRecord, EmptyItemDefaults) {
    const Item item;
    EXPECT_EQ(item.nItemID, 0);
    EXPECT_EQ(item.eItemType, ItemType::All);
    EXPECT_EQ(item.eEquipType, EquipType::Armor);
    EXPECT_EQ(item.eItemRating, ItemRating::Normal);
    EXPECT_EQ(item.nItemCount, 0);
    EXPECT_EQ(item.nItemTier, 0);
    EXPECT_EQ(item.spriteItemImage, nullptr);
    EXPECT_EQ(NonZeroBaseStats(item), 0);
    EXPECT_FALSE(HasRatingBonus(item));
}

// These numbers are used outside the enums: the type indexes the hero's arrays and forms item ids,
// and the rating picks the marker on a cell. Inserting or reordering enumerators would shift them.
TEST(ItemEnums, SavedValues) {
    EXPECT_EQ(static_cast<int>(ItemType::Etc), 3);
    EXPECT_EQ(static_cast<int>(EquipType::Necklace), 5);
    EXPECT_EQ(static_cast<int>(EquipType::Not), 6);
    EXPECT_EQ(static_cast<int>(ItemRating::Epic), 4);
    // Ids are checked at both ends of the box and item ranges, so an enumerator added or lost in
    // between shows up at the far end.
    const std::map<EtcItemId, int> ids = {
        {EtcItemId::Gold, 90000},          {EtcItemId::PetExp, 90003},        {EtcItemId::T1Box, 90004},
        {EtcItemId::T16Box, 90019},        {EtcItemId::T1Item, 90020},        {EtcItemId::T14Item, 90033},
        {EtcItemId::UpgradeStone, 99990},  {EtcItemId::ShieldUpgradeStone, 99992}, {EtcItemId::EXP, 99999},
    };
    for (auto [id, value] : ids) EXPECT_EQ(static_cast<int>(id), value);
}
