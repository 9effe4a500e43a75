/*
 * Sells permanent skill levels. A touch on a skill button sets nCurSelectIndex, and DrawSelected
 * redraws both panels, the prices and the multi-level buttons from GameManager's cached levels and
 * balances. PushUpgrade and MultiUpgrade fix a price and pass it to StartPurchase, which rereads
 * the balances, pays through upgradecharge and ends in FinishPurchase or in a plain redraw.
 * bIsUpgrading spans that whole asynchronous stretch, and has to be cleared before SelectSkill is
 * called, which refuses while it is set.
 */
#include "equipment/SkillUpgradeUI.h"

#include <algorithm>
#include <climits>
#include <string>

#include "backend/PlayfabManager.h"
#include "data/PlayerSkillDatabase.h"
#include "data/ContentEnums.h"
#include "content/TutorialManager.h"
#include "core/GameManager.h"
#include "core/LocalizedText.h"
#include "core/UISound.h"
#include "core/WidgetStyle.h"
#include "engine/base/Log.h"
#include "engine/gfx/ParticleSystem.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UI.h"
#include "equipment/SkillUpgradeButton.h"
#include "equipment/SkillUpgradeInfo.h"
#include "equipment/UpgradeCharge.h"
#include "equipment/WindowStyle.h"

namespace {

// The first level whose next step costs more gold than an int holds.
constexpr int TopSkillLevel() {
    // Has to use the same gold formula as LevelPrice. With a 32-bit int the result is 18919: the
    // step at 18918 costs 6 * 18918 * 18919 + 100 = 2147457952 and still fits, the one at 18919
    // does not. The 64-bit level keeps the product itself from overflowing.
    int64_t level = 1;
    while (6 * (level + 1) * (level + 2) + 100 <= INT_MAX) ++level;
    return static_cast<int>(level + 1);
}

}  // namespace

const int SkillUpgradeUI::kMaxSkillLevel = TopSkillLevel();

int64_t SkillUpgradeUI::GetNeedGold(int nCurLevel) {
    const int64_t L = nCurLevel;
    return 6 * L * (L + 1);
}

int64_t SkillUpgradeUI::GetNeedStone(int nCurLevel) {
    const int64_t L = nCurLevel;
    return L * (L + 1);
}

SkillUpgradeUI::Price SkillUpgradeUI::LevelPrice(int nCurLevel) {
    // At level 10 the two curves give 660 gold and 110 stones, so the step costs 760 gold and 210
    // stones.
    return {GetNeedGold(nCurLevel) + 100, GetNeedStone(nCurLevel) + 10 * static_cast<int64_t>(nCurLevel)};
}

// Adds the steps one by one, as each level has its own price. From level 1, five steps cost 112 +
// 136 + 172 + 220 + 280 = 920 gold and 12 + 26 + 42 + 60 + 80 = 220 stones. A count of 0 or less
// gives a zero price.
SkillUpgradeUI::Price SkillUpgradeUI::TotalPrice(int nCurLevel, int nUpgradeCount) {
    Price total;
    for (int i = 0; i < nUpgradeCount; ++i) {
        const Price step = LevelPrice(nCurLevel + i);
        total.gold += step.gold;
        total.stone += step.stone;
    }
    return total;
}

void SkillUpgradeUI::Awake() {
    skillUpgradeButtons.clear();
    if (transformContents)
        for (engine::Transform* child : transformContents->children())
            if (auto* b = child->gameObject()->GetComponent<SkillUpgradeButton>()) skillUpgradeButtons.push_back(b);
    // Child order decides which skill a button selects, and i is captured by value so that each
    // listener keeps its own index. Buttons past the tenth are switched off and get no listener.
    for (int i = 0; i < static_cast<int>(skillUpgradeButtons.size()); ++i) {
        SkillUpgradeButton* b = skillUpgradeButtons[static_cast<size_t>(i)];
        if (i >= kSkillCount) {
            b->gameObject()->SetActive(false);
            continue;
        }
        if (b->button) b->button->onClick.AddListener([this, i] { SelectSkill(i); });
    }
    if (buttonUpgrade) buttonUpgrade->onClick.AddListener([this] { PushUpgrade(); });
    if (buttonUpgrade_Five) buttonUpgrade_Five->onClick.AddListener([this] { MultiUpgrade(5); });
    if (buttonUpgrade_Ten) buttonUpgrade_Ten->onClick.AddListener([this] { MultiUpgrade(10); });
    if (buttonHome) buttonHome->onClick.AddListener([this] { Hide(); });
    if (buttonBack) buttonBack->onClick.AddListener([this] { Hide(); });
    // Closed without Hide's sound and tutorial hook: nobody closed anything yet.
    CloseWindow();
}

