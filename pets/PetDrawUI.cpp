/*
 * Runs the pet draw screen: a scrolling showcase, the epic gauge and two paid draws of one or ten
 * pets. PushDraw checks the login and device, then Charge hands purchase::Buy an order whose
 * callbacks do the rest: grant rolls the species and adds them to the player, done shows them in
 * petDrawResult and unlocks the screen. The flag bIsDrawing spans that asynchronous path, blocking
 * further draws and Hide, so a way out of it must end in EndDraw. The species come from
 * GetRandomPet, which picks a rating first and a species second.
 */
#include "pets/PetDrawUI.h"

#include <string>

#include "backend/PlayfabManager.h"

#include "data/ContentEnums.h"
#include "content/NoticeUI.h"
#include "content/TutorialManager.h"
#include "core/WidgetStyle.h"
#include "core/effects/InfiniteAutoScroll.h"
#include "core/GameManager.h"
#include "core/LocalizedText.h"
#include "core/Purchase.h"
#include "core/UISound.h"
#include "engine/base/Log.h"
#include "engine/platform/Settings.h"
#include "engine/text/Format.h"
#include "engine/text/Random.h"
#include "engine/ui/UI.h"
#include "data/PetDatabase.h"
#include "pets/PetDrawResult.h"
#include "pets/PetSlot.h"

void PetDrawUI::Awake() {
    petSlotsDisplay.clear();
    if (transformContents)
        for (engine::Transform* t : transformContents->children())
            if (auto* slot = t->gameObject()->GetComponent<PetSlot>()) petSlotsDisplay.push_back(slot);
    if (sliderEpicDrawCount) {
        sliderEpicDrawCount->SetMinValue(0);
        sliderEpicDrawCount->SetMaxValue(static_cast<float>(kEpicDrawCount));
    }
    // The showcase: every Legend row, then every Epic row, whether or not it can be drawn.
    listDisplayPets.clear();
    // The outer loop over ratings puts Legends before Epics whatever their order in the table. The
    // rows are copied, as the database's own are read-only.
    for (PetRating rating : {PetRating::Legend, PetRating::Epic})
        for (const PetStat& row : PetDatabase::Get().petList)
            if (row.ePetRating == rating) listDisplayPets.push_back(row.ShallowCopy());
    // BuildPetDrawUI makes 16 cards while the table has 10 Legend and 4 Epic rows, so the last two
    // cards are removed here.
    while (petSlotsDisplay.size() > listDisplayPets.size()) {
        // Off first: the strip below collects the active cards before the destruction is done.
        petSlotsDisplay.back()->gameObject()->SetActive(false);
        engine::GameObject::Destroy(petSlotsDisplay.back()->gameObject());
        petSlotsDisplay.pop_back();
    }
    for (PetSlot* slot : petSlotsDisplay) slot->gameObject()->SetActive(false);
    for (size_t i = 0; i < listDisplayPets.size() && i < petSlotsDisplay.size(); ++i) {
        petSlotsDisplay[i]->gameObject()->SetActive(true);
        petSlotsDisplay[i]->DisplaySetPetData(listDisplayPets[i]);
    }
    if (InfiniteAutoScroll) InfiniteAutoScroll->SetData();
    if (buttonDrawOne) buttonDrawOne->onClick.AddListener([this] { PushDraw(true); });
    if (buttonDrawTen) buttonDrawTen->onClick.AddListener([this] { PushDraw(false); });
    if (buttonDrawProbability) buttonDrawProbability->onClick.AddListener([this] { PushNotice(); });
    if (buttonHome) buttonHome->onClick.AddListener([this] { Hide(); });
    if (buttonBack) buttonBack->onClick.AddListener([this] { Hide(); });
    CloseWindow();
}

void PetDrawUI::Show() {
    bIsDrawing = false;
    OpenWindow();
    for (size_t i = 0; i < listDisplayPets.size() && i < petSlotsDisplay.size(); ++i)
        petSlotsDisplay[i]->DisplaySetPetData(listDisplayPets[i]);
    UpdateEpicDrawSlider();
    ShowTutorialAt(TutorialLevel::PetSummon_1);
}

void PetDrawUI::Hide() {
    if (bIsDrawing) return;  // stays open, and on the back-key stack
    PlayUISound(AudioManager::Sfx::ButtonTouch);
    // Only a real close is the tutorial's trigger (the scene also hides the window when it wakes).
    if (IsShown()) ShowTutorialAt(TutorialLevel::Stage);
    CloseWindow();
}

