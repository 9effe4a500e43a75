/*
 * Shows the battle pass: a premium and a normal track of rewards that open with the pass score,
 * and one button that claims all that is open. The builder creates the widgets and hands them
 * over, Awake fills the slots from the two fixed tables, and UpdateBattlePass redraws everything
 * from the GameManager, which holds the score and the claimed flags. A row's index k ties together
 * its table entry, its slot and its claimed flag, so all three must keep the same order.
 * ComputeCounts has to run before a claim, since PushClaimAll uses the counts it left behind.
 * Flags change only once payment is confirmed, and the window is then redrawn.
 */
#include "content/BattlePassUI.h"

#include <algorithm>
#include <memory>
#include <string>

#include "backend/PlayfabManager.h"
#include "content/DailyRewards.h"
#include "content/MissionRewardUI.h"
#include "core/GameManager.h"
#include "core/LocalizedText.h"
#include "core/UISound.h"
#include "core/WidgetStyle.h"
#include "core/effects/ObjectOnOff.h"
#include "engine/base/Log.h"
#include "engine/ui/UI.h"
#include "equipment/ItemSlot.h"

namespace {

struct PassRow {
    int nItemId;
    int nAmount;
};
// Row k opens at level k + 1. The same item id may occur in several rows; PushClaimAll merges
// those into one payment.
constexpr PassRow kPremiumRows[20] = {
    {90000, 1000}, {90003, 700}, {99990, 150}, {90001, 6000}, {99991, 150}, {99992, 75},  {90001, 6000},
    {90000, 1000}, {90003, 600}, {99990, 200}, {90001, 6000}, {99991, 200}, {99992, 150}, {90001, 6000},
    {90003, 600},  {99990, 200}, {90001, 6000}, {99991, 200}, {99992, 50},  {90001, 30000}};
// Half as many rows as the premium track: row k opens at level 2k + 1, so the last one, k = 9,
// opens at level 19.
constexpr PassRow kNormalRows[10] = {{90000, 500}, {90003, 500}, {99990, 100}, {90001, 2000}, {99991, 100},
                                     {99992, 50},  {90001, 2000}, {90000, 2000}, {90003, 500}, {99990, 100}};

// Uses the locale chosen in the GameManager and falls back to the table's own while there is no
// GameManager.
std::string Localized(const char* key) {
    const GameManager* hub = GameManager::instance;
    return engine::LocaleTable::Instance().Get(key, hub ? hub->currentLocale : engine::LocaleTable::Instance().GetLocale());
}

// The first mark is the glow of a claimable row, the second the veil of a claimed one; both off
// means the level isn't reached yet. A null slot, or one without the marks component, is skipped.
void SetRowMarks(ItemSlot* slot, bool target, bool blind) {
    if (!slot) return;
    if (auto* marks = slot->gameObject()->GetComponent<ObjectOnOff>()) {
        marks->SetActiveTargetObject(target);
        marks->SetActiveBlind(blind);
    }
}

// A row beyond the end of the flags counts as not claimed, so a short or empty list reads as
// nothing claimed. k must not be negative.
bool Claimed(const std::vector<bool>& flags, int k) { return k < static_cast<int>(flags.size()) && flags[static_cast<size_t>(k)]; }

}  // namespace

// One premium row per level, so the count is the level itself held within 0 and the maximum: level
// 25 of 20 gives 20.
int BattlePassUI::PremiumCount(int nLevel, int nMaxLevel) { return std::clamp(nLevel, 0, nMaxLevel); }

int BattlePassUI::NormalCount(int nLevel, int nMaxLevel) {
    // The odd levels 1, 3, ... up to the last level that are not above nLevel.
    const int top = std::clamp(nLevel, 0, nMaxLevel);
    // Level 4 gives 2 rows (levels 1 and 3) and level 5 gives 3. The cap matters for an odd
    // maximum: at level 5 of 5 it holds the count to 2.
    return std::min((top + 1) / 2, nMaxLevel / 2);
}

