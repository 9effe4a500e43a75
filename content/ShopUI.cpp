// The shop window: its tabs and panels, and the road every purchase starts on (confirmation, then
// the device check, then the good's own purchase in ShopUIPurchases.cpp).
#include "content/ShopUI.h"

#include <string>

#include "backend/PlayfabManager.h"
#include "content/NoticeUI.h"
#include "data/ShopItemDatabase.h"
#include "core/WidgetStyle.h"
#include "core/GameManager.h"
#include "core/UISound.h"
#include "engine/base/Log.h"
#include "engine/platform/Settings.h"
#include "engine/text/Format.h"
#include "engine/ui/UI.h"
#include "equipment/RuneDrawResultListUI.h"
#include "pets/PetDrawResult.h"

namespace {

// Uses the game manager's current locale, or the locale table's own when no manager exists yet.
std::string Localized(const char* key) {
    const engine::Locale locale = GameManager::instance ? GameManager::instance->currentLocale
                                                        : engine::LocaleTable::Instance().GetLocale();
    return engine::LocaleTable::Instance().Get(key, locale);
}

// A range test on the enum's numeric order: a kind inserted between these two enumerators becomes
// a mileage good without any change here.
bool IsMileageGood(ShopItemType t) {
    return static_cast<int>(t) >= static_cast<int>(ShopItemType::Mileage_PetExp) &&
           static_cast<int>(t) <= static_cast<int>(ShopItemType::Mileage_EpicDraw);
}

// Two separate ranges, gold packs and rune draws, again by enum order. Kinds outside them and
// outside the mileage range are started without a price confirmation.
bool IsPointGood(ShopItemType t) {
    const int v = static_cast<int>(t);
    return (v >= static_cast<int>(ShopItemType::Gold_300) && v <= static_cast<int>(ShopItemType::Gold_10000)) ||
           (v >= static_cast<int>(ShopItemType::Draw_One_Normal) && v <= static_cast<int>(ShopItemType::Draw_Ten_Advanced));
}

// This device still owns the account (the binding was just read by the device check).
bool DeviceOwnsAccount() {
    PlayfabManager* pm = PlayfabManager::instance;
    const std::string mine = engine::Device::UniqueIdentifier();
    // A missing manager or an id that was never read counts as not owned, so the purchase stops;
    // both ids are then logged.
    if (pm && pm->strServerDeviceId && *pm->strServerDeviceId == mine) return true;
    engine::Log::Info("device id : " + mine);
    engine::Log::Info("server device id : " + (pm && pm->strServerDeviceId ? *pm->strServerDeviceId : std::string()));
    return false;
}

}  // namespace

// ---- ShopButton ----

void ShopButton::Awake() {
    if (auto* b = gameObject()->GetComponent<engine::Button>()) b->onClick.AddListener([this] { PushButton(); });
}

void ShopButton::PushButton() {
    GameManager* hub = GameManager::instance;
    // shopUI is set by ShopUI::Awake, so presses before that do nothing.
    if (!hub || !shopUI || !AcceptTouch()) return;
    StartCoroutine(shopUI->BuyShopItem(eType));
}

// ---- ShopUI ----

ShopUI::~ShopUI() { *alive_ = false; }

// Device checks still pending hold a copy of this flag; clearing it makes their answers return
// before they touch the window.
void ShopUI::OnDestroy() {
    *alive_ = false;
    UIWindow::OnDestroy();
}

void ShopUI::Awake() {
    buttonTab.clear();
    if (transformTabContents)
        for (engine::Transform* t : transformTabContents->children())
            if (auto* b = t->gameObject()->GetComponent<engine::Button>()) {
                // The index counts only children that carry a Button, not child positions: with
                // button, plain image, button, the second button gets 1. It is copied into the
                // listener because it differs for each tab.
                const int index = static_cast<int>(buttonTab.size());
                b->onClick.AddListener([this, index] { PushTab(index); });
                buttonTab.push_back(b);
            }
    buttonShopItem.clear();
    if (transformShopItemContents)
        for (ShopButton* s : transformShopItemContents->gameObject()->GetComponentsInChildren<ShopButton>(true)) {
            // Without this link the button's PushButton returns early and nothing can be bought
            // through it.
            s->shopUI = this;
            if (auto* b = s->gameObject()->GetComponent<engine::Button>()) buttonShopItem.push_back(b);
        }
    if (buttonDrawProbability) buttonDrawProbability->onClick.AddListener([this] { PushNotice(); });
    if (buttonHome) buttonHome->onClick.AddListener([this] { Hide(); });
    if (buttonBack) buttonBack->onClick.AddListener([this] { Hide(); });
    // Closes directly instead of through Hide(), which would play the touch sound and could be
    // refused.
    CloseWindow();
}

