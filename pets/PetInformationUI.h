#pragma once
#include <array>
#include <optional>

#include "core/UIWindow.h"
#include "engine/core/Routine.h"
#include "engine/ui/EventSystem.h"
#include "data/PetEnums.h"

namespace engine {
class Button;
class ParticleSystem;
class Text;
class Transform;
}  // namespace engine
class PetRuneSlots;
class PetSkillButton;
class PetSlot;
class RuneInventoryUI;

// The detail window of one owned pet: live stats, skills, growth grades, duplicates and stars,
// with level-ups paid in pet experience, awakening with a duplicate and a re-roll of the growth
// rates for points. A tap on its "Background" closes it.
//
// Level-up spends go one at a time: a level-up pressed while another waits for the back end is
// refused, so no pet passes the level cap and each cost is read at the level it pays for.
class PetInformationUI : public UIWindow, public engine::IPointerClickHandler {
public:
    enum class Stat { STR = 0, DEX, INT, HP, ATK, DEF, ATKSPD, MVSPD, SKILLDMG, DEFIG };
    static constexpr int kStatCount = 10;
    static constexpr int kResetStatPrice = 500;

    PetInformationUI() = default;
    PetInformationUI(const PetInformationUI&) = delete;

    engine::Text* textPetName = nullptr;
    engine::Text* textPetLevel = nullptr;
    engine::Text* textPetExp = nullptr;
    engine::ParticleSystem* particleLevelUp = nullptr;
    engine::Text* textNeedExp = nullptr;
    engine::Transform* transformRuneContents = nullptr;  // the rune slots and their effect lines
    PetRuneSlots* petRuneSlots = nullptr;                // on transformRuneContents
    engine::Button* buttonAwake = nullptr;
    engine::Text* textPetDuplicateCount = nullptr;
    engine::ParticleSystem* particleStarDust = nullptr;
    std::array<engine::GameObject*, 5> objectStarList{};
    std::array<engine::GameObject*, 5> objectRedStarList{};
    std::array<engine::GameObject*, static_cast<int>(PetStatRank::Count)> objectRateRankListSTR{};
    std::array<engine::GameObject*, static_cast<int>(PetStatRank::Count)> objectRateRankListDEX{};
    std::array<engine::GameObject*, static_cast<int>(PetStatRank::Count)> objectRateRankListINT{};
    engine::ParticleSystem* particleResetStat = nullptr;
    PetSlot* petSlot = nullptr;
    engine::Button* buttonLevelUp = nullptr;
    engine::Button* buttonLevelUp_Five = nullptr;
    engine::Button* buttonLevelUp_Ten = nullptr;
    engine::Button* buttonResetStat = nullptr;
    engine::Button* buttonLeft = nullptr;
    engine::Button* buttonRight = nullptr;
    engine::Button* buttonClose = nullptr;
    engine::Button* buttonHelp = nullptr;
    std::array<PetSkillButton*, 2> petSkillButtons{};  // 0 active, 1 passive
    RuneInventoryUI* runeInventoryUI = nullptr;
    int nCurIndex = 0;
    std::array<engine::Text*, kStatCount> textStatValue{};  // index = Stat
    bool bIsLevelUpTry = false;

    void Awake() override;
    void Show(int nIndex);
    void Hide() override;
    void OnPointerClick(engine::PointerEventData& e) override;
    // Draws the pet at nIndex; nothing when it is not owned.
    void SetData(int nIndex);
    void UpdatePetExp();
    void CheckMultiUpgrade();
    [[nodiscard]] bool CalculateCanUpgrade(int nUpgradeCount) const;
    void PushLevelUp();
    void MultiUpgrade(int nUpgradeCount);
    void PushPetAwake();
    void PushResetStat();
    void PushLeft();
    void PushRight();
    void PushNotice();

    engine::Routine CoPetAwake(int nIndex);
    engine::Routine CoPetStatReset(int nIndex);

    // The pet experience that n levels from `level` cost, or none when a step would pass the cap.
    static std::optional<long long> LevelUpCost(int level, int n);
    // True while a level-up spend waits for its answer.
    bool IsLevelUpWaiting() const { return nLevelUpsWaiting_ > 0; }

private:
    void Step(int direction);
    int nLevelUpsWaiting_ = 0;
};

// The pet information window under the canvas, closed.
PetInformationUI* BuildPetInformationUI(engine::Transform* canvas);
// Puts the pet's rune slots into the window, bound to the scene's rune inventory window (built
// later, so that it lies above): a tap on a slot opens it, and a rune put in or taken out redraws
// the pet with its new stats.
void AttachPetRuneSlots(PetInformationUI* ui, RuneInventoryUI* runeInventoryUI);
