#pragma once

// Enumerations of the shop and the recurring content. The values are saved or used as array
// indices; the gaps in ShopItemType are part of the numbering and must stay.

enum class ShopItemType : int {
    Gold_500 = 0,
    Gold_300 = 1,
    Gold_2000 = 2,
    Gold_4500 = 3,
    Gold_10000 = 4,
    Draw_One_Normal = 24,
    Draw_Ten_Normal = 25,
    Draw_One_Advanced = 26,
    Draw_Ten_Advanced = 27,
    Mileage_PetExp = 28,
    Mileage_UpgradeStone = 29,
    Mileage_SkillUpgrade = 30,
    Mileage_ShieldUpgrade = 31,
    Mileage_EpicDraw = 32,
    Free_Rune = 33,
    Skill_Reroll = 34,
    IdleReward_Enhance = 35,
    StageRewardDouble = 36,
    StageSweep = 37,
    Count = 38,
};

// Also the index into every per-mission array of the hub.
enum class MissionType : int {
    SpendEnergy_20 = 0,
    SpendEnergy_50 = 1,
    StageClear_3 = 2,
    StageClear_5 = 3,
    DrawRune_1 = 4,
    PetDraw_1 = 5,
    KillMonster_1000 = 6,
    SpendPoint_1000 = 7,
    SpendGold_2000 = 8,
    WatchAd_3 = 9,
    MixRune_1 = 10,
    Count = 11,
};

enum class NoticeType : int {
    Shop = 0,
    PetDraw = 1,
    PetInfo = 2,
    PlayerInfo = 3,
    StageInfo = 4,
    RuneInfo = 5,
    EquipRandomBox = 6,
    Count = 7,
};

// Callers compare the tutorial step as an integer (GameManager::nTutorialTalkIndex).
enum class TutorialLevel : int {
    Start = 0,
    PetTaming = 1,
    PetInformation = 2,
    PetInformation_1 = 3,
    PetInformation_2 = 4,
    Inventory = 5,
    Inventory_1 = 6,
    Inventory_2 = 7,
    Upgrade = 8,
    Upgrade_1 = 9,
    SkillUpgrade = 10,
    SkillUpgrade_1 = 11,
    PetSummon = 12,
    PetSummon_1 = 13,
    PetSummon_2 = 14,
    Stage = 15,
    Stage_1 = 16,
    Stage_2 = 17,
    Stage_3 = 18,
    Stage_4 = 19,
    Stage_5 = 20,
    Stage_6 = 21,
    Count = 22,
};
