#include "content/ShopUI.h"

#include <string>

#include "backend/PlayfabManager.h"
#include "content/MissionRewardUI.h"
#include "content/NoticeUI.h"
#include "data/ShopItemDatabase.h"
#include "core/GameManager.h"
#include "core/LocalizedText.h"
#include "core/Purchase.h"
#include "core/UISound.h"
#include "core/WidgetStyle.h"
#include "engine/base/Log.h"
#include "engine/platform/Settings.h"
#include "engine/text/Format.h"
#include "engine/text/Random.h"
#include "engine/ui/UI.h"
#include "data/ItemDatabase.h"
#include "data/RuneDatabase.h"
#include "equipment/RuneDrawResultListUI.h"
#include "data/RuneInventory.h"
#include "data/PetDatabase.h"
#include "pets/PetDrawResult.h"

namespace {

std::string Localized(const char* key) {
    const engine::Locale locale = GameManager::instance ? GameManager::instance->currentLocale
                                                        : engine::LocaleTable::Instance().GetLocale();
    return engine::LocaleTable::Instance().Get(key, locale);
}

bool IsMileageGood(ShopItemType t) {
    return static_cast<int>(t) >= static_cast<int>(ShopItemType::Mileage_PetExp) &&
           static_cast<int>(t) <= static_cast<int>(ShopItemType::Mileage_EpicDraw);
}

bool IsPointGood(ShopItemType t) {
    const int v = static_cast<int>(t);
    return (v >= static_cast<int>(ShopItemType::Gold_300) && v <= static_cast<int>(ShopItemType::Gold_10000)) ||
           (v >= static_cast<int>(ShopItemType::Draw_One_Normal) && v <= static_cast<int>(ShopItemType::Draw_Ten_Advanced));
}

// This device still owns the account (the binding was just read by the device check).
bool DeviceOwnsAccount() {
    PlayfabManager* pm = PlayfabManager::instance;
    const std::string mine = engine::Device::UniqueIdentifier();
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
    if (!hub || !shopUI || !AcceptTouch()) return;
    StartCoroutine(shopUI->BuyShopItem(eType));
}

// ---- ShopUI ----

ShopUI::~ShopUI() { *alive_ = false; }

void ShopUI::OnDestroy() {
    *alive_ = false;
    UIWindow::OnDestroy();
}

void ShopUI::Awake() {
    buttonTab.clear();
    if (transformTabContents)
        for (engine::Transform* t : transformTabContents->children())
            if (auto* b = t->gameObject()->GetComponent<engine::Button>()) {
                const int index = static_cast<int>(buttonTab.size());
                b->onClick.AddListener([this, index] { PushTab(index); });
                buttonTab.push_back(b);
            }
    buttonShopItem.clear();
    if (transformShopItemContents)
        for (ShopButton* s : transformShopItemContents->gameObject()->GetComponentsInChildren<ShopButton>(true)) {
            s->shopUI = this;
            if (auto* b = s->gameObject()->GetComponent<engine::Button>()) buttonShopItem.push_back(b);
        }
    if (buttonDrawProbability) buttonDrawProbability->onClick.AddListener([this] { PushNotice(); });
    if (buttonHome) buttonHome->onClick.AddListener([this] { Hide(); });
    if (buttonBack) buttonBack->onClick.AddListener([this] { Hide(); });
    CloseWindow();
}

void ShopUI::Show() {
    transform()->SetAsLastSibling();
    OpenWindow();
    PushTab(static_cast<int>(ShopType::Product));
    if (GameManager::instance) GameManager::instance->CheckNextDay();
}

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
    if (nIndex < 0 || nIndex >= static_cast<int>(buttonTab.size())) {
        engine::Log::Error("ShopUI::PushTab: no tab " + std::to_string(nIndex));
        return;
    }
    if (objectProductPanel) objectProductPanel->SetActive(false);
    if (objectMileagePanel) objectMileagePanel->SetActive(false);
    if (objectFocus) {
        objectFocus->SetActive(true);
        objectFocus->transform()->SetParent(buttonTab[nIndex]->transform(), false);
        objectFocus->transform()->SetLocalPosition({0, 0, 0});
        objectFocus->transform()->SetAsLastSibling();
    }
    for (int i = 0; i < static_cast<int>(buttonTab.size()); ++i)
        if (engine::Transform* label = buttonTab[i]->transform()->Find("Text"))
            if (auto* text = label->gameObject()->GetComponent<engine::Text>())
                text->color = i == nIndex ? colorGold : engine::Color(0.5f, 0.5f, 0.5f, 1);
    if (obectCurMileage) obectCurMileage->SetActive(false);
    GameManager* hub = GameManager::instance;
    if (nIndex == static_cast<int>(ShopType::Product)) {
        if (objectProductPanel) objectProductPanel->SetActive(true);
        const bool freeRune = hub && hub->bIsCanFreeRuneDraw;
        const bool freeGold = hub && hub->bIsCanFreeGold;
        if (objectNextOpen_FreeRune) objectNextOpen_FreeRune->SetActive(!freeRune);
        if (objectNextOpen_FreeGold) objectNextOpen_FreeGold->SetActive(!freeGold);
        for (engine::Button* b : buttonShopItem) {
            auto* s = b->gameObject()->GetComponent<ShopButton>();
            if (!s) continue;
            if (s->eType == ShopItemType::Free_Rune) b->SetInteractable(freeRune);
            else if (s->eType == ShopItemType::Gold_500) b->SetInteractable(freeGold);
        }
    } else {
        if (objectMileagePanel) objectMileagePanel->SetActive(true);
        if (obectCurMileage) obectCurMileage->SetActive(true);
        UpdateMileageText();
    }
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
    nShownMileage_ = GameManager::instance->nCurMileage;
    textCurMileage->SetText(engine::ToStringN(nShownMileage_, 0));
}

