/*
 * Runs the daily mission window, where finished missions are claimed for score and the score opens
 * reward boxes. The lasting state is in GameManager: counts, claims, score and opened boxes; the
 * widgets are redrawn from it by SetData, UpdateSlider and UpdateBox. PushClear turns a finished
 * mission into score and redraws everything. PushBox sends the rewards of the reached boxes to be
 * paid and opens each one when its answer arrives. The builder creates the widgets under an
 * inactive root, and Awake then collects them and connects the buttons.
 */
#include "content/MissionUI.h"

#include <algorithm>
#include <string>

#include "content/DailyRewards.h"
#include "data/MissionDatabase.h"
#include "content/MissionRewardUI.h"
#include "core/WidgetStyle.h"
#include "core/GameManager.h"
#include "core/LocalizedText.h"
#include "core/UISound.h"
#include "engine/base/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/Layout.h"
#include "engine/ui/UI.h"
#include "engine/ui/UITweens.h"
#include "equipment/ItemSlot.h"

namespace {

struct BoxRow {
    int nItemId;
    int nAmount;
};
// One entry for each box, in the order of MissionUI::kBoxThreshold: the box at 25 points gives 30
// of item 99990, the one at 100 points gives 1000 of item 90001.
constexpr BoxRow kBoxRewards[4] = {{99990, 30}, {90000, 500}, {90003, 50}, {90001, 1000}};

// Uses the language chosen in the game, or the table's own while there is no GameManager.
std::string Localized(const std::string& key) {
    const GameManager* hub = GameManager::instance;
    return engine::LocaleTable::Instance().Get(key, hub ? hub->currentLocale : engine::LocaleTable::Instance().GetLocale());
}

// The same blue as the builder gives the claim button, so a claimable row looks as it was built.
const engine::Color kClaimReady(0.3f, 0.6f, 1, 1);
const engine::Color kClaimIdle(0.36f, 0.38f, 0.44f, 1);

// The thresholds ascend, so the count n also means that boxes 0 to n - 1 are reached. A score of
// 60 passes 25 and 50 and gives 2, which is boxes 0 and 1.
int ReachedBoxes(int nScore) {
    int n = 0;
    for (int threshold : MissionUI::kBoxThreshold)
        if (nScore >= threshold) ++n;
    return n;
}

}  // namespace

// ---- MissionDataSlot ----

MissionDataSlot::MissionDataSlot()
    : strMissionTitle{"에너지 20 소모", "에너지 50 소모", "스테이지 클리어 3회", "스테이지 클리어 5회",
                      "룬 뽑기 1회",    "펫 뽑기 1회",    "몬스터 1000마리 사냥", "1000Point 소모",
                      "2000Gold 소모",  "광고 3회 보기",  "룬 합성 1회"} {}

