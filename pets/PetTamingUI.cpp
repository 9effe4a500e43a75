/*
 * Runs the window in which a pet is tamed, from the offer to the outcome. BuildPetTamingUI makes
 * the objects and fills the fields; Show then sets the species and resets what an earlier attempt
 * left behind. A normal press rolls at once, while an advanced one goes through CoAskUsePoint,
 * which asks for and charges points. An attempt that goes ahead is decided and granted in
 * GetTamingResult, and CoTamingAni then only displays that result and closes the window. bIsTaming
 * and the hidden buttons keep a second attempt from starting meanwhile.
 */
#include "pets/PetTamingUI.h"

#include <memory>

#include "data/ContentEnums.h"
#include "content/TutorialManager.h"
#include "core/AudioManager.h"
#include "core/GameManager.h"
#include "core/LocalizedText.h"
#include "core/PopUpResult.h"
#include "core/Purchase.h"
#include "core/UISound.h"
#include "core/effects/HeartBeatEffect.h"
#include "engine/assets/LocaleTable.h"
#include "engine/gfx/ParticleSystem.h"
#include "engine/text/Format.h"
#include "engine/text/Random.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UI.h"
#include "data/PetDatabase.h"
#include "pets/PetSpriteUI.h"
#include "data/PetStat.h"

namespace {

GameManager* Hub() { return GameManager::instance; }

// At this tutorial step PushNormalTaming refuses the press, and CoAskUsePoint tames without a
// question or a charge.
constexpr int kTutorialFreeAdvanced = static_cast<int>(TutorialLevel::PetInformation);

// A species without a row gives -1, which matches no case in the two tables below and so takes
// their defaults: 10 per cent and 500 points.
int RatingOf(PetType eType) {
    const PetStat* row = PetDatabase::Get().GetPetInfo(eType);
    return row ? static_cast<int>(row->ePetRating) : -1;
}

void SetActive(engine::GameObject* g, bool on) {
    if (g) g->SetActive(on);
}

// Switches the whole object and not just the emission, so children such as the taming glow appear
// and vanish with the sparks.
void SetActive(engine::ParticleSystem* p, bool on) {
    if (p) p->gameObject()->SetActive(on);
}

void Play(engine::ParticleSystem* p) {
    if (p) p->Play();
}

}  // namespace

// Adds listeners only to buttons that are already assigned, so the fields must be filled before
// this runs. It ends with the window closed, and Show opens it.
void PetTamingUI::Awake() {
    if (buttonNormalTaming) buttonNormalTaming->onClick.AddListener([this] { PushNormalTaming(); });
    if (buttonAdvencedTaming) buttonAdvencedTaming->onClick.AddListener([this] { PushAdvencedTaming(); });
    SetActive(particleTaming, false);
    bIsTaming = false;
    HideGetPanel();
    CloseWindow();
}

// No entry may fall below 1: a paid taming is a roll of 0 tested against this same percentage.
int PetTamingUI::GetTamingPercent(PetType eType) {
    switch (RatingOf(eType)) {
        case 0: return 50;
        case 1: return 35;
        case 2: return 20;
        case 3: return 5;
        case 4: return 1;
        default: return 10;
    }
}

// Price of the certain taming, rising as the free chance falls: rating 2 costs 8000 points against
// a 20 per cent chance, rating 4 costs 350000 against 1 per cent.
int PetTamingUI::GetTamingPointPrice(PetType eType) {
    switch (RatingOf(eType)) {
        case 0: return 500;
        case 1: return 3500;
        case 2: return 8000;
        case 3: return 50000;
        case 4: return 350000;
        default: return 500;
    }
}

// Puts back everything an earlier attempt may have changed. CoTamingAni leaves its result text on
// and the buttons hidden, so a reopened window depends on the resets here.
void PetTamingUI::Show(PetType eType, bool /*bIsCanCashTaming*/) {
    GameManager* hub = Hub();
    if (hub) {
        hub->nGameSpeed = 1;
        hub->SetGameTimeScale();
        ShowTutorialAt(TutorialLevel::PetTaming);
    }
    OpenWindow();
    SetActive(particleTaming, false);
    ePetType = eType;
    bIsTaming = false;
    SetActive(objectSuccessText, false);
    SetActive(objectFailedText, false);
    HideGetPanel();
    SetData(ePetType);
    ShowAllButton();
}

void PetTamingUI::Hide() { CloseWindow(); }

