#pragma once
#include <array>
#include <optional>
#include <string>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "data/PetStat.h"

namespace engine {
class Button;
class Image;
class ParticleSystem;
class Text;
}  // namespace engine

// The card of one pet, shared by the pet list, the pet information window, the draw windows and
// the battle's deck screens. SetPetData shows an owned pet (level, stars, growth grade);
// DisplaySetPetData shows a bare species row. Parts a design leaves out stay null and are skipped.
class PetSlot : public engine::Component {
public:
    static constexpr int kStarCount = 5;

    PetSlot() = default;
    PetSlot(const PetSlot&) = delete;

    std::array<engine::GameObject*, 5> objectPetRatingSlots{};  // index = PetRating
    engine::Image* imagePetProperty = nullptr;
    engine::Image* imagePetCombatType = nullptr;
    engine::Image* imagePetImage = nullptr;
    engine::Text* textPetName = nullptr;
    engine::Text* textPetLevel = nullptr;
    engine::Text* textNeedMeatCount = nullptr;   // optional
    engine::Text* textSummonCooldown = nullptr;  // optional
    std::array<engine::GameObject*, kStarCount> objectStars{};     // awakenings 1 to 5
    std::array<engine::GameObject*, kStarCount> objectRedStars{};  // awakenings 6 to 10
    engine::GameObject* objectRatingPanel = nullptr;
    std::array<engine::GameObject*, static_cast<int>(PetStatRank::Count)> objectRateRankList{};
    engine::GameObject* objectLock = nullptr;             // optional
    engine::GameObject* objectAura = nullptr;             // optional
    engine::ParticleSystem* particleBang = nullptr;       // optional
    engine::Button* buttonSlot = nullptr;

    void Awake() override { Init(); }
    // Finds the slot's own button again.
    void Init();

    // The owned pet of table row nIndex, or only the lock when it is not owned.
    void SetPetData(int nIndex);
    // A species row; the slot keeps the caller's record, not a copy.
    void DisplaySetPetData(const PetStat& petStatData);
    void RemoveData();
    // The row shown, or null.
    const PetStat* GetPetStat() const { return petStat_; }
    bool IsLocked() const;

private:
    void HideMarks();
    void ShowRow(const PetStat& row);
    const PetStat* petStat_ = nullptr;
    std::optional<PetStat> ownedCopy_;  // SetPetData's copy of the row
};

// What a slot's design holds beside the common parts.
struct PetSlotParts {
    bool lock = false;
    bool aura = false;
    bool burst = false;
    bool summonInfo = false;  // meat cost and cool-down texts
};

// A pet card of width `size` (and 1.3 times as high) under the parent; the object is the button.
PetSlot* BuildPetSlot(engine::Transform* parent, const std::string& name, engine::Vector2 position, float size,
                      const PetSlotParts& parts);

// The short label of a growth grade: "SS+", "SS", "S+", ... "E".
std::string PetRankLabel(PetStatRank rank);