void ShopUI::Update() {
    // Mileage also arrives later than a purchase (a surplus pet copy's grant): the box follows it.
    if (obectCurMileage && obectCurMileage->activeSelf() && GameManager::instance &&
        GameManager::instance->nCurMileage != nShownMileage_)
        UpdateMileageText();
}

engine::Routine ShopUI::BuyShopItem(ShopItemType eType) {
    GameManager* hub = GameManager::instance;
    if (!hub) co_return;
    if (IsMileageGood(eType) || IsPointGood(eType)) {
        const int price = ShopItemDatabase::Get().GetPointPrice(eType);
        auto answer = hub->PopUpText(false, Localized("재화를 소모하여 아이템을 구매하시겠습니까?"), price,
                                     IsMileageGood(eType) ? "Mileage" : "Point");
        co_await engine::WaitWhile([a = answer.get()] { return a->bIsActivated; });
        if (!answer->GetResult()) co_return;
    }
    auto alive = alive_;
    hub->CheckDuplicateLogin([this, alive, eType](bool complete) {
        if (!*alive || !complete) return;
        if (!DeviceOwnsAccount()) return;
        AfterDeviceCheck(eType);
    });
}

void ShopUI::AfterDeviceCheck(ShopItemType eType) {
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
            if (GameManager::instance) GameManager::instance->UpdateCurrencyUI();
            return;
    }
}

bool ShopUI::CurrencyGood(ShopItemType eType, CurrencyType& currency, int& nItemId, int& nAmount) {
    switch (eType) {
        case ShopItemType::Gold_500: currency = CurrencyType::Gold, nItemId = 90000, nAmount = 500; return true;
        case ShopItemType::Gold_300: currency = CurrencyType::Gold, nItemId = 90000, nAmount = 300; return true;
        case ShopItemType::Gold_2000: currency = CurrencyType::Gold, nItemId = 90000, nAmount = 2000; return true;
        case ShopItemType::Gold_4500: currency = CurrencyType::Gold, nItemId = 90000, nAmount = 4500; return true;
        case ShopItemType::Gold_10000: currency = CurrencyType::Gold, nItemId = 90000, nAmount = 10000; return true;
        case ShopItemType::Mileage_PetExp: currency = CurrencyType::PetExp, nItemId = 90003, nAmount = 250; return true;
        case ShopItemType::Mileage_UpgradeStone:
            currency = CurrencyType::UpgradeStone, nItemId = 99990, nAmount = 70;
            return true;
        case ShopItemType::Mileage_SkillUpgrade:
            currency = CurrencyType::SkillUpgradeStone, nItemId = 99991, nAmount = 70;
            return true;
        case ShopItemType::Mileage_ShieldUpgrade:
            currency = CurrencyType::ShieldUpgradeStone, nItemId = 99992, nAmount = 35;
            return true;
        default: return false;
    }
}