// Fills both offers from the species: rating 1 shows 35% on the normal button and a price of 3500
// on the advanced one. Without a GameManager the label falls back to English.
void PetTamingUI::SetData(PetType eType) {
    if (petSpriteUI) petSpriteUI->SetPetAni(eType);
    const engine::Locale locale = Hub() ? Hub()->currentLocale : engine::Locale::English;
    if (textNormalTamingPercent)
        textNormalTamingPercent->SetText(engine::LocaleTable::Instance().Get("일반 포획", locale) + " (" +
                                         std::to_string(GetTamingPercent(eType)) + "%)");
    if (textAdvencedTamingPrice)
        textAdvencedTamingPrice->SetText(engine::ToStringN(static_cast<int64_t>(GetTamingPointPrice(eType)), 0));
}

bool PetTamingUI::GetTamingResult(bool bIsUsePoint) { return GetTamingResult(bIsUsePoint, engine::Random::Range(0, 101)); }

bool PetTamingUI::GetTamingResult(bool bIsUsePoint, int r) {
    // 0 is below even the smallest percentage, 1, so the test that follows cannot fail for a paid
    // taming.
    if (bIsUsePoint) r = 0;
    // Strictly below: at 5 per cent the rolls 0 to 4 tame and 5 does not, which is 5 of the 101
    // possible rolls.
    const bool success = r < GetTamingPercent(ePetType);
    GameManager* hub = Hub();
    if (success && hub) {
        // Granted and saved before the effect, so leaving during it keeps the pet.
        hub->nAddedMileage = 0;
        // The mileage was zeroed first because SetGetPanel later shows any amount above 0; a
        // figure from an earlier grant would otherwise appear with this pet.
        hub->AddPet(ePetType);
        hub->UpdateData();
    }
    return success;
}

void PetTamingUI::PushNormalTaming() {
    PlayUISound(AudioManager::Sfx::ButtonTouch);
    GameManager* hub = Hub();
    if (!hub || hub->nTutorialTalkIndex == kTutorialFreeAdvanced) return;
    if (!AcceptTouch() || ePetType == PetType::Error || bIsTaming) return;
    HideAllButton();
    // Set before the coroutine starts, so another press returns early until CoTamingAni clears it.
    bIsTaming = true;
    // The outcome is final here, before any effect plays; the coroutine receives it only to choose
    // what to show.
    const bool success = GetTamingResult(false);
    StartCoroutine(CoTamingAni(success));
}

// Takes the attempt flag before the question is asked, so neither button can start another attempt
// while the pop-up is open. A refusal or a failed purchase has to release it again.
void PetTamingUI::PushAdvencedTaming() {
    PlayUISound(AudioManager::Sfx::ButtonTouch);
    if (!AcceptTouch() || ePetType == PetType::Error || bIsTaming) return;
    HideAllButton();
    bIsTaming = true;
    StartCoroutine(CoAskUsePoint());
}

engine::Routine PetTamingUI::CoAskUsePoint() {
    GameManager* hub = Hub();
    if (hub->nTutorialTalkIndex == kTutorialFreeAdvanced) {
        // The argument is evaluated first, so the pet is granted before the animation begins, as
        // in a normal taming.
        StartCoroutine(CoTamingAni(GetTamingResult(true)));
        co_return;
    }
    // Read once and used for both the question and the order, so the amount agreed to is the
    // amount charged.
    const int price = GetTamingPointPrice(ePetType);
    std::shared_ptr<PopUpResult> answer = hub->PopUpText(
        false, engine::LocaleTable::Instance().Get("포인트를 사용해 고급 포획을 진행 하시겠습니까?", hub->currentLocale), price,
        "Point");
    PopUpResult* a = answer.get();
    // The raw pointer stays valid during the wait because answer, held in this coroutine's frame,
    // keeps the pop-up result alive.
    const engine::WaitUntil closed([a] { return !a->bIsActivated; });
    co_await closed;
    if (!answer->GetResult()) {
        ShowAllButton();
        bIsTaming = false;
        co_return;
    }
    // Paid is granted, even if the window were no longer there to show it; refused, the choice is back.
    purchase::Order order;
    order.who = "PetTamingUI";
    order.costs = {{CurrencyType::Point, price}};
    order.bReadBalanceFirst = true;
    // Reports 1 when the pet was granted and 0 when not. The weak pointer is tested first, so
    // GetTamingResult is not called on a window that has been destroyed.
    order.grant = [this, alive = std::weak_ptr<bool>(alive_)](std::function<void(int)> granted) {
        granted(!alive.expired() && GetTamingResult(true) ? 1 : 0);
    };
    order.alive = [alive = std::weak_ptr<bool>(alive_)] { return !alive.expired(); };
    order.done = [this](purchase::Outcome outcome, int) {
        // The effect needs an active window. In every other case, a grant with the window closed
        // included, the buttons and the flag are put back so the window is not left locked.
        if (outcome == purchase::Outcome::Granted && gameObject()->activeInHierarchy()) {
            StartCoroutine(CoTamingAni(true));
            return;
        }
        ShowAllButton();
        bIsTaming = false;
    };
    purchase::Buy(std::move(order));
}

