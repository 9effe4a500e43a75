/*
 * Builds the upgrade screen and keeps its figures current, spending nothing itself. The builder
 * lays out the widgets, Init binds them once, and Show opens the first tab. Choosing a tab stores
 * nCurTab and choosing a slot stores nCurSelectIndex; levels, prices and the multi-level offers
 * are worked out from those two fields, so they must be set before a repaint. The busy flag
 * bIsAllUpgrading_ is shared with the purchase methods: while it is up, closing, changing tab and
 * repainting the selected slot or the shield return early, so a purchase has to drop it before it
 * asks for a repaint.
 */
#include "equipment/UpgradeUI.h"

#include <climits>
#include <optional>
#include <string>

#include "battle/Player.h"
#include "data/PlayerUpgradeEffect.h"
#include "data/ContentEnums.h"
#include "content/TutorialManager.h"
#include "core/GameManager.h"
#include "core/LocalizedText.h"
#include "core/UISound.h"
#include "core/WidgetStyle.h"
#include "engine/assets/LocaleTable.h"
#include "engine/assets/Resources.h"
#include "engine/base/Log.h"
#include "engine/gfx/ParticleSystem.h"
#include "engine/text/Format.h"
#include "engine/ui/UI.h"
#include "equipment/EquipItemSlot.h"
#include "data/Item.h"
#include "data/ItemDatabase.h"
#include "equipment/ItemEffectDesText.h"
#include "equipment/UpgradeCharge.h"
#include "equipment/UpgradeEquipButton.h"
#include "data/UpgradePrices.h"
#include "equipment/WindowStyle.h"

namespace {


GameManager* Hub() { return GameManager::instance; }
// Null without a GameManager, and otherwise whatever its player field holds, so callers test the
// result before use.
Player* Hero() { return GameManager::instance ? GameManager::instance->player : nullptr; }

// An id of -1 marks an empty slot. The index is checked against the list's real size, so a
// negative or too large slot simply counts as empty.
bool HoldsItem(const Player& hero, int slot) {
    return slot >= 0 && slot < static_cast<int>(hero.nEquipItemId.size()) && hero.nEquipItemId[static_cast<size_t>(slot)] != -1;
}

// The lowest slot that holds an item, or -1.
int FirstWornSlot(const Player& hero) {
    for (int i = 0; i < Player::kEquipSlotCount; ++i)
        if (HoldsItem(hero, i)) return i;
    return -1;
}

// Collects the stat lines among the direct children, in child order, which becomes the order
// LineWriter fills them from the top. Children without the component are skipped, and a null
// parent gives an empty list.
std::vector<ItemEffectDesText*> GatherLines(engine::Transform* parent) {
    std::vector<ItemEffectDesText*> lines;
    if (!parent) return lines;
    for (engine::Transform* child : parent->children())
        if (auto* line = child->gameObject()->GetComponent<ItemEffectDesText>()) lines.push_back(line);
    return lines;
}

// Has to run before a side is refilled: LineWriter only switches lines on, so a line used by the
// previous slot and not by the new one would stay visible.
void HideLines(const std::vector<ItemEffectDesText*>& lines) {
    for (ItemEffectDesText* line : lines) line->gameObject()->SetActive(false);
}

// Fills the next free line of a side; a side with too few lines logs what it could not show.
class LineWriter {
public:
    explicit LineWriter(const std::vector<ItemEffectDesText*>& lines) : lines_(lines) {}
    void Add(const std::string& name, const std::string& value) {
        // With three lines on a side, the first three calls fill indexes 0, 1 and 2; a fourth
        // finds next_ at 3, logs the name and changes nothing.
        if (next_ >= lines_.size()) {
            engine::Log::Error("UpgradeUI: no stat line left for " + name);
            return;
        }
        ItemEffectDesText* line = lines_[next_++];
        line->gameObject()->SetActive(true);
        line->SetText(name, value);
    }

private:
    // Held by reference, so the vector must outlive the writer and must not be swapped for a
    // temporary. The callers pass member vectors and keep the writer local.
    const std::vector<ItemEffectDesText*>& lines_;
    size_t next_ = 0;
};

std::string Plus(float v) { return "+ " + engine::ToStringF(v, 1); }
// Adds the sign and a space, so 12 reads "+ 12". A negative value would keep its own minus after
// the plus.
std::string Plus(int v) { return "+ " + std::to_string(v); }

}  // namespace

