/*
 * Works out what a finished battle or a sweep pays, pays it and shows it. ShowResult turns the
 * stage's reward rows into listItem, scaling them by the waves reached and opening boxes into
 * equipment, then draws the window, hands each entry to Pay and starts CoExpSlider, which animates
 * the experience bar and afterwards lets OK work. listItem stays filled while the window is open,
 * because the ad button uses it to pay the currencies a second time. Stage, wave and level are
 * read from GameManager, so they must still describe the battle just ended when ShowResult is
 * called.
 */
#include "battle/StageResultUI.h"

#include <algorithm>

#include "data/StageInfo.h"

#include "data/ContentEnums.h"
#include "content/MissionRewardUI.h"
#include "core/GameManager.h"
#include "core/LocalizedText.h"
#include "core/StageRoadCalls.h"
#include "core/UISound.h"
#include "core/WidgetStyle.h"
#include "engine/base/Log.h"
#include "engine/text/Format.h"
#include "engine/tween/Tween.h"
#include "engine/ui/UI.h"
#include "engine/ui/UITweens.h"
#include "data/ItemDatabase.h"
#include "equipment/ItemSlot.h"

namespace {

// The id of a player experience row. It isn't in CurrencyOf, since Pay hands it to AddPlayerExp.
constexpr int kExpId = 99999;

// A range test, so it relies on the box ids lying between T1Box and T16Box with no other item
// among them.
bool IsBoxId(int id) { return id >= static_cast<int>(EtcItemId::T1Box) && id <= static_cast<int>(EtcItemId::T16Box); }

// The currency a row pays, or none.
bool CurrencyOf(int id, CurrencyType& out) {
    // Writes out only when it returns true; otherwise the caller's value is left alone and must
    // not be used.
    switch (id) {
        case 90000: out = CurrencyType::Gold; return true;
        case 90003: out = CurrencyType::PetExp; return true;
        case 99990: out = CurrencyType::UpgradeStone; return true;
        case 99991: out = CurrencyType::SkillUpgradeStone; return true;
        case 99992: out = CurrencyType::ShieldUpgradeStone; return true;
        case 90001: out = CurrencyType::Point; return true;
        default: return false;
    }
}

// A random equipment item of the box's tier, its rating rolled from the box's.
std::optional<Item> OpenBox(const Item& box) {
    const Item* row = ItemDatabase::Get().GetRandomTierItem(box.nItemTier);
    // A tier without equipment yields nothing, and ShowResult then adds no entry for that box.
    if (!row) {
        engine::Log::Error("StageResultUI: no equipment of tier " + std::to_string(box.nItemTier));
        return std::nullopt;
    }
    // Rating and count are changed below, so this works on a copy and leaves the database row as
    // it was.
    Item item = row->ShallowCopy();
    // The box's own rating is the input of the roll, and also the result when there is no hub to
    // roll it.
    ItemRating rating = GameManager::instance ? GameManager::instance->GetRandomItemRating(box.eItemRating) : box.eItemRating;
    item.SetItemRating(rating);
    item.nItemCount = 1;
    engine::Log::Info("획득 아이템 : " + item.DisplayName());
    engine::Log::Info("획득 아이템 등급 : " + std::to_string(static_cast<int>(item.eItemRating)));
    return item;
}

}  // namespace

void StageResultUI::Awake() {
    // ShowResult calls Awake itself, so it can run more than once. A second pass would add each
    // button's listener again and hide the window.
    if (bAwake_) return;
    bAwake_ = true;
    if (transformItemList) itemSlotList = transformItemList->gameObject()->GetComponentsInChildren<ItemSlot>(true);
    if (buttonOk) buttonOk->onClick.AddListener([this] { PushOk(); });
    if (buttonAD) buttonAD->onClick.AddListener([this] { PushAd(); });
    SlotsHide();
    gameObject()->SetActive(false);
}

void StageResultUI::SlotsHide() {
    for (ItemSlot* s : itemSlotList) s->Hide();
}

void StageResultUI::Show() {
    // Keeps OK from closing the window until CoExpSlider has finished.
    bIsCanTouch = false;
    SlotsHide();
    transform()->SetAsLastSibling();  // over the stage select after a sweep
    gameObject()->SetActive(true);
}

