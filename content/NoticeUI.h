#pragma once
#include <array>
#include <string>

#include "data/ContentEnums.h"
#include "core/UIWindow.h"
#include "engine/ui/EventSystem.h"

namespace engine {
class Button;
class RectTransform;
class Text;
}  // namespace engine

// The help pop-up the screens' help buttons open: a long localized text in a box that grows with
// it (at least 600 high, plus the padding). A tap on its backdrop "Panel" closes it.
class NoticeUI : public UIWindow, public engine::IPointerClickHandler {
public:
    NoticeUI();
    NoticeUI(const NoticeUI&) = delete;

    engine::RectTransform* textRect = nullptr;
    engine::Text* textNotice = nullptr;
    engine::GameObject* objectCounterImage = nullptr;  // shown with the pet information help only
    engine::Button* buttonClose = nullptr;
    std::array<std::string, static_cast<int>(NoticeType::Count)> strNoticeText;
    float padding = 40;

    void Awake() override;
    void SetPopupText(NoticeType eNoticeType);
    void Hide() override;
    void OnPointerClick(engine::PointerEventData& e) override;
};

// The help pop-up under the canvas, closed.
NoticeUI* BuildNoticeUI(engine::Transform* canvas);
