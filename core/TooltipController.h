#pragma once
#include <string>

#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class RectTransform;
class Text;
}  // namespace engine

// A name tooltip that fits its box to the text: the text's preferred size plus the padding.
// It hides itself when it starts.
class TooltipController : public engine::Component {
public:
    TooltipController() = default;
    TooltipController(const TooltipController&) = default;

    engine::RectTransform* tooltipBackground = nullptr;
    engine::Text* itemNameText = nullptr;
    engine::Vector2 padding{20, 10};  // canvas units added to the text's width and height

    void Start() override { HideTooltip(); }
    void OnCloned(const engine::CloneMap& map) override;
    void SetItemName(const std::string& itemName);
    void ShowTooltip();
    void HideTooltip();
    const std::string& ItemName() const { return strItemName; }

private:
    std::string strItemName;
};
