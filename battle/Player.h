#pragma once
#include <array>
#include <memory>
#include <vector>

#include "data/PlayerSkillData.h"
#include "data/PlayerUpgradeEffect.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "data/ItemEnums.h"
#include "data/PetEnums.h"

namespace engine {
class Animator;
class Image;
class Slider;
class Text;
}  // namespace engine

class Monster;
class Pet;
class PlayerScanner;
class PlayerShield;
class PlayerSummonButton;
class SkillButton;
class OptionSelectUI;
class ShakeEffect;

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

    // ======== The fight (battle/PlayerFight.cpp, PlayerShieldHits.cpp, PlayerMeat.cpp) ========
    enum class PlayerState { Idel = 0, Running = 1, Attack = 2, Dead = 3 };
    static constexpr int kSummonButtonCount = 5;

    // Battle stats, written by UpdatePlayerStat.
    float fAtk = 5.0f;
    int nShieldHp = 100;
    float fCriPer = 5.0f;  // percent
    float fEnhanceDamagePer = 0.0f;         // per cent; shown, not used in the fight
    int nMaximumMeatAmount = 200;
    float fMeatCreateSpeed = 0.0f;
    float fMeatCreateEffectPercent = 0.0f;  // per cent on fMeatCreateSpeed
    float fDef = 0.0f;
    float fReflexDamage = 0.0f;             // hit points returned to a monster that strikes the shield
    int nCurMeat = 0;
    PlayerShieldUpgradeEffect playerShieldUpgradeEffect;

    // In-stage state.
    PlayerState ePlayerState = PlayerState::Idel;
    // The skills held in this stage, private copies of the skill table; index = skill button.
    // Shared pointers, because a DarkBurnFlame object keeps the held record itself.
    std::vector<std::shared_ptr<PlayerSkillData>> listPlayerSkill;
    engine::GameObject* objectTarget = nullptr;
    float fCurExp = 0.0f;
    std::array<float, kSummonButtonCount> fSummonCooldown{};
    float fMaxCreateMeatCoolDownReduction = 0.7f;
    float fCreateMeatSpeedCorrection = 0.0024079457f;
    engine::Vector3 vecBoxRangeSize{1, 3, 0};

    // Scene references (the battlefield builder sets them).
    engine::GameObject* objectSkillRangeCircle = nullptr;
    engine::GameObject* objectSkillRangeBox = nullptr;
    engine::Transform* transformSkillButtons = nullptr;
    std::vector<SkillButton*> skillButtons;
    engine::Image* imageShieldHpIcon = nullptr;
    PlayerScanner* playerScanner = nullptr;
    engine::Animator* anim = nullptr;
    OptionSelectUI* optionSelectUI = nullptr;  // the level-up choice
    engine::Transform* transformBulletStartPos = nullptr;
    std::vector<engine::Transform*> transformBulletStartPoints;  // the muzzle, then its points
    engine::GameObject* objectShield = nullptr;
    ShakeEffect* shakeEffectShieldObject = nullptr;  // on objectShield
    engine::Transform* transformPetEntryPos = nullptr;
    std::vector<engine::Transform*> transformPetEntryPositionList;
    std::array<Pet*, kSupportPetCount> petSuport{};
    engine::Transform* transformSummonList = nullptr;
    std::vector<PlayerSummonButton*> buttonsSummonList;
    engine::Slider* sliderMeat = nullptr;
    engine::Text* textMeatCount = nullptr;
    engine::Slider* sliderExp = nullptr;
    engine::Slider* sliderShieldHp = nullptr;
    ShakeEffect* shakeEffectShieldHpSlider = nullptr;  // on the shield bar
    PlayerShield* playerShield = nullptr;
    engine::Slider* sliderWaveProgress = nullptr;

    void Start() override;
    void FixedUpdate() override;

    // Placeholder stats until the first UpdatePlayerStat.
    void Init();
    // Recomputes the battle stats from the equipped items and the upgrade levels; refills the
    // shield and resets the meat to the start amount.
    void UpdatePlayerStat();
    // Prepares the hero for a new stage (called once per stage start).
    void FightSetting();
    void UpdateWaveProgressSlider(int nWaveMax, int nCurWave);

    // The automatic fight.
    void AutoHunt();
    void SetSkillCoolDown(int nIndex, float CoolDown);
    void SetSkillCoolDownZero(PlayerSkillType eSkillType);
    engine::Routine CoAttack(std::shared_ptr<PlayerSkillData> playerSkillData);
    void AddNewSkill(PlayerSkillType eType);
    void UpdateSkillLevel();
    void ShowSkillRange(int nIndex);
    void HideSkillRange();

    // The shield.
    void HitShield(Monster* monster, float fMonsterDamage, float fCriPer, PropertyType eProperty);
    engine::Routine CoStageFailed();
    void GameOver();

    // Meat, in-stage experience and the summon buttons. PushSummonButton checks the deck, meat
    // and cool-down, then places a pool pet at a random entry point and spends the meat.
    engine::Routine CoCreateMeat();
    void StartCreateMeat();
    float CalculateCooldownReduction(float value) const;
    void AddMeat();
    void UpdateMeatSlider();
    void AddExp(float fExp);
    void LevelUp();
    void PushSummonButton(int nIndex);

private:
    void CollectSceneParts();
    void ShakeShield();
    bool bPartsCollected_ = false;
};
