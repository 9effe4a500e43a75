#pragma once
#include <memory>
#include <string>
#include <vector>

#include "core/PopUpResult.h"
#include "core/UIWindow.h"
#include "engine/ui/EventSystem.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

// The one kind of message window: a sentence, an OK button or a Yes/No pair, and an optional
// price row. Pooled by PopupPoolManager, so several can be open at once; each use answers into
// its own PopUpResult. No, OK, the back key and a tap on the backdrop "Popup_Panel" answer No.
class PopUpUI : public UIWindow, public engine::IPointerClickHandler {
public:
    PopUpUI() = default;
    PopUpUI(const PopUpUI&) = default;

    engine::Text* textSentence = nullptr;
    engine::GameObject* objectOkButton = nullptr;
    engine::Button* buttonOk = nullptr;
    engine::GameObject* objectYesOrNoButton = nullptr;
    engine::Button* buttonYes = nullptr;
    engine::Button* buttonNo = nullptr;
    engine::GameObject* objectPrice = nullptr;
    engine::Image* imagePriceIcon = nullptr;
    engine::Text* textValue = nullptr;
    bool bIsActivated = false;

    void Awake() override;
    void OnCloned(const engine::CloneMap& map) override;

    // Fills and opens the window for a new use and answers that use's result.
    std::shared_ptr<PopUpResult> SetPopUp(bool bIsOk, const std::string& strText, int nValue,
                                          const std::string& strIcon);
    void PushYes();
    void PushNoOrOk();
    bool GetResult() const { return bYesOrNoResult; }
    void OnPointerClick(engine::PointerEventData& e) override;
    void OnBackPressed() override { PushNoOrOk(); }
    void Hide() override;

private:
    bool bYesOrNoResult = false;
    std::shared_ptr<PopUpResult> result_;
};

// The pool of pop-up windows. Get hands out the first inactive window, made active, or a new one
// cloned from the template under the pool's own object; the pool never shrinks.
class PopupPoolManager : public engine::Component {
public:
    PopupPoolManager() = default;
    PopupPoolManager(const PopupPoolManager&) = delete;

    engine::GameObject* objectPopUpTemplate = nullptr;  // an inactive window with its PopUpUI
    std::vector<engine::GameObject*> listPopUpPools;

    engine::GameObject* Get();
};

// Builds the pop-up pool with its window template under the canvas. The template sits inactive
// under the pool's object; each window is named "popUpUI", its backdrop "Popup_Panel".
PopupPoolManager* BuildPopupPoolManager(engine::Transform* canvas);