// Binds the listeners and gathers the tabs and stat lines, then closes the window. The widget
// pointers must already be filled in, because a button that is null at this point is skipped and
// never bound later.
void UpgradeUI::Init() {
    // Listeners are added, not replaced, so a second pass would make one press run its handler
    // twice.
    if (bIsInit_) return;
    bIsInit_ = true;
    bIsAllUpgrading_ = false;
    // The index is captured by value, so each button keeps its own slot number after the loop has
    // ended.
    for (int i = 0; i < static_cast<int>(upgradeEquipButtons.size()); ++i)
        if (upgradeEquipButtons[i] && upgradeEquipButtons[i]->button)
            upgradeEquipButtons[i]->button->onClick.AddListener([this, i] { SelectUpgradeEquip(i); });
    buttonTab.clear();
    if (transformTabContents)
        for (engine::Transform* child : transformTabContents->children())
            if (auto* tab = child->gameObject()->GetComponent<engine::Button>()) {
                // Counts the tabs found so far rather than the children, so the focus frame, which
                // shares this parent, does not shift the numbers. The first button becomes 0 and
                // the second 1, matching UpgradeType.
                const int index = static_cast<int>(buttonTab.size());
                tab->onClick.AddListener([this, index] { PushTab(index); });
                buttonTab.push_back(tab);
            }
    // The four lists are filled once, so stat lines added under these parents afterwards would not
    // be used.
    itemStatEffectDesTextSlot = GatherLines(transformItemStat);
    itemStatEffectDesTextSlot_After = GatherLines(transformItemStat_After);
    itemShieldStatEffectDesTextSlot = GatherLines(transformShieldStat);
    itemShieldStatEffectDesTextSlot_After = GatherLines(transformShieldStat_After);
    // Lets a layout leave out a button: a null one is passed over instead of being dereferenced.
    auto bind = [](engine::Button* b, std::function<void()> f) {
        if (b) b->onClick.AddListener(std::move(f));
    };
    bind(buttonUpgrade, [this] { PushUpgrade(); });
    bind(buttonAllUpgrade, [this] { PushAllUpgrade(); });
    bind(buttonShieldUpgrade, [this] { PushShieldUpgrade(); });
    // The five-level buttons of both panels share one handler, as do the ten-level ones.
    // MultiUpgrade decides from nCurTab whether the slot or the shield is raised.
    bind(buttonUpgrade_Five, [this] { MultiUpgrade(5); });
    bind(buttonShieldUpgrade_Five, [this] { MultiUpgrade(5); });
    bind(buttonUpgrade_Ten, [this] { MultiUpgrade(10); });
    bind(buttonShieldUpgrade_Ten, [this] { MultiUpgrade(10); });
    bind(buttonHome, [this] { Hide(); });
    bind(buttonBack, [this] { Hide(); });
    CloseWindow();
}

void UpgradeUI::Show() {
    GameManager* hub = Hub();
    Player* hero = Hero();
    if (!hub || !hero) return;
    // Checked before the window opens, so a hero with nothing equipped gets the pop-up and the
    // screen stays as it was.
    if (FirstWornSlot(*hero) == -1) {
        Refuse("장비를 장착한 이후에 이용할 수 있습니다.");
        return;
    }
    transform()->SetAsLastSibling();  // over whatever window the canvas built after it
    OpenWindow();
    // Resets the screen on each opening: it refreshes the level lock, selects the lowest worn slot
    // and reprices, so nothing from the previous visit is left on display.
    PushTab(0);
    ShowTutorialAt(TutorialLevel::Upgrade_1);
}