// Lasts 7 seconds either way: 3 for the effect and 4 for the result. On success the get panel
// takes up the last 2.
engine::Routine PetTamingUI::CoTamingAni(bool bIsSuccess) {
    // Awake and Show leave this object inactive, so it is switched on before Play.
    SetActive(particleTaming, true);
    Play(particleTaming);
    PlayUISound(AudioManager::Sfx::Taming);
    co_await engine::WaitForSeconds(3.0f);
    if (particleTaming) {
        // The taming sparks loop and would not end by themselves; Clear also removes those still
        // in flight.
        particleTaming->Stop();
        particleTaming->Clear();
    }
    SetActive(particleTaming, false);
    // Cleared while the result is still on show, yet no new attempt can start from the buttons,
    // which stay hidden until the next Show.
    bIsTaming = false;
    if (bIsSuccess) {
        PlayUISound(AudioManager::Sfx::MixSuccess);
        Play(particleSuccess);
        SetActive(objectSuccessText, true);
        co_await engine::WaitForSeconds(2.0f);
        SetGetPanel();
        co_await engine::WaitForSeconds(2.0f);
    } else {
        PlayUISound(AudioManager::Sfx::MixFail);
        Play(particleFalied);
        SetActive(objectFailedText, true);
        co_await engine::WaitForSeconds(2.0f);
        co_await engine::WaitForSeconds(2.0f);
    }
    HideGetPanel();
    Hide();
}

void PetTamingUI::ShowAllButton() {
    if (buttonNormalTaming) buttonNormalTaming->gameObject()->SetActive(true);
    if (buttonAdvencedTaming) buttonAdvencedTaming->gameObject()->SetActive(true);
}

void PetTamingUI::HideAllButton() {
    if (buttonNormalTaming) buttonNormalTaming->gameObject()->SetActive(false);
    if (buttonAdvencedTaming) buttonAdvencedTaming->gameObject()->SetActive(false);
}

// Shows the pet just granted. The mileage row is hidden first and returns only for an amount above
// 0, so the panel never keeps the row from an earlier pet.
void PetTamingUI::SetGetPanel() {
    SetActive(objectGetPanel, true);
    if (imagePetIcon)
        if (const PetStat* row = PetDatabase::Get().GetPetInfo(ePetType)) imagePetIcon->sprite = row->spritePet;
    SetActive(objectMileage, false);
    GameManager* hub = Hub();
    if (hub && hub->nAddedMileage > 0) {
        SetActive(objectMileage, true);
        if (textAddedMileage) textAddedMileage->SetText(engine::ToStringN(static_cast<int64_t>(hub->nAddedMileage), 0));
    }
    Play(particleGet);
}

void PetTamingUI::HideGetPanel() { SetActive(objectGetPanel, false); }

namespace {

// A burst of sparks on the given object, in canvas units.
engine::ParticleSystem* Sparks(engine::RectTransform* at, engine::Color color, int count, float speed, float lifetime,
                               float size, uint32_t seed) {
    // Looping and gravity are not set here; the builder adds them for the taming and the failed
    // sparks.
    auto* p = at->gameObject()->AddComponent<engine::ParticleSystem>();
    p->startColor = color;
    p->burstCount = count;
    p->startSpeed = speed;
    p->startLifetime = lifetime;
    p->startSize = size;
    p->seed = seed;
    return p;
}

}  // namespace

