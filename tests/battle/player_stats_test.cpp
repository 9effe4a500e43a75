// The hero's battle stats from the equipped items and the upgrade levels, the stage set-up, and
// the meat clock.
#include <gtest/gtest.h>

#include <cmath>

#include "battle_scene_fixture.h"
#include "battle/PlayerSummonButton.h"
#include "battle/SkillButton.h"
#include "engine/ui/Text.h"
#include "data/UpgradeFormulas.h"
#include "data/ItemDatabase.h"

// Checks the hero's derived stats, the state a stage begins with and the meat clock, each test on
// a fresh BattleScene. The first test writes items and levels straight into the player, so
// UpdatePlayerStat has to run again after each change before the stat fields are read. The other
// two set the tutorial index, call StartStage and advance the engine past the loading second,
// because nothing of the stage can be checked before then.
TEST(PlayerStats, StatsFromItemsAndTheLevelsOfFilledSlotsOnly) {
    BattleScene s;
    Player& p = *s.player;
    p.nPlayerEquipUpgradeValue = {5, 5, 5, 5, 5, 5};
    p.nPlayerShieldLevel = 3;
    const PlayerShieldUpgradeEffect shield = UpgradeFormulas::CalculationForShieldUpgradeValue(3);

    // Nothing equipped: the base stats, no slot level counts, the shield's level does.
    p.UpdatePlayerStat();
    EXPECT_FLOAT_EQ(p.fAtk, 5);
    EXPECT_FLOAT_EQ(p.fCriPer, 3);
    EXPECT_EQ(p.nShieldHp, 100 + shield.nAddedHp);
    EXPECT_EQ(p.nMaximumMeatAmount, 200);
    EXPECT_FLOAT_EQ(p.fMeatCreateSpeed, 0);
    EXPECT_FLOAT_EQ(p.fDef, shield.fDef);
    EXPECT_FLOAT_EQ(p.fReflexDamage, shield.fReflexDamage);
    EXPECT_EQ(p.nCurShieldHp, p.nShieldHp);
    EXPECT_EQ(p.nCurMeat, 0);

    // One armour in slot 0: its stats, its rating bonuses and slot 0's level.
    const Item* armor = ItemDatabase::Get().GetRandomTierItem(1);
    ASSERT_NE(armor, nullptr);
    const int slot = static_cast<int>(armor->eEquipType);
    p.nEquipItemId[static_cast<size_t>(slot)] = armor->nItemID;
    p.eEquipItemRating[static_cast<size_t>(slot)] = ItemRating::Normal;
    const Item* row = ItemDatabase::Get().GetItemInfo(armor->nItemID, ItemRating::Normal);
    ASSERT_NE(row, nullptr);
    const PlayerEquipUpgradeEffect up = UpgradeFormulas::CalculationForUpgradeValue(slot, 5);
    p.UpdatePlayerStat();
    const float A = 5 + row->fAtk + up.fAddedAtk;
    // The flat rating bonus joins the sum before the percentage applies. With A = 20, a count of
    // 10 and 50 percent, the attack is (20 + 10) × 1.5 = 45, not 20 × 1.5 + 10 = 40.
    EXPECT_FLOAT_EQ(p.fAtk, (A + row->fRatingAtkEffectCount) * (row->fRatingAtkEffectPercent / 100 + 1));
    EXPECT_FLOAT_EQ(p.fCriPer, 3 + row->fCriPer + up.fAddedCriPer + row->fRatingCriEffectPercent);
    const int S = 100 + row->nHp + up.nAddedHp;
    // The shield upgrade's hit points stay outside the rating multiplier, and the product is cut
    // to an int before they are added. With S = 110, a count of 5 and 10 percent, 115 × 1.1 =
    // 126.5 gives 126 plus nAddedHp.
    EXPECT_EQ(p.nShieldHp, shield.nAddedHp + static_cast<int>((row->fRatingShieldHpEffectPercent / 100 + 1) *
                                                              static_cast<float>(S + row->nRatingShieldHpEffectCount)));
    EXPECT_EQ(p.nCurMeat, up.nStartMeatAmount);
}

TEST(PlayerStats, AStageStartsWithArrowAloneFullShieldAndTheDeckButtons) {
    BattleScene s;
    GameManager& hub = *s.hub;
    hub.nTutorialTalkIndex = 22;
    // Lowered on purpose, so that the equality below holds only if the stage start refills the
    // shield.
    s.player->nCurShieldHp = 3;
    s.StartStage(0);
    s.engine->Advance(1.1);
    Player& p = *s.player;
    ASSERT_EQ(p.listPlayerSkill.size(), 1u);
    EXPECT_EQ(p.listPlayerSkill[0]->ePlayerSkillType, PlayerSkillType::Arrow);
    EXPECT_EQ(p.nCurShieldHp, p.nShieldHp);
    EXPECT_TRUE(p.skillButtons[0]->gameObject()->activeSelf());
    EXPECT_FALSE(p.skillButtons[1]->gameObject()->activeSelf());
    // The new player's deck holds pet 2 in slot 0 only.
    ASSERT_EQ(hub.nSelectSummonPetListIndex[0], 2);
    EXPECT_TRUE(p.buttonsSummonList[0]->gameObject()->activeSelf());
    for (size_t i = 1; i < p.buttonsSummonList.size(); ++i) EXPECT_FALSE(p.buttonsSummonList[i]->gameObject()->activeSelf());
    EXPECT_EQ(p.buttonsSummonList[0]->textLevel->text(), "Lv 1");
}

TEST(PlayerStats, MeatComesEveryIntervalOfItsSpeedUpToTheCap) {
    BattleScene s;
    Player& p = *s.player;
    // The interval is 2 s less twice the reduction, and the reduction flattens out: speed 100
    // gives about 0.15, 500 gives 0.49 and 1000 only 0.637.
    EXPECT_FLOAT_EQ(2 - 2 * p.CalculateCooldownReduction(0), 2.0f);
    EXPECT_NEAR(2 - 2 * p.CalculateCooldownReduction(100), 1.7004f, 1e-4f);
    EXPECT_NEAR(2 - 2 * p.CalculateCooldownReduction(500), 1.02f, 1e-3f);
    EXPECT_NEAR(2 - 2 * p.CalculateCooldownReduction(1000), 0.726f, 1e-3f);
    s.hub->nTutorialTalkIndex = 22;
    s.StartStage(0);
    s.engine->Advance(1.0);  // the loading second: the stage is set up at its end
    const int start = p.nCurMeat;
    // The two steps bracket one 2 s interval: no meat at 1.95 s, exactly one piece by 2.05 s.
    s.engine->Advance(1.95);
    EXPECT_EQ(p.nCurMeat, start);
    s.engine->Advance(0.1);
    EXPECT_EQ(p.nCurMeat, start + 1);
    EXPECT_EQ(p.textMeatCount->text(), std::to_string(start + 1) + " / " + std::to_string(p.nMaximumMeatAmount));
    p.nCurMeat = p.nMaximumMeatAmount;
    // Longer than one interval, so a piece falls due here and would show as maximum + 1 without
    // the cap.
    s.engine->Advance(2.1);
    EXPECT_EQ(p.nCurMeat, p.nMaximumMeatAmount);
}