void UpgradeUI::Hide() {
    if (bIsAllUpgrading_) return;  // stays open (and on the back-key stack) until the answer
    PlayUISound(AudioManager::Sfx::ButtonTouch);
    CloseWindow();
    ShowTutorialAt(TutorialLevel::SkillUpgrade);
}

// Switches panel in a fixed order: guards, lock, focus, nCurTab, then the repaint that reads
// nCurTab. A refused press leaves the open tab untouched, though the touch sound has already
// played.
void UpgradeUI::PushTab(int nIndex) {
    PlayUISound(AudioManager::Sfx::ButtonTouch);
    GameManager* hub = Hub();
    if (!hub || bIsAllUpgrading_ || nIndex < 0 || nIndex > 1) return;
    // With the threshold at 5, account level 4 is locked and level 5 is open. The lock only bars
    // the shield tab; on the equipment tab it just decides whether the cover is shown.
    const bool locked = hub->GetPlayerLevel() < kShieldTabLevel;
    if (nIndex == static_cast<int>(UpgradeType::Shield) && locked) return;
    if (objectLevelLock) objectLevelLock->SetActive(locked);
    // Both panels go off first and the chosen one comes back on below, so two panels are never
    // left on together.
    if (objectEquipmentUpgrade) objectEquipmentUpgrade->SetActive(false);
    if (objectShieldUpgrade) objectShieldUpgrade->SetActive(false);
    // A single focus frame serves both tabs by moving under the chosen one. The local position is
    // zeroed after the change of parent, since an offset kept from the old parent would put it
    // beside the tab.
    if (objectFocus && nIndex < static_cast<int>(buttonTab.size())) {
        objectFocus->SetActive(true);
        objectFocus->transform()->SetParent(buttonTab[static_cast<size_t>(nIndex)]->transform(), false);
        objectFocus->transform()->SetLocalPosition({0, 0, 0});
        objectFocus->transform()->SetAsLastSibling();
    }
    // Must precede the repaint below, because CheckMultiUpgrade chooses its buttons and prices by
    // this field.
    nCurTab = nIndex;
    widgetstyle::MarkTabs(buttonTab, nIndex, colorGold);
    if (nIndex == static_cast<int>(UpgradeType::Equipment)) {
        if (objectEquipmentUpgrade) objectEquipmentUpgrade->SetActive(true);
        SetButtons();
        if (Player* hero = Hero()) {
            // The lowest worn slot is selected even if another was chosen earlier. If nothing is
            // worn, the previous selection and its figures stay.
            const int first = FirstWornSlot(*hero);
            if (first != -1) SelectUpgradeEquip(first);
        }
    } else {
        if (objectShieldUpgrade) objectShieldUpgrade->SetActive(true);
        SetShieldUpgrade();
    }
    // Covers the shield tab and the case where no slot was selected; SelectUpgradeEquip has
    // already made the same check when it ran.
    CheckMultiUpgrade();
}

// Refreshes each slot button from the hero and lets only worn slots be pressed. It does not look
// at the busy flag and does not change the selection.
void UpgradeUI::SetButtons() {
    Player* hero = Hero();
    if (!hero) return;
    for (int i = 0; i < static_cast<int>(upgradeEquipButtons.size()); ++i) {
        UpgradeEquipButton* b = upgradeEquipButtons[static_cast<size_t>(i)];
        if (!b) continue;
        b->SetData(i);
        if (b->button) b->button->SetInteractable(HoldsItem(*hero, i));
    }
}

