/*
 * Keeps a standalone list of pet records that starts out filled from the species table and is
 * read, trimmed and sorted by index. The inventory that woke last is published through the static
 * instance pointer. Neither way of adding a record looks at the slot count, so a caller that must
 * respect it asks CheckInventory first. An index is only a position: removing or sorting can
 * change which record it means.
 */
#include "data/PetInventory.h"

#include <string>
#include <utility>

#include "data/PlayerNotice.h"
#include "engine/assets/LocaleTable.h"
#include "engine/base/Log.h"
#include "data/PetDatabase.h"

PetInventory* PetInventory::instance = nullptr;

PetInventory::PetInventory() = default;

// Clears the pointer only while it still names this object, so the end of an older inventory
// leaves a newer one published.
PetInventory::~PetInventory() {
    if (instance == this) instance = nullptr;
}

void PetInventory::Awake() {
    instance = this;
    eSortType = PetSortType::GetTimeSort;
}

void PetInventory::Start() { InitData(); }

void PetInventory::OnDestroy() {
    if (instance == this) instance = nullptr;
}

PetDatabase& PetInventory::Database() const { return petDatabase ? *petDatabase : PetDatabase::Get(); }

void PetInventory::SetSlotCnt(int value) {
    nSlotCnt = value;
    for (auto& handler : onSlotCountChange)
        if (handler) handler(value);
}

void PetInventory::InitData() {
    petList_.clear();
    for (const PetStat& row : Database().petList) AddPet(row.eType, 1);
}

bool PetInventory::AddPet(PetType ePetType, int nPetLevel) {
    const PetStat* row = Database().GetPetInfo(ePetType);
    if (!row) {
        engine::Log::Error("펫 데이터 베이스에서 해당 타입 값을 찾을 수 없습니다");
        return false;
    }
    // The list gets its own record, so setting the level below leaves the table row as it was.
    auto copy = std::make_shared<PetStat>(row->ShallowCopy());
    copy->nLevel = nPetLevel;
    petList_.push_back(std::move(copy));
    return true;
}

void PetInventory::AddPet(std::shared_ptr<PetStat> petData) {
    if (!petData) return;
    petList_.push_back(std::move(petData));
}

PetStat* PetInventory::GetPetData(int nIndex) const {
    if (nIndex < 0 || nIndex > nSlotCnt || nIndex >= static_cast<int>(petList_.size())) return nullptr;
    return petList_[nIndex].get();
}

// Later records move down by one: after index 2 is removed, the old index 3 is 2.
bool PetInventory::SubPet(int nIndex) {
    if (nIndex < 0 || nIndex >= static_cast<int>(petList_.size())) return false;
    if (petList_[nIndex]->bIsLock) return false;
    petList_.erase(petList_.begin() + nIndex);
    return true;
}

bool PetInventory::CheckInventory(int nCount) {
    if (nSlotCnt >= nCount + static_cast<int>(petList_.size())) return true;
    playernotice::Tell(engine::L("펫 인벤토리가 부족합니다.펫 인벤토리를 늘려주세요."));
    return false;
}

bool PetInventory::BelongsAfter(const PetStat& a, const PetStat& b, PetSortType order) {
    const float ga = a.fTotalGrowthRate;
    const float gb = b.fTotalGrowthRate;
    // Ascending orders break ties by ascending growth, every other order by descending growth.
    auto key = [&](auto ka, auto kb, bool after, bool ascendingTie) {
        // In LevelDesSort, level 10 against level 20 gives 10 < 20, so a belongs after b. With
        // both at level 10 growth decides: 1.2 against 1.5 belongs after here, but stays ahead in
        // LevelAscSort. Equal keys with equal growth give false, so Sort does not swap them.
        if (ka != kb) return after;
        return ascendingTie ? ga > gb : ga < gb;
    };
    const int ra = static_cast<int>(a.ePetRank), rb = static_cast<int>(b.ePetRank);
    const int ta = static_cast<int>(a.eType), tb = static_cast<int>(b.eType);
    const int pa = static_cast<int>(a.ePetRating), pb = static_cast<int>(b.ePetRating);
    switch (order) {
        case PetSortType::GetTimeSort: return key(a.timeGetTime, b.timeGetTime, a.timeGetTime > b.timeGetTime, false);
        case PetSortType::PetTypeSort: return key(ta, tb, ta > tb, false);
        case PetSortType::LevelAscSort: return key(a.nLevel, b.nLevel, a.nLevel > b.nLevel, true);
        case PetSortType::LevelDesSort: return key(a.nLevel, b.nLevel, a.nLevel < b.nLevel, false);
        case PetSortType::PowerAscSort: return key(a.fFightPower, b.fFightPower, a.fFightPower > b.fFightPower, true);
        case PetSortType::PowerDesSort: return key(a.fFightPower, b.fFightPower, a.fFightPower < b.fFightPower, false);
        case PetSortType::GrowthAscSort: return key(ra, rb, ra < rb, true);
        case PetSortType::GrowthDesSort: return key(ra, rb, ra > rb, false);
        case PetSortType::RatingAscSort: return key(pa, pb, pa > pb, true);
        case PetSortType::RatingDesSort: return key(pa, pb, pa < pb, false);
    }
    return false;
}

void PetInventory::Sort() {
    // Exchange sort: every later record that belongs before the one at i is swapped into i.
    const size_t n = petList_.size();
    // The form i + 1 < n keeps an empty list from wrapping the unsigned size. Only the pointers
    // are swapped, so a record's address stays the same while its index may change.
    for (size_t i = 0; i + 1 < n; ++i)
        for (size_t j = i + 1; j < n; ++j)
            if (BelongsAfter(*petList_[i], *petList_[j], eSortType)) std::swap(petList_[i], petList_[j]);
}
