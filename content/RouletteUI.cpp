/*
 * Runs a prize wheel that is turned once or ten times for points, with a free single turn when one
 * is available. SpinRoulette rolls the sections first, sorts the prizes into currencies and items
 * the game grants itself, and hands both to purchase::Buy with callbacks for granting and
 * finishing. A single spin ends when the wheel has stopped and the payment is answered, in
 * whichever order; FinishSingle joins the two. Ten spins skip the wheel and show their merged
 * prizes at once. bIsRunning blocks new spins and closing from the press until that end, and the
 * shared alive_ flag tells late callbacks whether the window still exists.
 */
#include "content/RouletteUI.h"

#include <cmath>
#include <string>

#include "content/DailyRewards.h"
#include "content/MissionRewardUI.h"
#include "content/NoticeUI.h"
#include "core/GameManager.h"
#include "core/LocalizedText.h"
#include "core/Purchase.h"
#include "core/UISound.h"
#include "core/WidgetStyle.h"
#include "engine/base/Log.h"
#include "engine/text/Format.h"
#include "engine/text/Random.h"
#include "engine/tween/Tween.h"
#include "engine/ui/UI.h"
#include "data/ItemDatabase.h"
#include "data/Inventory.h"
#include "equipment/ItemSlot.h"

namespace {

std::string Localized(const std::string& key) {
    const engine::Locale locale = GameManager::instance ? GameManager::instance->currentLocale
                                                        : engine::LocaleTable::Instance().GetLocale();
    return engine::LocaleTable::Instance().Get(key, locale);
}

// The wheel's sections in order: item id, count, percentage. The boxes are Epic.
struct Section {
    int nItemId;
    int nCount;
    float fPercent;
};
// The position in this table is the section number used by the wheel, the prize list and the
// probabilities. The percentages add up to 100, which SectionForRoll relies on to cover every
// roll.
constexpr Section kSections[RouletteUI::kSectionCount] = {
    {90003, 50, 30}, {99990, 30, 20}, {99991, 30, 20}, {99992, 15, 20},
    {90003, 125, 5}, {90006, 1, 3},   {90003, 250, 1}, {90007, 1, 1},
};

const char* RatingName(ItemRating r) {
    switch (r) {
        case ItemRating::Normal: return "Normal";
        case ItemRating::Rare: return "Rare";
        case ItemRating::Unique: return "Unique";
        case ItemRating::Legend: return "Legend";
        case ItemRating::Epic: return "Epic";
    }
    return "Normal";
}

}  // namespace

// ---- RouletteSlotInfo ----

std::string RouletteSlotInfo::Describe(const Item& item, float fPercent) {
    std::string name;
    // These items get a fixed text of their own; the others use their display name.
    switch (item.nItemID) {
        case 90003: name = Localized("펫 경험치"); break;
        case 99990: name = Localized("장비 강화석"); break;
        case 99991: name = Localized("스킬 강화석"); break;
        case 99992: name = Localized("방어벽 강화석"); break;
        case 90006: name = "T3 " + Localized("Normal~Epic 랜덤 장비 상자"); break;
        case 90007: name = "T4 " + Localized("Normal~Epic 랜덤 장비 상자"); break;
        default: name = item.DisplayName(); break;
    }
    // For the first section this gives the name, "50", the counting word and, on a second line,
    // "(30.0%)".
    return name + " " + std::to_string(item.nItemCount) + " " + Localized("개") + "\n(" +
           engine::ToStringF(fPercent, 1) + "%)";
}

void RouletteSlotInfo::SetData(const Item& item, float fPercent) {
    if (itemSlot) itemSlot->JustSetData(item);
    if (textItemDes) textItemDes->SetText(Describe(item, fPercent));
}

// ---- RouletteUI ----

RouletteUI::~RouletteUI() { *alive_ = false; }