// Redraws the row from the mission's definition and the player's counters. The mission type is the
// index into the counters, the claim flags and the titles; each lookup checks its range, so an
// unknown type shows a count of 0, unclaimed, with an empty title key.
void MissionDataSlot::SetData(const MissionData& missionData) {
    const GameManager* hub = GameManager::instance;
    const auto index = static_cast<size_t>(missionData.eMissionType);
    const int count = hub && index < hub->nCurMissionCount.size() ? hub->nCurMissionCount[index] : 0;
    const bool claimed = hub && index < hub->bIsClearMission.size() && hub->bIsClearMission[index];
    if (objectBlindPanel) objectBlindPanel->SetActive(false);
    if (sliderTarget) sliderTarget->SetValueWithoutNotify(0);
    if (objectBlindPanel && claimed) objectBlindPanel->SetActive(true);
    const std::string key = index < strMissionTitle.size() ? strMissionTitle[index] : std::string();
    if (textMissionTitle) textMissionTitle->SetText(Localized(key));
    if (textMissionPoint) textMissionPoint->SetText("+" + std::to_string(missionData.nMissionClearPoint));
    // Progress stops at the target, as the bar does.
    const int shown = std::min(count, missionData.nMissionTargetCount);
    if (textAchieveCount)
        textAchieveCount->SetText(std::to_string(shown) + " / " + std::to_string(missionData.nMissionTargetCount));
    // The claim button stays in place, but can be used (and looks so) only when there is
    // something to claim.
    if (buttonClear) {
        // This compares the full count, not the capped one, and a claimed mission stays disabled
        // however far the count goes on.
        const bool claimable = !claimed && count >= missionData.nMissionTargetCount;
        buttonClear->SetInteractable(claimable);
        // The target graphic need not be an image; if it is not, the cast gives null and the
        // colour stays as it is.
        if (auto* face = dynamic_cast<engine::Image*>(buttonClear->targetGraphic)) face->color = claimable ? kClaimReady : kClaimIdle;
    }
    if (sliderTarget) {
        // The range is set before the value, because the row is built with a range of 0 to 1 and
        // the value belongs to this mission's target.
        sliderTarget->SetMinValue(0);
        sliderTarget->SetMaxValue(static_cast<float>(missionData.nMissionTargetCount));
        sliderTarget->SetValueWithoutNotify(static_cast<float>(count));
    }
    engine::Log::Info(key + " : " + std::to_string(count));
}

// ---- MissionStepBoxState ----

void MissionStepBoxState::SetIcon(bool bIsOpen) {
    // Setting the icon always clears the glow, so SetAura has to come after SetIcon, as it does in
    // UpdateBox.
    HideAura();
    if (objectOpenIcon) objectOpenIcon->SetActive(bIsOpen);
    if (objectCloseIcon) objectCloseIcon->SetActive(!bIsOpen);
}

void MissionStepBoxState::SetAura() {
    if (objectAura) objectAura->SetActive(true);
}

void MissionStepBoxState::HideAura() {
    if (objectAura) objectAura->SetActive(false);
}

// ---- MissionUI ----

Item MissionUI::BoxReward(int nIndex) {
    const BoxRow& row = kBoxRewards[nIndex];
    return daily::RewardItem(row.nItemId, row.nAmount);
}

void MissionUI::Awake() {
    const int rowCount = MissionDatabase::Get().GetMissionCount();
    // The order of the children at this moment is the mission index, and the vector keeps it.
    // SetData later moves claimed rows to the end of the parent, so collecting the rows again
    // after that would tie them to other missions.
    missionDataSlots.clear();
    if (transformContents)
        for (engine::Transform* t : transformContents->children())
            if (auto* slot = t->gameObject()->GetComponent<MissionDataSlot>()) missionDataSlots.push_back(slot);
    for (size_t i = 0; i < missionDataSlots.size(); ++i) {
        MissionDataSlot* slot = missionDataSlots[i];
        // Rows without a mission in the database are hidden and get no listener.
        if (static_cast<int>(i) >= rowCount) {
            slot->gameObject()->SetActive(false);
            continue;
        }
        // The listener captures its own copy of the index, which stays right when the row moves on
        // screen.
        const int index = static_cast<int>(i);
        if (slot->buttonClear) slot->buttonClear->onClick.AddListener([this, index] { PushClear(index); });
    }
    missionStepBoxStates.clear();
    if (transformBoxContents)
        for (engine::Transform* t : transformBoxContents->children())
            if (auto* box = t->gameObject()->GetComponent<MissionStepBoxState>()) missionStepBoxStates.push_back(box);
    for (size_t i = 0; i < missionStepBoxStates.size() && i < kBoxThreshold.size(); ++i) {
        MissionStepBoxState* box = missionStepBoxStates[i];
        // The handler takes no index: a press on any box claims every box that is reached and not
        // yet opened.
        if (box->buttonBox) box->buttonBox->onClick.AddListener([this] { PushBox(); });
        if (box->itemSlot) {
            // The card is filled once, as a box's reward does not change, and stays hidden until
            // ShowBoxInfo.
            box->itemSlot->SetData(BoxReward(static_cast<int>(i)));
            box->itemSlot->JustHide();
        }
    }
    if (sliderMissionScore) {
        sliderMissionScore->SetMinValue(0);
        // The full bar equals the last box threshold.
        sliderMissionScore->SetMaxValue(100);
    }
    if (buttonOk) buttonOk->onClick.AddListener([this] { Hide(); });
    SetNotice(false);
    Hide();
}

