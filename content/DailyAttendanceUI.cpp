/*
 * Shows a 30-day reward board and pays the due day when the board is opened. Awake builds the
 * reward list and collects the slots made by the builder. SetData redraws stamps and focus from
 * GameManager's nAttendanceDay, which counts the days already taken and is therefore also the
 * zero-based index of the next one. Show starts CoAttendance, which stamps the slot, pays through
 * daily::PayAll and advances the day after a confirmed payment. bIsCheckingAttendance spans that
 * routine and blocks both a second start and Hide.
 */
#include "content/DailyAttendanceUI.h"

#include <memory>
#include <string>

#include "content/DailyRewards.h"
#include "content/MissionRewardUI.h"
#include "core/GameManager.h"
#include "core/LocalizedText.h"
#include "core/UISound.h"
#include "core/WidgetStyle.h"
#include "engine/base/Log.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/Layout.h"
#include "engine/ui/UI.h"

namespace {

// By day mod 6: the item and its base amount; the amount grows by one base every 6 days.
struct DayRow {
    int nItemId;
    int nBase;
};
constexpr DayRow kDayRows[6] = {{90001, 2000}, {90000, 200}, {90003, 70}, {99990, 20}, {99991, 20}, {99992, 7}};

}  // namespace

// ---- AttendanceSlot ----

void AttendanceSlot::SetData(const Item& item, int nIndex) {
    if (imageItemIcon) imageItemIcon->sprite = item.spriteItemImage;
    if (textDay) textDay->SetText(std::to_string(nIndex + 1));
    if (textValue) textValue->SetText(std::to_string(item.nItemCount));
}

void AttendanceSlot::SetComplete(bool bIsComplete) {
    if (objectComplete) objectComplete->SetActive(bIsComplete);
}

void AttendanceSlot::PlayAttendanceAnimation() {
    if (!objectComplete) return;
    objectComplete->SetActive(true);
    engine::Transform* t = objectComplete->transform();
    // A tween left from an earlier run would go on writing the same scale, so it is stopped before
    // the stamp shrinks to nothing.
    engine::Tweens::Kill(t);
    t->SetLocalScale({0, 0, 0});
    engine::Sequence seq = engine::Tweens::NewSequence();
    // The stamp overshoots to 1.2 in 0.1 s, settles at 1 in 0.2 s and shakes for 0.3 s. These 0.6
    // s fit within the second that CoAttendance waits before it pays.
    seq.Append(engine::Tweens::DOScale(t, 1.2f, 0.1f).SetEase(engine::Ease::OutBack));
    seq.Append(engine::Tweens::DOScale(t, 1.0f, 0.2f).SetEase(engine::Ease::InOutBounce));
    seq.Append(engine::Tweens::DOPunchRotation(t, 10.0f, 0.3f, 10, 0.2f));
    seq.SetTarget(t);
    seq.OnComplete([] { engine::Log::Info("Attendance check animation completed!"); });
}

// ---- DailyAttendanceUI ----

Item DailyAttendanceUI::DayReward(int nDay) {
    // The day counts from 1 here, unlike the slot and list indices. Day 1 takes row 1 with factor
    // 1, giving 200 of item 90000; day 6 takes row 0 with factor 2, giving 4000 of item 90001; day
    // 30 takes row 0 with factor 6, giving 12000.
    const DayRow& row = kDayRows[nDay % 6];
    return daily::RewardItem(row.nItemId, row.nBase * (1 + nDay / 6));
}

