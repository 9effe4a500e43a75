/*
 * Shows an item name in a box resized to fit it at each ShowTooltip.
 */
#include "core/TooltipController.h"

#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

// Points a clone at its own box and text instead of the source's.
void TooltipController::OnCloned(const engine::CloneMap& map) {
    tooltipBackground = map.Remap(tooltipBackground);
    itemNameText = map.Remap(itemNameText);
}

void TooltipController::SetItemName(const std::string& itemName) {
    if (itemNameText) itemNameText->SetText(itemName);
    strItemName = itemName;
}

void TooltipController::ShowTooltip() {
    gameObject()->SetActive(true);
    if (!tooltipBackground || !itemNameText) return;
    const float width = itemNameText->PreferredWidthOf(strItemName);
    // Height is measured at that width: text of 100 by 30 gives a 120 by 40 box with the default
    // padding.
    const float height = itemNameText->PreferredHeightOf(strItemName, width);
    tooltipBackground->SetSizeDelta({width + padding.x, height + padding.y});
}

void TooltipController::HideTooltip() { gameObject()->SetActive(false); }
