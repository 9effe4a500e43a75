#pragma once
#include <optional>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/SingleInstance.h"
#include "data/Item.h"

// The item table: 358 rows built in code when it is created and never changed afterwards.
// Row order is part of the contract: every lookup returns the first match.
//   1. equipment, 270 rows: Armor..Necklace, tiers 1..9, ratings Normal..Epic;
//   2. currency rows 90000, 90001, 90002, 90003, 99990, 99991, 99992, 99999 (Rare, tier 0);
//   3. boxes, 80 rows: ratings Normal..Epic, ids 90004..90019 (tiers 1..16).
class ItemDatabase : public engine::Component, public engine::SingleInstance<ItemDatabase> {
public:
    static constexpr int kEquipRowCount = 270;
    static constexpr int kCurrencyRowCount = 8;
    static constexpr int kBoxRowCount = 80;
    static constexpr int kRowCount = kEquipRowCount + kCurrencyRowCount + kBoxRowCount;

    // Published when made (engine::SingleInstance: instance, Get()).
    ItemDatabase();
    ~ItemDatabase() override;
    ItemDatabase(const ItemDatabase&) = delete;
    ItemDatabase& operator=(const ItemDatabase&) = delete;

    // Shared rows: read them, copy them (Item::ShallowCopy) before changing anything.
    const std::vector<Item> itemList;

    // The shared row of that id and rating, or null.
    const Item* GetItemInfo(int nItemId, ItemRating eRating) const;
    // A copy of the first row of that id (the Normal row of equipment and boxes, the Rare row of
    // currencies), or nothing when the table has no such id.
    std::optional<Item> GetItemInfo(int nItemID) const;
    // A shared equipment row of that tier, each of the tier's rows equally likely; null for a
    // tier without equipment (0, 10..16).
    const Item* GetRandomTierItem(int nItemTier) const;
};