void ShopUI::Show() {
    transform()->SetAsLastSibling();
    OpenWindow();
    // Every opening starts on the product tab, whichever tab was showing when the window closed.
    PushTab(static_cast<int>(ShopType::Product));
    if (GameManager::instance) GameManager::instance->CheckNextDay();
}

// True while a rune or pet result is on screen; Hide() then refuses, so the shop stays open
// beneath the result. A result window that was not supplied counts as not showing.
bool ShopUI::ResultShowing() const {
    if (runeDrawResultListUI && runeDrawResultListUI->bIsActive) return true;
    if (petDrawResult && petDrawResult->bIsActive) return true;
    return false;
}

void ShopUI::Hide() {
    if (ResultShowing()) return;
    PlayUISound(AudioManager::Sfx::ButtonTouch);
    CloseWindow();
}

void ShopUI::PushTab(int nIndex) {
    PlayUISound(AudioManager::Sfx::ButtonTouch);
    // MarkTab indexes buttonTab without a check of its own, so a bad index has to be stopped here,
    // before any panel is switched off.
    if (nIndex < 0 || nIndex >= static_cast<int>(buttonTab.size())) {
        engine::Log::Error("ShopUI::PushTab: no tab " + std::to_string(nIndex));
        return;
    }
    // Both panels and the mileage box go off first, then the chosen tab switches its own back on;
    // every index other than Product leads to the mileage panel.
    if (objectProductPanel) objectProductPanel->SetActive(false);
    if (objectMileagePanel) objectMileagePanel->SetActive(false);
    MarkTab(nIndex);
    if (obectCurMileage) obectCurMileage->SetActive(false);
    if (nIndex == static_cast<int>(ShopType::Product)) ShowProductPanel();
    else ShowMileagePanel();
}

void ShopUI::MarkTab(int nIndex) {
    if (objectFocus) {
        objectFocus->SetActive(true);
        // One focus marker serves all tabs: it is moved under the chosen button, reset to that
        // button's origin and put last among its children so it draws over them.
        objectFocus->transform()->SetParent(buttonTab[nIndex]->transform(), false);
        objectFocus->transform()->SetLocalPosition({0, 0, 0});
        objectFocus->transform()->SetAsLastSibling();
    }
    widgetstyle::MarkTabs(buttonTab, nIndex, colorGold);
}

// The free goods can be pressed only while today's is still there.
void ShopUI::ShowProductPanel() {
    GameManager* hub = GameManager::instance;
    if (objectProductPanel) objectProductPanel->SetActive(true);
    // With no hub both flags are false, so the free goods show as already taken and cannot be
    // pressed.
    const bool freeRune = hub && hub->bIsCanFreeRuneDraw;
    const bool freeGold = hub && hub->bIsCanFreeGold;
    if (objectNextOpen_FreeRune) objectNextOpen_FreeRune->SetActive(!freeRune);
    if (objectNextOpen_FreeGold) objectNextOpen_FreeGold->SetActive(!freeGold);
    for (engine::Button* b : buttonShopItem) {
        auto* s = b->gameObject()->GetComponent<ShopButton>();
        if (!s) continue;
        // Only the two free goods are switched here; the other buttons keep the state they have.
        if (s->eType == ShopItemType::Free_Rune) b->SetInteractable(freeRune);
        else if (s->eType == ShopItemType::Gold_500) b->SetInteractable(freeGold);
    }
}