void SkillUpgradeUI::OnDestroy() {
    // life_ is the strong reference behind the weak ones that StartPurchase hands out. Dropping it
    // first makes a late balance reply return before it touches this object, and makes
    // upgradecharge::Pay grant nothing.
    life_.reset();
    UIWindow::OnDestroy();
}

void SkillUpgradeUI::Show() {
    transform()->SetAsLastSibling();  // over whatever window the canvas built after it
    OpenWindow();
    // SelectSkill does nothing during a purchase, so opening in that state has to go through
    // DrawSelected to refresh the panels.
    SetData();
    // The busy flag ends with its purchase's answer, never here: clearing it early would let a
    // second purchase start while the first is still being paid.
    if (bIsUpgrading) DrawSelected();
    else SelectSkill(0);
    ShowTutorialAt(TutorialLevel::SkillUpgrade_1);
}

void SkillUpgradeUI::Hide() {
    if (bIsUpgrading) return;
    PlayUISound(AudioManager::Sfx::ButtonTouch);
    CloseWindow();
    ShowTutorialAt(TutorialLevel::PetSummon);
}

void SkillUpgradeUI::SetData() {
    const auto& rows = PlayerSkillDatabase::Get().listPlayerSkill;
    for (size_t t = 0; t < rows.size() && t < skillUpgradeButtons.size(); ++t)
        skillUpgradeButtons[t]->SetData(rows[t].ePlayerSkillType);
}

// Prices are defined from level 1 up, so a stored 0 counts as 1. A missing GameManager or an index
// outside the array gives 1 as well.
int SkillUpgradeUI::SelectedLevel() const {
    GameManager* hub = GameManager::instance;
    if (!hub || nCurSelectIndex < 0 || nCurSelectIndex >= static_cast<int>(hub->nPlayerSkillLevel.size())) return 1;
    return std::max(1, hub->nPlayerSkillLevel[static_cast<size_t>(nCurSelectIndex)]);
}

void SkillUpgradeUI::SelectSkill(int nIndex) {
    if (bIsUpgrading) return;
    GameManager* hub = GameManager::instance;
    if (!hub || nIndex < 0 || nIndex >= static_cast<int>(hub->bIsOpenSkill.size()) ||
        !hub->bIsOpenSkill[static_cast<size_t>(nIndex)])
        return;
    PlayUISound(AudioManager::Sfx::InventorySelect);
    nCurSelectIndex = nIndex;
    DrawSelected();
}

void SkillUpgradeUI::DrawSelected() {
    GameManager* hub = GameManager::instance;
    const PlayerSkillData* row = PlayerSkillDatabase::Get().GetSkillData(nCurSelectIndex);
    if (!hub || !row) return;
    const int L = SelectedLevel();
    const bool atTop = L >= kMaxSkillLevel;
    // SetSkillData sets the level on the record it is called on, so each panel gets its own copy
    // instead of changing the database row.
    PlayerSkillData current = row->ShallowCopy();
    current.SetSkillData(L);
    if (skillUpgradeInfoCurrent) skillUpgradeInfoCurrent->SetData(current);
    // At the top level there is no next level: the second panel repeats the current one.
    PlayerSkillData next = row->ShallowCopy();
    next.SetSkillData(atTop ? L : L + 1);
    if (skillUpgradeInfoNext) skillUpgradeInfoNext->SetData(next);
    const Price price = LevelPrice(L);
    SetPriceText(textNeedGold, hub->nCurGold, price.gold, !atTop);
    SetPriceText(textNeedSkillUpgradeStone, hub->nCurSkillUpgradeStone, price.stone, !atTop);
    CheckMultiUpgrade();
}

void SkillUpgradeUI::SetPriceText(engine::Text* text, int balance, int64_t price, bool hasPrice) {
    if (!text) return;
    const std::string shown = widgetstyle::Amount(balance);
    if (!hasPrice) {
        text->SetText(shown + " / -");
        return;
    }
    text->SetText(upgradecharge::BalanceOverPrice(balance, price));
}

void SkillUpgradeUI::CheckMultiUpgrade() {
    if (buttonUpgrade_Five) buttonUpgrade_Five->gameObject()->SetActive(CalculateCanUpgrade(5));
    if (buttonUpgrade_Ten) buttonUpgrade_Ten->gameObject()->SetActive(CalculateCanUpgrade(10));
}

bool SkillUpgradeUI::CalculateCanUpgrade(int nCount) const {
    GameManager* hub = GameManager::instance;
    if (!hub || nCount <= 0) return false;
    const int L = SelectedLevel();
    // The target may equal the top level but not pass it: from 18914 five levels reach 18919 and
    // can be sold, from 18915 they cannot. The sum is 64-bit so that it cannot wrap.
    if (static_cast<int64_t>(L) + nCount > kMaxSkillLevel) return false;
    const Price total = TotalPrice(L, nCount);
    return hub->nCurGold >= total.gold && hub->nCurSkillUpgradeStone >= total.stone;
}

