/*
 * Accrues rewards for the time since the last take, previews them and pays them on request.
 * Opening the window and pressing a take button both fetch the server's time and end in
 * CalculateIdleRewards, which turns the elapsed seconds into units and the units into entries by
 * the highest stage. A take then goes through daily::PayAll, and its completion moves
 * timeLastIdleRewardTime, the stamp from which the next accrual is measured. bIsTaking_ keeps
 * takes from overlapping, while the window itself may be closed before a payment answers.
 */
#include "content/IdleRewardUI.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "backend/PlayfabManager.h"
#include "data/ContentEnums.h"
#include "content/DailyRewards.h"
#include "content/MissionRewardUI.h"
#include "core/GameManager.h"
#include "core/LocalizedText.h"
#include "core/UISound.h"
#include "core/WidgetStyle.h"
#include "engine/base/Log.h"
#include "engine/text/Format.h"
#include "engine/ui/Image.h"
#include "engine/ui/UI.h"
#include "equipment/ItemSlot.h"

namespace {

std::string Localized(const char* key) {
    const GameManager* hub = GameManager::instance;
    return engine::LocaleTable::Instance().Get(key, hub ? hub->currentLocale : engine::LocaleTable::Instance().GetLocale());
}

// Single-precision steps, truncated toward zero.
int Amount(float factor, int units) { return static_cast<int>(factor * static_cast<float>(units)); }

}  // namespace

// ---- PlayerIdleReward ----

void PlayerIdleReward::OnEnable() { StartCoroutine(CoAnimate()); }

// Cycles the labels 0, 1, 2, 3 and back to 0 until the object is inactive or a frame is missing.
// The routine then ends for good; OnEnable starts a new one from label 0.
engine::Routine PlayerIdleReward::CoAnimate() {
    int label = 0;
    while (true) {
        if (!gameObject()->activeInHierarchy() || !image || !image->sprite || !libraryAsset) co_return;
        if (label > 3) label = 0;
        engine::SpriteRef frame = libraryAsset->GetSprite("Shot", std::to_string(label));
        if (!frame) {
            engine::Log::Warning("Sprite not found for label: " + std::to_string(label));
            co_return;
        }
        image->sprite = frame;
        co_await waitZeroOne;
        ++label;
    }
}

// ---- IdleRewardUI ----

std::vector<Item> IdleRewardUI::Rewards(int M, int units) {
    // The order is fixed because the amounts below are written by index. A stage above 14 is also
    // above 9, so index 4 exists whenever it is used. Entries that end at zero are dropped after
    // the last indexed write; at stage 0 nothing is filled in and the list comes back empty.
    std::vector<Item> entries{daily::RewardItem(90000, 0), daily::RewardItem(90003, 0)};
    if (M > 9) {
        entries.push_back(daily::RewardItem(99990, 0));
        entries.push_back(daily::RewardItem(99991, 0));
    }
    if (M > 14) entries.push_back(daily::RewardItem(99992, 0));
    const float m = static_cast<float>(M);
    if (M > 0) {
        // Stage 10 with 100 units gives a factor of 2 and 200 of item 90000; the next line gives
        // 1.125 and 112 after truncation, and the stones below get 0.1 and 10 each.
        entries[0].nItemCount = Amount((m - 5.0f) * 0.2f + 1.0f, units);
        entries[1].nItemCount = Amount((m - 5.0f) * 0.025f + 1.0f, units);
    }
    if (M > 9) {
        const float stones = (m - 10.0f) * 0.01f + 0.1f;
        entries[2].nItemCount = Amount(stones, units);
        entries[3].nItemCount = Amount(stones, units);
    }
    if (M > 14) entries[4].nItemCount = Amount((m - 15.0f) * 0.0025f + 0.05f, units);
    // A stage far below 5 makes a factor negative: nothing is paid for it.
    std::erase_if(entries, [](const Item& e) { return e.nItemCount <= 0; });
    return entries;
}

double IdleRewardUI::CountedSeconds(engine::DateTime since, engine::DateTime now, int nMaxSeconds) {
    // A server clock behind the stamp counts as no time away, not as a debt.
    const double elapsed = (now - since).TotalSeconds();
    // An absence longer than nMaxSeconds counts as exactly nMaxSeconds. The limit must not be
    // negative, as std::clamp needs its bounds in order.
    return std::clamp(elapsed, 0.0, static_cast<double>(nMaxSeconds));
}