// Builds listItem and sectionProbabilities side by side, one entry for each section, so that one
// index serves both.
void RouletteUI::FillPrizes() {
    sectionProbabilities.clear();
    listItem.clear();
    for (const Section& s : kSections) {
        sectionProbabilities.push_back(s.fPercent);
        // A box is looked up with its Epic rating first; if that row is missing, the lookup by id
        // alone is used, as for the other items.
        const Item* row = Item::IsBoxId(s.nItemId) ? ItemDatabase::Get().GetItemInfo(s.nItemId, ItemRating::Epic) : nullptr;
        std::optional<Item> copy = row ? std::optional<Item>(row->ShallowCopy()) : ItemDatabase::Get().GetItemInfo(s.nItemId);
        if (!copy) {
            engine::Log::Error("RouletteUI: item " + std::to_string(s.nItemId) + " is not in the item table");
            // An empty item fills the gap. Skipping the entry would shift all later prizes against
            // their sections and probabilities.
            copy = Item();
        }
        // Count and rating are changed on the copy, so the database row keeps its own values.
        copy->nItemCount = s.nCount;
        if (Item::IsBoxId(s.nItemId)) {
            copy->eItemRating = ItemRating::Epic;
            // Called after the rating has changed so that the name and description are set for
            // Epic.
            copy->SetItemNameAndDes();
        }
        listItem.push_back(*copy);
    }
}

void RouletteUI::Awake() {
    // Has to come first: the prize rows below are filled from the lists it builds.
    FillPrizes();
    itemSlots.clear();
    if (transformContents)
        for (engine::Transform* t : transformContents->children())
            if (auto* slot = t->gameObject()->GetComponent<ItemSlot>()) itemSlots.push_back(slot);
    rouletteSlotInfos.clear();
    if (transformContents_SlotInfo)
        for (engine::Transform* t : transformContents_SlotInfo->children())
            if (auto* row = t->gameObject()->GetComponent<RouletteSlotInfo>()) rouletteSlotInfos.push_back(row);
    for (size_t i = 0; i < rouletteSlotInfos.size() && i < listItem.size(); ++i)
        rouletteSlotInfos[i]->SetData(listItem[i], sectionProbabilities[i]);
    sectionAngle = 360.0f / static_cast<float>(kSectionCount);
    if (buttonRoulette_One) buttonRoulette_One->onClick.AddListener([this] { SpinRoulette(1); });
    if (buttonRoulette_Ten) buttonRoulette_Ten->onClick.AddListener([this] { SpinRoulette(10); });
    if (buttonProbability) buttonProbability->onClick.AddListener([this] { PushNotice(); });
    if (buttonClose) buttonClose->onClick.AddListener([this] { Hide(); });
    if (rouletteWheel) rouletteWheel->SetLocalRotation(0);
    // Closes directly, since Hide would play its sound and refuses while a spin is running.
    CloseWindow();
}

void RouletteUI::OnDisable() {
    // A turn cut short by the window going away ends as if the wheel had stopped.
    if (rouletteWheel && nSpinSection_ >= 0 && !bWheelStopped_) {
        // Once the tween is killed its completion can no longer be counted on, so the stop is
        // recorded here by hand. If the payment is still open, FinishSingle returns without effect
        // and the purchase's done callback calls it again.
        engine::Tweens::Kill(rouletteWheel);
        bWheelStopped_ = true;
        FinishSingle();
    }
}

void RouletteUI::Show() {
    bIsRunning = false;
    transform()->SetAsLastSibling();
    OpenWindow();
    UpdateRouletteButtonState();
    UpdatePriceText();
    for (size_t i = 0; i < itemSlots.size() && i < listItem.size(); ++i) {
        itemSlots[i]->SetData(listItem[i]);
        itemSlots[i]->ShowItem();
    }
    // The descriptions are written anew each time, so they follow a language changed since the
    // last opening.
    for (size_t i = 0; i < rouletteSlotInfos.size() && i < listItem.size(); ++i)
        rouletteSlotInfos[i]->SetData(listItem[i], sectionProbabilities[i]);
}

void RouletteUI::Hide() {
    // Neither the close button nor another caller of Hide can close the window during a spin.
    if (bIsRunning) return;
    PlayUISound(AudioManager::Sfx::PopUpClose);
    CloseWindow();
}

void RouletteUI::SetNotice(bool bIsActive) {
    if (objectNotice) objectNotice->SetActive(bIsActive);
}