void SkillUpgradeUI::PushUpgrade() {
    GameManager* hub = GameManager::instance;
    if (!AcceptTouch(0.5f) || bIsUpgrading) return;
    PlayUISound(AudioManager::Sfx::ButtonTouch);
    const int L = SelectedLevel();
    // hub needs no null test for the popup: without a GameManager SelectedLevel gives 1, which is
    // below the top level, so this branch is not entered.
    if (L >= kMaxSkillLevel) {
        hub->PopUpText(true, engine::L("이미 최대 레벨입니다."), 0, "");
        return;
    }
    const Price price = LevelPrice(L);  // below the top level both fit an int
    nUpgradeNeedGold = static_cast<int>(price.gold);
    nUpgradeNeedUpgradeStone = static_cast<int>(price.stone);
    // The balance is not compared here; StartPurchase does that on fresh figures and shows the
    // popup when it falls short.
    StartPurchase(nCurSelectIndex, 1, nUpgradeNeedGold, nUpgradeNeedUpgradeStone);
}

void SkillUpgradeUI::MultiUpgrade(int nCount) {
    if (!AcceptTouch(0.5f) || bIsUpgrading) return;
    PlayUISound(AudioManager::Sfx::ButtonTouch);
    // The buttons are hidden unless the cached balances pay; a total that pays fits an int.
    if (!CalculateCanUpgrade(nCount)) return;
    const Price total = TotalPrice(SelectedLevel(), nCount);
    nUpgradeCount = nCount;
    nTotalUpgradeNeedGold = static_cast<int>(total.gold);
    nTotalUpgradeNeedUpgradeStone = static_cast<int>(total.stone);
    StartPurchase(nCurSelectIndex, nCount, nTotalUpgradeNeedGold, nTotalUpgradeNeedUpgradeStone);
}

// Index, count and price are copied into the callbacks, so the purchase finishes with what was
// chosen at the touch, however late the replies come.
void SkillUpgradeUI::StartPurchase(int nIndex, int nCount, int gold, int stone) {
    PlayfabManager* pm = PlayfabManager::instance;
    if (!pm) {
        engine::Log::Warning("SkillUpgradeUI: no back end to pay the upgrade");
        return;
    }
    // Set only once the back end is known to exist, or the early return above would leave the
    // screen locked. From here on, each reply that finds the screen alive has to clear it.
    bIsUpgrading = true;
    std::weak_ptr<bool> alive = life_;
    pm->GetCurrency([this, alive, nIndex, nCount, gold, stone](bool received) {
        // Has to come first: the screen may be gone by now, and the lines below write to its
        // members.
        if (alive.expired()) return;
        GameManager* hub = GameManager::instance;
        if (!received || !hub) {
            bIsUpgrading = false;
            DrawSelected();
            return;
        }
        // The balances may have changed since the screen was drawn, so the price is tested against
        // the figures just read.
        if (hub->nCurGold < gold || hub->nCurSkillUpgradeStone < stone) {
            hub->PopUpText(true, engine::L("재료가 부족합니다."), 0, "");
            bIsUpgrading = false;
            DrawSelected();
            return;
        }
        // The last value asks for no further balance read ahead of the spends, as this reply has
        // just brought the balances.
        const upgradecharge::Charge charge{gold, stone, CurrencyType::SkillUpgradeStone, false};
        // No expiry test is needed inside: Pay does not call back once alive has expired.
        upgradecharge::Pay(charge, alive, "SkillUpgradeUI", [this, nIndex, nCount](bool bought) {
            if (bought) {
                FinishPurchase(nIndex, nCount);
                return;
            }
            bIsUpgrading = false;
            DrawSelected();
        });
    });
}

void SkillUpgradeUI::FinishPurchase(int nIndex, int nCount) {
    GameManager* hub = GameManager::instance;
    // Cleared ahead of SelectSkill, which would otherwise return without redrawing.
    bIsUpgrading = false;
    if (!hub) return;
    if (nIndex >= 0 && nIndex < static_cast<int>(hub->nPlayerSkillLevel.size()))
        hub->nPlayerSkillLevel[static_cast<size_t>(nIndex)] += nCount;
    // The level is raised before these calls, so the redraw in SelectSkill already prices the new
    // one: a skill going from 1 to 2 then asks 136 gold instead of 112.
    hub->UpdateData();
    SetData();
    SelectSkill(nIndex);
    if (particleUpgradeEffect) particleUpgradeEffect->Play();
    PlayUISound(AudioManager::Sfx::UpgradeSound);
}

