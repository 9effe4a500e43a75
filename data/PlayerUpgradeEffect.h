#pragma once

// What one equipment slot's upgrade level adds to the hero. Recomputed from the level on
// every use, never stored.
struct PlayerEquipUpgradeEffect {
    float fAddedAtk = 0.0f;
    float fAddedCriPer = 0.0f;
    float fAddedMeatCreateSpeed = 0.0f;
    float fAddedEnhanceDamagePer = 0.0f;
    int nAddedHp = 0;
    int nAddedMaximumMeatAmount = 0;
    int nStartMeatAmount = 0;
};

// What the shield's upgrade level adds to the hero.
struct PlayerShieldUpgradeEffect {
    int nAddedHp = 0;
    float fDef = 0.0f;
    float fReflexDamage = 0.0f;
};