void RouletteUI::PushNotice() {
    PlayUISound(AudioManager::Sfx::ButtonTouch);
    GameManager* hub = GameManager::instance;
    if (!AcceptTouch() || !hub->noticeUI) return;
    hub->noticeUI->transform()->SetAsLastSibling();  // over the roulette
    hub->noticeUI->SetPopupText(NoticeType::EquipRandomBox);
}

// Without a GameManager the count is 0 and both buttons are off. The state of a running spin is
// not considered here; SpinRoulette checks that itself.
void RouletteUI::UpdateRouletteButtonState() {
    GameManager* hub = GameManager::instance;
    const int left = hub ? hub->nDailyRouletteCount : 0;
    if (textDailyRouletteCountLeft)
        textDailyRouletteCountLeft->SetText(Localized("일일 잔여 룰렛 횟수") + " : " + std::to_string(left));
    if (buttonRoulette_Ten) buttonRoulette_Ten->SetInteractable(left >= 10);
    if (buttonRoulette_One) buttonRoulette_One->SetInteractable(left >= 1);
}

void RouletteUI::UpdatePriceText() {
    const bool free = GameManager::instance && GameManager::instance->bIsCanFreeRoulette;
    if (objectFree) objectFree->SetActive(free);
    if (objectPrice) objectPrice->SetActive(!free);
}

