#pragma once

// What one equipment slot's upgrade level adds to the hero. Recomputed from the level on
// every use, never stored.
struct PlayerEquipUpgradeEffect {
    float fAddedAtk = 0.0f;               // attack points
    float fAddedCriPer = 0.0f;            // per cent of critical chance
    float fAddedMeatCreateSpeed = 0.0f;   // meat-speed points
    float fAddedEnhanceDamagePer = 0.0f;  // per cent
    int nAddedHp = 0;                     // shield hit points
    int nAddedMaximumMeatAmount = 0;      // meat
    int nStartMeatAmount = 0;             // meat held at the stage's start
};

// What the shield's upgrade level adds to the hero.
struct PlayerShieldUpgradeEffect {
    int nAddedHp = 0;            // shield hit points
    float fDef = 0.0f;           // hit points taken off each strike on the shield
    float fReflexDamage = 0.0f;  // hit points returned to the striking monster
};
