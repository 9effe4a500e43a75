#pragma once
#include <vector>

#include "data/ContentEnums.h"
#include "engine/core/Object.h"
#include "engine/core/SingleInstance.h"

// One priced good of the shop. The currency it is paid in is the buying routine's business.
class ShopItem {
public:
    ShopItem(ShopItemType eShopItemType_, int nPrice_) : eShopItemType(eShopItemType_), nPrice(nPrice_) {}

    ShopItemType eShopItemType;
    int nPrice;
};

// The shop's price list: 14 rows built in code when it is created. The free rune and the bonus
// kinds (Skill_Reroll .. StageSweep) have no row.
class ShopItemDatabase : public engine::Component, public engine::SingleInstance<ShopItemDatabase> {
public:
    static constexpr int kRowCount = 14;

    ShopItemDatabase();
    ~ShopItemDatabase() override;
    ShopItemDatabase(const ShopItemDatabase&) = delete;
    ShopItemDatabase& operator=(const ShopItemDatabase&) = delete;

    const std::vector<ShopItem> shopItemList;

    // The price of the first row of that kind; 0 when the kind has no row. Serves point and
    // mileage prices alike.
    int GetPointPrice(ShopItemType eType) const;
};