// Needs the widget fields already set, since it reads slots and labels from the containers and
// hooks up the buttons here. Missing containers, buttons and sliders are skipped.
void BattlePassUI::Awake() {
    listPremiumItem.clear();
    listNormalItem.clear();
    for (const PassRow& r : kPremiumRows) listPremiumItem.push_back(daily::RewardItem(r.nItemId, r.nAmount));
    for (const PassRow& r : kNormalRows) listNormalItem.push_back(daily::RewardItem(r.nItemId, r.nAmount));
    auto collect = [](engine::Transform* parent, std::vector<ItemSlot*>& out) {
        out.clear();
        if (!parent) return;
        // The order of the children becomes the row index k. Children without an ItemSlot are
        // passed over and take no index.
        for (engine::Transform* t : parent->children())
            if (auto* slot = t->gameObject()->GetComponent<ItemSlot>()) out.push_back(slot);
    };
    collect(transformPremiumContents, itemSlots_Premium);
    collect(transformNormalContents, itemSlots_Normal);
    auto fill = [](std::vector<ItemSlot*>& slots, const std::vector<Item>& rows) {
        // Stops at the shorter of the two lists, so extra slots stay as they were and extra rows
        // have no slot.
        for (size_t k = 0; k < slots.size() && k < rows.size(); ++k) {
            SetRowMarks(slots[k], false, false);
            slots[k]->SetData(rows[k]);
            slots[k]->ShowItem();
        }
    };
    fill(itemSlots_Premium, listPremiumItem);
    fill(itemSlots_Normal, listNormalItem);
    textPassLevel.clear();
    if (transformPassLevelContents)
        for (engine::Transform* t : transformPassLevelContents->children())
            if (auto* text = t->gameObject()->GetComponent<engine::Text>()) {
                // The label is added before its text is set, so the size is already its level: the
                // first one reads 1.
                textPassLevel.push_back(text);
                text->SetText(std::to_string(textPassLevel.size()));
            }
    if (buttonClaimAll) buttonClaimAll->onClick.AddListener([this] { PushClaimAll(); });
    if (buttonBack) buttonBack->onClick.AddListener([this] { Hide(); });
    if (buttonHome) buttonHome->onClick.AddListener([this] { Hide(); });
    const GameManager* hub = GameManager::instance;
    if (sliderBattlePassScore) {
        sliderBattlePassScore->SetMinValue(0);
        // 20 levels of 100 points each. The builder gives the slider the same range, so a change
        // to the number of levels touches both places.
        sliderBattlePassScore->SetMaxValue(2000);
    }
    if (sliderDailyPassExp) {
        sliderDailyPassExp->SetMinValue(0);
        // The limit is read once, here; without a GameManager 100 stands in for it.
        sliderDailyPassExp->SetMaxValue(static_cast<float>(hub ? hub->nBattlePassExpDailyLimit : 100));
    }
    SetNotice(false);
    Hide();
}

void BattlePassUI::Show() {
    OpenWindow();
    // Opening the window clears the badge even when rewards are left unclaimed. It returns when
    // CheckCanGetSomething next finds one.
    SetNotice(false);
    UpdateBattlePass();
}

void BattlePassUI::Hide() {
    PlayUISound(AudioManager::Sfx::PopUpClose);
    CloseWindow();
}

void BattlePassUI::SetNotice(bool bIsActive) {
    if (objectNotice) objectNotice->SetActive(bIsActive);
}

// A level is 100 points, rounded down: a score of 730 is level 7, which opens 7 premium rows and 4
// normal ones (levels 1, 3, 5 and 7). Without a GameManager both counts become 0.
void BattlePassUI::ComputeCounts() {
    const GameManager* hub = GameManager::instance;
    const int level = hub ? hub->nBattlePassScore / 100 : 0;
    nCanGetPreminumIndex = PremiumCount(level, nBattlePassMaxLevel);
    nCanGetNormalIndex = NormalCount(level, nBattlePassMaxLevel);
}