// Makes a slot current and repaints both sides and the price. It runs on a press and again after a
// purchase, and it does nothing while the busy flag is up.
void UpgradeUI::SelectUpgradeEquip(int nIndex) {
    PlayUISound(AudioManager::Sfx::ButtonTouch);
    GameManager* hub = Hub();
    Player* hero = Hero();
    if (bIsAllUpgrading_ || !hub || !hero) return;
    // Two limits are tested because the slot count is fixed while the id list is sized at run
    // time. The index is used below on the rating and on both stat results as well.
    if (nIndex < 0 || nIndex >= Player::kEquipSlotCount || nIndex >= static_cast<int>(hero->nEquipItemId.size())) {
        engine::Log::Error("UpgradeUI::SelectUpgradeEquip: no equipment slot " + std::to_string(nIndex));
        return;
    }
    const size_t s = static_cast<size_t>(nIndex);
    // An empty slot still needs an item id to show, so one is derived from its index: slot 0 gives
    // 10000 and slot 5 gives 60000.
    const int itemId = hero->nEquipItemId[s] != -1 ? hero->nEquipItemId[s] : (nIndex + 1) * 10000;
    HideLines(itemStatEffectDesTextSlot);
    HideLines(itemStatEffectDesTextSlot_After);
    // Set before the price is worked out, since SelectedSlotLevel reads this field and would
    // otherwise return the previous slot's level.
    nCurSelectIndex = nIndex;
    const std::optional<Item> item = ItemDatabase::Get().GetItemInfo(itemId);
    // An id the database does not know leaves the name blank on both sides; the stats and the
    // price are still shown, since they depend on the slot.
    const std::string name = item ? item->GetItemName() : std::string();
    if (equipItemSlot) equipItemSlot->SetData(itemId, hero->eEquipItemRating[s]);
    if (textCurItemName) textCurItemName->SetText(name);
    SetStatText(hub->CalculationForUpgradeValue(false)[s], false);
    if (equipItemSlot_After) equipItemSlot_After->SetDataAfterUpgrade(itemId, hero->eEquipItemRating[s]);
    if (textCurItemName_After) textCurItemName_After->SetText(name);
    SetStatText(hub->CalculationForUpgradeValue(true)[s], true);
    // This is the price of one level, starting from the slot's present level. The item in the slot
    // plays no part in it.
    const upgradeprices::Cost price = upgradeprices::EquipLevel(SelectedSlotLevel());
    WritePrices(textNeedGold, textNeedStone, price.nGold, price.nStone, hub->nCurUpgradeStone);
    // Slots can stand at different levels, so the five- and ten-level offers have to be judged
    // again for each selection.
    CheckMultiUpgrade();
}

// Repaints the shield's current and next side and the price of one level. Like the slot repaint it
// returns while busy, so a purchase calls it only after Release.
void UpgradeUI::SetShieldUpgrade() {
    GameManager* hub = Hub();
    if (bIsAllUpgrading_ || !hub) return;
    const int level = ShieldLevel();
    HideLines(itemShieldStatEffectDesTextSlot);
    HideLines(itemShieldStatEffectDesTextSlot_After);
    // Levels count from 0 and icon names from 1: level 0 loads ShieldIcon/1, and level 3 loads
    // ShieldIcon/4 with ShieldIcon/5 on the next side.
    const auto icon = [](int shown) { return engine::Resources::LoadSprite("ShieldIcon/" + std::to_string(shown + 1)); };
    const std::string shield = engine::L("방어벽");
    if (imageShieldIcon) imageShieldIcon->sprite = icon(level);
    if (textCurShieldUpgrade) textCurShieldUpgrade->SetText(shield + "+" + std::to_string(level));
    SetStatText(hub->CalculationForShieldUpgradeValue(false), false);
    // At the top level the next side repeats the current one: there is no level above to show.
    const bool top = level >= hub->nMaxShieldLevel;
    const int next = top ? level : level + 1;
    if (imageShieldIcon_After) imageShieldIcon_After->sprite = icon(next);
    if (textCurShieldUpgrade_After) textCurShieldUpgrade_After->SetText(shield + "+" + std::to_string(next));
    // Passing !top asks for the raised values below the top level and for the current ones at it,
    // in step with the icon and the label above.
    SetStatText(hub->CalculationForShieldUpgradeValue(!top), true);
    const upgradeprices::Cost price = upgradeprices::ShieldLevel(level);
    WritePrices(textShieldNeedGold, textShieldNeedStone, price.nGold, price.nStone, hub->nCurShieldUpgradeStone);
}