void MissionUI::Show() {
    OpenWindow();
    // Opening the window counts as having seen the notice, so the dot goes out.
    SetNotice(false);
    SetData();
}

void MissionUI::Hide() {
    PlayUISound(AudioManager::Sfx::ButtonTouch);
    CloseWindow();
}

void MissionUI::SetNotice(bool bIsActive) {
    if (objectNotice) objectNotice->SetActive(bIsActive);
}

// Redraws the score, the boxes and the rows. It can be called again at any time, as it takes
// everything from GameManager and the mission table.
void MissionUI::SetData() {
    UpdateSlider();
    UpdateBox();
    const GameManager* hub = GameManager::instance;
    const auto& rows = MissionDatabase::Get().GetMissionDataList();
    for (size_t i = 0; i < rows.size() && i < missionDataSlots.size(); ++i) {
        missionDataSlots[i]->SetData(rows[i]);
        // Each claimed row goes to the end in index order, so the claimed ones stay sorted among
        // themselves. With missions 1 and 3 claimed, the rows read 0, 2, 4 and so on, then 1, 3;
        // running it again gives the same order.
        if (hub && i < hub->bIsClearMission.size() && hub->bIsClearMission[i])
            missionDataSlots[i]->transform()->SetAsLastSibling();
    }
}

void MissionUI::UpdateSlider() {
    const GameManager* hub = GameManager::instance;
    if (!sliderMissionScore || !hub) return;
    // A tween still running from an earlier update would pull the bar towards the old score, so it
    // is stopped before the new one starts.
    engine::Tweens::Kill(sliderMissionScore);
    engine::Tweens::DOValue(sliderMissionScore, static_cast<float>(hub->nCurMissionScore), 0.5f);
    if (textMissionScore) {
        const int top = static_cast<int>(sliderMissionScore->maxValue());
        // Claims can take the score past the end of the bar; the text stops there, so 110 points
        // read "100 / 100".
        textMissionScore->SetText(std::to_string(std::min(hub->nCurMissionScore, top)) + " / " + std::to_string(top));
    }
}

void MissionUI::UpdateBox() {
    const GameManager* hub = GameManager::instance;
    if (!hub) return;
    const int reached = ReachedBoxes(hub->nCurMissionScore);
    for (size_t i = 0; i < missionStepBoxStates.size() && i < kBoxThreshold.size(); ++i) {
        const bool open = i < hub->bIsOpenBox.size() && hub->bIsOpenBox[i];
        missionStepBoxStates[i]->SetIcon(open);
        // The glow marks a box that is reached but not opened. A box whose payment is pending
        // still counts as not opened here and keeps its glow.
        if (!open && static_cast<int>(i) < reached) missionStepBoxStates[i]->SetAura();
    }
}

// Claims one mission: nothing changes unless the mission exists and CheckMissionClear accepts it.
// The button state alone is not relied on.
void MissionUI::PushClear(int nIndex) {
    PlayUISound(AudioManager::Sfx::ButtonTouch);
    GameManager* hub = GameManager::instance;
    const MissionData* row = MissionDatabase::Get().GetMissionData(nIndex);
    if (!hub || !row || !MissionDatabase::Get().CheckMissionClear(nIndex)) return;
    // The claim flag and the score change together before UpdateData, so that it never sees one
    // without the other.
    hub->bIsClearMission[static_cast<size_t>(nIndex)] = true;
    hub->nCurMissionScore += row->nMissionClearPoint;
    PlayUISound(AudioManager::Sfx::QuestClear);
    hub->UpdateData();
    SetData();
}