void StageResultUI::ShowOutcome() {
    // A sweep is tested first, as it has neither victory nor defeat.
    const char* key = bIsSweep ? "소탕" : bIsLoss ? "패배" : "승리";
    if (textTitle) {
        // The key is changed and not just the text, so the label keeps its link to the locale
        // table. Both colours are set on each call, because the same window may have shown the
        // opposite outcome before.
        if (auto* label = textTitle->gameObject()->GetComponent<LocalizedText>()) {
            label->key = key;
            label->Refresh();
        }
        textTitle->color = bIsLoss ? engine::Color(0.85f, 0.45f, 0.45f, 1) : engine::Color(1, 0.9f, 0.3f, 1);
    }
    if (imagePanel)
        imagePanel->color = bIsLoss ? engine::Color(0.16f, 0.07f, 0.08f, 1) : engine::Color(0.08f, 0.1f, 0.18f, 1);
}

// A daily dungeon pays its base amount times the chosen level: 300 at level 4 gives 1200. Other
// modes, and a dungeon index outside the level list, pay the plain count.
int StageResultUI::PaidCount(const Item& item) {
    const GameManager* hub = GameManager::instance;
    int count = item.nItemCount;
    if (hub && hub->bIsDailyDungeon) {
        const int d = hub->nCurSelectDailyStage;
        if (d >= 0 && d < static_cast<int>(hub->nDailyDungeonCurSelectLevel.size()))
            count *= hub->nDailyDungeonCurSelectLevel[static_cast<size_t>(d)];
    }
    return count;
}

// Sends one entry to where it belongs: experience, currency or inventory. Equipment is added as a
// single piece whatever nCount says, and an item of another kind pays nothing.
void StageResultUI::Pay(const Item& item, int nCount) {
    GameManager* hub = GameManager::instance;
    if (!hub) return;
    CurrencyType currency{};
    if (item.nItemID == kExpId) {
        hub->AddPlayerExp(nCount);
    } else if (CurrencyOf(item.nItemID, currency)) {
        hub->GrantOwed(currency, nCount);  // kept until the back end confirms it
    } else if (item.eItemType == ItemType::Equip) {
        if (!hub->AddEquipItem(item.nItemID, item.eItemRating, 1))
            engine::Log::Error("StageResultUI: the inventory refused item " + std::to_string(item.nItemID));
    }
}

void StageResultUI::ShowResult(const StageResultInfo& stageResultInfo, bool bIsSweepIn) {
    // Makes sure the slots are collected and the listeners set. It must come before Show, because
    // a first run ends by hiding the window.
    Awake();
    GameManager* hub = GameManager::instance;
    listItem.clear();
    bIsSweep = bIsSweepIn;
    // The hub decided the outcome when the stage ended (the quota with the boss dead, or the
    // shield broken).
    bIsLoss = !bIsSweep && !(hub && hub->bIsStageWon);
    if (buttonAD) {
        // Switched on again each time, since PushAd hides it after use; the three dungeon kinds
        // then take it away.
        buttonAD->gameObject()->SetActive(true);
        if (hub && (hub->bIsDailyDungeon || hub->bIsSpecialPetDungeon || hub->bIsSpecialEquipmentDungeon))
            buttonAD->gameObject()->SetActive(false);
    }
    // A sweep pays rows in full and opens its boxes, whatever the wave. After a battle the wave
    // count decides: short of 8 waves the amounts shrink and boxes are dropped; at 8 the amounts
    // are full, but a box still needs the boss killed.
    const int W = StageInfo::kWaveCount;
    const int w = hub ? hub->nCurWave : 0;
    const bool bossKilled = hub && hub->bIsKillBoss;
    for (const Item& row : stageResultInfo.listRewardItem) {
        const bool box = IsBoxId(row.nItemID);
        if (bIsSweep) {
            if (box) {
                if (auto item = OpenBox(row)) listItem.push_back(*item);
            } else {
                listItem.push_back(row);
            }
        } else if (w != W) {
            if (box) continue;
            Item part = row;
            // The share of waves reached, rounded down: 3 of 8 waves with a count of 100 gives
            // 37.5, so 37. The division is done in float, as whole numbers would turn 3 / 8 into
            // 0.
            part.nItemCount = static_cast<int>(static_cast<float>(w) / static_cast<float>(W) * static_cast<float>(row.nItemCount));
            listItem.push_back(part);
        } else if (box) {
            if (bossKilled)
                if (auto item = OpenBox(row)) listItem.push_back(*item);
        } else {
            listItem.push_back(row);
        }
    }

    Show();
    ShowOutcome();
    if (hub) {
        // Drawn before Pay runs, so the bar holds the old experience from which CoExpSlider starts
        // its animation.
        if (sliderExp) {
            sliderExp->SetMinValue(0);
            sliderExp->SetMaxValue(static_cast<float>(hub->GetPlayerLevelMaxExp()));
            sliderExp->SetValue(static_cast<float>(hub->GetCurPlayerExp()));
        }
        if (textPlayerLevel) textPlayerLevel->SetText(std::to_string(hub->GetPlayerLevel()));
        if (textPlayerCurExp) textPlayerCurExp->SetText(widgetstyle::Amount(hub->GetCurPlayerExp()));
        if (textPlayerMaxExp) textPlayerMaxExp->SetText(widgetstyle::Amount(hub->GetPlayerLevelMaxExp()));
    }
    for (size_t i = 0; i < listItem.size() && i < itemSlotList.size(); ++i) {
        // An amount scaled down to 0 gets no card; its slot stays hidden and the later cards keep
        // their places.
        if (listItem[i].nItemCount == 0) continue;
        itemSlotList[i]->SetData(listItem[i]);
        itemSlotList[i]->ShowItem();
    }
    // Payment happens here and doesn't wait for a button, so OK has nothing left to grant. The
    // loop covers the whole list, including entries for which there was no slot.
    for (const Item& item : listItem) Pay(item, item.eItemType == ItemType::Equip ? 1 : PaidCount(item));
    StartCoroutine(CoExpSlider());
}