// Accepts 1 or 10 spins and ignores the call while another spin runs or when too few daily spins
// are left. A free spin also needs at least one left, although it does not use one up.
void RouletteUI::SpinRoulette(int nCount) {
    PlayUISound(AudioManager::Sfx::ButtonTouch);
    GameManager* hub = GameManager::instance;
    if (!hub || bIsRunning || hub->nDailyRouletteCount < nCount || (nCount != 1 && nCount != 10)) return;
    bIsRunning = true;
    if (rouletteWheel) {
        engine::Tweens::Kill(rouletteWheel);
        // Each turn starts from 0, because the target angle is counted from the wheel's upright
        // position.
        rouletteWheel->SetLocalRotation(0);
    }
    const int price = nCount == 1 ? kPriceOne : kPriceTen;
    // The free turn applies to a single spin only; ten spins are charged even while it is
    // available.
    const bool free = nCount == 1 && hub->bIsCanFreeRoulette;
    // Used up before anything is granted: a second press meanwhile finds it taken.
    if (free) hub->bIsCanFreeRoulette = false;

    // The wheel is rolled first, so that what it gives is known before it is paid for: the
    // currencies are granted on the back end, the rest (equipment) by the game.
    std::vector<int> sections;
    std::vector<Item> prizes;
    for (int k = 0; k < nCount; ++k) {
        const int i = GetRandomWinningSection();
        const Item& section = listItem[static_cast<size_t>(i)];
        // A box is opened at the roll, so the prize is already the piece of equipment, while the
        // section number still points to the box on the wheel.
        Item prize = OpenPrize(section);
        if (nCount > 1 && section.IsBox()) {
            engine::Log::Info("획득 아이템 : " + prize.GetItemName());
            engine::Log::Info(std::string("획득 아이템 등급 : ") + RatingName(prize.eItemRating));
        }
        sections.push_back(i);
        prizes.push_back(prize);
    }
    const std::vector<Item> merged = MergePrizes(prizes);
    // Shared between two callbacks: grant cuts the list down to what was really handed out, and
    // done reads the result.
    auto own = std::make_shared<std::vector<Item>>();  // what the game grants itself, with its spins
    auto ownSpins = std::make_shared<std::vector<int>>();
    purchase::Order order;
    order.who = "RouletteUI";
    // With no cost entry the free spin goes through the same purchase steps as a charged one.
    if (!free) order.costs = {{CurrencyType::Point, price}};
    order.bReadBalanceFirst = true;
    // Every spin may land on an equipment box, so each needs a free bag slot.
    order.room = [nCount] {
        GameManager* hub = GameManager::instance;
        return hub && hub->inventory && hub->inventory->CheckInventory(nCount);
    };
    // One unit is one spin, so the number reported to done can be compared with nCount directly.
    order.units = nCount;
    for (const Item& m : merged) {
        int spins = 0;
        // Counts how many spins are behind a merged prize. If item 90003 came three times with 50
        // and once with 125, the merged entry holds 275 and stands for 4 spins. Equipment is never
        // merged, so each piece stands for one.
        for (const Item& p : prizes) spins += !p.IsEquipment() && p.nItemID == m.nItemID ? 1 : 0;
        if (m.IsEquipment()) spins = 1;
        // Whatever maps to a currency is listed for the back end to grant; the rest waits in own,
        // with its spins at the same position in ownSpins.
        if (const auto currency = daily::CurrencyOfItem(m.nItemID)) {
            order.serverGrants.push_back({*currency, m.nItemCount, spins});
        } else {
            own->push_back(m);
            ownSpins->push_back(spins);
        }
    }
    auto alive = alive_;
    // Grants the game's own part and reports the number of spins it covers. It works on
    // GameManager and the captured lists, so the items are handed out even if the window has gone;
    // only the wheel needs the window.
    order.grant = [this, alive, nCount, free, sections, own, ownSpins](std::function<void(int)> granted) {
        GameManager* hub = GameManager::instance;
        if (!hub) return granted(0);
        // Taken before the items are granted; done adds back the spins that were not fulfilled.
        if (!free) hub->nDailyRouletteCount -= nCount;
        int spins = 0;
        std::vector<Item> kept;
        for (size_t k = 0; k < own->size(); ++k) {
            const Item& p = (*own)[k];
            bool ok = false;
            if (p.nItemID == 99999) {
                hub->AddPlayerExp(p.nItemCount);
                ok = true;
            } else if (p.IsEquipment()) {
                ok = hub->AddEquipItem(p.nItemID, p.eItemRating, 1);
                if (!ok) engine::Log::Warning("RouletteUI: the inventory did not take item " + std::to_string(p.nItemID));
            }
            // An item that was not taken is left out of both the shown list and the spin count, so
            // its spin is not reported as granted.
            if (ok) {
                spins += (*ownSpins)[k];
                kept.push_back(p);
            }
        }
        *own = kept;
        // Saved as the wheel starts: closing the game meanwhile keeps the prize.
        hub->UpdateData();
        // The wheel starts here rather than at the press, so a purchase that never gets to its
        // grant step does not turn it.
        if (*alive && nCount == 1) StartWheel(sections[0]);
        granted(spins);
    };
    order.alive = [alive] { return *alive; };
    // Settles the order: it gives back what was not used, then shows the prizes. It uses the
    // window without a check of its own, which is what order.alive is supplied for.
    order.done = [this, nCount, free, price, merged, own](purchase::Outcome outcome, int granted) {
        GameManager* hub = GameManager::instance;
        if (!hub) return;
        const bool charged = !purchase::NothingCharged(outcome);
        if (!charged) {
            if (outcome != purchase::Outcome::NoRoom) engine::Log::Info("포인트 소모 실패:" + std::to_string(price));
            // Nothing was paid, so the free turn is available again and the window is released for
            // another try.
            if (free) hub->bIsCanFreeRoulette = true;
            bIsRunning = false;
        } else if (granted < nCount) {
            // The spins given back are spins again.
            if (free) hub->bIsCanFreeRoulette = true;
            else hub->nDailyRouletteCount += nCount - granted;
            hub->UpdateData();
        }
        // What is shown is what was paid: everything, or the game's own part when the back end
        // refused its currencies.
        const std::vector<Item> shown = outcome == purchase::Outcome::Granted ? merged : *own;
        if (charged && nCount == 1) {
            // Only recorded at this point. FinishSingle shows the prize now if the wheel has
            // already stopped, otherwise OnSpinComplete or OnDisable does so later.
            singlePaid_ = granted > 0;
            FinishSingle();
        } else if (charged) {
            tenPaid_ = granted > 0 ? shown : std::vector<Item>{};
            ShowTenSpins();
        }
        hub->UpdateCurrencyUI();
        UpdateRouletteButtonState();
        UpdatePriceText();
    };
    // Set before Buy, because the callbacks started by it lead to FinishSingle, which shows this
    // item.
    if (nCount == 1) itemDisplay = prizes[0];
    purchase::Buy(std::move(order));
    hub->UpdateCurrencyUI();
    UpdateRouletteButtonState();
    UpdatePriceText();
}

