/*
 * Shows one of several localized help texts in a scrolling box that is fitted to the text.
 * SetPopupText does the work for each opening: it looks up the text by its NoticeType, measures
 * it, resizes the scroll content and opens the window. The close button and a tap on the backdrop
 * both end in Hide. The builder sets up the content and text rectangles so that resizing the one
 * stretches the other.
 */
#include "content/NoticeUI.h"

#include <algorithm>

#include "core/GameManager.h"
#include "core/LocalizedText.h"
#include "core/UISound.h"
#include "engine/assets/LocaleTable.h"
#include "engine/base/Log.h"
#include "engine/ui/UI.h"

// The entries are locale keys in the order of NoticeType, as SetPopupText uses the enum value as
// the index. A new type needs its key at the same position.
NoticeUI::NoticeUI()
    : strNoticeText{"상점 안내", "펫 뽑기 안내", "펫 정보 안내", "플레이어 정보 안내", "스테이지 정보 안내", "룬 안내",
                    "장비 랜덤 상자 안내"} {}

void NoticeUI::Awake() {
    if (buttonClose) buttonClose->onClick.AddListener([this] { Hide(); });
    Hide();
}

void NoticeUI::SetPopupText(NoticeType eNoticeType) {
    const int index = static_cast<int>(eNoticeType);
    // An unknown type is logged and leaves the pop-up as it was, open or closed.
    if (index < 0 || index >= static_cast<int>(strNoticeText.size())) {
        engine::Log::Error("NoticeUI::SetPopupText: no help text " + std::to_string(index));
        return;
    }
    // The object is made active before its text is set and measured.
    gameObject()->SetActive(true);
    const engine::Locale locale = GameManager::instance ? GameManager::instance->currentLocale
                                                        : engine::LocaleTable::Instance().GetLocale();
    const std::string text = engine::LocaleTable::Instance().Get(strNoticeText[index], locale);
    if (textNotice) textNotice->SetText(text);
    if (textRect && textNotice) {
        // The height depends on where the lines wrap, so it is measured at the width the text
        // really has: 1380 less 20 on each side, which is 1340.
        const float preferred = textNotice->PreferredHeightOf(text, textNotice->rectTransform()->size().x);
        // Axis 1 is the height. With the default padding of 40, a text 450 high gives 600 + 40 =
        // 640, just the height of the view, and one 900 high gives 940, which scrolls.
        textRect->SetSizeWithCurrentAnchors(1, std::max(preferred, 600.0f) + padding);
        textRect->SetAnchoredPosition({0, 0});  // back to the top of the text
    }
    if (objectCounterImage) objectCounterImage->SetActive(eNoticeType == NoticeType::PetInfo);
    OpenWindow();
}

void NoticeUI::Hide() {
    PlayUISound(AudioManager::Sfx::PopUpClose);
    CloseWindow();
}

void NoticeUI::OnPointerClick(engine::PointerEventData& e) {
    const engine::GameObject* hit = e.pointerCurrentRaycast.gameObject;
    // Matches the name the builder gives the backdrop; renaming it there would stop the tap from
    // closing the pop-up.
    if (hit && hit->name == "Panel") Hide();
}

NoticeUI* BuildNoticeUI(engine::Transform* canvas) {
    using engine::Color;
    using engine::UI;
    auto* root = UI::CreateStretched(canvas, "noticeUI");
    root->gameObject()->SetActive(false);
    auto* ui = root->gameObject()->AddComponent<NoticeUI>();
    UI::CreateImage(root->transform(), "Panel", {0, 0}, {2340, 1110}, Color(0, 0, 0, 0.6f));
    UI::CreateImage(root->transform(), "objectBox", {0, 0}, {1500, 900}, Color(0.16f, 0.18f, 0.24f, 1));
    auto* title = UI::CreateText(root->transform(), "textTitle", {0, 390}, {900, 80}, "", 50, Color(1, 0.85f, 0.35f, 1));
    LocalizedText::Attach(title, "도움말");
    engine::ScrollRect* scroll = UI::CreateScrollView(root->transform(), "scrollNotice", {0, -20}, {1380, 640},
                                                     {1380, 640}, false, true);
    // The scroll view's content is the text's box; its name is the field's.
    engine::Transform* content = scroll->transform()->Find("Viewport/Content");
    // The content object comes from CreateScrollView, so it is found by its path and only then
    // renamed.
    content->gameObject()->name = "textRect";
    auto* rect = content->gameObject()->GetComponent<engine::RectTransform>();
    rect->SetSizeWithCurrentAnchors(0, 1380);
    ui->textRect = rect;
    ui->textNotice = UI::CreateText(rect->transform(), "textNotice", {0, 0}, {1300, 640}, "", 38, Color::White(),
                                    engine::TextAnchor::UpperLeft);
    auto* tr = ui->textNotice->rectTransform();
    // Anchored to all four sides of the content, the text follows every change of its height; the
    // offsets leave 20 free on the left and right.
    tr->SetAnchors({0, 0}, {1, 1});
    tr->SetOffsetMin({20, 0});
    tr->SetOffsetMax({-20, 0});
    auto* counter = UI::CreateImage(root->transform(), "objectCounterImage", {600, 390}, {110, 110}, Color::White(),
                                    "UI/PetCounter");
    counter->raycastTarget = false;
    ui->objectCounterImage = counter->gameObject();
    ui->buttonClose = UI::CreateButton(root->transform(), "buttonClose", {0, -390}, {380, 90}, "닫기",
                                       Color(0.4f, 0.6f, 0.4f, 1));
    LocalizedText::AttachToButton(ui->buttonClose, "닫기");
    root->gameObject()->SetActive(true);
    return ui;
}