// Redraws the whole window from the GameManager's current values, so it can be called after any
// change to the score or the flags. Without a GameManager it leaves the window as it is.
void BattlePassUI::UpdateBattlePass() {
    GameManager* hub = GameManager::instance;
    if (!hub) return;
    for (size_t k = 0; k < itemSlots_Premium.size() && k < listPremiumItem.size(); ++k) {
        itemSlots_Premium[k]->SetData(listPremiumItem[k]);
        itemSlots_Premium[k]->ShowItem();
    }
    for (size_t k = 0; k < itemSlots_Normal.size() && k < listNormalItem.size(); ++k) {
        itemSlots_Normal[k]->SetData(listNormalItem[k]);
        itemSlots_Normal[k]->ShowItem();
    }
    // The days left are worked out again only while there is a PlayfabManager to give the current
    // time; otherwise the last value stored in the GameManager is shown.
    if (const PlayfabManager* pm = PlayfabManager::instance)
        hub->nBattlePassRemainingDays =
            static_cast<int>(engine::DateTime::CalendarDaysBetween(pm->timeCurTime, hub->timeBattlePassRemainingDays));
    const int level = hub->nBattlePassScore / 100;
    engine::Log::Info("GameManager.instance.nBattlePassScore : " + std::to_string(hub->nBattlePassScore));
    engine::Log::Info("nCurrentLevel : " + std::to_string(level));
    if (textRemainingDays) textRemainingDays->SetText(std::to_string(hub->nBattlePassRemainingDays) + Localized("일"));
    if (textCurPassLevel) textCurPassLevel->SetText(Localized("현재 패스 레벨") + " " + std::to_string(level));
    if (sliderBattlePassScore) sliderBattlePassScore->SetValueWithoutNotify(static_cast<float>(hub->nBattlePassScore));
    ComputeCounts();
    if (sliderDailyPassExp) sliderDailyPassExp->SetValueWithoutNotify(static_cast<float>(hub->nDailyBattlePassExp));
    if (textDailyPassExp)
        textDailyPassExp->SetText(std::to_string(hub->nDailyBattlePassExp) + " / " + std::to_string(hub->nBattlePassExpDailyLimit));
    // All marks are cleared first because the loops below touch only the open rows. Without this,
    // a row that is no longer open would keep its old glow or veil.
    for (ItemSlot* s : itemSlots_Premium) SetRowMarks(s, false, false);
    for (ItemSlot* s : itemSlots_Normal) SetRowMarks(s, false, false);
    for (int k = 0; k < nCanGetPreminumIndex && k < static_cast<int>(itemSlots_Premium.size()); ++k) {
        // An open row gets exactly one of the two marks: the glow while it is unclaimed, the veil
        // once it is claimed.
        const bool claimed = Claimed(hub->bIsGetBattlePassReward_Premium, k);
        SetRowMarks(itemSlots_Premium[static_cast<size_t>(k)], !claimed, claimed);
    }
    for (int k = 0; k < nCanGetNormalIndex && k < static_cast<int>(itemSlots_Normal.size()); ++k) {
        const bool claimed = Claimed(hub->bIsGetBattlePassReward_Normal, k);
        SetRowMarks(itemSlots_Normal[static_cast<size_t>(k)], !claimed, claimed);
    }
}

// Sets the badge without redrawing the window, stopping at the first open row that is unclaimed.
// It also refreshes the two counts that PushClaimAll relies on. With no GameManager the badge
// stays as it was.
void BattlePassUI::CheckCanGetSomething() {
    const GameManager* hub = GameManager::instance;
    if (!hub) return;
    ComputeCounts();
    bool any = false;
    for (int k = 0; k < nCanGetPreminumIndex && !any; ++k) any = !Claimed(hub->bIsGetBattlePassReward_Premium, k);
    for (int k = 0; k < nCanGetNormalIndex && !any; ++k) any = !Claimed(hub->bIsGetBattlePassReward_Normal, k);
    SetNotice(any);
}