void IdleRewardUI::Awake() {
    if (sliderRewardAccumulate) {
        sliderRewardAccumulate->SetMinValue(0);
        sliderRewardAccumulate->SetMaxValue(1);
    }
    itemSlots.clear();
    if (transformContents)
        for (engine::Transform* t : transformContents->children())
            if (auto* slot = t->gameObject()->GetComponent<ItemSlot>()) itemSlots.push_back(slot);
    if (buttonClose) buttonClose->onClick.AddListener([this] { Hide(); });
    if (buttonGetNormalReward) buttonGetNormalReward->onClick.AddListener([this] { PushGetReward(false); });
    if (buttonGetEnhanceReward) buttonGetEnhanceReward->onClick.AddListener([this] { PushGetReward(true); });
    if (playerIdleRewardAnim) playerIdleRewardAnim->gameObject()->SetActive(false);
    Hide();
}

void IdleRewardUI::Show() {
    OpenWindow();
    if (playerIdleRewardAnim) playerIdleRewardAnim->gameObject()->SetActive(true);
    SetData();
}

void IdleRewardUI::Hide() {
    PlayUISound(AudioManager::Sfx::PopUpClose);
    CloseWindow();
}

void IdleRewardUI::SetData() {
    const GameManager* hub = GameManager::instance;
    if (imageBackGround && hub) imageBackGround->SetSprite("MapBG/" + std::to_string(hub->nPlayerMaxStage + 1));
    for (ItemSlot* s : itemSlots) s->JustHide();
    // A preview: it pays nothing. The slots hidden above stay hidden if no time arrives.
    daily::RequestServerTime([this](std::optional<engine::DateTime> time) {
        if (time) CalculateIdleRewards(*time, false, false);
    });
}