engine::Routine StageResultUI::CoExpSlider() {
    GameManager* hub = GameManager::instance;
    if (hub && sliderExp) {
        const int maxExp = hub->GetPlayerLevelMaxExp();
        const int curExp = hub->GetCurPlayerExp();
        // The bar still shows the experience from before the payment, while curExp already
        // includes it.
        const float before = sliderExp->value();
        sliderExp->SetMaxValue(static_cast<float>(maxExp));
        if (textPlayerLevel) textPlayerLevel->SetText(std::to_string(hub->GetPlayerLevel()));
        // A value that fell means a level was gained. With 20 before and 5 now, the bar jumps to
        // 5, since an animation would run backwards.
        if (before > static_cast<float>(curExp)) {
            sliderExp->SetValue(static_cast<float>(curExp));
            if (textPlayerCurExp) textPlayerCurExp->SetText(widgetstyle::Amount(curExp));
            if (textPlayerMaxExp) textPlayerMaxExp->SetText(widgetstyle::Amount(maxExp));
        } else {
            engine::Text* label = textPlayerCurExp;
            engine::Tweens::Counter(static_cast<int>(before), curExp, 0.5f, [label](int v) {
                if (label) label->SetText(widgetstyle::Amount(v));
            });
            if (textPlayerMaxExp) textPlayerMaxExp->SetText(widgetstyle::Amount(maxExp));
            engine::Slider* bar = sliderExp;
            // Bar and number both take 0.5 seconds, the same time as the wait below, so they
            // finish together.
            engine::Tweens::To([bar] { return bar->value(); }, [bar](float v) { bar->SetValue(v); },
                               static_cast<float>(curExp), 0.5f);
        }
    }
    // Outside the hub test on purpose of the flag below: without a hub there is nothing to
    // animate, yet OK still has to become usable.
    co_await engine::WaitForSeconds(0.5f);
    bIsCanTouch = true;
}

void StageResultUI::PushOk() {
    PlayUISound(AudioManager::Sfx::ButtonTouch);
    if (bIsCanTouch) Hide();
}

void StageResultUI::Hide() {
    // After a battle the player goes back to the main screen. A sweep was started from the stage
    // select, which is still there beneath this window, so closing is enough.
    if (!bIsSweep && GameManager::instance) GameManager::instance->ReturnToMain();
    gameObject()->SetActive(false);
}

void StageResultUI::PushAd() {
    PlayUISound(AudioManager::Sfx::ButtonTouch);
    GameManager* hub = GameManager::instance;
    if (!AcceptTouch()) return;
    AddCurrencyDouble();
    const size_t i = static_cast<size_t>(MissionType::WatchAd_3);
    if (i < hub->nCurMissionCount.size()) hub->nCurMissionCount[i] += 1;
    hub->UpdateData();
    // Hidden after one use, so a result is doubled only once.
    if (buttonAD) buttonAD->gameObject()->SetActive(false);
}