void ShopUI::RaiseMission(MissionType eType, int nAmount) {
    GameManager* hub = GameManager::instance;
    const size_t i = static_cast<size_t>(eType);
    if (hub && i < hub->nCurMissionCount.size()) hub->nCurMissionCount[i] += nAmount;
}

void ShopUI::ShowReward(int nItemId, int nAmount) {
    GameManager* hub = GameManager::instance;
    std::optional<Item> row = ItemDatabase::Get().GetItemInfo(nItemId);
    if (!hub || !hub->missionRewardUI || !row) return;
    Item entry = row->ShallowCopy();
    entry.nItemCount = nAmount;
    hub->missionRewardUI->transform()->SetAsLastSibling();  // over the shop
    hub->missionRewardUI->SetData(std::vector<Item>{entry});
}

void ShopUI::ShowRunes(const std::vector<int>& runes) {
    if (runeDrawResultListUI) runeDrawResultListUI->Show(runes);
    else engine::Log::Warning("ShopUI: no rune result window in the scene");
}

void ShopUI::ShowPets(const std::vector<PetType>& pets) {
    if (!petDrawResult) {
        engine::Log::Warning("ShopUI: no pet result window in the scene");
        return;
    }
    petDrawResult->transform()->SetAsLastSibling();
    petDrawResult->Show(pets);
}

void ShopUI::ClaimFreeGold() {
    GameManager* hub = GameManager::instance;
    if (!hub || !hub->bIsCanFreeGold) return;
    // Used up before the grant is asked for: a second press meanwhile finds it taken.
    hub->bIsCanFreeGold = false;
    PushTab(static_cast<int>(ShopType::Product));
    auto alive = alive_;
    hub->AddCurrency(CurrencyType::Gold, 500, [this, alive](bool ok) {
        GameManager* hub = GameManager::instance;
        if (!*alive || !hub) return;
        if (!ok) {
            engine::Log::Warning("ShopUI: the free gold was not granted; it stays available");
            hub->bIsCanFreeGold = true;
            if (IsShown()) PushTab(static_cast<int>(ShopType::Product));
            return;
        }
        ShowReward(90000, 500);
        if (IsShown()) PushTab(static_cast<int>(ShopType::Product));
        RaiseMission(MissionType::WatchAd_3, 1);
        hub->UpdateCurrencyUI();
        // Saved at once: a restart before the next save must not hand out the gold again.
        hub->UpdateData();
    });
}

void ShopUI::ClaimFreeRune() {
    GameManager* hub = GameManager::instance;
    RuneInventory* runes = hub ? hub->runeinventory : nullptr;
    if (!hub || !runes || !hub->bIsCanFreeRuneDraw || !runes->CheckInventory(1)) return;
    hub->bIsCanFreeRuneDraw = false;
    const int id = GetRandomRune(false);
    if (!runes->AddRune(id)) {
        engine::Log::Error("ShopUI: the free rune " + std::to_string(id) + " was refused; it stays available");
        hub->bIsCanFreeRuneDraw = true;
        return;
    }
    RaiseMission(MissionType::DrawRune_1, 1);
    ShowRunes({id});
    PushTab(static_cast<int>(ShopType::Product));
    RaiseMission(MissionType::WatchAd_3, 1);
    hub->UpdateCurrencyUI();
    hub->UpdateData();
}