void ShopUI::ShowMileagePanel() {
    if (objectMileagePanel) objectMileagePanel->SetActive(true);
    if (obectCurMileage) obectCurMileage->SetActive(true);
    UpdateMileageText();
}

void ShopUI::PushNotice() {
    PlayUISound(AudioManager::Sfx::ButtonTouch);
    GameManager* hub = GameManager::instance;
    if (!AcceptTouch()) return;
    if (!hub->noticeUI) return;
    hub->noticeUI->transform()->SetAsLastSibling();  // over the shop
    hub->noticeUI->SetPopupText(NoticeType::Shop);
}

void ShopUI::UpdateMileageText() {
    if (!textCurMileage || !GameManager::instance) return;
    // Remembers the amount on display, so Update() rewrites the text only when the hub's number
    // differs: with 300 shown and 350 in the hub, the next frame writes 350 once.
    nShownMileage_ = GameManager::instance->nCurMileage;
    textCurMileage->SetText(engine::ToStringN(nShownMileage_, 0));
}

void ShopUI::Update() {
    // Mileage also arrives later than a purchase (a surplus pet copy's grant): the box follows it.
    if (obectCurMileage && obectCurMileage->activeSelf() && GameManager::instance &&
        GameManager::instance->nCurMileage != nShownMileage_)
        UpdateMileageText();
}

// Runs as a coroutine because the player's answer takes many frames. Free goods skip the question;
// every good then passes the device check, and the purchase itself starts in that check's
// callback, after this routine has ended.
engine::Routine ShopUI::BuyShopItem(ShopItemType eType) {
    GameManager* hub = GameManager::instance;
    if (!hub) co_return;
    if (IsMileageGood(eType) || IsPointGood(eType)) {
        const int price = ShopItemDatabase::Get().GetPointPrice(eType);
        auto answer = hub->PopUpText(false, Localized("재화를 소모하여 아이템을 구매하시겠습니까?"), price,
                                     IsMileageGood(eType) ? "Mileage" : "Point");
        // The predicate holds a raw pointer, valid because answer stays in the coroutine's frame
        // throughout the wait. The result is read only once the popup is no longer active.
        co_await engine::WaitWhile([a = answer.get()] { return a->bIsActivated; });
        if (!answer->GetResult()) co_return;
    }
    // The callback may arrive after the window is gone, so it takes its own share of the flag
    // rather than reading it through this.
    auto alive = alive_;
    hub->CheckDuplicateLogin([this, alive, eType](bool complete) {
        // The flag is tested before anything uses this; a check that did not complete also ends
        // the purchase here.
        if (!*alive || !complete) return;
        // Has to follow the check, since it compares against the device id that the check has just
        // read.
        if (!DeviceOwnsAccount()) return;
        AfterDeviceCheck(eType);
    });
}

void ShopUI::AfterDeviceCheck(ShopItemType eType) {
    // Gold packs and mileage materials share BuyCurrency and differ only in the currency passed;
    // rune draws, the epic pet and the two free goods each have their own routine.
    switch (eType) {
        case ShopItemType::Gold_500: ClaimFreeGold(); return;
        case ShopItemType::Free_Rune: ClaimFreeRune(); return;
        case ShopItemType::Gold_300:
        case ShopItemType::Gold_2000:
        case ShopItemType::Gold_4500:
        case ShopItemType::Gold_10000: BuyCurrency(eType, CurrencyType::Point); return;
        case ShopItemType::Draw_One_Normal:
        case ShopItemType::Draw_One_Advanced:
        case ShopItemType::Draw_Ten_Normal:
        case ShopItemType::Draw_Ten_Advanced: BuyRunes(eType); return;
        case ShopItemType::Mileage_PetExp:
        case ShopItemType::Mileage_UpgradeStone:
        case ShopItemType::Mileage_SkillUpgrade:
        case ShopItemType::Mileage_ShieldUpgrade: BuyCurrency(eType, CurrencyType::Mileage); return;
        case ShopItemType::Mileage_EpicDraw: BuyEpicPet(); return;
        default:
            // A kind with no purchase of its own buys nothing and only refreshes the currency
            // display.
            if (GameManager::instance) GameManager::instance->UpdateCurrencyUI();
            return;
    }
}
