#pragma once
// What the stage flow asks of the account road beyond the hub's own methods (which it calls
// directly): the energy recount, ranking and the idle-reward clock, each from the server's time.
#include "core/GameManager.h"

namespace stage_road {

// Recounts the energy from the server's time and starts a new recovery routine.
void RestartEnergyRecovery(GameManager& g);
// Posts the number of cleared normal stages to the ranking statistic "MaxStage".
void SetRanking(GameManager& g);
// Starts the idle-reward clock at the server's time.
void StampIdleRewardStart(GameManager& g);

}  // namespace stage_road