void UpgradeUI::SetStatText(const PlayerEquipUpgradeEffect& e, bool bIsAfter) {
    LineWriter lines(bIsAfter ? itemStatEffectDesTextSlot_After : itemStatEffectDesTextSlot);
    if (e.fAddedAtk != 0) lines.Add(engine::L("공격력"), Plus(e.fAddedAtk));
    if (e.fAddedCriPer != 0) lines.Add(engine::L("치명타율"), Plus(e.fAddedCriPer) + " %");
    if (e.nAddedHp != 0) lines.Add("HP", Plus(e.nAddedHp));
    if (e.fAddedEnhanceDamagePer != 0) lines.Add(engine::L("대미지 증가") + "(%)", Plus(e.fAddedEnhanceDamagePer) + " %");
    if (e.nAddedMaximumMeatAmount != 0) lines.Add(engine::L("고기 최대치"), Plus(e.nAddedMaximumMeatAmount));
    if (e.fAddedMeatCreateSpeed != 0) lines.Add(engine::L("고기 생산 속도"), Plus(e.fAddedMeatCreateSpeed));
    if (e.nStartMeatAmount != 0) lines.Add(engine::L("전투 시작 시 고기 보유량"), Plus(e.nStartMeatAmount));
}

void UpgradeUI::SetStatText(const PlayerShieldUpgradeEffect& e, bool bIsAfter) {
    LineWriter lines(bIsAfter ? itemShieldStatEffectDesTextSlot_After : itemShieldStatEffectDesTextSlot);
    if (e.nAddedHp != 0) lines.Add("HP", Plus(e.nAddedHp));
    if (e.fDef != 0) lines.Add(engine::L("방어력"), Plus(e.fDef));
    if (e.fReflexDamage != 0) lines.Add(engine::L("반격 대미지"), Plus(e.fReflexDamage));
}

// Hides the offers the player cannot take instead of greying them out. It reads cached balances
// and the selected level, so it has to follow any change of tab, slot, level or balance.
void UpgradeUI::CheckMultiUpgrade() {
    engine::Button* five = nullptr;
    engine::Button* ten = nullptr;
    if (nCurTab == static_cast<int>(UpgradeType::Equipment)) {
        five = buttonUpgrade_Five;
        ten = buttonUpgrade_Ten;
    } else if (nCurTab == static_cast<int>(UpgradeType::Shield)) {
        five = buttonShieldUpgrade_Five;
        ten = buttonShieldUpgrade_Ten;
    } else {
        return;
    }
    if (five) five->gameObject()->SetActive(CalculateCanUpgrade(5));
    if (ten) ten->gameObject()->SetActive(CalculateCanUpgrade(10));
}

// Judges the whole run by its summed price, so covering the first level alone is not enough. A
// count of zero or less is not offered.
bool UpgradeUI::CalculateCanUpgrade(int nUpgradeCount) const {
    const GameManager* hub = Hub();
    if (!hub || nUpgradeCount <= 0) return false;
    if (nCurTab == static_cast<int>(UpgradeType::Equipment)) {
        const upgradeprices::Cost total = upgradeprices::EquipLevels(SelectedSlotLevel(), nUpgradeCount);
        return hub->nCurGold >= total.nGold && hub->nCurUpgradeStone >= total.nStone;
    }
    if (nCurTab == static_cast<int>(UpgradeType::Shield)) {
        const int level = ShieldLevel();
        // The run must fit entirely under the cap: with a cap of 10, level 5 can take five levels,
        // while level 7 would reach 12 and is turned down.
        if (level + nUpgradeCount > hub->nMaxShieldLevel) return false;
        const upgradeprices::Cost total = upgradeprices::ShieldLevels(level, nUpgradeCount);
        return hub->nCurGold >= total.nGold && hub->nCurShieldUpgradeStone >= total.nStone;
    }
    return false;
}