void BattlePassUI::PushClaimAll() {
    PlayUISound(AudioManager::Sfx::ButtonTouch);
    GameManager* hub = GameManager::instance;
    if (!AcceptTouch() || !hub->CheckConnectInternet()) return;
    // A second press while a payment is under way is dropped. The rows are still unclaimed until
    // the answer comes, so it would ask for the same rewards again.
    if (bIsClaiming_) return;
    // Rows merged by item id; each entry remembers the rows it pays, which are marked claimed
    // only when the back end has confirmed that entry.
    struct Entry {
        Item item;
        std::vector<int> premium;
        std::vector<int> normal;
    };
    std::vector<Entry> entries;
    auto merge = [&entries](const Item& row, int k, bool premium) {
        // Entries keep the order in which their ids first appear, premium rows before normal ones.
        // At level 8 with nothing claimed, id 90000 comes from premium rows 0 and 7 and normal row
        // 0, and ends as one entry that remembers all three.
        auto it = std::find_if(entries.begin(), entries.end(), [&](const Entry& e) { return e.item.nItemID == row.nItemID; });
        if (it == entries.end()) {
            // A copy, so adding counts to the entry does not change the row in the reward list.
            entries.push_back(Entry{row.ShallowCopy(), {}, {}});
            // push_back may move the entries and invalidate the iterator, so it is taken again
            // before the row index is added through it.
            it = entries.end() - 1;
        } else {
            it->item.nItemCount += row.nItemCount;
        }
        (premium ? it->premium : it->normal).push_back(k);
    };
    for (int k = 0; k < nCanGetPreminumIndex && k < static_cast<int>(listPremiumItem.size()); ++k)
        if (!Claimed(hub->bIsGetBattlePassReward_Premium, k)) merge(listPremiumItem[static_cast<size_t>(k)], k, true);
    for (int k = 0; k < nCanGetNormalIndex && k < static_cast<int>(listNormalItem.size()); ++k)
        if (!Claimed(hub->bIsGetBattlePassReward_Normal, k)) merge(listNormalItem[static_cast<size_t>(k)], k, false);
    // Leaves before the claiming flag is set: only the payment's callback clears it, and no
    // payment would be started.
    if (entries.empty()) return;

    std::vector<Item> items;
    // Items go out in the order of the entries, because the answer is matched to them by position.
    for (const Entry& e : entries) items.push_back(e.item);
    // Set before the call, so the callback still has the last word even if it runs before PayAll
    // returns.
    bIsClaiming_ = true;
    // The entries are captured by value: the callback may run after this method has returned and
    // its locals are gone.
    daily::PayAll(items, [this, entries](std::vector<bool> paid) {
        bIsClaiming_ = false;
        // Looked up again instead of reusing the earlier pointer, since the GameManager may have
        // gone by the time the answer arrives.
        GameManager* hub = GameManager::instance;
        if (!hub) return;
        std::vector<Item> shown;
        for (size_t i = 0; i < entries.size(); ++i) {
            // Each entry stands or falls by itself. An unpaid one leaves its flags alone, so its
            // rows are picked up by the next claim, while the paid ones are still marked.
            if (!paid[i]) {
                engine::Log::Warning("battle pass reward " + std::to_string(entries[i].item.nItemID) +
                                     " was not paid; its rows stay claimable");
                continue;
            }
            for (int k : entries[i].premium)
                if (k < static_cast<int>(hub->bIsGetBattlePassReward_Premium.size()))
                    hub->bIsGetBattlePassReward_Premium[static_cast<size_t>(k)] = true;
            for (int k : entries[i].normal)
                if (k < static_cast<int>(hub->bIsGetBattlePassReward_Normal.size()))
                    hub->bIsGetBattlePassReward_Normal[static_cast<size_t>(k)] = true;
            shown.push_back(entries[i].item);
        }
        // Runs once, after all flags are set, so one update covers the whole claim. If nothing was
        // paid there is nothing to store or show.
        if (!shown.empty()) {
            hub->UpdateData();
            if (hub->missionRewardUI) hub->missionRewardUI->SetData(shown);
        }
        // Also runs when every payment failed, so the marks match the flags in each case.
        UpdateBattlePass();
    });
}

// ---- Builder ----

