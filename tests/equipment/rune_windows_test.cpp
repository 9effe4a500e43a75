/*
 * Drives the rune windows of the main scene with taps, the back key and counted frames, and
 * compares what they show with the pet's record and the rune inventory. The base fixture builds a
 * pet panel tied to the inventory window: a tap on a panel slot chooses the slot and opens the
 * window, and equip or release then moves rune ids between the pet's six slots and the held list.
 * Tests that write to the record or the list directly call SetData or open a window afterwards, so
 * that the screen is drawn from the new state. Two derived fixtures reuse this scene for the merge
 * windows and for the timed reveal of drawn runes.
 */
#include <array>
#include <string>
#include <vector>

#include "apps/game/Scenes.h"
#include "data/ContentEnums.h"
#include "content/NoticeUI.h"
#include "core/hub_fixture.h"
#include "core/PopUpUI.h"
#include "engine/ui/Image.h"
#include "equipment/PetRuneSlots.h"
#include "equipment/RuneAutoMixResult.h"
#include "equipment/RuneAutoMixUI.h"
#include "equipment/RuneDetailSlot.h"
#include "equipment/RuneDrawResultListUI.h"
#include "data/RuneInventory.h"
#include "equipment/RuneInventorySlot.h"
#include "equipment/RuneInventoryUI.h"
#include "equipment/RuneSlot.h"
#include "equipment/SelectRuneInfo.h"
#include "data/PetDatabase.h"
#include "data/PetStat.h"

namespace {

// Ids are rating * 10000 + kind, so 30014 is rating 3 (Unique) with kind 14 (AllStat).
constexpr int kNormalStr = 10000;  // Normal StrPer
constexpr int kRareDex = 20001;
constexpr int kUniqueAll = 30014;
constexpr int kLegendDefIgnore = 40010;
constexpr int kEpicHp = 50017;

// The main scene with the rune windows, the starting pet (index 2) shown in a rune panel as the
// pet information window shows it, and the English texts.
class RuneWindows : public HubScene {
protected:
    void SetUp() override {
        // The base set-up comes first, since the lines below already use the hub. The locale is
        // then set both in the table and in the hub's own field.
        HubScene::SetUp();
        engine::LocaleTable::Instance().SetLocale(engine::Locale::English);
        hub->currentLocale = engine::Locale::English;
        window = Get<RuneInventoryUI>("runeInventoryUI");
        ASSERT_NE(window, nullptr);
        panel = BuildPetRuneSlots(Find("Canvas")->transform(), {0, 0}, {700, 200}, window);
        // Keeps every pet index the panel reports, so a test can tell one redraw from several.
        panel->onRunesChanged = [this](int index) { redrawnPets.push_back(index); };
        Frame();
        // 60 is the level of the last slot, so all six are open unless a test lowers it.
        pet().nLevel = 60;
        panel->SetData(kPet);
    }

    static constexpr int kPet = 2;
    // A reference into the hub's list: writing through it changes the record the windows read, but
    // redraws nothing.
    PetDataInfo& pet() { return hub->petDataInfoList[kPet]; }
    RuneInventory& runes() { return *hub->runeinventory; }
    std::vector<int> HeldIds() {
        std::vector<int> ids;
        for (const Rune& r : runes().runeList) ids.push_back(r.GetRuneID());
        return ids;
    }
    void Hold(const std::vector<int>& ids) {
        // A failed ASSERT leaves only this helper, not the calling test. The runes before the
        // refused one stay in the inventory.
        for (int id : ids) ASSERT_TRUE(runes().AddRune(id)) << id;
    }
    // The parentheses matter: they give `count` copies of `id`, where braces would give a list of
    // just the two numbers.
    void HoldMany(int id, int count) { Hold(std::vector<int>(count, id)); }
    // Opens the rune window from pet slot `slot`.
    void OpenSlot(int slot) {
        // Hidden first, so that the check at the end proves this very tap opened the window.
        if (window->IsShown()) window->Hide();
        Cool();
        TapIn(panel->gameObject(), "runeSlot_" + std::to_string(slot));
        ASSERT_TRUE(window->IsShown());
    }
    void TapWindow(const std::string& path) {
        Cool();
        TapIn(window->gameObject(), path);
    }
    // Cells follow the order of runeList, so the index is also the rune's place in the inventory.
    void TapCell(int index) { TapWindow("objectBox/scrollRuneInventory/Viewport/Content/runeInventorySlot_" + std::to_string(index)); }
    // A tap near the lower-left corner of the screen, on whatever backdrop is there.
    void TapCorner() {
        Cool();
        TapAt({30, 30});
    }
    // A null or hidden text gives "<hidden>", so words left over in a switched-off panel cannot
    // pass for shown ones. The whole chain of parents counts, not just the text's own flag.
    std::string Shown(engine::Text* t) const { return t && t->gameObject()->activeInHierarchy() ? t->text() : "<hidden>"; }
    // The sentence of the pop-up now open, or empty.
    std::string OpenPopUp() const {
        // The pool keeps closed pop-ups as inactive objects, so only an active one counts. Without
        // a pool the list is empty and so is the answer.
        for (auto* p : Find("popupPoolManager") ? Find("popupPoolManager")->GetComponentsInChildren<PopUpUI>() : std::vector<PopUpUI*>{})
            if (p->gameObject()->activeInHierarchy()) return p->textSentence->text();
        return {};
    }

