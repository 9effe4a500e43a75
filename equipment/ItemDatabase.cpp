#include "data/ItemDatabase.h"

#include <memory>
#include <string>

#include "engine/base/Log.h"
#include "engine/text/Random.h"

namespace {

constexpr ItemRating kRatings[] = {ItemRating::Normal, ItemRating::Rare, ItemRating::Unique, ItemRating::Legend,
                                   ItemRating::Epic};

std::vector<Item> BuildRows() {
    std::vector<Item> rows;
    rows.reserve(ItemDatabase::kRowCount);

    for (int type = static_cast<int>(EquipType::Armor); type <= static_cast<int>(EquipType::Necklace); ++type) {
        const auto eType = static_cast<EquipType>(type);
        for (int tier = 1; tier <= 9; ++tier)
            for (ItemRating rating : kRatings)
                rows.emplace_back(Item::EquipItemId(eType, tier), tier, ItemType::Equip, rating, eType, 1);
    }

    constexpr EtcItemId kCurrencies[] = {EtcItemId::Gold,         EtcItemId::Point,
                                         EtcItemId::Energy,       EtcItemId::PetExp,
                                         EtcItemId::UpgradeStone, EtcItemId::SkillUpgradeStone,
                                         EtcItemId::ShieldUpgradeStone, EtcItemId::EXP};
    for (EtcItemId id : kCurrencies)
        rows.emplace_back(static_cast<int>(id), 0, ItemType::Etc, ItemRating::Rare, EquipType::Not, 1);

    for (ItemRating rating : kRatings)
        for (int id = static_cast<int>(EtcItemId::T1Box); id <= static_cast<int>(EtcItemId::T16Box); ++id)
            rows.emplace_back(id, id - 90003, ItemType::Etc, rating, EquipType::Not, 1);

    return rows;
}

}  // namespace

ItemDatabase::ItemDatabase() : itemList(BuildRows()) { Publish(); }

ItemDatabase::~ItemDatabase() = default;

const Item* ItemDatabase::GetItemInfo(int nItemId, ItemRating eRating) const {
    for (const Item& row : itemList)
        if (row.nItemID == nItemId && row.eItemRating == eRating) return &row;
    return nullptr;
}

std::optional<Item> ItemDatabase::GetItemInfo(int nItemID) const {
    for (const Item& row : itemList)
        if (row.nItemID == nItemID) return row.ShallowCopy();
    engine::Log::Error("ItemDatabase: no item with id " + std::to_string(nItemID));
    return std::nullopt;
}

const Item* ItemDatabase::GetRandomTierItem(int nItemTier) const {
    std::vector<const Item*> candidates;
    for (const Item& row : itemList)
        if (row.eItemType == ItemType::Equip && row.nItemTier == nItemTier) candidates.push_back(&row);
    if (candidates.empty()) {
        engine::Log::Error("ItemDatabase: no equipment of tier " + std::to_string(nItemTier));
        return nullptr;
    }
    return candidates[engine::Random::Range(0, static_cast<int>(candidates.size()))];
}