void DailyAttendanceUI::Awake() {
    listItem.clear();
    // Day d lands at index d - 1, so nAttendanceDay indexes the next reward directly.
    for (int d = 1; d <= kDayCount; ++d) listItem.push_back(DayReward(d));
    attendanceSlots.clear();
    if (transformContents)
        for (engine::Transform* t : transformContents->children())
            if (auto* slot = t->gameObject()->GetComponent<AttendanceSlot>()) attendanceSlots.push_back(slot);
    for (size_t i = 0; i < attendanceSlots.size() && i < listItem.size(); ++i) {
        attendanceSlots[i]->SetData(listItem[i], static_cast<int>(i));
        attendanceSlots[i]->SetComplete(false);
    }
    // Cleared before the Hide below, which returns early while the flag is set.
    bIsCheckingAttendance = false;
    if (buttonOk) buttonOk->onClick.AddListener([this] { Hide(); });
    if (buttonClose) buttonClose->onClick.AddListener([this] { Hide(); });
    Hide();
}

void DailyAttendanceUI::Show() {
    OpenWindow();
    SetData();
    const GameManager* hub = GameManager::instance;
    // A claim already running is not started twice (the daily reset may open an open board).
    if (hub && hub->bIsCanAttendance && !bIsCheckingAttendance) StartCoroutine(CoAttendance());
}

void DailyAttendanceUI::Hide() {
    if (bIsCheckingAttendance) return;
    PlayUISound(AudioManager::Sfx::PopUpClose);
    CloseWindow();
}

void DailyAttendanceUI::SetData() {
    const GameManager* hub = GameManager::instance;
    const int day = hub ? hub->nAttendanceDay : 0;
    // With nAttendanceDay at 3, slots 0 to 2 carry the stamp and the focus moves to slot 3, which
    // is day 4.
    for (size_t i = 0; i < attendanceSlots.size(); ++i) attendanceSlots[i]->SetComplete(static_cast<int>(i) < day);
    if (!objectFocus) return;
    if (day >= kDayCount || day < 0 || day >= static_cast<int>(attendanceSlots.size())) {
        objectFocus->SetActive(false);
        return;
    }
    engine::Transform* slot = attendanceSlots[static_cast<size_t>(day)]->transform();
    objectFocus->transform()->SetParent(slot, false);
    objectFocus->transform()->SetLocalPosition({0, 0, 0});
    objectFocus->transform()->SetAsFirstSibling();  // beneath the slot's other parts
    objectFocus->SetActive(true);
}

engine::Routine DailyAttendanceUI::CoAttendance() {
    bIsCheckingAttendance = true;
    co_await engine::WaitForSeconds(1.0f);
    GameManager* hub = GameManager::instance;
    const int day = hub ? hub->nAttendanceDay : kDayCount;
    if (!hub || !hub->bIsCanAttendance || day < 0 || day >= kDayCount) {
        bIsCheckingAttendance = false;
        SetData();
        co_return;
    }
    // The stamp appears before the payment. If that is refused, SetData removes it again, because
    // nAttendanceDay has not moved.
    if (day < static_cast<int>(attendanceSlots.size())) attendanceSlots[static_cast<size_t>(day)]->PlayAttendanceAnimation();
    PlayUISound(AudioManager::Sfx::Coin1);
    const std::vector<Item> rewards{listItem[static_cast<size_t>(day)]};
    co_await engine::WaitForSeconds(1.0f);

    // The day is taken only once the back end has confirmed the payment; a refused payment
    // leaves it due, so the next opening tries again.
    // The answer lives outside the routine's frame: the payment may answer after it has ended.
    auto answer = std::make_shared<int>(-1);
    // waitPaid_ reads through this member, so the new answer must be in place before the wait
    // begins. PayAll may answer before it returns; the wait then finds the value already set.
    payAnswer_ = answer;
    daily::PayAll(rewards, [answer](std::vector<bool> paid) { *answer = !paid.empty() && paid[0] ? 1 : 0; });
    co_await waitPaid_;
    hub = GameManager::instance;
    if (!hub || *payAnswer_ == 0) {
        engine::Log::Warning("attendance reward was not paid; the day stays due");
        bIsCheckingAttendance = false;
        SetData();
        co_return;
    }
    // Built from the day read before the payment, so the day that advances is the one that was
    // paid.
    hub->nAttendanceDay = day + 1;
    hub->bIsCanAttendance = false;
    hub->UpdateData();
    if (MissionRewardUI* popup = hub->missionRewardUI) {
        popup->SetData(rewards);
        // The busy flag stays set while the pop-up is open, so the board cannot be closed
        // underneath it.
        co_await waitPopUpClosed_;
    }
    SetData();
    bIsCheckingAttendance = false;
}