PetTamingUI* BuildPetTamingUI(engine::Transform* canvas) {
    using engine::Color;
    using engine::UI;
    auto* root = UI::CreateStretched(canvas, "petTamingUI");
    // Kept inactive until all fields are filled, because Awake skips any button that is still
    // null.
    root->gameObject()->SetActive(false);
    auto* ui = root->gameObject()->AddComponent<PetTamingUI>();
    engine::Transform* r = root->transform();
    UI::CreateImage(r, "Panel", {0, 0}, {2340, 1110}, Color(0, 0, 0, 0.7f));
    ui->petSpriteUI = BuildPetSpriteUI(r, "petSpriteUI", {0, 120}, 420);
    // The taming effect: a pulsing glow over the boss with sparks streaming out of it, again and
    // again, for as long as its object is shown.
    auto* taming = UI::CreateRect(r, "particleTaming", {0, 120}, {520, 520});
    // A child of the particle object, so it needs no switching of its own.
    auto* glow = UI::CreateImage(taming->transform(), "imageTamingGlow", {0, 0}, {520, 520}, Color(0.75f, 0.9f, 1, 0.18f));
    glow->raycastTarget = false;
    auto* beat = glow->gameObject()->AddComponent<HeartBeatEffect>();
    beat->bounceScale = {1.15f, 1.15f, 1.15f};
    ui->particleTaming = Sparks(taming, {0.7f, 0.9f, 1, 1}, 40, 900, 0.9f, 44, 3);
    ui->particleTaming->loop = true;
    ui->buttonNormalTaming = UI::CreateButton(r, "buttonNormalTaming", {-300, -330}, {480, 130}, "", Color(0.3f, 0.6f, 0.4f, 1));
    ui->textNormalTamingPercent = UI::CreateText(ui->buttonNormalTaming->transform(), "textNormalTamingPercent", {0, 0},
                                                 {460, 110}, "", 40);
    ui->buttonAdvencedTaming = UI::CreateButton(r, "buttonAdvencedTaming", {300, -330}, {480, 130}, "", Color(0.6f, 0.4f, 0.8f, 1));
    auto* advancedCaption = UI::CreateText(ui->buttonAdvencedTaming->transform(), "textAdvencedTaming", {0, 32}, {460, 56},
                                           "", 34);
    // The caption lies over the button and must not take the touches meant for it.
    advancedCaption->raycastTarget = false;
    LocalizedText::Attach(advancedCaption, "고급 포획");
    UI::CreateImage(ui->buttonAdvencedTaming->transform(), "imagePoint", {-120, -26}, {56, 56}, Color::White(), "UI/Point")
        ->raycastTarget = false;
    ui->textAdvencedTamingPrice = UI::CreateText(ui->buttonAdvencedTaming->transform(), "textAdvencedTamingPrice", {40, -26},
                                                 {300, 60}, "", 36);
    // Both banners share one place and start hidden; Show turns both off, so success and failure
    // never overlap.
    auto banner = [&](const std::string& name, const std::string& key, Color c) {
        auto* t = UI::CreateText(r, name, {0, 440}, {1200, 120}, "", 80, c);
        LocalizedText::Attach(t, key);
        t->gameObject()->SetActive(false);
        return t->gameObject();
    };
    ui->objectSuccessText = banner("objectSuccessText", "포획 성공", Color(1, 0.85f, 0.3f, 1));
    ui->objectFailedText = banner("objectFailedText", "포획 실패", Color(0.8f, 0.8f, 0.8f, 1));
    ui->particleSuccess = Sparks(UI::CreateRect(r, "particleSuccess", {0, 120}, {10, 10}), {1, 0.85f, 0.3f, 1}, 64, 1300, 1.1f, 48, 5);
    ui->particleFalied = Sparks(UI::CreateRect(r, "particleFalied", {0, 120}, {10, 10}), {0.55f, 0.55f, 0.6f, 1}, 28, 600, 0.9f, 36, 7);
    ui->particleFalied->gravity = 1400;  // the failed sparks drop
    auto* get = UI::CreateImage(r, "objectGetPanel", {0, 0}, {900, 700}, Color(0.12f, 0.14f, 0.2f, 1));
    // The icon, the mileage row and the get sparks are all children of this panel, so HideGetPanel
    // removes them together.
    ui->objectGetPanel = get->gameObject();
    ui->imagePetIcon = UI::CreateImage(get->transform(), "imagePetIcon", {0, 80}, {380, 380});
    auto* mileage = UI::CreateRect(get->transform(), "objectMileage", {0, -240}, {600, 100});
    ui->objectMileage = mileage->gameObject();
    UI::CreateImage(mileage->transform(), "imageMileage", {-200, 0}, {80, 80}, Color::White(), "UI/Mileage")->raycastTarget = false;
    ui->textAddedMileage = UI::CreateText(mileage->transform(), "textAddedMileage", {60, 0}, {400, 90}, "", 48);
    ui->particleGet = Sparks(UI::CreateRect(get->transform(), "particleGet", {0, 80}, {10, 10}), {1, 0.95f, 0.6f, 1}, 48, 1000, 1.0f, 40, 11);
    // Activated last, with every field set; Awake then binds the buttons and closes the window.
    root->gameObject()->SetActive(true);
    return ui;
}