// Pays the currencies once more on top of what Pay granted, so 100 becomes 200 in total.
// Experience and equipment are taken out of listItem first, which leaves the reward window exactly
// the entries that were paid again.
void StageResultUI::AddCurrencyDouble() {
    // Runs backwards because erase moves later entries forward: removing index 1 of 4 shifts 2 and
    // 3, which have been checked already. An empty list ends the loop at once.
    for (size_t k = listItem.size(); k-- > 0;)
        if (listItem[k].nItemID == kExpId || listItem[k].eItemType == ItemType::Equip)
            listItem.erase(listItem.begin() + static_cast<std::ptrdiff_t>(k));
    GameManager* hub = GameManager::instance;
    for (const Item& item : listItem) {
        CurrencyType currency{};
        if (hub && CurrencyOf(item.nItemID, currency)) hub->GrantOwed(currency, PaidCount(item));
    }
    if (hub && hub->missionRewardUI) hub->missionRewardUI->SetData(listItem);
}

StageResultUI* BuildStageResultUI(engine::Transform* canvas) {
    using engine::Color;
    using engine::UI;
    auto* root = UI::CreateStretched(canvas, "stageResultUI");
    // Inactive while under construction, as Awake needs the item list and both buttons.
    root->gameObject()->SetActive(false);
    auto* ui = root->gameObject()->AddComponent<StageResultUI>();
    // Opaque: nothing of the battle or the stage select shows through or takes a touch.
    ui->imagePanel = UI::CreateImage(root->transform(), "imagePanel", {0, 0}, {2340, 1110}, Color(0.08f, 0.1f, 0.18f, 1));
    ui->textTitle = UI::CreateText(root->transform(), "textTitle", {0, 430}, {1000, 110}, "", 84, Color(1, 0.9f, 0.3f, 1));
    LocalizedText::Attach(ui->textTitle, "승리");
    auto* rewards = UI::CreateText(root->transform(), "textRewards", {0, 280}, {1000, 70}, "", 44, Color(0.8f, 0.85f, 0.95f, 1));
    LocalizedText::Attach(rewards, "보상");
    auto* list = UI::CreateRect(root->transform(), "transformItemList", {0, 110}, {1400, 220});
    ui->transformItemList = list->transform();
    // Six cards of width 200 at a step of 230, from -575 to 575; Awake finds them through the
    // container.
    for (int i = 0; i < 6; ++i)
        BuildItemSlot(list->transform(), "itemSlot_" + std::to_string(i), {-575.0f + 230.0f * static_cast<float>(i), 0}, 200);
    ui->textPlayerLevel = UI::CreateText(root->transform(), "textPlayerLevel", {-560, -120}, {200, 80}, "1", 56);
    ui->sliderExp = UI::CreateSlider(root->transform(), "sliderExp", {0, -120}, {800, 40}, 0, 1, 0, false);
    // Read as the top bar reads them: "Lv" over the level, experience "/" the need ("0/25"): the two
    // numbers close up to a separator no wider than its slash.
    UI::CreateText(root->transform(), "textLevelCaption", {-560, -70}, {200, 40}, "Lv", 30, Color(0.8f, 0.85f, 0.95f, 1))
        ->raycastTarget = false;
    auto* separator = UI::CreateText(root->transform(), "textExpSeparator", {0, -190}, {40, 60}, "/", 40);
    separator->raycastTarget = false;
    // The measured width of the slash, but at least 1, so the separator keeps a usable size.
    const float slash = std::max(1.0f, separator->PreferredWidthOf("/"));
    separator->gameObject()->GetComponent<engine::RectTransform>()->SetSizeDelta({slash, 60});
    // Right-aligned, with its inner edge on the slash: for a slash 16 wide the centre is at -118
    // and the edge at -8. The maximum mirrors this on the other side, so both numbers stay close
    // to the slash however many digits they have.
    ui->textPlayerCurExp = UI::CreateText(root->transform(), "textPlayerCurExp", {-(slash / 2 + 110), -190}, {220, 60},
                                          "0", 40, Color::White(), engine::TextAnchor::MiddleRight);
    ui->textPlayerMaxExp = UI::CreateText(root->transform(), "textPlayerMaxExp", {slash / 2 + 110, -190}, {220, 60}, "0",
                                          40, Color::White(), engine::TextAnchor::MiddleLeft);
    ui->buttonOk = UI::CreateButton(root->transform(), "buttonOk", {-220, -360}, {380, 110}, "확인", Color(0.3f, 0.6f, 1, 1));
    LocalizedText::AttachToButton(ui->buttonOk, "확인");
    ui->buttonAD = UI::CreateButton(root->transform(), "buttonAD", {220, -360}, {380, 110}, "2배 보상", Color(1, 0.7f, 0.2f, 1));
    LocalizedText::AttachToButton(ui->buttonAD, "2배 보상");
    root->gameObject()->SetActive(true);
    return ui;
}
