/*
 * Creates the equipment and rune windows on one canvas, stores three of them in the hub's fields
 * and returns two more for their callers to link.
 */
#include "equipment/EquipmentScene.h"

#include "core/GameManager.h"
#include "equipment/BatchSellUI.h"
#include "equipment/EquipmentItemDetailUI.h"
#include "equipment/EquipmentUI.h"
#include "equipment/RuneAutoMixResult.h"
#include "equipment/RuneAutoMixUI.h"
#include "equipment/RuneDrawResultListUI.h"
#include "equipment/RuneInventoryUI.h"
#include "equipment/SelectRuneInfo.h"

EquipmentWindows BuildEquipmentWindows(GameManager* hub, engine::Transform* canvas) {
    EquipmentWindows windows;
    // The batch sale window is an argument of the equipment screen and so is built first; the mix
    // result comes before the mix window for the same reason.
    hub->equipmentUI = BuildEquipmentUI(canvas, BuildBatchSellUI(canvas));
    hub->equipItemDetailUI = BuildEquipmentItemDetailUI(canvas);
    RuneAutoMixResult* mixResult = BuildRuneAutoMixResult(canvas);
    RuneAutoMixUI* mix = BuildRuneAutoMixUI(canvas, mixResult);
    windows.runeInventoryUI = BuildRuneInventoryUI(canvas, mix);
    windows.runeDrawResultListUI = BuildRuneDrawResultListUI(canvas);
    hub->selectRuneInfo = BuildSelectRuneInfo(canvas);
    return windows;
}