void ShopUI::BuyCurrency(ShopItemType eType, CurrencyType price) {
    GameManager* hub = GameManager::instance;
    CurrencyType currency{};
    int nItemId = 0, nAmount = 0;
    if (!hub || !CurrencyGood(eType, currency, nItemId, nAmount)) return;
    auto alive = alive_;
    purchase::Order order;
    order.who = "ShopUI";
    order.costs = {{price, ShopItemDatabase::Get().GetPointPrice(eType)}};
    order.bReadBalanceFirst = true;
    order.serverGrants = {{currency, nAmount, 1}};
    order.alive = [alive] { return *alive; };
    order.done = [this, alive, nItemId, nAmount, price](purchase::Outcome outcome, int) {
        GameManager* hub = GameManager::instance;
        if (!*alive || !hub) return;
        if (outcome == purchase::Outcome::Granted) ShowReward(nItemId, nAmount);
        if (price == CurrencyType::Mileage && !purchase::NothingCharged(outcome)) {
            hub->UpdateData();
            UpdateMileageText();
        }
        hub->UpdateCurrencyUI();
    };
    purchase::Buy(std::move(order));
    hub->UpdateCurrencyUI();
}

void ShopUI::BuyRunes(ShopItemType eType) {
    GameManager* hub = GameManager::instance;
    if (!hub || !hub->runeinventory) return;
    const bool ten = eType == ShopItemType::Draw_Ten_Normal || eType == ShopItemType::Draw_Ten_Advanced;
    const bool advanced = eType == ShopItemType::Draw_One_Advanced || eType == ShopItemType::Draw_Ten_Advanced;
    const int count = ten ? 10 : 1;
    auto alive = alive_;
    auto added = std::make_shared<std::vector<int>>();
    purchase::Order order;
    order.who = "ShopUI";
    order.costs = {{CurrencyType::Point, ShopItemDatabase::Get().GetPointPrice(eType)}};
    order.bReadBalanceFirst = true;
    order.room = [count] {
        GameManager* hub = GameManager::instance;
        return hub && hub->runeinventory && hub->runeinventory->CheckInventory(count);
    };
    order.units = count;
    order.grant = [count, advanced, added](std::function<void(int)> granted) {
        GameManager* hub = GameManager::instance;
        if (!hub || !hub->runeinventory) return granted(0);
        std::vector<int> drawn;
        for (int i = 0; i < count; ++i) drawn.push_back(GetRandomRune(advanced));
        for (int id : drawn) {
            if (hub->runeinventory->AddRune(id)) added->push_back(id);
            else engine::Log::Error("ShopUI: paid rune " + std::to_string(id) + " did not fit");
        }
        if (!added->empty()) {
            RaiseMission(MissionType::DrawRune_1, static_cast<int>(added->size()));
            // Saved at once: the runes are paid for.
            hub->UpdateData();
        }
        granted(static_cast<int>(added->size()));
    };
    order.alive = [alive] { return *alive; };
    order.done = [this, alive, added](purchase::Outcome, int granted) {
        GameManager* hub = GameManager::instance;
        if (!*alive || !hub) return;
        if (granted > 0) ShowRunes(*added);
        hub->UpdateCurrencyUI();
    };
    purchase::Buy(std::move(order));
    hub->UpdateCurrencyUI();
}

void ShopUI::BuyEpicPet() {
    GameManager* hub = GameManager::instance;
    if (!hub) return;
    auto alive = alive_;
    auto pet = std::make_shared<PetType>(PetType::Error);
    purchase::Order order;
    order.who = "ShopUI";
    order.costs = {{CurrencyType::Mileage, ShopItemDatabase::Get().GetPointPrice(ShopItemType::Mileage_EpicDraw)}};
    order.bReadBalanceFirst = true;
    order.grant = [pet](std::function<void(int)> granted) {
        GameManager* hub = GameManager::instance;
        *pet = hub ? GetRandomEpicPet() : PetType::Error;
        if (*pet == PetType::Error) return granted(0);
        hub->nAddedMileage = 0;
        hub->AddPet(*pet);
        granted(1);
    };
    order.alive = [alive] { return *alive; };
    order.done = [this, alive, pet](purchase::Outcome outcome, int) {
        GameManager* hub = GameManager::instance;
        if (!*alive || !hub) return;
        if (outcome == purchase::Outcome::Granted) ShowPets({*pet});
        if (!purchase::NothingCharged(outcome)) hub->UpdateData();
        UpdateMileageText();
        hub->UpdateCurrencyUI();
    };
    purchase::Buy(std::move(order));
    hub->UpdateCurrencyUI();
}

