#pragma once
#include <string>

#include "engine/assets/Resources.h"
#include "data/ItemEnums.h"

// One item: equipment, a random equipment box, or a currency/experience row of a reward list.
// The item table owns the shared rows; everybody else works on copies (ShallowCopy).
//
// Equipment ids: 10000 + 10000 * EquipType + (tier - 1), tier 1..9. Everything else is an
// EtcItemId (>= 90000); 90004..90019 are the boxes of tiers 1..16.
class Item {
public:
    int nItemID = 0;
    std::string strItemName;         // key into "LocaleTable"; a box stores a ready text here
    std::string strItemDescription;  // boxes: their tier and rating range; nothing reads it
    ItemType eItemType = ItemType::All;
    EquipType eEquipType = EquipType::Armor;
    int nItemCount = 0;
    int nItemUpgrade = 0;  // upgrade levels live on the hero's slots, not on the item
    engine::SpriteRef spriteItemImage;
    ItemRating eItemRating = ItemRating::Normal;
    int nItemTier = 0;

    // Base stats: each kind of equipment has exactly one of them non-zero.
    float fAtk = 0.0f;
    float fCriPer = 0.0f;
    float fMeatCreateSpeed = 0.0f;
    float fEnhanceDamagePer = 0.0f;
    int nMaximumMeatAmount = 0;
    int nHp = 0;

    // Rating bonuses: only Unique, Legend and Epic equipment carries any.
    float fRatingAtkEffectCount = 0.0f;
    float fRatingAtkEffectPercent = 0.0f;
    float fRatingCriEffectPercent = 0.0f;
    float fRatingMeatCreateEffectCount = 0.0f;
    float fRatingMeatCreateEffectPercent = 0.0f;
    float fRatingEnhanceDamageEffectPercent = 0.0f;
    int nRatingShieldHpEffectCount = 0;
    float fRatingShieldHpEffectPercent = 0.0f;  // no formula writes it
    int nRatingMaximumMeatEffectCount = 0;
    float fRatingMaximumMeatEffectPercent = 0.0f;

    // An empty item (id 0, type All, Armor, Normal); the record loader fills id and rating.
    Item() = default;
    // A table row: names and stats from id, tier, type and rating, and the icon "ItemIcon/<id>".
    Item(int nItemID, int nItemTier, ItemType eItemType, ItemRating eItemRating, EquipType eEquipType,
         int nItemCount);

    void SetItemNameAndDes();
    // Multiplies the current base stats by the rating's factor: apply to fresh base stats once.
    void SetItemRatingBasicEffect();
    void SetEquipItemRatingEffect();

    // Sets the rating; equipment then recomputes both effects from its current values, so call
    // it on a fresh copy of the Normal row.
    void SetItemRating(ItemRating eRating);
    // Early stages (1..20) roll Normal 80 % / Rare 20 %; other stages keep the rating. The
    // rating's factor is applied in both cases.
    void SetItemRating(int nStage);

    int GetItemSellPrice() const;
    std::string GetItemName() const;
    // As GetItemName, except that a box shows its stored text plus the localized "random box".
    std::string DisplayName() const;

    // Every field copied; the icon is shared.
    Item ShallowCopy() const { return *this; }

    bool IsEquipment() const { return eEquipType != EquipType::Not; }
    bool IsBox() const { return IsBoxId(nItemID); }

    static bool IsBoxId(int nItemId);
    static bool IsCurrencyId(int nItemId);
    static int EquipItemId(EquipType eType, int nTier);
};