void IdleRewardUI::CalculateIdleRewards(engine::DateTime now, bool bIsTakeReward, bool bIsEnhance) {
    GameManager* hub = GameManager::instance;
    if (!hub) return;
    // Never stamped (the unlock did not stamp it): the accrual starts now rather than paying a
    // full 12 hours for time before the reward existed.
    if (hub->timeLastIdleRewardTime == engine::DateTime::MinValue() && hub->nPlayerMaxStage > 4) {
        // With the stamp equal to now, the seconds below come to 0 and this call has nothing to
        // pay.
        hub->timeLastIdleRewardTime = now;
        hub->UpdateData();
    }
    const double seconds = CountedSeconds(hub->timeLastIdleRewardTime, now, maxOfflineTime);
    engine::Log::Info("방치 보상 초 :" + std::to_string(seconds));
    // Full steps of nRewardTime count, and the rest is carried over. If a step were 600 seconds,
    // 1500 seconds would make 2 steps with 300 left.
    const int units = nCurrencyPerIncome * static_cast<int>(seconds / nRewardTime);
    engine::Log::Info("보상 :" + std::to_string(units));
    // The bar is full at 43200 seconds, which is 12 hours; 6 hours put it at 0.5.
    if (sliderRewardAccumulate) sliderRewardAccumulate->SetValueWithoutNotify(static_cast<float>(seconds / 43200.0));

    std::vector<Item> entries = Rewards(hub->nPlayerMaxStage, units);
    // Hidden again because a take comes here without passing through SetData, and there may now be
    // fewer entries than were last drawn. The slots show the plain amounts; the 1.5 factor is
    // applied further down, to the entries being paid.
    for (ItemSlot* s : itemSlots) s->JustHide();
    for (size_t k = 0; k < entries.size() && k < itemSlots.size(); ++k) {
        itemSlots[k]->SetData(entries[k]);
        itemSlots[k]->ShowItem();
    }
    if (objectNotFoundYet) objectNotFoundYet->SetActive(entries.empty());

    const double remainder = std::fmod(seconds, static_cast<double>(nRewardTime));
    // 5400 seconds read as 1 hour and 30 minutes; leftover seconds are not shown.
    const int s = static_cast<int>(seconds);
    if (textRewardAccumulateTime)
        textRewardAccumulateTime->SetText(std::to_string(s / 3600) + Localized("시간") + " " +
                                          std::to_string(s % 3600 / 60) + Localized("분"));

    if (bIsTakeReward && !entries.empty()) {
        // The new stamp lies before now by the unfinished part of a step, so that part counts
        // toward the next take. With 300 seconds left over, the stamp is 300 seconds ago. Time
        // spent waiting for the payment also falls after the stamp and is kept.
        const engine::DateTime stamp = now.AddSeconds(-static_cast<int64_t>(remainder));
        // The factor works on amounts already truncated and truncates once more, so 5 becomes 7 in
        // a 1.5 take.
        for (Item& e : entries)
            e.nItemCount = static_cast<int>(static_cast<float>(e.nItemCount) * (bIsEnhance ? 1.5f : 1.0f));
        // The stamp moves, and the save goes, only once the back end has confirmed a payment:
        // a take the back end refused keeps the accrual for the next try. Each entry has its own
        // idempotency id, so an entry refused in a take that paid others is owed under that id
        // and sent again until the back end confirms it.
        std::vector<std::string> ids;
        for (size_t k = 0; k < entries.size(); ++k) ids.push_back(PlayfabManager::NewIdempotencyId());
        // PushGetReward's callback has just cleared this flag, so it is raised again for the
        // payment. It must be set before PayAll, whose completion may run inside the call; set
        // afterwards, it would stay raised and block later takes.
        bIsTaking_ = true;
        daily::PayAll(
            entries,
            [this, entries, ids, stamp, bIsEnhance](std::vector<bool> paid) {
                // Lowered first, so that the early returns below also leave the buttons working.
                bIsTaking_ = false;
                GameManager* hub = GameManager::instance;
                if (!hub) return;
                std::vector<Item> shown;
                for (size_t k = 0; k < entries.size(); ++k)
                    if (paid[k]) shown.push_back(entries[k]);
                if (shown.empty()) {
                    engine::Log::Warning("idle reward was not paid; the accrual is kept");
                    return;
                }
                // Reached when at least one entry was paid. If the first was confirmed and the
                // second refused, the second is handed to GrantOwed with its amount and the id it
                // was first sent under, because moving the stamp gives up the accrual behind it.
                for (size_t k = 0; k < entries.size(); ++k) {
                    if (paid[k]) continue;
                    if (auto currency = daily::CurrencyOfItem(entries[k].nItemID))
                        hub->GrantOwed(*currency, entries[k].nItemCount, ids[k]);
                }
                hub->timeLastIdleRewardTime = stamp;
                // Counted after a confirmed 1.5 take and before UpdateData, so a refused take does
                // not advance the mission.
                if (bIsEnhance)
                    ++hub->nCurMissionCount[static_cast<size_t>(MissionType::WatchAd_3)];
                hub->UpdateData();
                if (hub->missionRewardUI) hub->missionRewardUI->SetData(shown);
                // The window may have been closed while the payment ran. If it is still open, the
                // preview is drawn again from the moved stamp.
                if (IsShown()) SetData();
            },
            ids);
    }
    engine::Log::Info("Next recovery in: " + std::to_string(nRewardTime - remainder) + " seconds");
}

void IdleRewardUI::PushGetReward(bool bIsEnhance) {
    PlayUISound(AudioManager::Sfx::ButtonTouch);
    GameManager* hub = GameManager::instance;
    if (!AcceptTouch() || !hub->CheckConnectInternet()) return;
    if (bIsTaking_) return;
    const PlayfabManager* pm = PlayfabManager::instance;
    if (!pm) return;
    // An early test against the time PlayfabManager already holds, which avoids a request when no
    // full step has passed. The amount itself is worked out from the fresh server time requested
    // below.
    const double elapsed = (pm->timeCurTime - hub->timeLastIdleRewardTime).TotalSeconds();
    if (elapsed <= nRewardTime) return;
    PlayUISound(AudioManager::Sfx::ButtonTouch);
    // Covers the wait for the server's time. RequestServerTime calls back exactly once, with or
    // without a time, so the flag is lowered in either case.
    bIsTaking_ = true;
    daily::RequestServerTime([this, bIsEnhance](std::optional<engine::DateTime> time) {
        bIsTaking_ = false;
        if (time) CalculateIdleRewards(*time, true, bIsEnhance);
    });
}

