#pragma once

// Rune enumerations. A rune id is rating * 10000 + kind, so both values are part of saved data.

// Ratings start at 1: the first digit of a rune id.
enum class RuneRating : int {
    Normal = 1,
    Rare = 2,
    Unique = 3,
    Legend = 4,
    Epic = 5,
    RuneRatingCount = 6,
};

// Effect kinds. 0..10 are percentages, 11..17 flat amounts.
enum class RuneType : int {
    StrPer = 0,
    DexPer = 1,
    IntPer = 2,
    AtkPer = 3,
    DefPer = 4,
    HpPer = 5,
    CriPer = 6,
    AtkSpd = 7,
    MoveSpd = 8,
    SkillDmg = 9,
    DefIgnore = 10,
    STR = 11,
    DEX = 12,
    INT = 13,
    AllStat = 14,
    Atk = 15,
    Def = 16,
    HP = 17,
    RuneTypeCount = 18,
};