    RuneInventoryUI* window = nullptr;
    PetRuneSlots* panel = nullptr;
    std::vector<int> redrawnPets;
};

TEST_F(RuneWindows, PetSlotsLockBelowTheirLevelAndShowTheirRunes) {
    struct Case {
        int level;
        std::vector<bool> locked;
    };
    // The limits are inclusive: level 5 opens slot 0 and level 4 does not. At 29 the slots for 5,
    // 10 and 15 are open, and the one for 30 is still a level away.
    const Case cases[] = {
        {4, {true, true, true, true, true, true}},
        {5, {false, true, true, true, true, true}},
        {29, {false, false, false, true, true, true}},
        {60, {false, false, false, false, false, false}},
    };
    for (const Case& c : cases) {
        pet().nLevel = c.level;
        // The panel was last filled at level 60, so the first case has to bring all the covers
        // back and the later ones take them off again.
        panel->SetData(kPet);
        for (int i = 0; i < 6; ++i)
            EXPECT_EQ(panel->runeSlots[i]->objectRuneLevelLimit->activeSelf(), c.locked[i]) << "level " << c.level << " slot " << i;
    }
    const char* texts[] = {"Lv5", "Lv10", "Lv15", "Lv30", "Lv45", "Lv60"};
    for (int i = 0; i < 6; ++i) EXPECT_EQ(panel->runeSlots[i]->textRuneLevelLimit->text(), texts[i]);

    // A rune shows in its slot, with the glow only from Legend up; an empty slot shows none.
    pet().nRuneId = {kUniqueAll, kLegendDefIgnore, 0, kEpicHp, 0, 0};
    panel->SetData(kPet);
    auto icon = [&](int i) { return panel->runeSlots[i]->runeInventorySlot; };
    EXPECT_TRUE(icon(0)->gameObject()->activeSelf());
    EXPECT_FALSE(icon(0)->objectDrawRuneRatingEffect->activeSelf());
    EXPECT_TRUE(icon(1)->objectDrawRuneRatingEffect->activeSelf());
    EXPECT_TRUE(icon(3)->objectDrawRuneRatingEffect->activeSelf());
    EXPECT_FALSE(icon(2)->gameObject()->activeSelf());
    // Frames are indexed by rating - 1: Legend is rating 4, so only frame 3 may be lit.
    for (int r = 0; r < 5; ++r) EXPECT_EQ(icon(1)->objectRuneRatingSlots[r]->activeSelf(), r == 3) << "frame " << r;
}

// A locked slot's cover takes its taps and tells at which level the slot opens; the rune window
// stays closed, so nothing can be put in. An open slot opens the window as before.
TEST_F(RuneWindows, ALockedSlotTellsItsLevelAndRefusesARune) {
    // One held rune, so that the last check can show that none of the taps moved it.
    Hold({kEpicHp});
    pet().nLevel = 29;
    panel->SetData(kPet);
    struct Case {
        int slot;
        std::string popUp;  // empty: the slot is open
    };
    // Level 29 sits just under the limit of slot 3: slot 2 opens at 15 and passes, slot 3 needs 30
    // and is refused.
    const Case cases[] = {
        {0, ""},
        {2, ""},
        {3, "This slot opens at pet level 30."},
        {4, "This slot opens at pet level 45."},
        {5, "This slot opens at pet level 60."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.slot);
        if (window->IsShown()) window->Hide();
        Cool();
        TapIn(panel->gameObject(), "runeSlot_" + std::to_string(c.slot));
        EXPECT_EQ(OpenPopUp(), c.popUp);
        // Exactly one of the two happens: either the window opens or the pop-up tells the level.
        EXPECT_EQ(window->IsShown(), c.popUp.empty());
        if (!c.popUp.empty()) {
            // Equip, were it reachable, would have no slot to fill.
            EXPECT_NE(panel->nCurSelectRuneIndex, c.slot);
            // The pop-up is closed before the next case, or OpenPopUp() would read this sentence
            // again.
            for (auto* p : Find("popupPoolManager")->GetComponentsInChildren<PopUpUI>())
                if (p->gameObject()->activeInHierarchy()) p->PushNoOrOk();
            Frame();
        }
    }
    EXPECT_EQ(pet().nRuneId, (std::array<int, 6>{0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(HeldIds(), std::vector<int>{kEpicHp});
}

// A rune that an older record left in a slot the pet's level has not opened stays there: shown
// under the cover and counted in the stats.
TEST_F(RuneWindows, ARuneInALockedSlotStaysAndCounts) {
    // Slot 4 opens at 45, so at level 1 its rune is present and covered at the same time.
    pet().nLevel = 1;
    pet().nRuneId = {0, 0, 0, 0, kUniqueAll, 0};
    panel->SetData(kPet);
    EXPECT_TRUE(panel->runeSlots[4]->objectRuneLevelLimit->activeSelf());
    EXPECT_TRUE(panel->runeSlots[4]->runeInventorySlot->gameObject()->activeSelf());
    EXPECT_EQ(panel->runeDetailSlots[4]->textDescription->text(), "All Stats + 12.0");
    // Both stats start from a copy of the same table row and read the same record but for its
    // runes, so any difference comes from the rune in slot 4. The copies keep the shared row from
    // being written to.
    PetStat with = PetDatabase::Get().petList[kPet].ShallowCopy();
    with.SetPetStat(pet());
    // A copy by value: clearing its runes leaves the pet's own record as it is, which the last
    // check relies on.
    PetDataInfo bare = pet();
    bare.nRuneId.fill(0);
    PetStat without = PetDatabase::Get().petList[kPet].ShallowCopy();
    without.SetPetStat(bare);
    EXPECT_GT(with.fStr, without.fStr);
    Cool();
    // The cover also bars the way to the release button, so the rune stays where it is.
    TapIn(panel->gameObject(), "runeSlot_4");
    EXPECT_FALSE(window->IsShown());
    EXPECT_EQ(pet().nRuneId[4], kUniqueAll);
}

TEST_F(RuneWindows, EffectLinesTakeTheRatingColourAndEmptyReadsNone) {
    struct Case {
        int id;
        std::string text;
        engine::Color color;
    };
    // An empty slot reads white. Epic is the odd one: its line is red although its rating name is
    // written in orange.
    const Case cases[] = {
        {0, "None", {1, 1, 1, 1}},
        {kNormalStr, "Pet STR + 2.0%", {0, 1, 0, 1}},
        {kRareDex, "Pet DEX + 4.0%", {0, 1, 1, 1}},
        {kUniqueAll, "All Stats + 12.0", {1, 0, 1, 1}},
        {kLegendDefIgnore, "Defense Ignore + 12.0%", {1, 0, 0, 1}},
        {kEpicHp, "HP + 100.0", {1, 0, 0, 1}},  // Epic lines share Legend's red
    };
    // One line is refilled for every case, so each colour has to replace the one before it.
    RuneDetailSlot* line = panel->runeDetailSlots[0];
    for (const Case& c : cases) {
        pet().nRuneId[0] = c.id;
        panel->SetData(kPet);
        EXPECT_EQ(line->textDescription->text(), c.text) << c.id;
        EXPECT_EQ(line->textDescription->color, c.color) << c.id;
        EXPECT_EQ(line->imageSlot->color, c.color) << c.id;
    }
}

TEST_F(RuneWindows, OpeningWithoutRunesShowsTheNoticeAndSellAndEquipDoNothing) {
    OpenSlot(0);
    EXPECT_TRUE(window->objectNoneRuneNotice->activeInHierarchy());
    EXPECT_FALSE(window->objectSelect->activeInHierarchy());
    EXPECT_FALSE(window->objectCurSelectInfoPanel->activeInHierarchy());
    EXPECT_FALSE(window->objectCurEquipInfoPanel->activeInHierarchy());
    EXPECT_EQ(window->nCurSelectIndex, -1);
    EXPECT_EQ(window->textRuneInventorySlotCount->text(), "0 / 300");
    // Called directly, because the buttons sit in panels that are hidden here. Both calls meet a
    // selection of -1 and must leave the gold and the slot alone.
    window->PushSell();
    panel->PushEquip();
    EXPECT_EQ(pet().nRuneId[0], 0);
    EXPECT_EQ(hub->nCurGold, 0);
}

TEST_F(RuneWindows, OpeningSelectsTheFirstRuneAndShowsItsPrice) {
    Hold({kEpicHp, kNormalStr});
    // Written without redrawing the panel: the tap on the slot has to read the rune from the
    // record as it is now.
    pet().nRuneId[1] = kLegendDefIgnore;
    OpenSlot(1);
    EXPECT_EQ(window->nCurSelectIndex, 0);
    EXPECT_EQ(window->nCurRuneId, kLegendDefIgnore);
    EXPECT_FALSE(window->objectNoneRuneNotice->activeInHierarchy());
    EXPECT_EQ(Shown(window->textCurSelectRunePrice), "3,500");
    EXPECT_EQ(Shown(window->textCurSelectInfoDes), "HP + 100.0");
    EXPECT_EQ(Shown(window->textCurSelectRuneRating), "<color=orange>Epic</color>");
    EXPECT_EQ(Shown(window->textCurEquipInfoDes), "Defense Ignore + 12.0%");
    EXPECT_EQ(Shown(window->textCurEquipRuneRating), "<color=red>Legend</color>");
    // The selection marker is a single object that is hung under the chosen cell.
    EXPECT_EQ(window->objectSelect->transform()->parent(), window->runeInventorySlots[0]->transform());
    EXPECT_EQ(window->textRuneInventorySlotCount->text(), "2 / 300");

    // A tap on the second cell selects it.
    TapCell(1);
    EXPECT_EQ(window->nCurSelectIndex, 1);
    EXPECT_EQ(Shown(window->textCurSelectRunePrice), "100");
}

TEST_F(RuneWindows, SellingPaysGoldAndKeepsTheSelectionOnAHeldRune) {
    // One rune of each rating in rising order, so the prices by index are 100, 300, 750, 1500 and
    // 3500, and selling from the end pays them in reverse.
    Hold({kNormalStr, kRareDex, kUniqueAll, kLegendDefIgnore, kEpicHp});
    OpenSlot(0);
    TapCell(4);
    ASSERT_EQ(window->nCurSelectIndex, 4);
    TapWindow("objectBox/objectCurSelectInfoPanel/buttonSell");
    EXPECT_EQ(hub->nCurGold, 3500);
    EXPECT_EQ(HeldIds(), (std::vector<int>{kNormalStr, kRareDex, kUniqueAll, kLegendDefIgnore}));
    // Index 4 no longer exists with four runes left, so the selection steps back to 3, the new
    // last one.
    EXPECT_EQ(window->nCurSelectIndex, 3);
    EXPECT_EQ(window->textRuneInventorySlotCount->text(), "4 / 300");
    // The cell object outlives its rune and is only switched off, so tests have to look at
    // activeSelf and not at the number of cells.
    EXPECT_FALSE(window->runeInventorySlots[4]->gameObject()->activeSelf());
    EXPECT_EQ(Shown(window->textCurSelectRunePrice), "1,500");

    // Down to the only rune, then none: the selection goes to -1 and the notice shows.
    for (int price : {1500, 750, 300, 100}) {
        const int gold = hub->nCurGold;
        TapWindow("objectBox/objectCurSelectInfoPanel/buttonSell");
        // Measured against the gold read just before the tap, so each price is checked by itself
        // and not only the sum.
        EXPECT_EQ(hub->nCurGold, gold + price);
    }
    EXPECT_TRUE(runes().runeList.empty());
    EXPECT_EQ(window->nCurSelectIndex, -1);
    EXPECT_TRUE(window->objectNoneRuneNotice->activeInHierarchy());
    EXPECT_FALSE(window->objectCurSelectInfoPanel->activeInHierarchy());
    // Two taps within the touch guard sell once.
    Hold({kNormalStr, kNormalStr});
    // The runes were added behind the open window, which still shows the empty notice; it is
    // refilled for an empty slot and then put on the first rune.
    window->SetData(0);
    window->SelectSlot(0);
    // Only one Cool() for two presses: the second one falls into the touch guard that the first
    // one started, and one of the two runes remains.
    Cool();
    window->PushSell();
    window->PushSell();
    EXPECT_EQ(runes().runeList.size(), 1u);
}

TEST_F(RuneWindows, PuttingARuneInMovesItOutOfTheInventoryAndSwapsTheOldOne) {
    Hold({kNormalStr, kRareDex, kUniqueAll});
    OpenSlot(0);
    TapCell(1);
    TapWindow("objectBox/objectCurSelectInfoPanel/buttonEquip");
    // Index 1 of Normal, Rare, Unique leaves the list for the slot. The slot was empty, so nothing
    // comes back and two runes remain.
    EXPECT_EQ(pet().nRuneId[0], kRareDex);
    EXPECT_EQ(HeldIds(), (std::vector<int>{kNormalStr, kUniqueAll}));
    EXPECT_EQ(window->nCurRuneId, kRareDex);
    EXPECT_EQ(Shown(window->textCurEquipInfoDes), "Pet DEX + 4.0%");
    EXPECT_TRUE(panel->runeSlots[0]->runeInventorySlot->gameObject()->activeSelf());
    EXPECT_EQ(panel->runeDetailSlots[0]->textDescription->text(), "Pet DEX + 4.0%");
    // One equip reports the pet once; a second redraw would add another entry.
    EXPECT_EQ(redrawnPets, std::vector<int>{kPet});

    // Rune B at index 2 of 10 into a slot holding A: B goes in, A goes last, the selection stays.
    runes().InitData();
    // The Epic at index 2 is the only one of its kind, so it is clear which rune went in.
    std::vector<int> ten = {kNormalStr, kNormalStr, kEpicHp, kNormalStr, kNormalStr,
                            kNormalStr, kNormalStr, kNormalStr, kNormalStr, kNormalStr};
    Hold(ten);
    pet().nRuneId[3] = kLegendDefIgnore;
    OpenSlot(3);
    TapCell(2);
    TapWindow("objectBox/objectCurSelectInfoPanel/buttonEquip");
    EXPECT_EQ(pet().nRuneId[3], kEpicHp);
    EXPECT_EQ(runes().runeList.size(), 10u);
    EXPECT_EQ(runes().runeList[9].GetRuneID(), kLegendDefIgnore);
    // One rune left and one was added at the end, so index 2 is still valid; it now points at the
    // Normal that moved up.
    EXPECT_EQ(window->nCurSelectIndex, 2);

    // A full inventory still swaps.
    runes().InitData();
    // 300 is the limit. The swap can work only because the rune going in frees the place that the
    // old one takes; adding the old one first would find no room.
    HoldMany(kNormalStr, 300);
    // Refills the window for the Epic now in slot 3. All 300 runes are alike, so it does not
    // matter which one is selected.
    window->SetData(window->nCurRuneId);
    Cool();
    panel->PushEquip();
    EXPECT_EQ(pet().nRuneId[3], kNormalStr);
    EXPECT_EQ(runes().runeList.size(), 300u);
    EXPECT_EQ(runes().runeList.back().GetRuneID(), kEpicHp);
}

TEST_F(RuneWindows, TakingARuneOutNeedsRoom) {
    pet().nRuneId[0] = kUniqueAll;
    HoldMany(kNormalStr, 300);
    OpenSlot(0);
    // Unlike a swap, taking a rune out frees no place first, so a full inventory refuses it and
    // the rune stays in the slot.
    TapWindow("objectBox/objectCurEquipInfoPanel/buttonRelease");
    EXPECT_EQ(OpenPopUp(), "Not enough room in the rune inventory.");
    EXPECT_EQ(pet().nRuneId[0], kUniqueAll);
    EXPECT_EQ(runes().runeList.size(), 300u);
    Back();  // the pop-up
    // The back key closes only the topmost window, so the rune window has to be still there for
    // the second half.
    ASSERT_TRUE(window->IsShown());

    runes().InitData();
    Hold({kNormalStr});
    // The record still holds the Unique rune, so the window is refilled with that id after the
    // inventory changed under it.
    window->SetData(kUniqueAll);
    TapWindow("objectBox/objectCurEquipInfoPanel/buttonRelease");
    EXPECT_EQ(pet().nRuneId[0], 0);
    // A rune taken out goes to the end of the list, as one swapped out does.
    EXPECT_EQ(HeldIds(), (std::vector<int>{kNormalStr, kUniqueAll}));
    EXPECT_FALSE(window->objectCurEquipInfoPanel->activeInHierarchy());
    EXPECT_FALSE(panel->runeSlots[0]->runeInventorySlot->gameObject()->activeSelf());
    EXPECT_EQ(panel->runeDetailSlots[0]->textDescription->text(), "None");
    // An empty slot has nothing to take out.
    panel->PushRelease();
    EXPECT_EQ(runes().runeList.size(), 2u);
}

TEST_F(RuneWindows, HelpOpensTheRuneNoticeOverTheWindow) {
    OpenSlot(0);
    TapWindow("objectBox/buttonHelp");
    NoticeUI* notice = hub->noticeUI;
    ASSERT_TRUE(notice->IsShown());
    EXPECT_EQ(notice->textNotice->text(), engine::L("룬 안내"));
    Cool();
    TapIn(notice->gameObject(), "buttonClose");
    EXPECT_FALSE(notice->IsShown());
    // Closing the notice must not take the window beneath it along.
    EXPECT_TRUE(window->IsShown());
}

TEST_F(RuneWindows, TheWindowClosesByExitBackKeyAndBackgroundOnly) {
    struct Case {
        const char* how;
        std::function<void()> act;
        bool closes;
    };
    // Each action runs only inside the loop, after the window has been opened again. The title is
    // the counter-example: a tap inside the box must not fall through to the backdrop.
    const Case cases[] = {
        {"exit", [&] { TapWindow("objectBox/buttonExit"); }, true},
        {"back key", [&] { Back(); }, true},
        {"background", [&] { TapCorner(); }, true},
        {"title", [&] { TapWindow("objectBox/textTitle"); }, false},
    };
    for (const Case& c : cases) {
        OpenSlot(0);
        c.act();
        EXPECT_EQ(window->IsShown(), !c.closes) << c.how;
        // Checked next to IsShown(), because a window could report itself closed while its object
        // still covers the screen.
        EXPECT_EQ(window->gameObject()->activeSelf(), !c.closes) << c.how;
        if (window->IsShown()) window->Hide();
    }
}

class RuneMerge : public RuneWindows {
protected:
    RuneAutoMixUI* Mix() { return Get<RuneAutoMixUI>("runeAutoMixUI"); }
    RuneAutoMixResult* Result() { return Get<RuneAutoMixResult>("runeAutoMixResult"); }
    // Cells from an earlier showing stay in the list with their old ids, so only the active ones
    // are read.
    static std::vector<int> ShownIds(const std::vector<RuneInventorySlot*>& slots) {
        std::vector<int> ids;
        for (auto* s : slots)
            if (s->gameObject()->activeSelf()) ids.push_back(s->nRuneId);
        return ids;
    }
};

TEST_F(RuneMerge, FewerThanFiveOfEveryRatingCannotMerge) {
    // Four Normals are one short of a group, and one Rare is far from it. The five Epics would be
    // enough by number, but that rating is not merged.
    Hold({kNormalStr, kNormalStr, kNormalStr, kNormalStr, kRareDex, kEpicHp, kEpicHp, kEpicHp, kEpicHp, kEpicHp});
    OpenSlot(0);
    TapWindow("objectBox/buttonAutoMix");
    ASSERT_TRUE(Mix()->IsShown());
    EXPECT_TRUE(Mix()->objectNotEnoughRune->activeInHierarchy());
    EXPECT_TRUE(ShownIds(Mix()->runeInventorySlots).empty());
    EXPECT_FALSE(Mix()->bIsEnableMix);
    // The button can still be tapped, but with bIsEnableMix false nothing is consumed and the
    // window stays open.
    Cool();
    TapIn(Mix()->gameObject(), "objectBox/buttonAutoMixTry");
    EXPECT_EQ(runes().runeList.size(), 10u);
    EXPECT_FALSE(Result()->IsShown());
    EXPECT_TRUE(Mix()->IsShown());
}

TEST_F(RuneMerge, MergingPreviewsTheGroupsThenReplacesThemAndShowsTheNewRunes) {
    // Seven Normals give one group of five with two left over, and five Rares give exactly one
    // more. The preview therefore shows ten of the twelve runes.
    std::vector<int> held(7, kNormalStr);
    for (int i = 0; i < 5; ++i) held.push_back(kRareDex);
    Hold(held);
    OpenSlot(0);
    TapWindow("objectBox/buttonAutoMix");
    std::vector<int> preview(5, kNormalStr);
    for (int i = 0; i < 5; ++i) preview.push_back(kRareDex);
    EXPECT_EQ(ShownIds(Mix()->runeInventorySlots), preview);
    EXPECT_FALSE(Mix()->objectNotEnoughRune->activeInHierarchy());
    const int missions = hub->nCurMissionCount[static_cast<int>(MissionType::MixRune_1)];

    Cool();
    TapIn(Mix()->gameObject(), "objectBox/buttonAutoMixTry");
    EXPECT_FALSE(Mix()->IsShown());
    ASSERT_TRUE(Result()->IsShown());
    const std::vector<int> made = ShownIds(Result()->runeSlots);
    ASSERT_EQ(made.size(), 2u);
    // Dividing by 10000 leaves the rating: 20005 gives 2. The kind is left open, so the later
    // checks use the ids in `made`.
    EXPECT_EQ(made[0] / 10000, 2) << "the Normals give a Rare";
    EXPECT_EQ(made[1] / 10000, 3) << "then the Rares a Unique";
    // Of 12 runes 10 are used up and 2 are made, which leaves 4: the spare Normals first, then the
    // new ones in the order they were made.
    EXPECT_EQ(HeldIds(), (std::vector<int>{kNormalStr, kNormalStr, made[0], made[1]}));
    // The mission counts merged groups, not runes, so it rises by 2.
    EXPECT_EQ(hub->nCurMissionCount[static_cast<int>(MissionType::MixRune_1)], missions + 2);
    // The rune window behind it is redrawn on its first rune.
    EXPECT_EQ(window->textRuneInventorySlotCount->text(), "4 / 300");
    EXPECT_EQ(window->nCurSelectIndex, 0);
    EXPECT_EQ(ShownIds(window->runeInventorySlots), HeldIds());

    // A tap on a new rune opens its detail over the result.
    auto* detail = hub->selectRuneInfo;
    Cool();
    TapIn(Result()->gameObject(), "objectBox/scrollResult/Viewport/Content/runeSlot_1");
    ASSERT_TRUE(detail->IsShown());
    // The slot number in the path is the place in the result, so runeSlot_1 has to show made[1].
    EXPECT_EQ(detail->runeSlot->nRuneId, made[1]);
    EXPECT_EQ(detail->textRuneRating->text(), "<color=magenta>Unique</color>");
    Back();
    EXPECT_FALSE(detail->IsShown());
    EXPECT_TRUE(Result()->IsShown());

    // A second, smaller merge shows only its own runes.
    Hold({kNormalStr, kNormalStr, kNormalStr});
    Result()->Hide();
    TapWindow("objectBox/buttonAutoMix");
    Cool();
    TapIn(Mix()->gameObject(), "objectBox/buttonAutoMixTry");
    EXPECT_EQ(ShownIds(Result()->runeSlots).size(), 1u);
}

TEST_F(RuneMerge, TheMergeWindowsCloseByTheirButtonsTheBackKeyAndTheirBackground) {
    struct Case {
        const char* how;
        bool result;  // the result window, else the merge window
        std::function<void(UIWindow*)> act;
    };
    // Every action gets its window as an argument, because the same loop runs both windows.
    const Case cases[] = {
        {"merge: close", false, [&](UIWindow* w) { Cool(); TapIn(w->gameObject(), "objectBox/buttonClose"); }},
        {"merge: back key", false, [&](UIWindow*) { Back(); }},
        {"merge: background", false, [&](UIWindow*) { TapCorner(); }},
        {"result: OK", true, [&](UIWindow* w) { Cool(); TapIn(w->gameObject(), "objectBox/buttonOk"); }},
        {"result: close", true, [&](UIWindow* w) { Cool(); TapIn(w->gameObject(), "objectBox/buttonClose"); }},
        {"result: back key", true, [&](UIWindow*) { Back(); }},
        {"result: background", true, [&](UIWindow*) { TapCorner(); }},
    };
    for (const Case& c : cases) {
        // Both branches are cast to the base class, since the conditional operator finds no common
        // type for two unrelated derived pointers.
        UIWindow* w = c.result ? static_cast<UIWindow*>(Result()) : static_cast<UIWindow*>(Mix());
        // The result window is shown with an id of its own, so closing it is tested without a
        // merge.
        if (c.result) Result()->Show({kRareDex});
        else Mix()->Show();
        ASSERT_TRUE(w->IsShown()) << c.how;
        c.act(w);
        EXPECT_FALSE(w->IsShown()) << c.how;
        EXPECT_FALSE(w->gameObject()->activeSelf()) << c.how;
    }
}

class RuneDraw : public RuneWindows {
protected:
    RuneDrawResultListUI* Draw() { return Get<RuneDrawResultListUI>("runeDrawResultListUI"); }
    int Revealed() {
        int n = 0;
        // A bool adds as 0 or 1, so this counts the cells that are switched on.
        for (auto* s : Draw()->runeSlots) n += s->gameObject()->activeSelf();
        return n;
    }
};

// Each rune waits 0.1 s twice: 6 frames of 1/60 s each, so a rune takes 12 frames.
TEST_F(RuneDraw, RunesAreRevealedOneByOneAndOkComesLast) {
    // Each rating comes twice in rising order, so index 2 is a Unique without glow and index 3 a
    // Legend with it.
    const std::vector<int> ten = {kNormalStr, kRareDex, kUniqueAll, kLegendDefIgnore, kEpicHp,
                                  kNormalStr, kRareDex, kUniqueAll, kLegendDefIgnore, kEpicHp};
    Draw()->Show(ten);
    EXPECT_TRUE(Draw()->bIsActive);
    EXPECT_EQ(Revealed(), 1) << "the first rune shows at once";
    EXPECT_FALSE(Draw()->buttonOk->gameObject()->activeSelf());
    // One frame short of the 12 that the first rune takes, so the second may not be there yet.
    Frame(11);
    EXPECT_EQ(Revealed(), 1);
    Frame(1);
    EXPECT_EQ(Revealed(), 2);
    // Eight more runes at 12 frames each: frame 12 + 96 = 108 brings the tenth. That one has its
    // own 12 frames to run before OK, hence frame 120.
    Frame(12 * 8);
    EXPECT_EQ(Revealed(), 10);
    EXPECT_FALSE(Draw()->buttonOk->gameObject()->activeSelf());
    Frame(11);
    EXPECT_FALSE(Draw()->buttonOk->gameObject()->activeSelf()) << "frame 119";
    Frame(1);
    EXPECT_TRUE(Draw()->buttonOk->gameObject()->activeSelf()) << "frame 120";
    // After the reveal every rune must stand at its full size, whatever scale it had on the way.
    for (auto* s : Draw()->runeSlots) EXPECT_FLOAT_EQ(s->transform()->localScale().x, 1.0f);
    EXPECT_TRUE(Draw()->runeSlots[3]->objectDrawRuneRatingEffect->activeSelf());
    EXPECT_FALSE(Draw()->runeSlots[2]->objectDrawRuneRatingEffect->activeSelf());

    // Tapping a revealed rune opens its detail.
    Cool();
    // The pop-up must close alone when its backdrop is tapped: the OK button of the draw window is
    // still needed after it.
    TapIn(Draw()->gameObject(), "objectBox/transformContents/runeSlot_4");
    ASSERT_TRUE(hub->selectRuneInfo->IsShown());
    EXPECT_EQ(hub->selectRuneInfo->textCurSelectInfoDes->text(), "HP + 100.0");
    EXPECT_EQ(hub->selectRuneInfo->textRuneRating->text(), "<color=orange>Epic</color>");
    TapCorner();  // the pop-up's backdrop
    EXPECT_FALSE(hub->selectRuneInfo->IsShown());

    Cool();
    TapIn(Draw()->gameObject(), "objectBox/buttonOk");
    EXPECT_FALSE(Draw()->IsShown());
    EXPECT_FALSE(Draw()->bIsActive);
}

TEST_F(RuneDraw, TheBackKeyEndsTheRevealAndTheNextShowStartsOver) {
    Draw()->Show({kNormalStr, kRareDex, kUniqueAll});
    Frame(12);
    ASSERT_EQ(Revealed(), 2);
    // Pressed after two of three runes, with the reveal still under way.
    Back();
    EXPECT_FALSE(Draw()->IsShown());
    EXPECT_FALSE(Draw()->bIsActive);
    Draw()->Show({kEpicHp, kNormalStr, kRareDex});
    // A reveal left running from the first showing would add runes out of step. Only the first of
    // the new ones may be visible, and it must carry the new id.
    EXPECT_EQ(Revealed(), 1);
    EXPECT_EQ(Draw()->runeSlots[0]->nRuneId, kEpicHp);
    // Three runes at 12 frames each.
    Frame(36);
    EXPECT_TRUE(Draw()->buttonOk->gameObject()->activeSelf());
    // An empty draw shows OK at once.
    Draw()->Hide();
    Draw()->Show({});
    EXPECT_TRUE(Draw()->buttonOk->gameObject()->activeSelf());
    EXPECT_EQ(Revealed(), 0);
}

}  // namespace
