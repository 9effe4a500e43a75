#pragma once
#include <array>
#include <memory>
#include <string>

#include "engine/assets/Resources.h"
#include "engine/core/Math.h"
#include "engine/text/DateTime.h"
#include "data/PetEnums.h"
#include "data/PetPassiveSkillData.h"
#include "data/PetSkillData.h"

class PetDataInfo;

// The stat block of one species. As a row of PetDatabase it is made once and never changed;
// live stats are computed on a ShallowCopy with SetPetStat. A copy shares the sprites and the two
// skill records with its row.
class PetStat {
public:
    // Fixed name tables, shared by every record.
    static const std::array<std::string, kPetTypeCount> strPetNameList;    // English, by PetType
    static const std::array<std::string, kPetTypeCount> strPetKrNameList;  // Korean keys, by PetType
    static const std::array<std::string, 4> strBossMonsterNameList;
    static const std::array<std::string, 4> strBossMonsterKrNameList;
    static const std::array<std::string, 8> strProperty;    // by PropertyType
    static const std::array<std::string, 3> strCombatType;  // by PetCombatType

    PetState ePetState = PetState::Idle;
    engine::SpriteLibraryRef spriteLibraryData;
    engine::SpriteRef spritePet;
    std::string strPetName;
    std::string strPetNameKr;
    int nLevel = 1;
    int nCurExp = 0;
    int nCurHp = 0;
    float fStr = 0.0f;
    float fDex = 0.0f;
    float fInt = 0.0f;
    float fAtk = 0.0f;
    float fDef = 0.0f;
    int nHp = 0;
    float fAtkSpd = 0.0f;      // points: a basic attack waits 1.5 - fAtkSpd / 100 seconds
    float fMoveSpd = 0.0f;     // world units per second
    float fCriPer = 0.0f;      // per cent
    float fAddSkillDamage = 0.0f;  // per cent
    float fIgnoreDef = 0.0f;
    float fRange = 0.0f;       // world units: basic attack reach
    engine::Vector2 vecAtkBoxSize;
    float fSkillCoolDown = 0.0f;   // seconds
    float fTotalGrowthRate = 0.0f;
    float fStrGrowthRate = 0.0f;
    float fDexGrowthRate = 0.0f;
    float fIntGrowthRate = 0.0f;
    int nAwakeCount = 0;
    int nStatBoosterCount = 0;
    float fAwakeStr = 0.0f;
    float fAwakeDex = 0.0f;
    float fAwakeInt = 0.0f;
    float fFightPower = 0.0f;  // nothing computes it
    SkillType eSkillType = SkillType::None;
    PetType eType = PetType::Error;  // in a boss row: the BossMonsterType value
    PetRating ePetRating = PetRating::Normal;
    engine::DateTime timeGetTime;
    bool bIsMixPet = false;
    bool bIsGachaOnly = false;
    bool bIsDropOnly = false;
    bool bIsLock = false;
    PropertyType ePetProperty = PropertyType::None;
    engine::SpriteRef spritePetProperty;
    std::string strPassiveSkillName;
    std::string strPassiveDesc;
    engine::SpriteRef spritePassiveSkill;
    int nPvPAttackSlot = 0;
    int nPvPDeffenceSlot = 0;
    PetStatRank ePetRank = PetStatRank::SSPlus;
    int nSummonCost = 0;
    float fSummonCooldown = 0.0f;
    std::array<int, 6> nRuneList{};
    PetCombatType ePetCombatType = PetCombatType::Attacker;
    engine::SpriteRef spritePetCombatType;
    bool bIsPvPPet = false;
    std::shared_ptr<PetSkillData> petSkillData;
    std::shared_ptr<PetPassiveSkillData> petPassiveSkillData;

    // A species row. STR, DEX and INT are stored doubled; nHealthRecovery is not kept.
    PetStat(PetType eType, PetCombatType ePetCombatType, PropertyType ePetProperty, PetRating eRating,
            int nLevel, float fAtk, int nHp, int nHealthRecovery, float fStr, float fDex, float fInt,
            bool bIsMixPet, bool bIsGachaOnly, bool bIsDropOnly, bool bIsBossMonster);

    // Member-wise copy: numbers, flags and enumerations are the copy's own; sprites and the two
    // skill records are shared with this record.
    PetStat ShallowCopy() const { return *this; }

    // The species name in the selected locale.
    std::string DisplayName() const;
    void SetPetCost();
    void SetSkillData();
    void AddAwakeCount() { ++nAwakeCount; }
    void SetPetGetTime(const engine::DateTime& time) { timeGetTime = time; }
    void LevelUp() {
        nCurExp = 0;
        ++nLevel;
    }

    // Live stats of an owned pet from its record; runs on a copy of the species row.
    void SetPetStat(const PetDataInfo& petDataInfo);
    void SetRuneEffect(const PetDataInfo& petDataInfo);
    PetStatRank GetPetRank(PetStatGrowthRate petStatType);
    void SetStatNormal();

    // The species' summon cost and cool-down (boss rows use the species with their number).
    struct SummonCost {
        int nCost;
        float fCooldown;
    };
    static SummonCost GetSummonCost(PetType eType);
    // Awakening bonus per awakening, by rating.
    static float GetAwakeFactor(PetRating eRating);
};
