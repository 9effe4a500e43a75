#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Object.h"
#include "data/PetEnums.h"
#include "data/PetStat.h"

class PetDatabase;

// A self-contained list of pet stat records with a slot count and ten sort orders. On start it
// holds a level-1 copy of every species row. The owned pets themselves live in
// GameManager.petDataInfoList; nothing else reads this list.
class PetInventory : public engine::Component {
public:
    static PetInventory* instance;

    using OnSlotCountChange = std::function<void(int)>;

    PetInventory();
    ~PetInventory() override;
    PetInventory(const PetInventory&) = delete;
    PetInventory& operator=(const PetInventory&) = delete;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    std::vector<OnSlotCountChange> onSlotCountChange;
    // The species table; the published table when left unset.
    PetDatabase* petDatabase = nullptr;
    const std::vector<std::shared_ptr<PetStat>>& petList = petList_;
    PetSortType eSortType = PetSortType::GetTimeSort;
    int nMaxSlotCount = 0;

    int SlotCnt() const { return nSlotCnt; }
    void SetSlotCnt(int value);

    void InitData();
    // Appends a copy of the first row of that species at the given level; false (logged) when
    // the species has no row.
    bool AddPet(PetType ePetType, int nPetLevel);
    // Appends the given record itself.
    void AddPet(std::shared_ptr<PetStat> petData);
    // The record at nIndex; null below 0, above the slot count or past the end of the list.
    PetStat* GetPetData(int nIndex) const;
    // Removes the record at nIndex unless it is missing or locked.
    bool SubPet(int nIndex);
    // True when nCount more records fit in the slots; otherwise shows the pop-up and returns false.
    bool CheckInventory(int nCount);
    // Reorders petList by eSortType.
    void Sort();

    // True when record a belongs after record b in the given order.
    static bool BelongsAfter(const PetStat& a, const PetStat& b, PetSortType order);

private:
    PetDatabase& Database() const;

    std::vector<std::shared_ptr<PetStat>> petList_;
    int nSlotCnt = 0;
};