RuneRating ShopUI::RuneRatingForRoll(int r, bool bIsAdvanced) {
    if (bIsAdvanced) {
        if (r < 30000) return RuneRating::Normal;
        if (r < 95900) return RuneRating::Rare;
        if (r < 99900) return RuneRating::Unique;
        if (r < 99990) return RuneRating::Legend;
        return RuneRating::Epic;
    }
    if (r < 60000) return RuneRating::Normal;
    if (r < 99000) return RuneRating::Rare;
    if (r < 99900) return RuneRating::Unique;
    if (r < 99989) return RuneRating::Legend;
    return RuneRating::Epic;
}

int ShopUI::GetRandomRune(bool bIsAdvanced) {
    const int r = engine::Random::Range(0, 100000);
    const RuneRating rating = RuneRatingForRoll(r, bIsAdvanced);
    std::vector<int> ids;
    for (const Rune& row : RuneDatabase::Get().runeList)
        if (row.eRuneRating == rating) ids.push_back(row.nRuneId);
    if (ids.empty()) {
        engine::Log::Error("ShopUI::GetRandomRune: the rune table has no rune of that rating");
        return 0;
    }
    const int id = ids[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(ids.size())))];
    if (rating == RuneRating::Epic) {
        engine::Log::Info(std::to_string(r));
        if (PlayfabManager::instance) PlayfabManager::instance->AddLog("에픽 룬 뽑기 성공");
    }
    return id;
}

PetType ShopUI::GetRandomEpicPet() {
    std::vector<const PetStat*> epic;
    for (const PetStat& row : PetDatabase::Get().petList)
        if (row.ePetRating == PetRating::Epic) epic.push_back(&row);
    if (epic.empty()) {
        engine::Log::Error("ShopUI::GetRandomEpicPet: the pet table has no Epic species");
        return PetType::Error;
    }
    const PetStat* row = epic[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(epic.size())))];
    if (PlayfabManager::instance) PlayfabManager::instance->AddLog(row->strPetNameKr + "뽑기 성공");
    return row->eType;
}

// ---- the window's widgets ----

namespace {

using engine::Color;
using engine::UI;
using engine::Vector2;

const Color kDim(0, 0, 0, 0.7f);
const Color kBack(0.13f, 0.15f, 0.21f, 1);
const Color kCard(0.22f, 0.27f, 0.38f, 1);
const Color kFree(0.2f, 0.5f, 0.3f, 1);
const Color kTitle(1, 0.85f, 0.35f, 1);

struct Good {
    ShopItemType type;
    const char* name;  // localized key
    const char* amount;
    const char* icon;
    const char* priceIcon;  // "" for the free goods
};

engine::Text* Label(engine::Transform* parent, const std::string& name, Vector2 position, Vector2 size,
                    const std::string& text, float fontSize, Color color) {
    engine::Text* t = UI::CreateText(parent, name, position, size, text, fontSize, color);
    t->raycastTarget = false;
    return t;
}

// A goods card: icon, name, amount and price, all of it one button that sells `good`.
engine::Button* GoodsButton(engine::Transform* panel, const Good& good, Vector2 position) {
    const std::string typeName = [&] {
        switch (good.type) {
            case ShopItemType::Gold_500: return "Gold_500";
            case ShopItemType::Gold_300: return "Gold_300";
            case ShopItemType::Gold_2000: return "Gold_2000";
            case ShopItemType::Gold_4500: return "Gold_4500";
            case ShopItemType::Gold_10000: return "Gold_10000";
            case ShopItemType::Draw_One_Normal: return "Draw_One_Normal";
            case ShopItemType::Draw_Ten_Normal: return "Draw_Ten_Normal";
            case ShopItemType::Draw_One_Advanced: return "Draw_One_Advanced";
            case ShopItemType::Draw_Ten_Advanced: return "Draw_Ten_Advanced";
            case ShopItemType::Mileage_PetExp: return "Mileage_PetExp";
            case ShopItemType::Mileage_UpgradeStone: return "Mileage_UpgradeStone";
            case ShopItemType::Mileage_SkillUpgrade: return "Mileage_SkillUpgrade";
            case ShopItemType::Mileage_ShieldUpgrade: return "Mileage_ShieldUpgrade";
            case ShopItemType::Mileage_EpicDraw: return "Mileage_EpicDraw";
            case ShopItemType::Free_Rune: return "Free_Rune";
            default: return "Other";
        }
    }();
    const bool free = good.priceIcon[0] == '\0';
    engine::Button* b = UI::CreateButton(panel, "buttonShopItem_" + typeName, position, {340, 320}, "",
                                         free ? kFree : kCard);
    b->gameObject()->AddComponent<ShopButton>()->eType = good.type;
    engine::Transform* t = b->transform();
    UI::CreateImage(t, "imageIcon", {0, 55}, {130, 130}, Color::White(), good.icon)->raycastTarget = false;
    LocalizedText::Attach(Label(t, "textName", {0, 140}, {320, 50}, "", 34, Color::White()), good.name);
    Label(t, "textAmount", {0, -40}, {320, 44}, good.amount, 34, kTitle);
    if (free) {
        LocalizedText::Attach(Label(t, "textPrice", {0, -110}, {300, 50}, "", 36, Color::White()), "무료");
    } else {
        const int price = ShopItemDatabase::Get().GetPointPrice(good.type);
        UI::CreateImage(t, "imagePriceIcon", {-80, -110}, {56, 56}, Color::White(),
                        std::string("ItemIcon/") + good.priceIcon)
            ->raycastTarget = false;
        Label(t, "textPrice", {40, -110}, {200, 50}, engine::ToStringN(price, 0), 36, Color::White());
    }
    return b;
}

// The mark laid over a free good once it is taken today.
engine::GameObject* NextOpenMark(engine::Transform* panel, const std::string& name, Vector2 position) {
    auto* mark = UI::CreateImage(panel, name, position, {340, 320}, Color(0, 0, 0, 0.55f));
    mark->raycastTarget = false;
    LocalizedText::Attach(Label(mark->transform(), "textNextOpen", {0, 0}, {320, 90}, "", 34, Color::White()),
                          "내일 다시 열림");
    return mark->gameObject();
}

}  // namespace