// Walks the running total until it reaches the roll. For the wheel the totals are 30, 50, 70, 90,
// 95, 98, 99 and 100, so a roll of 72.5 stops at 90 and gives section 3, and a roll of exactly 30
// still gives section 0. A roll above the total, or an empty list, falls back to section 0.
int RouletteUI::SectionForRoll(float r, const std::vector<float>& probabilities) {
    float sum = 0;
    for (size_t i = 0; i < probabilities.size(); ++i) {
        sum += probabilities[i];
        if (sum >= r) return static_cast<int>(i);
    }
    return 0;
}

int RouletteUI::GetRandomWinningSection() {
    const float r = engine::Random::Range(0.0f, 100.0f);
    engine::Log::Info("랜덤 : " + engine::ToStringDefault(r));
    return SectionForRoll(r, sectionProbabilities);
}

// Turns a box into a random piece of equipment of the box's tier, with a rating drawn from the
// box's own rating; other prizes are copied as they are. If no equipment can be found, the
// unopened box itself is returned.
Item RouletteUI::OpenPrize(const Item& prize) {
    if (!prize.IsBox()) return prize.ShallowCopy();
    GameManager* hub = GameManager::instance;
    const Item* row = ItemDatabase::Get().GetRandomTierItem(prize.nItemTier);
    if (!row || !hub) {
        engine::Log::Error("RouletteUI: no equipment of tier " + std::to_string(prize.nItemTier));
        return prize.ShallowCopy();
    }
    Item item = row->ShallowCopy();
    item.SetItemRating(hub->GetRandomItemRating(prize.eItemRating));
    item.nItemCount = 1;
    return item;
}

// Adds up equal items in the order they first appear: 50 and 125 of item 90003 become one entry of
// 175. Equipment is kept piece by piece, since two with the same id can differ in rating.
std::vector<Item> RouletteUI::MergePrizes(const std::vector<Item>& prizes) {
    std::vector<Item> out;
    for (const Item& p : prizes) {
        bool merged = false;
        if (!p.IsEquipment())
            for (Item& e : out)
                if (!e.IsEquipment() && e.nItemID == p.nItemID) {
                    e.nItemCount += p.nItemCount;
                    merged = true;
                    break;
                }
        if (!merged) out.push_back(p.ShallowCopy());
    }
    return out;
}

void RouletteUI::StartWheel(int nSection) {
    nSpinSection_ = nSection;
    bWheelStopped_ = false;
    // Clears the answer of the spin before; a leftover value would let FinishSingle end this turn
    // before its own payment is answered.
    singlePaid_.reset();
    // Without a wheel there is nothing to wait for, so the turn counts as stopped right away.
    if (!rouletteWheel) {
        OnSpinComplete(nSection);
        return;
    }
    engine::Tweens::DOLocalRotate(rouletteWheel, TargetAngle(nSection), spinDuration)
        .SetEase(engine::Ease::OutQuart)
        .OnComplete([this, alive = alive_, nSection] {
            // The tween may outlive the window, so the flag is checked before any member is used.
            if (*alive) OnSpinComplete(nSection);
        });
}

void RouletteUI::OnSpinComplete(int nSection) {
    engine::Log::Info("🎉 룰렛 당첨 슬롯: " + std::to_string(nSection));
    if (nSection >= 0 && nSection < static_cast<int>(sectionProbabilities.size()))
        engine::Log::Info("확률 : " + engine::ToStringDefault(sectionProbabilities[static_cast<size_t>(nSection)]));
    bWheelStopped_ = true;
    FinishSingle();
}