// ---- Builder ----

DailyAttendanceUI* BuildDailyAttendanceUI(engine::Transform* canvas) {
    using engine::Color;
    using engine::UI;
    auto* root = UI::CreateStretched(canvas, "dailyAttendanceUI");
    // The tree is built inactive and switched on as the last step, once the container and buttons
    // that Awake reads are in place.
    root->gameObject()->SetActive(false);
    auto* ui = root->gameObject()->AddComponent<DailyAttendanceUI>();
    UI::CreateImage(root->transform(), "Background", {0, 0}, {2340, 1110}, Color(0, 0, 0, 0.7f));
    UI::CreateImage(root->transform(), "objectBox", {0, 0}, {1900, 1060}, Color(0.16f, 0.18f, 0.24f, 1));
    auto* title = UI::CreateText(root->transform(), "textTitle", {0, 475}, {900, 80}, "", 52, Color(1, 0.85f, 0.35f, 1));
    LocalizedText::Attach(title, "출석 체크");
    ui->buttonClose = UI::CreateButton(root->transform(), "buttonClose", {880, 470}, {90, 90}, "X", Color(0.75f, 0.3f, 0.3f, 1));
    widgetstyle::Apply(ui->buttonClose, widgetstyle::Corner::Close);

    // Five rows of six days.
    auto* contents = UI::CreateRect(root->transform(), "transformContents", {0, 10}, {1740, 820});
    ui->transformContents = contents->transform();
    auto* focus = UI::CreateImage(root->transform(), "objectFocus", {0, 0}, {280, 160}, Color(1, 0.85f, 0.2f, 1));
    focus->raycastTarget = false;
    ui->objectFocus = focus->gameObject();
    for (int i = 0; i < DailyAttendanceUI::kDayCount; ++i) {
        // Columns run from x -725 to 725 and rows from y 330 down to -330. Slot 7, for example, is
        // column 1 of row 1, at (-435, 165).
        const engine::Vector2 at{-725.0f + 290.0f * static_cast<float>(i % 6), 330.0f - 165.0f * static_cast<float>(i / 6)};
        auto* cell = UI::CreateImage(contents->transform(), "attendanceSlot_" + std::to_string(i), at, {260, 150},
                                     Color(0.24f, 0.27f, 0.35f, 1));
        auto* slot = cell->gameObject()->AddComponent<AttendanceSlot>();
        engine::Transform* c = cell->transform();
        slot->textDay = UI::CreateText(c, "textDay", {-95, 50}, {60, 40}, "", 28, Color(1, 0.85f, 0.35f, 1));
        slot->imageItemIcon = UI::CreateImage(c, "imageItemIcon", {0, 10}, {80, 80});
        slot->imageItemIcon->raycastTarget = false;
        slot->textValue = UI::CreateText(c, "textValue", {0, -50}, {240, 40}, "", 30);
        auto* stamp = UI::CreateImage(c, "objectComplete", {0, 0}, {150, 150}, Color(0.85f, 0.2f, 0.2f, 0.8f), "UI/Stamp");
        stamp->raycastTarget = false;
        slot->objectComplete = stamp->gameObject();
    }
    ui->buttonOk = UI::CreateButton(root->transform(), "buttonOk", {0, -460}, {380, 100}, "확인", Color(0.3f, 0.6f, 1, 1));
    LocalizedText::AttachToButton(ui->buttonOk, "확인");
    root->gameObject()->SetActive(true);
    return ui;
}
