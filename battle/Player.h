#pragma once
#include <array>
#include <vector>

#include "engine/core/Object.h"
#include "equipment/ItemEnums.h"

// The hero. What the player record keeps lives here: the equipped item of each slot with its
// rating, each slot's upgrade level (it belongs to the slot, not to the item), the two support
// pets and the shield's level. The fight adds its own state beside them.
class Player : public engine::Component {
public:
    static constexpr int kEquipSlotCount = 6;     // index = EquipType, Armor .. Necklace
    static constexpr int kSupportPetCount = 2;

    static Player* instance;

    Player();
    ~Player() override;
    Player(const Player&) = delete;

    void Awake() override;
    void OnDestroy() override;

    // Applying a record replaces these arrays, so they keep the record's lengths once the hub
    // has repaired them to the sizes above.
    std::vector<int> nEquipItemId = std::vector<int>(kEquipSlotCount, -1);  // -1 = empty slot
    std::vector<ItemRating> eEquipItemRating = std::vector<ItemRating>(kEquipSlotCount, ItemRating::Normal);
    std::vector<int> nSuportPetIndex = std::vector<int>(kSupportPetCount, -1);  // pet index, -1 = none
    std::vector<int> nPlayerEquipUpgradeValue = std::vector<int>(kEquipSlotCount, 0);
    int nPlayerShieldLevel = 0;

    // Shield hit points left; the pause button reads it.
    int nCurShieldHp = 100;
};