// Falls back to 0 when there is no hero or the index is out of range, so displays can call it
// freely. A purchase needs its own range check, because that 0 looks like a real level.
int UpgradeUI::SelectedSlotLevel() const {
    const Player* hero = Hero();
    if (!hero || nCurSelectIndex < 0 || nCurSelectIndex >= static_cast<int>(hero->nPlayerEquipUpgradeValue.size()))
        return 0;
    return hero->nPlayerEquipUpgradeValue[static_cast<size_t>(nCurSelectIndex)];
}

int UpgradeUI::ShieldLevel() const {
    const Player* hero = Hero();
    return hero ? hero->nPlayerShieldLevel : 0;
}

// Gold comes from the hub, but the stone balance is passed in because the two tabs pay with
// different stones. Either label may be null.
void UpgradeUI::WritePrices(engine::Text* gold, engine::Text* stone, long long nGold, long long nStone,
                            int nStoneBalance) {
    const GameManager* hub = Hub();
    if (!hub) return;
    if (gold) gold->SetText(upgradecharge::BalanceOverPrice(hub->nCurGold, nGold));
    if (stone) stone->SetText(upgradecharge::BalanceOverPrice(nStoneBalance, nStone));
}

// Takes a text key, not finished text: engine::L translates it here, so callers must not translate
// it first.
void UpgradeUI::Refuse(const char* key) {
    if (GameManager* hub = Hub()) hub->PopUpText(true, engine::L(key), 0, "");
}

void UpgradeUI::PlayUpgradeEffects() {
    PlayUISound(AudioManager::Sfx::UpgradeSound);
    if (particleUpgradeEffect) particleUpgradeEffect->Play();
}

void UpgradeUI::Save() {
    if (GameManager* hub = Hub()) hub->UpdateData();
}