void IdleRewardUI::OnPointerClick(engine::PointerEventData& eventData) {
    const engine::GameObject* hit = eventData.pointerCurrentRaycast.gameObject;
    // The name is the one the builder gives the full-screen image, so a click beside the box
    // closes the window, while one that hits objectBox or another part does not.
    if (hit && hit->name == "Background") Hide();
}

// ---- Builder ----

IdleRewardUI* BuildIdleRewardUI(engine::Transform* canvas) {
    using engine::Color;
    using engine::UI;
    auto* root = UI::CreateStretched(canvas, "idleRewardUI");
    // Kept inactive until the end of the builder, since Awake collects the slots and hooks up the
    // buttons created below.
    root->gameObject()->SetActive(false);
    auto* ui = root->gameObject()->AddComponent<IdleRewardUI>();
    UI::CreateImage(root->transform(), "Background", {0, 0}, {2340, 1110}, Color(0, 0, 0, 0.7f));
    UI::CreateImage(root->transform(), "objectBox", {0, 0}, {1500, 960}, Color(0.16f, 0.18f, 0.24f, 1));
    auto* title = UI::CreateText(root->transform(), "textTitle", {0, 420}, {900, 80}, "", 52, Color(1, 0.85f, 0.35f, 1));
    LocalizedText::Attach(title, "방치 보상");
    ui->buttonClose = UI::CreateButton(root->transform(), "buttonClose", {690, 420}, {90, 90}, "X", Color(0.75f, 0.3f, 0.3f, 1));
    widgetstyle::Apply(ui->buttonClose, widgetstyle::Corner::Close);

    ui->imageBackGround = UI::CreateImage(root->transform(), "imageBackGround", {0, 170}, {1400, 320});
    ui->imageBackGround->raycastTarget = false;
    auto* hero = UI::CreateImage(root->transform(), "playerIdleRewardAnim", {0, 170}, {260, 260}, Color::White(),
                                 "PlayerSpriteAsset/IdleReward");
    hero->raycastTarget = false;
    ui->playerIdleRewardAnim = hero->gameObject()->AddComponent<PlayerIdleReward>();
    ui->playerIdleRewardAnim->image = hero;
    ui->playerIdleRewardAnim->libraryAsset = engine::Resources::LoadSpriteLibrary("PlayerSpriteAsset/IdleReward");

    ui->sliderRewardAccumulate = UI::CreateSlider(root->transform(), "sliderRewardAccumulate", {0, -20}, {1100, 40}, 0, 1, 0, false);
    ui->sliderRewardAccumulate->SetInteractable(false);
    ui->textRewardAccumulateTime = UI::CreateText(root->transform(), "textRewardAccumulateTime", {0, -20}, {600, 40}, "", 32);

    auto* contents = UI::CreateRect(root->transform(), "transformContents", {0, -180}, {1200, 200});
    ui->transformContents = contents->transform();
    // Five slots match the longest list Rewards can return, at stage 15 and above. They are
    // centred at x -480, -240, 0, 240 and 480.
    for (int i = 0; i < 5; ++i)
        BuildItemSlot(contents->transform(), "itemSlot_" + std::to_string(i), {-480.0f + 240.0f * static_cast<float>(i), 0}, 180);
    // Takes the same place as the slots; CalculateIdleRewards shows it when the list of entries is
    // empty.
    auto* notYet = UI::CreateText(root->transform(), "objectNotFoundYet", {0, -180}, {1200, 200}, "", 40);
    LocalizedText::Attach(notYet, "아직 쌓인 보상이 없습니다.");
    ui->objectNotFoundYet = notYet->gameObject();

    ui->buttonGetNormalReward = UI::CreateButton(root->transform(), "buttonGetNormalReward", {-250, -380}, {420, 100}, "받기",
                                                 Color(0.3f, 0.6f, 1, 1));
    LocalizedText::AttachToButton(ui->buttonGetNormalReward, "받기");
    ui->buttonGetEnhanceReward = UI::CreateButton(root->transform(), "buttonGetEnhanceReward", {250, -380}, {420, 100},
                                                  "1.5배 받기", Color(0.95f, 0.6f, 0.2f, 1));
    LocalizedText::AttachToButton(ui->buttonGetEnhanceReward, "1.5배 받기");
    root->gameObject()->SetActive(true);
    return ui;
}
