/*
 * Builds the price rows once, in code, and answers price lookups by scanning them in order.
 */
#include "data/ShopItemDatabase.h"

#include <memory>

namespace {

std::vector<ShopItem> BuildRows() {
    return {
        {ShopItemType::Gold_500, 0},
        {ShopItemType::Gold_300, 1000},
        {ShopItemType::Gold_2000, 5000},
        {ShopItemType::Gold_4500, 10000},
        {ShopItemType::Gold_10000, 20000},
        {ShopItemType::Draw_One_Normal, 1500},
        {ShopItemType::Draw_Ten_Normal, 15000},
        {ShopItemType::Draw_One_Advanced, 4500},
        {ShopItemType::Draw_Ten_Advanced, 45000},
        {ShopItemType::Mileage_PetExp, 100},
        {ShopItemType::Mileage_UpgradeStone, 100},
        {ShopItemType::Mileage_SkillUpgrade, 100},
        {ShopItemType::Mileage_ShieldUpgrade, 100},
        {ShopItemType::Mileage_EpicDraw, 3000},
    };
}

}  // namespace

// The list is const, so the rows go in through the initializer; Publish() runs after they are in
// place.
ShopItemDatabase::ShopItemDatabase() : shopItemList(BuildRows()) { Publish(); }

ShopItemDatabase::~ShopItemDatabase() = default;

int ShopItemDatabase::GetPointPrice(ShopItemType eType) const {
    for (const ShopItem& row : shopItemList)
        if (row.eShopItemType == eType) return row.nPrice;
    // Gold_500 has a row priced 0, so a result of 0 does not tell a free good from a missing row.
    return 0;
}