// Creates the whole widget tree under an inactive root and switches the root on last. That order
// matters because Awake gathers children and binds buttons once, and so needs the finished tree.
UpgradeUI* BuildUpgradeUI(engine::Transform* canvas) {
    using engine::Color;
    using engine::TextAnchor;
    using engine::UI;
    namespace ws = windowstyle;
    auto* root = UI::CreateStretched(canvas, "upgradeUI");
    root->gameObject()->SetActive(false);
    auto* ui = root->gameObject()->AddComponent<UpgradeUI>();
    UI::CreateImage(root->transform(), "Background", {0, 0}, {2340, 1110}, Color(0.1f, 0.12f, 0.17f, 1));
    auto* title = UI::CreateText(root->transform(), "textTitle", {-845, 500}, {390, 80}, "", 54, ws::kTitle);
    LocalizedText::Attach(title, "강화");
    ui->buttonBack = UI::CreateButton(root->transform(), "buttonBack", {-1100, 500}, {100, 90}, "<", ws::kPanelBack);
    widgetstyle::Apply(ui->buttonBack, widgetstyle::Corner::Back);
    ui->buttonHome = UI::CreateButton(root->transform(), "buttonHome", {1090, 500}, {120, 90}, "Home", ws::kPanelBack);
    widgetstyle::Apply(ui->buttonHome, widgetstyle::Corner::Home);

    // The two tabs; the lock covers the shield tab without catching its taps.
    auto* tabs = UI::CreateRect(root->transform(), "transformTabContents", {-450, 390}, {620, 100});
    ui->transformTabContents = tabs->transform();
    // The order of these keys must follow UpgradeType, since a tab's place among the buttons
    // becomes the index handed to PushTab. Each string is both the first label and the
    // localization key.
    static const char* kTabKeys[2] = {"장비", "방어벽"};
    for (int i = 0; i < 2; ++i) {
        // Centres are 310 apart and tabs 290 wide: tab 0 sits at -155, tab 1 at 155, with a gap of
        // 20 between them.
        engine::Button* tab = UI::CreateButton(tabs->transform(), "buttonTab_" + std::to_string(i),
                                               {-155.0f + 310.0f * static_cast<float>(i), 0}, {290, 90}, kTabKeys[i]);
        widgetstyle::ApplyTab(tab);
        LocalizedText::AttachToButton(tab, kTabKeys[i]);
    }
    auto* focus = UI::CreateImage(tabs->transform(), "objectFocus", {0, 0}, {290, 90}, Color(1, 0.85f, 0.35f, 0.25f));
    // The frame lies over the selected tab, so it must let touches through to the button beneath.
    focus->raycastTarget = false;
    ui->objectFocus = focus->gameObject();
    // The x of 155 and the size repeat those of tab 1 above; if the tab layout changes, this cover
    // has to move with it.
    auto* lock = widgetstyle::LockCover(tabs->transform(), "objectLevelLock", {155, 0}, {290, 90}, Color(0, 0, 0, 0.6f));
    lock->raycastTarget = false;
    // The level it opens at, under the padlock in the tab's right end, clear of the tab's word.
    auto* lockText = UI::CreateText(lock->transform(), "textLevelLock", {112, -24}, {60, 36}, "Lv 5", 24,
                                    Color(1, 0.4f, 0.4f, 1));
    lockText->raycastTarget = false;
    ui->objectLevelLock = lock->gameObject();

    // Lines are 58 apart around the middle of the box: for three lines, y is 58, 0 and -58. The
    // box height is also written for three, so raising kStatLines means changing the layout here
    // too.
    const auto statLines = [](engine::Transform* parent, const std::string& name, engine::Vector2 position) {
        auto* box = UI::CreateRect(parent, name, position, {680, 3 * 58.0f});
        for (int i = 0; i < UpgradeUI::kStatLines; ++i)
            BuildItemEffectDesText(box->transform(), "itemEffectDesText_" + std::to_string(i),
                                   {0, 58.0f - 58.0f * static_cast<float>(i)}, {680, 50});
        return box->transform();
    };
    const auto priceLine = [](engine::Transform* parent, const std::string& name, engine::Vector2 position,
                              const std::string& icon) {
        UI::CreateImage(parent, name + "Icon", {position.x - 150, position.y}, {60, 60}, Color::White(), icon)
            ->raycastTarget = false;
        auto* t = UI::CreateText(parent, name, {position.x + 60, position.y}, {340, 60}, "", 36, Color::White(),
                                 TextAnchor::MiddleLeft);
        t->raycastTarget = false;
        return t;
    };
    const auto buyButton = [](engine::Transform* parent, const std::string& name, engine::Vector2 position,
                              const char* key, Color color) {
        engine::Button* b = UI::CreateButton(parent, name, position, {300, 100}, key, color);
        LocalizedText::AttachToButton(b, key);
        return b;
    };
    const auto arrow = [](engine::Transform* parent, engine::Vector2 position) {
        UI::CreateText(parent, "textArrow", position, {120, 120}, ">", 90, ws::kTitle)->raycastTarget = false;
    };

    // The equipment panel: the six slot buttons on the left, then the selected slot now and after.
    auto* equip = UI::CreateRect(root->transform(), "objectEquipmentUpgrade", {0, -60}, {2340, 900});
    ui->objectEquipmentUpgrade = equip->gameObject();
    engine::Transform* e = equip->transform();
    // The loop index becomes the slot number that Init binds to the button. Rows are 130 apart,
    // from y 330 down to -320.
    for (int i = 0; i < 6; ++i)
        ui->upgradeEquipButtons[static_cast<size_t>(i)] = BuildUpgradeEquipButton(
            e, "upgradeEquipButton_" + std::to_string(i), {-860, 330 - 130.0f * static_cast<float>(i)}, {520, 116});
    auto* panel = UI::CreateImage(e, "objectUpgradePanel", {330, -20}, {1500, 760}, ws::kWindowBack);
    panel->raycastTarget = false;
    engine::Transform* p = panel->transform();
    ui->equipItemSlot = BuildEquipItemSlot(p, "equipItemSlot", {-380, 250}, 160);
    ui->textCurItemName = UI::CreateText(p, "textCurItemName", {-380, 125}, {560, 60}, "", 38);
    ui->transformItemStat = statLines(p, "transformItemStat", {-380, -35});
    arrow(p, {0, 90});
    ui->equipItemSlot_After = BuildEquipItemSlot(p, "equipItemSlot_After", {380, 250}, 160);
    ui->textCurItemName_After = UI::CreateText(p, "textCurItemName_After", {380, 125}, {560, 60}, "", 38);
    ui->transformItemStat_After = statLines(p, "transformItemStat_After", {380, -35});
    ui->textNeedGold = priceLine(p, "textNeedGold", {-450, -205}, "ItemIcon/90000");
    ui->textNeedStone = priceLine(p, "textNeedStone", {250, -205}, "ItemIcon/99990");
    // The four buttons are 300 wide and 360 apart. The five- and ten-level ones may be hidden at
    // run time, and the others keep their places.
    ui->buttonAllUpgrade = buyButton(p, "buttonAllUpgrade", {-540, -305}, "전체 강화", Color(0.8f, 0.55f, 0.2f, 1));
    ui->buttonUpgrade_Ten = buyButton(p, "buttonUpgrade_Ten", {-180, -305}, "10회 강화", ws::kButton);
    ui->buttonUpgrade_Five = buyButton(p, "buttonUpgrade_Five", {180, -305}, "5회 강화", ws::kButton);
    ui->buttonUpgrade = buyButton(p, "buttonUpgrade", {540, -305}, "강화", ws::kButton);

    // The shield panel: the shield now and after.
    auto* shield = UI::CreateImage(root->transform(), "objectShieldUpgrade", {0, -80}, {1800, 760}, ws::kWindowBack);
    shield->raycastTarget = false;
    ui->objectShieldUpgrade = shield->gameObject();
    engine::Transform* s = shield->transform();
    ui->imageShieldIcon = UI::CreateImage(s, "imageShieldIcon", {-450, 250}, {160, 160});
    ui->textCurShieldUpgrade = UI::CreateText(s, "textCurShieldUpgrade", {-450, 125}, {560, 60}, "", 38);
    ui->transformShieldStat = statLines(s, "transformShieldStat", {-450, -35});
    arrow(s, {0, 90});
    ui->imageShieldIcon_After = UI::CreateImage(s, "imageShieldIcon_After", {450, 250}, {160, 160});
    ui->textCurShieldUpgrade_After = UI::CreateText(s, "textCurShieldUpgrade_After", {450, 125}, {560, 60}, "", 38);
    ui->transformShieldStat_After = statLines(s, "transformShieldStat_After", {450, -35});
    for (engine::Image* icon : {ui->imageShieldIcon, ui->imageShieldIcon_After}) icon->raycastTarget = false;
    ui->textShieldNeedGold = priceLine(s, "textShieldNeedGold", {-450, -205}, "ItemIcon/90000");
    // The shield is paid for with its own kind of stone, hence a different icon from the one on
    // the equipment panel.
    ui->textShieldNeedStone = priceLine(s, "textShieldNeedStone", {250, -205}, "ItemIcon/99992");
    ui->buttonShieldUpgrade_Ten = buyButton(s, "buttonShieldUpgrade_Ten", {-360, -305}, "10회 강화", ws::kButton);
    ui->buttonShieldUpgrade_Five = buyButton(s, "buttonShieldUpgrade_Five", {0, -305}, "5회 강화", ws::kButton);
    ui->buttonShieldUpgrade = buyButton(s, "buttonShieldUpgrade", {360, -305}, "강화", ws::kButton);

    // Hangs from the root rather than from a panel, so one effect serves purchases on both tabs
    // and is not switched off with either panel.
    auto* effect = UI::CreateRect(root->transform(), "particleUpgradeEffect", {330, 200}, {10, 10});
    ui->particleUpgradeEffect = effect->gameObject()->AddComponent<engine::ParticleSystem>();
    // This activation triggers Awake, and with it Init, which ends by closing the window; the
    // caller therefore receives a bound, closed screen.
    root->gameObject()->SetActive(true);
    return ui;
}
