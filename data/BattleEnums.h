#pragma once

// Battle enumerations. PlayerSkillType indexes the hero skill table, the hub's skill arrays and
// the skill-open levels, and is saved with them.

enum class PlayerSkillType : int {
    Arrow = 0,
    Bullet = 1,
    Sword = 2,
    Lightning = 3,
    Earthquake = 4,
    Boomerang = 5,
    ChainGlacier = 6,
    Laser = 7,
    EnergyBall = 8,
    DarkBurnFlame = 9,
    Count = 10,
};

// Physics layers used for hits.
enum class TargetLayer : int {
    Player = 6,
    Monster = 7,
};