void RouletteUI::FinishSingle() {
    // Called from both the wheel's side and the payment's side. The first call finds the other
    // half missing and returns; the second one goes through.
    if (nSpinSection_ < 0 || !bWheelStopped_ || !singlePaid_) return;
    // Marks the turn as finished before anything is shown, so a further call, such as one from
    // OnDisable, does not show the prize twice.
    nSpinSection_ = -1;
    GameManager* hub = GameManager::instance;
    // An unpaid spin shows no prize, but the lines below still release the window.
    if (hub && *singlePaid_ && hub->missionRewardUI) {
        hub->missionRewardUI->transform()->SetAsLastSibling();
        hub->missionRewardUI->SetData(itemDisplay);
    }
    if (hub) hub->UpdateCurrencyUI();
    bIsRunning = false;
    UpdateRouletteButtonState();
}

// Needs no wheel stop, so done calls it directly. An empty list means that nothing was granted:
// the pop-up stays closed and only the window is released.
void RouletteUI::ShowTenSpins() {
    GameManager* hub = GameManager::instance;
    if (hub && hub->missionRewardUI && !tenPaid_.empty()) {
        hub->missionRewardUI->transform()->SetAsLastSibling();
        hub->missionRewardUI->SetData(tenPaid_);
    }
    tenPaid_.clear();
    bIsRunning = false;
    UpdateRouletteButtonState();
}

// ---- the window's widgets ----

