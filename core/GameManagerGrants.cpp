// Granting pets and items.
#include "core/GameManager.h"
#include "engine/text/Random.h"
#include "data/Inventory.h"
#include "data/PetDatabase.h"

namespace {
// Pets are written straight into petDataInfoList, while items are handed on to the inventory. A
// pet that can take no more duplicates is paid out as mileage, by its rating, through AddCurrency.
// The draw counter and the rating roll only return a decision; the caller does the granting.
int MileageOf(PetRating rating) {
    switch (rating) {
        case PetRating::Normal: return 1;
        case PetRating::Rare: return 3;
        case PetRating::Unique: return 15;
        case PetRating::Legend: return 100;
        case PetRating::Epic: return 1000;
        default: return 1;
    }
}
}  // namespace

void GameManager::AddPet(PetType eType) {
    const auto& rows = PetDatabase::Get().petList;
    // The two lists are matched by index: row i of the database describes entry i of the player's
    // pets, so their order must stay the same. The shorter list sets the limit.
    for (size_t i = 0; i < rows.size() && i < petDataInfoList.size(); ++i) {
        if (rows[i].eType != eType) continue;
        PetDataInfo& e = petDataInfoList[i];
        if (!e.bIsOpenPet) {
            e.bIsOpenPet = true;
            e.SetGrowthRate();
            e.nLevel = 1;
        } else if (e.nAwakeCount + e.nDuplicateCount >= PetDataInfo::kMaxAwakeCount) {
            const int m = MileageOf(rows[i].ePetRating);
            AddCurrency(CurrencyType::Mileage, m);
            nAddedMileage += m;
            return;
        } else {
            e.AddDuplicate();
        }
    }
}

bool GameManager::CheckPetDrawCount() {
    // From 0, two hundred calls return false and bring the counter to 200; the next returns true
    // and leaves 0. Subtracting keeps any excess, so 230 becomes 30.
    if (nCurPlayerPetDrawCount >= 200) {
        nCurPlayerPetDrawCount -= 200;
        return true;
    }
    ++nCurPlayerPetDrawCount;
    return false;
}

bool GameManager::AddEquipItem(int nItemId, ItemRating eRating, int nCount) {
    if (nCount == 0 || !inventory) return false;
    return inventory->AddEquipItem(nItemId, eRating, nCount);
}

bool GameManager::AddItem(int nItemID, int nItemCount) {
    if (nItemCount == 0 || !inventory) return false;
    return inventory->AddItem(nItemID, nItemCount);
}

// The argument is the best rating that can come out, not the one to expect. The limits are
// cumulative, so each must be above the one before: in the Legend case 9600 passes 7000 and 9500
// and gives Unique. Epic yields 20% Normal, 55.5% Rare, 20% Unique, 3% Legend and 1.5% Epic.
ItemRating GameManager::GetRandomItemRating(ItemRating eRating) const {
    switch (eRating) {
        case ItemRating::Rare: {
            const int r = engine::Random::Range(0, 100);
            return r < 80 ? ItemRating::Normal : ItemRating::Rare;
        }
        case ItemRating::Unique: {
            const int r = engine::Random::Range(0, 1000);
            if (r < 800) return ItemRating::Normal;
            return r < 995 ? ItemRating::Rare : ItemRating::Unique;
        }
        case ItemRating::Legend: {
            const int r = engine::Random::Range(0, 10000);
            if (r < 7000) return ItemRating::Normal;
            if (r < 9500) return ItemRating::Rare;
            return r < 9800 ? ItemRating::Unique : ItemRating::Legend;
        }
        case ItemRating::Epic: {
            const int r = engine::Random::Range(0, 10000);
            if (r < 2000) return ItemRating::Normal;
            if (r < 7550) return ItemRating::Rare;
            if (r < 9550) return ItemRating::Unique;
            return r < 9850 ? ItemRating::Legend : ItemRating::Epic;
        }
        default: return ItemRating::Normal;
    }
}