void PetDrawUI::PushNotice() {
    PlayUISound(AudioManager::Sfx::ButtonTouch);
    GameManager* hub = GameManager::instance;
    if (!AcceptTouch()) return;
    if (hub->noticeUI) hub->noticeUI->SetPopupText(NoticeType::PetDraw);
}

// Copies the player's draw count to the bar and its label. Nothing here follows the count by
// itself, so Show and the end of an order call this.
void PetDrawUI::UpdateEpicDrawSlider() {
    GameManager* hub = GameManager::instance;
    if (!hub) return;
    if (sliderEpicDrawCount) sliderEpicDrawCount->SetValue(static_cast<float>(hub->nCurPlayerPetDrawCount));
    if (textDrawCount) textDrawCount->SetText("(" + std::to_string(hub->nCurPlayerPetDrawCount) + "/ 200)");
}

void PetDrawUI::EndDraw() { bIsDrawing = false; }

// Entry for both buttons. The login check answers through a callback, possibly later, which is why
// the instances are fetched again inside it and not captured.
void PetDrawUI::PushDraw(bool bIsDrawOne) {
    PlayUISound(AudioManager::Sfx::ButtonTouch);
    GameManager* hub = GameManager::instance;
    if (!AcceptTouch() || bIsDrawing) return;
    // Set before the request goes out, so that a second tap while the answer is pending is turned
    // away above.
    bIsDrawing = true;
    hub->CheckDuplicateLogin([this, bIsDrawOne](bool complete) {
        GameManager* hub = GameManager::instance;
        PlayfabManager* pm = PlayfabManager::instance;
        if (!complete || !hub || !pm) return EndDraw();
        // Another device owns the account, or the last results are still shown: nothing is spent.
        if (!pm->strServerDeviceId || *pm->strServerDeviceId != engine::Device::UniqueIdentifier()) return EndDraw();
        if (petDrawResult && petDrawResult->bIsActive) return EndDraw();
        hub->nAddedMileage = 0;
        // Only the single draw is free at this step; pressing ten there is an ordinary paid draw.
        if (hub->nTutorialTalkIndex == kTutorialFreeDrawStep && bIsDrawOne) {
            Charge(bIsDrawOne, true);
            return;
        }
        Charge(bIsDrawOne, false);
    });
}

// Builds the order and hands it over. The callbacks may run after this method has returned, so
// they capture by value, and the rolled list is a shared pointer that grant writes and done reads.
void PetDrawUI::Charge(bool bIsDrawOne, bool bIsTutorialFree) {
    const int count = bIsDrawOne ? 1 : 10;
    auto list = std::make_shared<std::vector<PetType>>();
    purchase::Order order;
    order.who = "PetDrawUI";
    // The free draw leaves the costs empty but takes the same route, so granting, reveal and
    // unlocking are written once.
    if (!bIsTutorialFree) order.costs = {{CurrencyType::Point, bIsDrawOne ? kPriceOne : kPriceTen}};
    order.bReadBalanceFirst = true;
    order.units = count;
    // Expires with the window; grant and order.alive test it, since a reply may arrive after the
    // window is gone.
    std::weak_ptr<bool> alive = alive_;
    order.grant = [this, alive, list, count, bIsTutorialFree](std::function<void(int)> granted) {
        GameManager* hub = GameManager::instance;
        // The window gone (the game closing) grants nothing; what was paid goes back.
        if (!hub || alive.expired()) return granted(0);
        if (bIsTutorialFree) {
            // The tutorial's free draw always gives the same pet, and its step moves on with the
            // grant: whatever closes the result, it is not free again.
            const auto& rows = PetDatabase::Get().petList;
            // The size check keeps a shorter table from being read past its end; the list then
            // stays empty and granted(0) is reported.
            if (rows.size() > static_cast<size_t>(kTutorialFreeDrawRow)) list->push_back(rows[kTutorialFreeDrawRow].eType);
            hub->nTutorialTalkIndex = kTutorialFreeDrawStep + 1;
        } else {
            // Every species is rolled before any is granted, so ownership never sways a roll.
            for (int i = 0; i < count; ++i) list->push_back(GetRandomPet(hub->CheckPetDrawCount()));
        }
        // Counts the pets really added. A roll that gave PetType::Error is skipped, so ten rolls
        // with one error report 9 to the order.
        int n = 0;
        for (PetType t : *list) {
            if (t == PetType::Error) continue;
            hub->AddPet(t);
            ++n;
        }
        // Only paid draws advance the mission, by the number of pets, not the number of presses: a
        // full ten-draw adds 10.
        if (!bIsTutorialFree) {
            const auto mission = static_cast<size_t>(MissionType::PetDraw_1);
            if (mission < hub->nCurMissionCount.size()) hub->nCurMissionCount[mission] += n;
        }
        // Called after pets, tutorial step and mission count have changed, and before granted
        // reports back, so it sees the finished state.
        hub->UpdateData();
        granted(n);
    };
    order.alive = [alive] { return !alive.expired(); };
    order.done = [this, list, bIsTutorialFree](purchase::Outcome outcome, int granted) {
        GameManager* hub = GameManager::instance;
        if (granted > 0 && petDrawResult) {
            std::vector<PetType> shown;
            // Errors are filtered again because the list keeps them; the result window would
            // otherwise spend a slot on such an entry.
            for (PetType t : *list)
                if (t != PetType::Error) shown.push_back(t);
            if (bIsTutorialFree) petDrawResult->nTutorialTalkAfterReveal = kTutorialFreeDrawStep;
            petDrawResult->Show(shown);
        }
        if (hub && outcome != purchase::Outcome::NoRoom) hub->UpdateCurrencyUI();
        // Reached whatever the outcome, so a failed purchase frees the screen as well.
        EndDraw();
        UpdateEpicDrawSlider();
    };
    purchase::Buy(std::move(order));
}