// Collects the reached boxes that are neither open nor pending and pays them in one request. With
// a score of 80 and box 0 already open, boxes 1 and 2 are sent.
void MissionUI::PushBox() {
    PlayUISound(AudioManager::Sfx::InventorySelect);
    GameManager* hub = GameManager::instance;
    if (!AcceptTouch()) return;
    const int reached = ReachedBoxes(hub->nCurMissionScore);
    // A box is marked open only once the back end has confirmed its payment; until then it is
    // pending, so a second press cannot pay it again.
    std::vector<int> boxes;
    // Runs parallel to boxes: entries[k] is the reward of boxes[k], and the answer uses the same
    // positions.
    std::vector<Item> entries;
    for (int i = 0; i < reached && i < static_cast<int>(hub->bIsOpenBox.size()); ++i) {
        if (hub->bIsOpenBox[static_cast<size_t>(i)] || bIsBoxPending_[static_cast<size_t>(i)]) continue;
        // Marked before the request goes out, so that the mark is there for a press that comes
        // before the answer.
        bIsBoxPending_[static_cast<size_t>(i)] = true;
        boxes.push_back(i);
        entries.push_back(BoxReward(i));
    }
    if (boxes.empty()) {
        UpdateBox();
        return;
    }
    // The lists are captured by value because the answer may come after PushBox has returned. For
    // boxes 1 and 2 and an answer of true, false, box 1 opens and is shown, while box 2 stays
    // closed.
    daily::PayAll(entries, [this, boxes, entries](std::vector<bool> paid) {
        // Read again rather than captured, as the GameManager may have changed while the payment
        // was under way.
        GameManager* hub = GameManager::instance;
        std::vector<Item> shown;
        for (size_t k = 0; k < boxes.size(); ++k) {
            const auto i = static_cast<size_t>(boxes[k]);
            // Cleared for paid and refused boxes alike; a refused box would otherwise be skipped
            // by every later press.
            bIsBoxPending_[i] = false;
            if (!paid[k]) {
                engine::Log::Warning("mission box " + std::to_string(i) + " was not paid; it stays closed");
                continue;
            }
            if (hub && i < hub->bIsOpenBox.size()) hub->bIsOpenBox[i] = true;
            shown.push_back(entries[k]);
        }
        // With nothing paid there is nothing to store or show, and the pop-up is not opened with
        // an empty list.
        if (hub && !shown.empty()) {
            hub->UpdateData();
            if (hub->missionRewardUI) hub->missionRewardUI->SetData(shown);
            hub->UpdateCurrencyUI();
        }
        UpdateBox();
    });
    UpdateBox();
}

// An index outside the boxes is ignored, and so is a box without a card.
void MissionUI::ShowBoxInfo(int nIndex) {
    if (nIndex < 0 || nIndex >= static_cast<int>(missionStepBoxStates.size())) return;
    if (ItemSlot* s = missionStepBoxStates[static_cast<size_t>(nIndex)]->itemSlot) s->ShowItem();
}

void MissionUI::HideBoxInfo(int nIndex) {
    if (nIndex < 0 || nIndex >= static_cast<int>(missionStepBoxStates.size())) return;
    if (ItemSlot* s = missionStepBoxStates[static_cast<size_t>(nIndex)]->itemSlot) s->JustHide();
}

void MissionUI::OnPointerClick(engine::PointerEventData& eventData) {
    const engine::GameObject* hit = eventData.pointerCurrentRaycast.gameObject;
    // The tap is recognised by the object's name, so the backdrop made in BuildMissionUI has to
    // keep the name "Background". A tap that hits the panel in front of it does not close the
    // window.
    if (hit && hit->name == "Background") Hide();
}

// ---- Builder ----

