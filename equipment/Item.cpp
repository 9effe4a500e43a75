/*
 * Computes everything about an item that follows from its id, tier, kind and rating: name, base
 * stats, rating bonuses, icon and selling price. The constructor sets the unscaled base stat for
 * the kind, multiplies it by the rating's factor, then works out the bonuses and loads the icon.
 * Order matters, because the factor is applied to whatever the stats hold at that moment, while
 * the bonuses are derived from the tier alone. The SetItemRating overloads repeat the later steps
 * on an existing item without restoring the base stats first.
 */
#include "data/Item.h"

#include "data/PlaceholderArt.h"
#include "engine/assets/LocaleTable.h"
#include "engine/text/Random.h"

namespace {

// The range text of a box, by rating. "Rere" is how the stored name has always been spelled.
const char* BoxRangeText(ItemRating eRating) {
    // The spaces at both ends are part of the text: the first follows the tier and the last
    // precedes the suffix that DisplayName appends.
    switch (eRating) {
    case ItemRating::Normal: return " Normal ";
    case ItemRating::Rare: return " Normal~Rere ";
    case ItemRating::Unique: return " Normal~Unique ";
    case ItemRating::Legend: return " Normal~Legend ";
    case ItemRating::Epic: return " Normal~Epic ";
    }
    return "";
}

// Null means the id is no currency, and IsCurrencyId relies on that. A case added here therefore
// both names the id and makes it count as currency.
const char* CurrencyName(int nItemId) {
    switch (static_cast<EtcItemId>(nItemId)) {
    case EtcItemId::Gold: return "골드";
    case EtcItemId::Point: return "포인트";
    case EtcItemId::Energy: return "에너지";
    case EtcItemId::PetExp: return "펫 경험치";
    case EtcItemId::UpgradeStone: return "장비 강화석";
    case EtcItemId::SkillUpgradeStone: return "스킬 강화석";
    case EtcItemId::ShieldUpgradeStone: return "방어벽 강화석";
    case EtcItemId::EXP: return "경험치";
    default: return nullptr;
    }
}

// The icon at "ItemIcon/<id>"; without art, equipment is drawn in its rating's frame.
engine::SpriteRef IconOf(const Item& item) {
    // The path holds only the id, so all ratings of one id share it. The rating enters through
    // ItemLook, which is why a change of rating loads the icon again.
    placeholderart::Install();
    return engine::Resources::LoadSprite("ItemIcon/" + std::to_string(item.nItemID),
                                         placeholderart::ItemLook(item.nItemID, static_cast<int>(item.eItemRating)));
}

}  // namespace

Item::Item(int nItemID_, int nItemTier_, ItemType eItemType_, ItemRating eItemRating_, EquipType eEquipType_,
           int nItemCount_)
    : nItemID(nItemID_),
      eItemType(eItemType_),
      eEquipType(eEquipType_),
      nItemCount(nItemCount_),
      eItemRating(eItemRating_),
      nItemTier(nItemTier_) {
    // Reads the id, tier, kind and rating, so all of them must be set before this call.
    SetItemNameAndDes();
    spriteItemImage = IconOf(*this);
}

bool Item::IsBoxId(int nItemId) {
    return nItemId >= static_cast<int>(EtcItemId::T1Box) && nItemId <= static_cast<int>(EtcItemId::T16Box);
}

bool Item::IsCurrencyId(int nItemId) { return CurrencyName(nItemId) != nullptr; }

// A kind with enum value 2 at tier 3 gives 10000 + 20000 + 2 = 30002. Renumbering EquipType would
// change every equipment id.
int Item::EquipItemId(EquipType eType, int nTier) { return 10000 + 10000 * static_cast<int>(eType) + (nTier - 1); }

void Item::SetItemNameAndDes() {
    const int t = nItemTier;
    // The 0.33 growth is evaluated in double, as the balance sheet was; only the result is
    // narrowed (Armor tier 5 is 265.00000000000006 before truncation).
    const double growth = t * 0.33 + 1;
    // Assigns the stat instead of adding to it, so running the whole method again starts from the
    // unscaled value. A Ring of tier 3 gets 1.99 * 9 = 17.91, cut to 17.
    switch (eEquipType) {
    case EquipType::Armor:
        strItemName = "갑옷";
        nHp = static_cast<int>(growth * (20 * t));
        break;
    case EquipType::Glove:
        strItemName = "장갑";
        fAtk = static_cast<float>(growth * t);
        break;
    case EquipType::Ring:
        strItemName = "반지";
        nMaximumMeatAmount = static_cast<int>(growth * (3 * t));
        break;
    case EquipType::Helmet:
        strItemName = "투구";
        fEnhanceDamagePer = static_cast<float>(t);
        break;
    case EquipType::Shoes:
        strItemName = "신발";
        fCriPer = static_cast<float>(t);
        break;
    case EquipType::Necklace:
        strItemName = "목걸이";
        fMeatCreateSpeed = static_cast<float>(growth * t);
        break;
    case EquipType::Not:
        break;
    }

    // Boxes and currencies are named by id after the switch, so these names replace one set by
    // equipment kind. A Rare box of tier 3 becomes "T3 Normal~Rere ".
    if (IsBoxId(nItemID)) {
        strItemName = "T" + std::to_string(t) + BoxRangeText(eItemRating);
        strItemDescription = strItemName;
    }
    if (const char* name = CurrencyName(nItemID)) strItemName = name;

    // Must come after the switch, which supplies the stats that the rating multiplies.
    SetItemRatingBasicEffect();
    SetEquipItemRatingEffect();
}