// Sorts the species into one list per rating, indexed by the PetRating value. Unlike
// GetRandomPetTypeWihtoutMix it lets gacha-only rows in, which is what puts Unicorn, Nightmare and
// CursePuppet into the Epic pool.
std::array<std::vector<PetType>, 5> PetDrawUI::BuildDrawPools() {
    std::array<std::vector<PetType>, 5> pools;
    for (const PetStat& row : PetDatabase::Get().petList) {
        const int r = static_cast<int>(row.ePetRating);
        if (r < 0 || r >= 5 || row.bIsMixPet || row.bIsDropOnly) continue;
        pools[static_cast<size_t>(r)].push_back(row.eType);
    }
    return pools;
}

PetType PetDrawUI::GetRandomPet(bool bIsEpicDraw) { return GetRandomPet(bIsEpicDraw, engine::Random::Range(0, 10000)); }

// Maps r, expected in 0..9999, to a rating: 30% Normal, 59.9% Rare, 8% Unique, 2% Legend and 0.1%
// Epic. A roll of 9795 passes the 9790 limit and stays under 9990, so it is a Legend. A full gauge
// overrides the roll. The species is a second roll within the pool, so a rating's chance doesn't
// depend on how many species it has.
PetType PetDrawUI::GetRandomPet(bool bIsEpicDraw, int r) {
    const auto pools = BuildDrawPools();
    PetRating rating;
    if (bIsEpicDraw) {
        engine::Log::Info("Epic draw (gauge full), roll " + std::to_string(r));
        rating = PetRating::Epic;
    } else if (r < 3000) {
        rating = PetRating::Normal;
    } else if (r < 8990) {
        rating = PetRating::Rare;
    } else if (r < 9790) {
        rating = PetRating::Unique;
    } else if (r < 9990) {
        rating = PetRating::Legend;
    } else {
        engine::Log::Info("Epic draw, roll " + std::to_string(r));
        rating = PetRating::Epic;
    }
    const std::vector<PetType>& pool = pools[static_cast<size_t>(rating)];
    // Keeps the subscript below valid; Charge skips the PetType::Error this returns.
    if (pool.empty()) {
        engine::Log::Error("PetDrawUI::GetRandomPet: no species to draw of rating " +
                           std::to_string(static_cast<int>(rating)));
        return PetType::Error;
    }
    return pool[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(pool.size())))];
}