namespace {

// Holding a box shows its reward card; letting go hides it.
class BoxInfoPress : public engine::Component, public engine::IPointerDownHandler, public engine::IPointerUpHandler {
public:
    MissionUI* ui = nullptr;
    int index = 0;
    void OnPointerDown(engine::PointerEventData&) override {
        if (ui) ui->ShowBoxInfo(index);
    }
    void OnPointerUp(engine::PointerEventData&) override {
        if (ui) ui->HideBoxInfo(index);
    }
};

}  // namespace

MissionUI* BuildMissionUI(engine::Transform* canvas, engine::Button* buttonMission) {
    using engine::Color;
    using engine::UI;
    auto* root = UI::CreateStretched(canvas, "missionUI");
    // The root stays inactive until the end, because Awake needs the rows, boxes and buttons to be
    // in place when it collects and connects them.
    root->gameObject()->SetActive(false);
    auto* ui = root->gameObject()->AddComponent<MissionUI>();
    UI::CreateImage(root->transform(), "Background", {0, 0}, {2340, 1110}, Color(0, 0, 0, 0.7f));
    UI::CreateImage(root->transform(), "objectBox", {0, 0}, {2060, 1060}, Color(0.16f, 0.18f, 0.24f, 1));
    auto* title = UI::CreateText(root->transform(), "textTitle", {-300, 475}, {900, 80}, "", 52, Color(1, 0.85f, 0.35f, 1));
    LocalizedText::Attach(title, "일일 미션");

    // The rows, one below the other; claimed rows move to the end.
    auto* contents = UI::CreateRect(root->transform(), "transformContents", {-300, -35}, {1380, 920});
    // The layout group places the rows by their sibling order, which is why moving a claimed row
    // to the end of the parent moves it down the list, and why the rows are created at {0, 0}.
    auto* layout = contents->gameObject()->AddComponent<engine::VerticalLayoutGroup>();
    layout->spacing = 6;
    layout->childAlignment = engine::TextAnchor::UpperCenter;
    ui->transformContents = contents->transform();
    for (int i = 0; i < MissionDatabase::kRowCount; ++i) {
        auto* row = UI::CreateImage(contents->transform(), "missionDataSlot_" + std::to_string(i), {0, 0}, {1380, 78},
                                    Color(0.24f, 0.27f, 0.35f, 1));
        auto* slot = row->gameObject()->AddComponent<MissionDataSlot>();
        engine::Transform* r = row->transform();
        slot->textMissionTitle = UI::CreateText(r, "textMissionTitle", {-430, 12}, {500, 44}, "", 32, Color::White(),
                                                engine::TextAnchor::MiddleLeft);
        slot->textMissionPoint = UI::CreateText(r, "textMissionPoint", {-60, 0}, {140, 60}, "", 34, Color(1, 0.85f, 0.35f, 1));
        // The range of 0 to 1 only holds until MissionDataSlot::SetData puts in the mission's
        // target. The bar is display only, so the player cannot drag it.
        slot->sliderTarget = UI::CreateSlider(r, "sliderTarget", {-430, -22}, {500, 18}, 0, 1, 0, false);
        slot->sliderTarget->SetInteractable(false);
        slot->textAchieveCount = UI::CreateText(r, "textAchieveCount", {220, 0}, {320, 60}, "", 32);
        slot->buttonClear = UI::CreateButton(r, "buttonClear", {560, 0}, {220, 64}, "받기", Color(0.3f, 0.6f, 1, 1));
        LocalizedText::AttachToButton(slot->buttonClear, "받기");
        // Created after the row's other widgets so that it covers them; its text takes the place
        // of the claim button at x 560.
        auto* blind = UI::CreateImage(r, "objectBlindPanel", {0, 0}, {1380, 78}, Color(0, 0, 0, 0.6f));
        auto* done = UI::CreateText(blind->transform(), "textComplete", {560, 0}, {220, 64}, "", 34, Color(0.6f, 1, 0.6f, 1));
        LocalizedText::Attach(done, "완료");
        slot->objectBlindPanel = blind->gameObject();
        slot->objectBlindPanel->SetActive(false);
    }

    // The score bar and the four boxes above it.
    auto* scoreLabel = UI::CreateText(root->transform(), "textScoreTitle", {700, 380}, {560, 60}, "", 36);
    LocalizedText::Attach(scoreLabel, "미션 점수");
    ui->sliderMissionScore = UI::CreateSlider(root->transform(), "sliderMissionScore", {700, 310}, {560, 40}, 0, 100, 0, false);
    ui->sliderMissionScore->SetInteractable(false);
    ui->textMissionScore = UI::CreateText(ui->sliderMissionScore->transform(), "textMissionScore", {0, 0}, {560, 40}, "0 / 100",
                                          30, Color::White());
    ui->textMissionScore->raycastTarget = false;
    auto* boxes = UI::CreateRect(root->transform(), "transformBoxContents", {700, -20}, {560, 560});
    ui->transformBoxContents = boxes->transform();
    for (int i = 0; i < 4; ++i) {
        // Two by two, filled row by row: box 0 is top left, box 1 top right, box 2 (-140, -140)
        // bottom left.
        const engine::Vector2 at{i % 2 == 0 ? -140.0f : 140.0f, i < 2 ? 140.0f : -140.0f};
        auto* boxRect = UI::CreateRect(boxes->transform(), "missionStepBoxState_" + std::to_string(i), at, {250, 250});
        auto* box = boxRect->gameObject()->AddComponent<MissionStepBoxState>();
        engine::Transform* b = boxRect->transform();
        auto* aura = UI::CreateImage(b, "objectAura", {0, 10}, {250, 250}, Color(1, 0.9f, 0.3f, 0.45f));
        // The glow is as large as the whole box area and must not catch presses meant for the
        // button.
        aura->raycastTarget = false;
        box->objectAura = aura->gameObject();
        // A chest on a slot of the window's navy, not on a white square.
        box->buttonBox = UI::CreateButton(b, "buttonBox", {0, 10}, {190, 190}, "", Color(0.2f, 0.22f, 0.3f, 1));
        auto* closed = UI::CreateImage(box->buttonBox->transform(), "objectCloseIcon", {0, 0}, {170, 170}, Color::White(),
                                       "UI/BoxClose");
        // Both icons lie on top of the button, so they let the press through to it.
        closed->raycastTarget = false;
        box->objectCloseIcon = closed->gameObject();
        auto* open = UI::CreateImage(box->buttonBox->transform(), "objectOpenIcon", {0, 0}, {170, 170}, Color::White(),
                                     "UI/BoxOpen");
        open->raycastTarget = false;
        box->objectOpenIcon = open->gameObject();
        auto* press = box->buttonBox->gameObject()->AddComponent<BoxInfoPress>();
        // The component finds the reward card through the window and this index, which has to
        // match the box's position among its siblings.
        press->ui = ui;
        press->index = i;
        UI::CreateText(b, "textBoxScore", {0, -105}, {200, 40}, std::to_string(MissionUI::kBoxThreshold[static_cast<size_t>(i)]),
                       30, Color(1, 0.85f, 0.35f, 1))
            ->raycastTarget = false;
        box->itemSlot = BuildItemSlot(b, "itemSlot", {0, 190}, 150);
        // The card only shows: it must not take the press that revealed it.
        if (auto* card = box->itemSlot->gameObject()->GetComponent<engine::Image>()) card->raycastTarget = false;
    }

    ui->buttonOk = UI::CreateButton(root->transform(), "buttonOk", {700, -430}, {380, 100}, "확인", Color(0.3f, 0.6f, 1, 1));
    LocalizedText::AttachToButton(ui->buttonOk, "확인");

    // Without a home screen button there is no dot, and SetNotice then does nothing.
    if (buttonMission) {
        auto* dot = widgetstyle::AlertBadge(buttonMission->transform(), "objectNotice", {80, 50});
        dot->raycastTarget = false;
        ui->objectNotice = dot->gameObject();
    }
    root->gameObject()->SetActive(true);
    return ui;
}