RouletteUI* BuildRouletteUI(engine::Transform* canvas, engine::Transform* rouletteButton) {
    using engine::Color;
    using engine::UI;
    const Color kTitle(1, 0.85f, 0.35f, 1);
    auto* root = UI::CreateStretched(canvas, "rouletteUI");
    // Inactive until all widgets and fields are set, as Awake collects the slots and connects the
    // buttons from them.
    root->gameObject()->SetActive(false);
    auto* ui = root->gameObject()->AddComponent<RouletteUI>();
    UI::CreateImage(root->transform(), "Background", {0, 0}, {2340, 1110}, Color(0, 0, 0, 0.7f));
    auto* box = UI::CreateImage(root->transform(), "objectBox", {0, -10}, {2160, 1000}, Color(0.13f, 0.15f, 0.21f, 1));
    engine::Transform* b = box->transform();
    auto* title = UI::CreateText(b, "textTitle", {0, 440}, {800, 80}, "", 56, kTitle);
    title->raycastTarget = false;
    LocalizedText::Attach(title, "룰렛");

    // The wheel turns under a fixed pointer at its top; section i sits at 90 - 45 i degrees, so a
    // turn of 1800 + 45 i degrees brings it under the pointer.
    auto* wheel = UI::CreateImage(b, "rouletteWheel", {-520, -30}, {720, 720}, Color::White(), "UI/RouletteWheel");
    wheel->raycastTarget = false;
    ui->rouletteWheel = wheel->transform();
    // A child of the wheel, so the prize cards turn together with it.
    auto* contents = UI::CreateRect(wheel->transform(), "transformContents", {0, 0}, {720, 720});
    ui->transformContents = contents->transform();
    for (int i = 0; i < RouletteUI::kSectionCount; ++i) {
        // Section 0 is at the top and the others follow clockwise: section 2 comes to 0 degrees,
        // which is (260, 0), the right-hand side.
        const float rad = (90.0f - 45.0f * static_cast<float>(i)) * 3.14159265f / 180.0f;
        BuildItemSlot(contents->transform(), "itemSlot_" + std::to_string(i),
                      {260.0f * std::cos(rad), 260.0f * std::sin(rad)}, 120);
    }
    UI::CreateImage(b, "imagePointer", {-520, 355}, {60, 70}, Color::White(), "UI/RoulettePointer")
        ->raycastTarget = false;

    // The prize list, two columns of four.
    auto* list = UI::CreateRect(b, "transformContents_SlotInfo", {470, 40}, {1100, 620});
    ui->transformContents_SlotInfo = list->transform();
    for (int i = 0; i < RouletteUI::kSectionCount; ++i) {
        // Sections 0 to 3 fill the left column from the top and 4 to 7 the right one; section 5 is
        // at (280, 75).
        const float x = i < 4 ? -270.0f : 280.0f;
        const float y = 225.0f - 150.0f * static_cast<float>(i % 4);
        auto* rowRect = UI::CreateRect(list->transform(), "rouletteSlotInfo_" + std::to_string(i), {x, y}, {530, 140});
        auto* row = rowRect->gameObject()->AddComponent<RouletteSlotInfo>();
        row->itemSlot = BuildItemSlot(rowRect->transform(), "itemSlot", {-200, 0}, 110);
        // RouletteSlotInfo fills this card with JustSetData and does not call ShowItem, so it is
        // made visible at full size here.
        row->itemSlot->gameObject()->SetActive(true);
        row->itemSlot->transform()->SetLocalScale({1, 1, 1});
        row->textItemDes = UI::CreateText(rowRect->transform(), "textItemDes", {70, 0}, {400, 130}, "", 28,
                                          Color::White(), engine::TextAnchor::MiddleLeft);
        row->textItemDes->raycastTarget = false;
    }

    ui->textDailyRouletteCountLeft = UI::CreateText(b, "textDailyRouletteCountLeft", {470, -330}, {900, 60}, "", 36, kTitle);
    ui->textDailyRouletteCountLeft->raycastTarget = false;
    ui->buttonRoulette_One = UI::CreateButton(b, "buttonRoulette_One", {230, -430}, {420, 110}, "",
                                              Color(0.3f, 0.6f, 1, 1));
    auto* oneLabel = UI::CreateText(ui->buttonRoulette_One->transform(), "textOne", {0, 22}, {400, 50}, "", 34);
    oneLabel->raycastTarget = false;
    LocalizedText::Attach(oneLabel, "1회 돌리기");
    auto* free = UI::CreateText(ui->buttonRoulette_One->transform(), "objectFree", {0, -25}, {400, 46}, "", 32, kTitle);
    free->raycastTarget = false;
    LocalizedText::Attach(free, "무료");
    ui->objectFree = free->gameObject();
    // Lies in the same place as objectFree; UpdatePriceText shows one of the two and hides the
    // other.
    auto* price = UI::CreateRect(ui->buttonRoulette_One->transform(), "objectPrice", {0, -25}, {400, 46});
    UI::CreateImage(price->transform(), "imagePriceIcon", {-70, 0}, {44, 44}, Color::White(), "ItemIcon/Point")
        ->raycastTarget = false;
    UI::CreateText(price->transform(), "textPrice", {30, 0}, {160, 46}, engine::ToStringN(RouletteUI::kPriceOne, 0), 32)
        ->raycastTarget = false;
    ui->objectPrice = price->gameObject();
    ui->buttonRoulette_Ten = UI::CreateButton(b, "buttonRoulette_Ten", {710, -430}, {420, 110}, "",
                                              Color(0.85f, 0.45f, 0.2f, 1));
    auto* tenLabel = UI::CreateText(ui->buttonRoulette_Ten->transform(), "textTen", {0, 22}, {400, 50}, "", 34);
    tenLabel->raycastTarget = false;
    LocalizedText::Attach(tenLabel, "10회 돌리기");
    UI::CreateImage(ui->buttonRoulette_Ten->transform(), "imagePriceIcon", {-70, -25}, {44, 44}, Color::White(),
                    "ItemIcon/Point")
        ->raycastTarget = false;
    UI::CreateText(ui->buttonRoulette_Ten->transform(), "textPrice", {30, -25}, {160, 46},
                   engine::ToStringN(RouletteUI::kPriceTen, 0), 32)
        ->raycastTarget = false;
    ui->buttonProbability = UI::CreateButton(b, "buttonProbability", {820, 440}, {90, 90}, "?",
                                             Color(0.3f, 0.45f, 0.7f, 1));
    widgetstyle::Apply(ui->buttonProbability, widgetstyle::Corner::Help);
    ui->buttonClose = UI::CreateButton(b, "buttonClose", {980, 440}, {110, 90}, "X", Color(0.6f, 0.3f, 0.3f, 1));
    widgetstyle::Apply(ui->buttonClose, widgetstyle::Corner::Close);
    if (rouletteButton) {
        auto* dot = widgetstyle::AlertBadge(rouletteButton, "objectNotice", {80, 50});
        dot->raycastTarget = false;
        // The dot starts hidden and appears only through SetNotice.
        dot->gameObject()->SetActive(false);
        ui->objectNotice = dot->gameObject();
    }
    root->gameObject()->SetActive(true);
    return ui;
}