void Item::SetItemRatingBasicEffect() {
    float x = 1.0f;
    switch (eItemRating) {
    case ItemRating::Normal: x = 1.0f; break;
    case ItemRating::Rare: x = 1.25f; break;
    case ItemRating::Unique: x = 1.5f; break;
    case ItemRating::Legend: x = 2.0f; break;
    case ItemRating::Epic: x = 2.5f; break;
    }
    // Factors compound: a second pass at Unique would leave 1.5 * 1.5 = 2.25 times the base. Stats
    // the kind does not use are zero and stay zero.
    fAtk = x * fAtk;
    fCriPer = x * fCriPer;
    fMeatCreateSpeed = x * fMeatCreateSpeed;
    fEnhanceDamagePer = x * fEnhanceDamagePer;
    // Whole-number stats are cut a second time here: the 17 of a tier 3 Ring at Rare gives 21.25,
    // stored as 21.
    nMaximumMeatAmount = static_cast<int>(x * static_cast<float>(nMaximumMeatAmount));
    nHp = static_cast<int>(x * static_cast<float>(nHp));
}

// Gives each kind one bonus from Unique upwards and a second from tier 6. Values are assigned from
// the tier, so repeating the call at the same rating changes nothing. A Unique Helmet of tier 6
// gets 1.25 * 120 = 150 shield HP and 1.25 * 3 = 3.75 for meat creation.
void Item::SetEquipItemRatingEffect() {
    float a = 0.0f;
    switch (eItemRating) {
    case ItemRating::Normal:
    // Leaves before any bonus is written, so the fields keep what they held, zero on a fresh
    // Normal row.
    case ItemRating::Rare: return;
    case ItemRating::Unique: a = 1.25f; break;
    case ItemRating::Legend: a = 1.5f; break;
    case ItemRating::Epic: a = 2.0f; break;
    }
    const int t = nItemTier;
    const float ft = static_cast<float>(t);
    const bool high = t >= 6;
    switch (eEquipType) {
    case EquipType::Armor:
        fRatingEnhanceDamageEffectPercent = a * (0.25f * ft);
        if (high) fRatingAtkEffectCount = a * (0.35f * ft);
        break;
    case EquipType::Glove:
        fRatingCriEffectPercent = a * (0.5f * ft);
        if (high) nRatingShieldHpEffectCount = static_cast<int>(a * static_cast<float>(10 * t));
        break;
    case EquipType::Ring:
        fRatingMeatCreateEffectCount = a * ft;
        if (high) fRatingMaximumMeatEffectPercent = a * (0.5f * ft);
        break;
    case EquipType::Helmet:
        nRatingShieldHpEffectCount = static_cast<int>(a * static_cast<float>(20 * t));
        if (high) fRatingMeatCreateEffectPercent = a * (0.5f * ft);
        break;
    case EquipType::Shoes:
        // Cut to a whole number although the field is a float: Unique at tier 5 gives 6.25, stored
        // as 6.
        fRatingAtkEffectCount = static_cast<float>(static_cast<int>(a * ft));
        if (high) fRatingMeatCreateEffectPercent = a * (0.5f * ft);
        break;
    case EquipType::Necklace:
        nRatingMaximumMeatEffectCount = static_cast<int>(a * static_cast<float>(3 * t));
        if (high) fRatingAtkEffectPercent = a * (0.5f * ft);
        break;
    case EquipType::Not:
        break;
    }
}

// On a Normal row the stats still carry a factor of 1, so the new factor lands on the plain base:
// a Glove of tier 2 with 3.32 attack becomes 6.64 at Legend. For anything but equipment only the
// rating field changes.
void Item::SetItemRating(ItemRating eRating) {
    eItemRating = eRating;
    if (eEquipType != EquipType::Not) {
        SetItemRatingBasicEffect();
        SetEquipItemRatingEffect();
        spriteItemImage = IconOf(*this);
    }
}

void Item::SetItemRating(int nStage) {
    if (nStage >= 1 && nStage <= 20) {
        const int r = engine::Random::Range(0, 100);
        eItemRating = r <= 79 ? ItemRating::Normal : ItemRating::Rare;
    }
    // Only the base stats are scaled here. The bonuses are not recomputed, and the two ratings
    // that can be rolled have none.
    SetItemRatingBasicEffect();
    if (eEquipType != EquipType::Not) spriteItemImage = IconOf(*this);
}

// Depends on the rating alone; tier and nItemCount play no part. The enum's number enters the
// base, so reordering ItemRating would change prices. A rating numbered 2 has base 30, and a
// factor of 1.25 makes that 37.5, cut to 37.
int Item::GetItemSellPrice() const {
    const int rating = static_cast<int>(eItemRating);
    const int base = 10 * rating + 10;
    float mult = 1.0f;
    switch (eItemRating) {
    case ItemRating::Unique: mult = 1.25f; break;
    case ItemRating::Legend: mult = 1.5f; break;
    case ItemRating::Epic: mult = 2.0f; break;
    default: break;
    }
    return static_cast<int>(static_cast<float>(base) * mult);
}

std::string Item::GetItemName() const { return engine::L(strItemName); }

std::string Item::DisplayName() const {
    // The stored box text is joined as it stands, since it is built from the tier and is no locale
    // key; only the suffix is translated.
    if (IsBox()) return strItemName + engine::L("랜덤 장비 상자");
    return GetItemName();
}
