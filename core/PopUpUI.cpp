/*
 * Runs pooled message windows and reports each use through its own shared result record. A caller
 * takes a window from the pool, calls SetPopUp and keeps the record it returns; the buttons, the
 * back key and the backdrop all end in Hide, which writes the answer into that record. The window
 * can then serve another request without disturbing the earlier answer. The builder makes one
 * inactive template, and the pool clones it whenever no window is free.
 */
#include "core/PopUpUI.h"

#include "core/LocalizedText.h"
#include "core/UISound.h"
#include "core/WidgetStyle.h"
#include "engine/base/Log.h"
#include "engine/text/Format.h"
#include "engine/ui/UI.h"

// OK and No share one handler, since both answer No. A caller that shows only OK therefore waits
// for the closing and does not read the result as consent.
void PopUpUI::Awake() {
    if (buttonOk) buttonOk->onClick.AddListener([this] { PushNoOrOk(); });
    if (buttonYes) buttonYes->onClick.AddListener([this] { PushYes(); });
    if (buttonNo) buttonNo->onClick.AddListener([this] { PushNoOrOk(); });
}

// The copied pointers still lead to the template's children, and Remap turns them to the clone's
// own. A new pointer field must be added here too, or each clone would change the template's
// widget instead of its own.
void PopUpUI::OnCloned(const engine::CloneMap& map) {
    UIWindow::OnCloned(map);
    textSentence = map.Remap(textSentence);
    objectOkButton = map.Remap(objectOkButton);
    buttonOk = map.Remap(buttonOk);
    objectYesOrNoButton = map.Remap(objectYesOrNoButton);
    buttonYes = map.Remap(buttonYes);
    buttonNo = map.Remap(buttonNo);
    objectPrice = map.Remap(objectPrice);
    imagePriceIcon = map.Remap(imagePriceIcon);
    textValue = map.Remap(textValue);
    // The copy shares the source's record as well; it is let go so that closing the clone cannot
    // answer a use that belongs to another window.
    result_.reset();
    bIsActivated = false;
}

std::shared_ptr<PopUpResult> PopUpUI::SetPopUp(bool bIsOk, const std::string& strText, int nValue,
                                               const std::string& strIcon) {
    // A window still open from an earlier use closes that use first (answer No).
    if (result_ && result_->bIsActivated) result_->bIsActivated = false;
    // A fresh record for each use: the earlier caller may still hold the old one, whose answer
    // must not change any more.
    result_ = std::make_shared<PopUpResult>();
    bIsActivated = true;
    bYesOrNoResult = false;
    // The window is reused, so the price row of the last use is hidden first and shown again only
    // when this use has a price.
    if (objectPrice) objectPrice->SetActive(false);
    if (imagePriceIcon) imagePriceIcon->gameObject()->SetActive(false);
    if (textSentence) textSentence->SetText(strText);
    // Zero means no price row, and strIcon is then ignored. Any other value, a negative one
    // included, shows the row.
    if (nValue != 0) {
        if (objectPrice) objectPrice->SetActive(true);
        if (textValue) textValue->SetText(widgetstyle::Amount(nValue));
        if (imagePriceIcon) {
            imagePriceIcon->gameObject()->SetActive(true);
            imagePriceIcon->SetSprite("ItemIcon/" + strIcon);
        }
    }
    if (objectOkButton) objectOkButton->SetActive(bIsOk);
    if (objectYesOrNoButton) objectYesOrNoButton->SetActive(!bIsOk);
    PlayUISound(AudioManager::Sfx::PopUp);
    OpenWindow();
    return result_;
}

// The answer has to be set before Hide, which copies it into the caller's record.
void PopUpUI::PushYes() {
    PlayUISound(AudioManager::Sfx::Touch);
    bYesOrNoResult = true;
    PlayUISound(AudioManager::Sfx::ButtonTouch);
    Hide();
}

void PopUpUI::PushNoOrOk() {
    bYesOrNoResult = false;
    PlayUISound(AudioManager::Sfx::ButtonTouch);
    Hide();
    PlayUISound(AudioManager::Sfx::Touch);
}

// Also the way out for a close that no button caused: the answer is then still the false set by
// SetPopUp, that is No.
void PopUpUI::Hide() {
    bIsActivated = false;
    if (result_) {
        // The answer goes in before the record is marked closed, because PopUpClosed waits on that
        // mark and its caller reads the answer next.
        result_->bYesOrNoResult = bYesOrNoResult;
        result_->bIsActivated = false;
    }
    CloseWindow();
}