PetDrawUI* BuildPetDrawUI(engine::Transform* canvas) {
    using engine::Color;
    using engine::UI;
    auto* root = UI::CreateStretched(canvas, "petDrawUI");
    // Held inactive so that Awake, which hooks up the buttons and fills the cards, runs only when
    // the fields below are set.
    root->gameObject()->SetActive(false);
    auto* ui = root->gameObject()->AddComponent<PetDrawUI>();
    engine::Transform* r = root->transform();
    UI::CreateImage(r, "Background", {0, 0}, {2340, 1110}, Color(0.12f, 0.1f, 0.18f, 1));
    UI::CreateImage(r, "objectTitleBar", {0, 505}, {2340, 100}, Color(0.06f, 0.05f, 0.1f, 1))->raycastTarget = false;
    auto* title = UI::CreateText(r, "textTitle", {0, 505}, {800, 80}, "", 52, Color(1, 0.85f, 0.35f, 1));
    title->raycastTarget = false;
    LocalizedText::Attach(title, "펫 소환");
    ui->buttonBack = UI::CreateButton(r, "buttonBack", {-1090, 505}, {120, 84}, "<", Color(0.3f, 0.34f, 0.45f, 1));
    widgetstyle::Apply(ui->buttonBack, widgetstyle::Corner::Back);
    ui->buttonHome = UI::CreateButton(r, "buttonHome", {1090, 505}, {120, 84}, "", Color(0.3f, 0.34f, 0.45f, 1), "UI/Home");
    widgetstyle::Apply(ui->buttonHome, widgetstyle::Corner::Home);
    ui->buttonDrawProbability = UI::CreateButton(r, "buttonDrawProbability", {960, 505}, {84, 84}, "?",
                                                 Color(0.95f, 0.75f, 0.25f, 1));
    widgetstyle::Apply(ui->buttonDrawProbability, widgetstyle::Corner::Help);

    // The showcase strip of Legend and Epic pets, scrolling endlessly.
    const int showcase = 16;
    const float card = 230, gap = 20;
    // 16 cards of 230 with gaps of 20 between them and at both ends: 16 * 250 + 20 = 4020, wider
    // than the 2200 view.
    const float contentW = static_cast<float>(showcase) * (card + gap) + gap;
    engine::ScrollRect* strip =
        UI::CreateScrollView(r, "InfiniteAutoScroll", {0, 150}, {2200, 400}, {contentW, 400}, true, false);
    strip->movementType = engine::ScrollRect::MovementType::Unrestricted;
    strip->content->gameObject()->name = "transformContents";
    auto* row = strip->content->gameObject()->AddComponent<engine::HorizontalLayoutGroup>();
    row->spacing = gap;  // the endless strip puts a wrapped card 20 after the last
    // The third padding value centres cards taken as 1.3 times as high as wide: 230 * 1.3 = 299,
    // which leaves (400 - 299) / 2 = 50.5.
    row->padding = {gap, gap, (400 - card * 1.3f) / 2, 0};
    ui->transformContents = strip->content->transform();
    for (int i = 0; i < showcase; ++i)
        BuildPetSlot(strip->content->transform(), "petSlot_" + std::to_string(i), {0, 0}, card,
                     PetSlotParts{.lock = false, .aura = true, .burst = true, .summonInfo = false});
    ui->InfiniteAutoScroll = strip->gameObject()->AddComponent<::InfiniteAutoScroll>();
    ui->InfiniteAutoScroll->scrollRect = strip;

    // The epic gauge.
    auto* gaugeTag = UI::CreateText(r, "textEpicGauge", {-560, -140}, {500, 50}, "", 34, Color(1, 0.6f, 0.1f, 1));
    gaugeTag->raycastTarget = false;
    LocalizedText::Attach(gaugeTag, "에픽 확정 게이지");
    ui->sliderEpicDrawCount = UI::CreateSlider(r, "sliderEpicDrawCount", {0, -200}, {1400, 40}, 0, 200, 0, false);
    ui->sliderEpicDrawCount->SetInteractable(false);
    ui->textDrawCount = UI::CreateText(r, "textDrawCount", {0, -140}, {400, 50}, "(0/ 200)", 34, Color::White());

    // The two purchases with their prices.
    auto drawButton = [&](const std::string& name, float x, const std::string& key, int price) {
        engine::Button* b = UI::CreateButton(r, name, {x, -380}, {520, 170}, "", Color(0.55f, 0.3f, 0.85f, 1));
        auto* label = UI::CreateText(b->transform(), "textLabel", {0, 30}, {480, 60}, "", 44, Color::White());
        label->raycastTarget = false;
        LocalizedText::Attach(label, key);
        UI::CreateImage(b->transform(), "imagePriceIcon", {-70, -40}, {56, 56}, Color::White(), "ItemIcon/Point")
            ->raycastTarget = false;
        // The price comes from the same constants that Charge uses, so the two can't drift apart.
        UI::CreateText(b->transform(), "textPrice", {40, -40}, {200, 56}, engine::ToStringN(static_cast<int64_t>(price), 0), 38, Color::White())
            ->raycastTarget = false;
        return b;
    };
    ui->buttonDrawOne = drawButton("buttonDrawOne", -330, "1회 소환", PetDrawUI::kPriceOne);
    ui->buttonDrawTen = drawButton("buttonDrawTen", 330, "10회 소환", PetDrawUI::kPriceTen);
    // The result window lies above the draw window.
    ui->petDrawResult = BuildPetDrawResult(canvas);
    root->gameObject()->SetActive(true);
    return ui;
}