SkillUpgradeUI* BuildSkillUpgradeUI(engine::Transform* canvas) {
    using engine::Color;
    using engine::TextAnchor;
    using engine::UI;
    namespace ws = windowstyle;
    auto* root = UI::CreateStretched(canvas, "skillUpgradeUI");
    // Kept inactive until the end of the build: Awake collects the skill buttons and binds
    // listeners through the pointers set below, so these have to exist before it runs.
    root->gameObject()->SetActive(false);
    auto* ui = root->gameObject()->AddComponent<SkillUpgradeUI>();
    engine::Transform* r = root->transform();
    UI::CreateImage(r, "Background", {0, 0}, {2340, 1110}, Color(0.1f, 0.12f, 0.17f, 1));
    auto* title = UI::CreateText(r, "textTitle", {-845, 500}, {390, 80}, "", 54, ws::kTitle);
    title->raycastTarget = false;
    LocalizedText::Attach(title, "스킬 강화");
    ui->buttonBack = UI::CreateButton(r, "buttonBack", {-1100, 500}, {100, 90}, "<", ws::kPanelBack);
    widgetstyle::Apply(ui->buttonBack, widgetstyle::Corner::Back);
    ui->buttonHome = UI::CreateButton(r, "buttonHome", {1090, 500}, {120, 90}, "Home", ws::kPanelBack);
    widgetstyle::Apply(ui->buttonHome, widgetstyle::Corner::Home);

    // Left: the ten skills, two columns in PlayerSkillType order.
    auto* contents = UI::CreateImage(r, "transformContents", {-760, -40}, {780, 900}, ws::kWindowBack);
    contents->raycastTarget = false;
    ui->transformContents = contents->transform();
    for (int i = 0; i < SkillUpgradeUI::kSkillCount; ++i) {
        // Even indices go left, odd ones right, and i / 2 is the row: skill 3 lands at (190, 174),
        // skill 9 at (190, -348). Rows 174 apart leave 18 between the 156-high buttons. The loop
        // order matters too, since Awake numbers the buttons by child order.
        const float x = i % 2 == 0 ? -190.0f : 190.0f;
        const float y = 348.0f - 174.0f * static_cast<float>(i / 2);
        BuildSkillUpgradeButton(ui->transformContents, "skillUpgradeButton_" + std::to_string(i), {x, y}, {350, 156});
    }

    // Right: the selected skill now and at the next level.
    ui->skillUpgradeInfoCurrent = BuildSkillUpgradeInfo(r, "skillUpgradeInfoCurrent", {60, 90}, {620, 700}, "현재 레벨");
    UI::CreateText(r, "textArrow", {435, 90}, {100, 100}, ">", 70, ws::kTitle)->raycastTarget = false;
    ui->skillUpgradeInfoNext = BuildSkillUpgradeInfo(r, "skillUpgradeInfoNext", {810, 90}, {620, 700}, "다음 레벨");
    auto* effect = UI::CreateRect(r, "particleUpgradeEffect", {810, 260}, {10, 10});
    ui->particleUpgradeEffect = effect->gameObject()->AddComponent<engine::ParticleSystem>();

    // The price of the next level against the balances, and the three purchases.
    UI::CreateImage(r, "imageGoldIcon", {-190, -330}, {56, 56}, Color::White(), "ItemIcon/Gold")->raycastTarget = false;
    ui->textNeedGold = UI::CreateText(r, "textNeedGold", {70, -330}, {440, 60}, "", 36, Color::White(),
                                      TextAnchor::MiddleLeft);
    UI::CreateImage(r, "imageSkillUpgradeStoneIcon", {430, -330}, {56, 56}, Color::White(), "ItemIcon/SkillUpgradeStone")
        ->raycastTarget = false;
    ui->textNeedSkillUpgradeStone = UI::CreateText(r, "textNeedSkillUpgradeStone", {690, -330}, {440, 60}, "", 36,
                                                   Color::White(), TextAnchor::MiddleLeft);
    ui->buttonUpgrade = UI::CreateButton(r, "buttonUpgrade", {60, -460}, {330, 100}, "강화", ws::kButton);
    LocalizedText::AttachToButton(ui->buttonUpgrade, "강화");
    ui->buttonUpgrade_Five = UI::CreateButton(r, "buttonUpgrade_Five", {435, -460}, {330, 100}, "5회 강화", ws::kButton);
    LocalizedText::AttachToButton(ui->buttonUpgrade_Five, "5회 강화");
    ui->buttonUpgrade_Ten = UI::CreateButton(r, "buttonUpgrade_Ten", {810, -460}, {330, 100}, "10회 강화", ws::kButton);
    LocalizedText::AttachToButton(ui->buttonUpgrade_Ten, "10회 강화");

    root->gameObject()->SetActive(true);
    return ui;
}