void PopUpUI::OnPointerClick(engine::PointerEventData& e) {
    const engine::GameObject* hit = e.pointerCurrentRaycast.gameObject;
    // Only a tap whose topmost hit is the backdrop closes the window; one on the message box hits
    // another object and does nothing. The name must match the one given in BuildPopupPoolManager.
    // The bIsActivated check ignores taps after the use has ended.
    if (bIsActivated && hit && hit->name == "Popup_Panel") PushNoOrOk();
}

// The window comes back active but with its former contents, so the caller must fill it with
// SetPopUp. Null is possible when no template is set.
engine::GameObject* PopupPoolManager::Get() {
    for (engine::GameObject* g : listPopUpPools) {
        if (!g->activeSelf()) {
            g->SetActive(true);
            return g;
        }
    }
    if (!objectPopUpTemplate) {
        engine::Log::Error("PopupPoolManager::Get: no pop-up template in the scene");
        return nullptr;
    }
    engine::GameObject* g = engine::GameObject::Instantiate(objectPopUpTemplate, transform());
    g->name = "popUpUI";
    listPopUpPools.push_back(g);
    // The template is inactive and so is its clone; switching it on wakes it, and Awake connects
    // the buttons.
    g->SetActive(true);
    return g;
}

PopupPoolManager* BuildPopupPoolManager(engine::Transform* canvas) {
    using engine::UI;
    using engine::Color;
    auto* rt = UI::CreateStretched(canvas, "popupPoolManager");
    auto* pool = rt->gameObject()->AddComponent<PopupPoolManager>();

    // The template: inactive, so it neither draws nor wakes; clones wake when first taken.
    auto* root = UI::CreateStretched(rt->transform(), "objectPopUpTemplate");
    // Switched off before PopUpUI is added: woken now, the component would find its button fields
    // null and connect no listeners.
    root->gameObject()->SetActive(false);
    UI::CreateImage(root->transform(), "Popup_Panel", {0, 0}, {2340, 1110}, Color(0, 0, 0, 0.6f));
    UI::CreateImage(root->transform(), "objectBox", {0, 0}, {1100, 560}, Color(0.16f, 0.18f, 0.24f, 1));
    auto* ui = root->gameObject()->AddComponent<PopUpUI>();
    ui->textSentence = UI::CreateText(root->transform(), "textSentence", {0, 90}, {1000, 300}, "", 44,
                                      Color::White(), engine::TextAnchor::MiddleCenter);
    auto* price = UI::CreateRect(root->transform(), "objectPrice", {0, -90}, {500, 80});
    ui->objectPrice = price->gameObject();
    ui->imagePriceIcon = UI::CreateImage(price->transform(), "imagePriceIcon", {-150, 0}, {72, 72});
    ui->textValue = UI::CreateText(price->transform(), "textValue", {60, 0}, {320, 80}, "", 40,
                                   Color(1, 0.85f, 0.3f, 1), engine::TextAnchor::MiddleLeft);
    // Stands at the same place as the Yes/No pair below, since SetPopUp shows exactly one of the
    // two groups.
    auto* ok = UI::CreateRect(root->transform(), "objectOkButton", {0, -200}, {400, 110});
    ui->objectOkButton = ok->gameObject();
    ui->buttonOk = UI::CreateButton(ok->transform(), "buttonOk", {0, 0}, {340, 100}, "확인", Color(0.3f, 0.6f, 1, 1));
    LocalizedText::AttachToButton(ui->buttonOk, "확인");
    auto* yesNo = UI::CreateRect(root->transform(), "objectYesOrNoButton", {0, -200}, {800, 110});
    ui->objectYesOrNoButton = yesNo->gameObject();
    ui->buttonYes = UI::CreateButton(yesNo->transform(), "buttonYes", {-190, 0}, {340, 100}, "예",
                                     Color(0.3f, 0.6f, 1, 1));
    LocalizedText::AttachToButton(ui->buttonYes, "예");
    ui->buttonNo = UI::CreateButton(yesNo->transform(), "buttonNo", {190, 0}, {340, 100}, "아니오",
                                    Color(0.6f, 0.6f, 0.65f, 1));
    LocalizedText::AttachToButton(ui->buttonNo, "아니오");
    // The pool can clone only from here on; until this is set, Get logs an error and returns null.
    pool->objectPopUpTemplate = root->gameObject();
    return pool;
}
