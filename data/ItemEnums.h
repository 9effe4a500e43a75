#pragma once

// Item enumerations. Values are saved in the player record and used as ids by reward code;
// never renumber them.

enum class ItemType : int {
    All = 0,
    Equip = 1,
    Rune = 2,
    Etc = 3,
};

enum class EquipType : int {
    Armor = 0,
    Glove = 1,
    Ring = 2,
    Helmet = 3,
    Shoes = 4,
    Necklace = 5,
    Not = 6,
};

enum class ItemRating : int {
    Normal = 0,
    Rare = 1,
    Unique = 2,
    Legend = 3,
    Epic = 4,
};

// Ids of everything that is not equipment. All of them are >= 90000, so equipment
// (10000..60008) can be told from the id alone.
enum class EtcItemId : int {
    Gold = 90000,
    Point = 90001,
    Energy = 90002,
    PetExp = 90003,
    T1Box = 90004,
    T2Box = 90005,
    T3Box = 90006,
    T4Box = 90007,
    T5Box = 90008,
    T6Box = 90009,
    T7Box = 90010,
    T8Box = 90011,
    T9Box = 90012,
    T10Box = 90013,
    T11Box = 90014,
    T12Box = 90015,
    T13Box = 90016,
    T14Box = 90017,
    T15Box = 90018,
    T16Box = 90019,
    T1Item = 90020,
    T2Item = 90021,
    T3Item = 90022,
    T4Item = 90023,
    T5Item = 90024,
    T6Item = 90025,
    T7Item = 90026,
    T8Item = 90027,
    T9Item = 90028,
    T10Item = 90029,
    T11Item = 90030,
    T12Item = 90031,
    T13Item = 90032,
    T14Item = 90033,
    UpgradeStone = 99990,
    SkillUpgradeStone = 99991,
    ShieldUpgradeStone = 99992,
    EXP = 99999,
};