BattlePassUI* BuildBattlePassUI(engine::Transform* canvas, engine::Button* buttonBattlePass) {
    using engine::Color;
    using engine::UI;
    auto* root = UI::CreateStretched(canvas, "battlePassUI");
    // Kept inactive while the widgets are made, so Awake doesn't run before the fields it reads
    // have been set.
    root->gameObject()->SetActive(false);
    auto* ui = root->gameObject()->AddComponent<BattlePassUI>();
    UI::CreateImage(root->transform(), "Background", {0, 0}, {2340, 1110}, Color(0, 0, 0, 0.7f));
    UI::CreateImage(root->transform(), "objectBox", {0, 0}, {2280, 1060}, Color(0.16f, 0.18f, 0.24f, 1));
    auto* title = UI::CreateText(root->transform(), "textTitle", {0, 475}, {900, 80}, "", 52, Color(1, 0.85f, 0.35f, 1));
    LocalizedText::Attach(title, "배틀패스");
    ui->buttonBack = UI::CreateButton(root->transform(), "buttonBack", {-1040, 470}, {150, 80}, "<", Color(0.4f, 0.45f, 0.55f, 1));
    widgetstyle::Apply(ui->buttonBack, widgetstyle::Corner::Back);
    ui->buttonHome = UI::CreateButton(root->transform(), "buttonHome", {1040, 470}, {150, 80}, "", Color(0.4f, 0.45f, 0.55f, 1),
                                      "UI/Home");
    widgetstyle::Apply(ui->buttonHome, widgetstyle::Corner::Home);

    ui->textCurPassLevel = UI::CreateText(root->transform(), "textCurPassLevel", {-700, 360}, {700, 60}, "", 40,
                                          Color::White(), engine::TextAnchor::MiddleLeft);
    ui->textRemainingDays = UI::CreateText(root->transform(), "textRemainingDays", {800, 360}, {400, 60}, "", 36);
    ui->sliderBattlePassScore = UI::CreateSlider(root->transform(), "sliderBattlePassScore", {0, 290}, {2100, 30}, 0, 2000, 0, false);
    // The bar only displays the score; the player can't drag it.
    ui->sliderBattlePassScore->SetInteractable(false);

    // Level columns 1..20; premium row k under level k + 1, normal row k under level 2k + 1.
    constexpr float kColumn = 105.0f;
    // Centres 20 columns of 105 in a width of 2100: level 1 lies at -997.5 and level 20 at 997.5.
    auto columnX = [](int level) { return -997.5f + kColumn * static_cast<float>(level - 1); };
    auto* levels = UI::CreateRect(root->transform(), "transformPassLevelContents", {0, 220}, {2100, 60});
    ui->transformPassLevelContents = levels->transform();
    for (int level = 1; level <= 20; ++level)
        UI::CreateText(levels->transform(), "textPassLevel_" + std::to_string(level), {columnX(level), 0}, {100, 50}, "", 32,
                       Color(1, 0.85f, 0.35f, 1));

    // Builds one track and returns the container of its slots. The label is a child of the root,
    // so the container holds nothing but slots, in the order of k that Awake relies on.
    auto track = [&](const std::string& name, const char* labelKey, float y, int rows, int step) {
        auto* label = UI::CreateText(root->transform(), std::string("textTrack_") + name, {-900, y + 75}, {300, 36}, "", 28,
                                     Color::White(), engine::TextAnchor::MiddleLeft);
        LocalizedText::Attach(label, labelKey);
        auto* contents = UI::CreateRect(root->transform(), name, {0, y}, {2100, 110});
        for (int k = 0; k < rows; ++k) {
            // The step sets how many levels lie between two rows. Normal row 3 with step 2 stands
            // under level 7, at x = -367.5.
            ItemSlot* slot = BuildItemSlot(contents->transform(), "itemSlot_" + std::to_string(k), {columnX(k * step + 1), 0}, 95);
            auto* marks = slot->gameObject()->AddComponent<ObjectOnOff>();
            auto* glow = UI::CreateImage(slot->transform(), "objectCanGet", {0, 0}, {105, 105}, Color(1, 0.9f, 0.3f, 0.35f));
            glow->raycastTarget = false;
            // As the first child it is drawn behind the rest of the slot, so the glow doesn't
            // cover the item.
            glow->transform()->SetAsFirstSibling();
            marks->objectTarget = glow->gameObject();
            // Claimed: a veil with a tick on it (a tinted tick would vanish into the veil).
            auto* blind = UI::CreateImage(slot->transform(), "objectBlind", {0, 0}, {95, 95}, Color(0, 0, 0, 0.65f));
            // The veil covers the slot, so it must not take touches meant for what lies beneath
            // it.
            blind->raycastTarget = false;
            UI::CreateImage(blind->transform(), "imageCheck", {0, 0}, {60, 60}, Color::White(), "UI/Check")->raycastTarget = false;
            marks->objectBlind = blind->gameObject();
            // Both marks start hidden, the look of a row not yet reached; SetRowMarks switches
            // them from then on.
            glow->gameObject()->SetActive(false);
            blind->gameObject()->SetActive(false);
        }
        return contents->transform();
    };
    ui->transformPremiumContents = track("transformPremiumContents", "프리미엄", 80, 20, 1);
    ui->transformNormalContents = track("transformNormalContents", "일반", -120, 10, 2);

    auto* expLabel = UI::CreateText(root->transform(), "textDailyPassExpTitle", {-700, -300}, {600, 50}, "", 32,
                                    Color::White(), engine::TextAnchor::MiddleLeft);
    LocalizedText::Attach(expLabel, "오늘 획득한 패스 경험치");
    ui->sliderDailyPassExp = UI::CreateSlider(root->transform(), "sliderDailyPassExp", {-550, -360}, {900, 36}, 0, 100, 0, false);
    ui->sliderDailyPassExp->SetInteractable(false);
    ui->textDailyPassExp = UI::CreateText(root->transform(), "textDailyPassExp", {-550, -360}, {400, 36}, "", 28);
    ui->buttonClaimAll = UI::CreateButton(root->transform(), "buttonClaimAll", {700, -400}, {480, 110}, "모두 받기",
                                          Color(0.3f, 0.6f, 1, 1));
    LocalizedText::AttachToButton(ui->buttonClaimAll, "모두 받기");

    // The badge sits on the button that opens the pass, outside this window, so it stays visible
    // while the window is closed. Without a button objectNotice isn't set here, and SetNotice does
    // nothing with a null one.
    if (buttonBattlePass) {
        auto* dot = widgetstyle::AlertBadge(buttonBattlePass->transform(), "objectNotice", {80, 50});
        dot->raycastTarget = false;
        ui->objectNotice = dot->gameObject();
    }
    // Comes last, when all fields are set: Awake can then find its widgets, and it ends by hiding
    // the window again.
    root->gameObject()->SetActive(true);
    return ui;
}