ShopUI* BuildShopUI(engine::Transform* canvas, RuneDrawResultListUI* runeDrawResultListUI, PetDrawResult* petDrawResult) {
    auto* root = UI::CreateStretched(canvas, "shopUI");
    root->gameObject()->SetActive(false);
    auto* ui = root->gameObject()->AddComponent<ShopUI>();
    ui->runeDrawResultListUI = runeDrawResultListUI;
    ui->petDrawResult = petDrawResult;
    UI::CreateImage(root->transform(), "Background", {0, 0}, {2340, 1110}, kDim);
    auto* box = UI::CreateImage(root->transform(), "objectBox", {0, -10}, {2160, 1000}, kBack);
    engine::Transform* b = box->transform();
    LocalizedText::Attach(Label(b, "textTitle", {0, 440}, {600, 80}, "", 56, kTitle), "상점");

    // The two tabs, Product first.
    auto* tabs = UI::CreateRect(b, "transformTabContents", {-640, 440}, {620, 100});
    ui->transformTabContents = tabs->transform();
    const char* tabKeys[] = {"상품", "마일리지"};
    for (int i = 0; i < 2; ++i) {
        engine::Button* tab = UI::CreateButton(tabs->transform(), "buttonTab_" + std::to_string(i),
                                               {-155.0f + 310.0f * static_cast<float>(i), 0}, {290, 90}, tabKeys[i],
                                               Color(0.18f, 0.2f, 0.28f, 1));
        LocalizedText::AttachToButton(tab, tabKeys[i]);
    }
    auto* focus = UI::CreateImage(tabs->transform(), "objectFocus", {0, 0}, {300, 100}, Color(1, 0.7f, 0, 0.25f));
    focus->raycastTarget = false;
    ui->objectFocus = focus->gameObject();

    auto* mileage = UI::CreateImage(b, "obectCurMileage", {380, 440}, {360, 80}, Color(0, 0, 0, 0.45f));
    mileage->raycastTarget = false;
    UI::CreateImage(mileage->transform(), "imageMileageIcon", {-130, 0}, {64, 64}, Color::White(), "ItemIcon/Mileage")
        ->raycastTarget = false;
    ui->textCurMileage = Label(mileage->transform(), "textCurMileage", {40, 0}, {260, 64}, "0", 38, Color::White());
    ui->obectCurMileage = mileage->gameObject();

    ui->buttonDrawProbability = UI::CreateButton(b, "buttonDrawProbability", {680, 440}, {90, 90}, "?",
                                                 Color(0.3f, 0.45f, 0.7f, 1));

    widgetstyle::Apply(ui->buttonDrawProbability, widgetstyle::Corner::Help);
    ui->buttonHome = UI::CreateButton(b, "buttonHome", {820, 440}, {110, 90}, "", Color::White(), "UI/Home");
    widgetstyle::Apply(ui->buttonHome, widgetstyle::Corner::Home);
    ui->buttonBack = UI::CreateButton(b, "buttonBack", {980, 440}, {110, 90}, "X", Color(0.6f, 0.3f, 0.3f, 1));
    widgetstyle::Apply(ui->buttonBack, widgetstyle::Corner::Close);

    // Every good of both tabs under one container; all are active when the window wakes.
    auto* goods = UI::CreateRect(b, "transformShopItemContents", {0, -60}, {2100, 820});
    ui->transformShopItemContents = goods->transform();
    auto* product = UI::CreateStretched(goods->transform(), "objectProductPanel");
    ui->objectProductPanel = product->gameObject();
    const float xs[] = {-780, -390, 0, 390, 780};
    const Good productRow1[] = {
        {ShopItemType::Gold_500, "골드", "500", "ItemIcon/90000", ""},
        {ShopItemType::Gold_300, "골드", "300", "ItemIcon/90000", "Point"},
        {ShopItemType::Gold_2000, "골드", "2,000", "ItemIcon/90000", "Point"},
        {ShopItemType::Gold_4500, "골드", "4,500", "ItemIcon/90000", "Point"},
        {ShopItemType::Gold_10000, "골드", "10,000", "ItemIcon/90000", "Point"},
    };
    const Good productRow2[] = {
        {ShopItemType::Free_Rune, "무료 룬", "×1", "UI/RuneDraw", ""},
        {ShopItemType::Draw_One_Normal, "일반 룬 뽑기", "×1", "UI/RuneDraw", "Point"},
        {ShopItemType::Draw_Ten_Normal, "일반 룬 뽑기", "×10", "UI/RuneDraw", "Point"},
        {ShopItemType::Draw_One_Advanced, "고급 룬 뽑기", "×1", "UI/RuneDrawAdvanced", "Point"},
        {ShopItemType::Draw_Ten_Advanced, "고급 룬 뽑기", "×10", "UI/RuneDrawAdvanced", "Point"},
    };
    for (int i = 0; i < 5; ++i) {
        GoodsButton(product->transform(), productRow1[i], {xs[i], 200});
        GoodsButton(product->transform(), productRow2[i], {xs[i], -180});
    }
    ui->objectNextOpen_FreeGold = NextOpenMark(product->transform(), "objectNextOpen_FreeGold", {xs[0], 200});
    ui->objectNextOpen_FreeRune = NextOpenMark(product->transform(), "objectNextOpen_FreeRune", {xs[0], -180});

    auto* mileagePanel = UI::CreateStretched(goods->transform(), "objectMileagePanel");
    ui->objectMileagePanel = mileagePanel->gameObject();
    const Good mileageRow[] = {
        {ShopItemType::Mileage_PetExp, "펫 경험치", "250", "ItemIcon/90003", "Mileage"},
        {ShopItemType::Mileage_UpgradeStone, "장비 강화석", "70", "ItemIcon/99990", "Mileage"},
        {ShopItemType::Mileage_SkillUpgrade, "스킬 강화석", "70", "ItemIcon/99991", "Mileage"},
        {ShopItemType::Mileage_ShieldUpgrade, "방어벽 강화석", "35", "ItemIcon/99992", "Mileage"},
        {ShopItemType::Mileage_EpicDraw, "에픽 펫 뽑기", "×1", "UI/PetDrawEpic", "Mileage"},
    };
    for (int i = 0; i < 5; ++i) GoodsButton(mileagePanel->transform(), mileageRow[i], {xs[i], 60});

    root->gameObject()->SetActive(true);
    return ui;
}
