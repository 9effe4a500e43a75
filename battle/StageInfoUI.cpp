/*
 * Fills and runs the window that comes before a battle. The mode flags and the chosen stage or
 * level live in GameManager; one of the three Show methods opens the panel and runs the SetData
 * variant for its mode, which copies a StageDatabase row into the boss, species and reward cards
 * and ends in SetDeckData. Deck and levels also live in the hub, so the button handlers change
 * them there and then redraw from it. A deck tap starts a coroutine that reports to FinishSelect,
 * and the start button goes through purchase::Buy before the hub starts the stage. Awake has to
 * collect the cards before a Show can fill them.
 */
#include "battle/StageInfoUI.h"

#include <algorithm>
#include <string>

#include "battle/DeckSlotFill.h"
#include "battle/FightCharge.h"
#include "battle/SelectPetUI.h"
#include "data/StageDatabase.h"
#include "battle/SuportPetSettingUI.h"
#include "data/ContentEnums.h"
#include "content/TutorialManager.h"
#include "core/GameManager.h"
#include "data/GlobalStrings.h"
#include "core/LocalizedText.h"
#include "core/Purchase.h"
#include "core/UISound.h"
#include "core/WidgetStyle.h"
#include "engine/assets/LocaleTable.h"
#include "engine/base/Log.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/UI.h"
#include "data/Inventory.h"
#include "equipment/ItemSlot.h"
#include "data/PetDatabase.h"
#include "pets/PetSlot.h"
#include "data/PetStat.h"

namespace {


// May be null, so callers test it or fall back to a default.
GameManager* Hub() { return GameManager::instance; }
// Prefers the database the hub holds; without a hub, or with a hub that has none, the shared
// StageDatabase::Get() serves instead, so a reference is always returned.
StageDatabase& Stages() { return Hub() && Hub()->stageDatabase ? *Hub()->stageDatabase : StageDatabase::Get(); }

// Looks the key up in the hub's current locale, or in English while there is no hub.
std::string Localized(const std::string& key) {
    return engine::LocaleTable::Instance().Get(key, Hub() ? Hub()->currentLocale : engine::Locale::English);
}

}  // namespace

// ---- MonsterInfoSlot ----

void MonsterInfoSlot::SetPetData(PetType eType, bool bIsDailyDungeonBoss) {
    // A card is reused for one stage after another, so the frame of the previous species has to go
    // first; the rating below then lights one frame at most.
    for (engine::GameObject* frame : objectPetRatingSlots)
        if (frame) frame->SetActive(false);
    // The flag picks the table, because the same number means different monsters: 2 with the flag
    // is daily boss 2, without it the species whose PetType is 2.
    const PetStat* row = bIsDailyDungeonBoss ? PetDatabase::Get().GetBossMonsterInfo(eType) : PetDatabase::Get().GetPetInfo(eType);
    if (!row) {
        // No row means no rating and no sprites to copy, so the picture is found by name, with
        // eType as index into strPetNameList. An index outside that list leaves the picture as it
        // is.
        const int k = static_cast<int>(eType);
        if (imagePetImage && k >= 0 && k < static_cast<int>(PetStat::strPetNameList.size()))
            imagePetImage->SetSprite("PetIcon/" + PetStat::strPetNameList[static_cast<size_t>(k)]);
        if (imagePetProperty) imagePetProperty->SetSprite("Property/None");
        return;
    }
    // The rating's number is the index of its frame, so the frame order in the builder must follow
    // PetRating. A rating without a frame shows none.
    const int rating = static_cast<int>(row->ePetRating);
    if (rating >= 0 && rating < static_cast<int>(objectPetRatingSlots.size()) && objectPetRatingSlots[static_cast<size_t>(rating)])
        objectPetRatingSlots[static_cast<size_t>(rating)]->SetActive(true);
    if (imagePetImage) imagePetImage->sprite = row->spritePet;
    if (imagePetProperty) imagePetProperty->sprite = row->spritePetProperty;
}

// ---- StageInfoUI ----

void StageInfoUI::Awake() {
    // The lists are gathered from their containers only when still empty, so a list that was
    // filled beforehand is kept.
    if (transformNormalMonsterContents && monsterInfoSlotsNormalMonster.empty())
        monsterInfoSlotsNormalMonster = transformNormalMonsterContents->gameObject()->GetComponentsInChildren<MonsterInfoSlot>(true);
    if (transformRewardContents && itemSlotsReward.empty())
        itemSlotsReward = transformRewardContents->gameObject()->GetComponentsInChildren<ItemSlot>(true);
    // Takes direct children that carry a Button, in child order, which makes the position in this
    // list the deck slot number. The selection marker sits in the same container but has no Button
    // and is passed over.
    if (transformPlayerDeckContents && buttonsDeckSlot.empty())
        for (engine::Transform* t : transformPlayerDeckContents->children())
            if (auto* b = t->gameObject()->GetComponent<engine::Button>()) buttonsDeckSlot.push_back(b);
    // The builder leaves the deck cards inactive, so the search has to include inactive objects.
    // Card i must belong to button i, since SetDeckData and PushDeckPetSlot use the same index.
    if (transformPlayerDeckContents && petSlotDeckPet.empty())
        petSlotDeckPet = transformPlayerDeckContents->gameObject()->GetComponentsInChildren<PetSlot>(true);
    // i is captured by value, so each button keeps its own slot number after the loop has moved
    // on.
    for (size_t i = 0; i < buttonsDeckSlot.size(); ++i)
        buttonsDeckSlot[i]->onClick.AddListener([this, i] { PushDeckPetSlot(static_cast<int>(i)); });
    if (buttonDungeonTryLevelLeft) buttonDungeonTryLevelLeft->onClick.AddListener([this] { PushLeft(); });
    if (buttonDungeonTryLevelRight) buttonDungeonTryLevelRight->onClick.AddListener([this] { PushRight(); });
    if (buttonSuportPetSetting) buttonSuportPetSetting->onClick.AddListener([this] { PushSuportPet(); });
    if (buttonClose) buttonClose->onClick.AddListener([this] { Hide(); });
    if (buttonStageStartButton) buttonStageStartButton->onClick.AddListener([this] { PushStartStage(); });
    // Comes last: the window is wired up first and then waits closed for a Show call.
    CloseWindow();
}

// Flag, index and marker change together here. A true flag blocks further deck taps, so a way out
// of a selection that left it set would lock the deck.
void StageInfoUI::ClearDeckSelection() {
    bIsSelectDeck = false;
    nCurSelectDeckIndex = -1;
    if (objectSelect) objectSelect->SetActive(false);
}

// Drops a selection left from an earlier visit before the window appears; the caller fills in the
// data right after.
void StageInfoUI::OpenPanel() {
    ClearDeckSelection();
    OpenWindow();
}

// Serves both normal stages and daily dungeons; SetData tells them apart by the hub's
// bIsDailyDungeon. The tutorial step belongs to this entry and not to the two special dungeons.
void StageInfoUI::Show() {
    OpenPanel();
    SetData();
    ShowTutorialAt(TutorialLevel::Stage_3);
}

void StageInfoUI::Show_SpecialPet() {
    OpenPanel();
    SetData_SpcialPet();
}

void StageInfoUI::Show_SpecialEquipment() {
    OpenPanel();
    SetData_SpcialEquipment();
}

void StageInfoUI::Hide() {
    PlayUISound(AudioManager::Sfx::ButtonTouch);
    // Noted before the picker and the window close, because the decision below concerns the state
    // at the moment of the tap.
    const bool filling = bIsSelectDeck;
    if (selectPetUI) selectPetUI->Hide();
    CloseWindow();
    // Closing stops the waiting fill: it ends here as a fill without a choice.
    if (filling) FinishSelect(-1);
}

// A tap beside the box closes the window. It is recognised by the object name "Panel", which the
// builder gives the dark backdrop, so the two strings must stay equal. While a tutorial is showing
// such taps are ignored, so the player can't close the window by accident in the middle of a step.
void StageInfoUI::OnPointerClick(engine::PointerEventData& e) {
    const bool tutorial = Hub() && Hub()->tutorialManager && Hub()->tutorialManager->IsShowing();
    if (tutorial) return;
    if (!e.hovered.empty() && e.hovered.front() && e.hovered.front()->name == "Panel") Hide();
}

// Shows as many rewards as there are slots: with 8 rewards and 6 slots the first 6 appear. Slots
// past the end of the list are not touched, so the caller must have hidden them all beforehand.
void StageInfoUI::FillRewards(const std::vector<Item>& rewards) {
    for (size_t i = 0; i < rewards.size() && i < itemSlotsReward.size(); ++i) {
        itemSlotsReward[i]->SetData(rewards[i]);
        itemSlotsReward[i]->ShowItem();
    }
}

// Normal and daily mode. Everything that varies in number is hidden first, so a stage with 2
// species doesn't keep the third card of the stage before it. PushLeft and PushRight call this
// again to redraw after a level change.
void StageInfoUI::SetData() {
    GameManager* hub = Hub();
    if (!hub) return;
    for (ItemSlot* s : itemSlotsReward) s->Hide();
    for (MonsterInfoSlot* s : monsterInfoSlotsNormalMonster) s->gameObject()->SetActive(false);
    if (objectDailyDungeonLevelPanel) objectDailyDungeonLevelPanel->SetActive(hub->bIsDailyDungeon);
    StageDatabase& db = Stages();
    // The selection never reaches past the last row, even once every stage is cleared.
    nSelectIndex = std::clamp(hub->nCurSelectStage, 0, GameManager::kLastStageIndex);
    // Both branches below set these two pointers, so the shared part after them can use them
    // without a test. They point into the database's own lists and are only read.
    const StageInfo* row = nullptr;
    const StageResultInfo* rewards = nullptr;
    if (hub->bIsDailyDungeon) {
        nNeedEnergy = 10;
        // In daily mode nSelectIndex is the dungeon type instead of a stage number. PushLeft and
        // PushRight rely on this value to find the level to change.
        nSelectIndex = std::clamp(hub->nCurSelectDailyStage, 0, kDailyStageTypeCount - 1);
        // Daily levels count from 1 and are shown as stored. The level doesn't alter the reward
        // cards here; StageResultUI multiplies by it when it pays.
        if (textDailyDungeonTryLevel && nSelectIndex < static_cast<int>(hub->nDailyDungeonCurSelectLevel.size()))
            textDailyDungeonTryLevel->SetText(std::to_string(hub->nDailyDungeonCurSelectLevel[static_cast<size_t>(nSelectIndex)]));
        if (textStageName) textStageName->SetText(Localized(GlobalStrings::DailyStageTitle[static_cast<size_t>(nSelectIndex)]));
        row = &db.listStageInfo_DailyDungeon.at(static_cast<size_t>(nSelectIndex));
        rewards = &db.listStageResultInfo_DailyDungeon.at(static_cast<size_t>(nSelectIndex));
        // A daily row holds a BossMonsterType in its boss field, hence true; the normal branch
        // passes false for a real PetType.
        if (monsterInfoSlotBoss) monsterInfoSlotBoss->SetPetData(row->eBossMonsterType, true);
    } else {
        nNeedEnergy = 5;
        if (textStageName) textStageName->SetText(StageTitle(nSelectIndex, Hub() ? Hub()->currentLocale : engine::Locale::English));
        row = &db.listStageInfo.at(static_cast<size_t>(nSelectIndex));
        rewards = &db.listStageResultInfo.at(static_cast<size_t>(nSelectIndex));
        if (monsterInfoSlotBoss) monsterInfoSlotBoss->SetPetData(row->eBossMonsterType, false);
    }
    // nNeedEnergy is also what PushStartStage charges, so the price shown and the price paid come
    // from one value.
    if (textNeedEnergy) textNeedEnergy->SetText("- " + std::to_string(nNeedEnergy));
    for (size_t i = 0; i < row->listMonsterTypeList.size() && i < monsterInfoSlotsNormalMonster.size(); ++i) {
        monsterInfoSlotsNormalMonster[i]->gameObject()->SetActive(true);
        monsterInfoSlotsNormalMonster[i]->SetPetData(row->listMonsterTypeList[i], false);
    }
    FillRewards(rewards->listRewardItem);
    SetDeckData();
}

// The legend pet dungeon has no levels, so the level panel is hidden. The boss is written into the
// shared database row and not just onto the card, so whatever reads or copies that row afterwards
// gets the pet the player saw here.
void StageInfoUI::SetData_SpcialPet() {
    GameManager* hub = Hub();
    if (!hub) return;
    for (ItemSlot* s : itemSlotsReward) s->Hide();
    for (MonsterInfoSlot* s : monsterInfoSlotsNormalMonster) s->gameObject()->SetActive(false);
    if (objectDailyDungeonLevelPanel) objectDailyDungeonLevelPanel->SetActive(false);
    nNeedEnergy = 15;
    if (textNeedEnergy) textNeedEnergy->SetText("- " + std::to_string(nNeedEnergy));
    if (textStageName) textStageName->SetText(Localized("레전드 펫 던전"));
    StageDatabase& db = Stages();
    // A legend pet that could not be drawn (Error) is never written into the dungeon's row.
    if (hub->eLegendPet != PetType::Error) db.listStageInfo_SpecialDungeon.eBossMonsterType = hub->eLegendPet;
    else engine::Log::Error("StageInfoUI: no legend pet this period; the dungeon keeps its boss");
    const StageInfo& row = db.listStageInfo_SpecialDungeon;
    if (monsterInfoSlotBoss) monsterInfoSlotBoss->SetPetData(row.eBossMonsterType, false);
    for (size_t i = 0; i < row.listMonsterTypeList.size() && i < monsterInfoSlotsNormalMonster.size(); ++i) {
        monsterInfoSlotsNormalMonster[i]->gameObject()->SetActive(true);
        monsterInfoSlotsNormalMonster[i]->SetPetData(row.listMonsterTypeList[i], false);
    }
    FillRewards(db.listStageResultInfo_SpecialDungeon.listRewardItem);
    SetDeckData();
}

// Boss and species come from one row whatever the level; the level only chooses the reward list.
void StageInfoUI::SetData_SpcialEquipment() {
    GameManager* hub = Hub();
    if (!hub) return;
    for (ItemSlot* s : itemSlotsReward) s->Hide();
    for (MonsterInfoSlot* s : monsterInfoSlotsNormalMonster) s->gameObject()->SetActive(false);
    // The clamp is stored back into the hub, so the reward lookup below and the arrow buttons work
    // from a value within range.
    hub->nCurSelectSpecialEquipmentLevel =
        std::clamp(hub->nCurSelectSpecialEquipmentLevel, 0, GameManager::kLastSpecialEquipmentLevel);
    // This level counts from 0, unlike the daily one, so 1 is added for display: stored 0 reads
    // "1" and stored 7 reads "8".
    if (textDailyDungeonTryLevel) textDailyDungeonTryLevel->SetText(std::to_string(hub->nCurSelectSpecialEquipmentLevel + 1));
    if (objectDailyDungeonLevelPanel) objectDailyDungeonLevelPanel->SetActive(true);
    nNeedEnergy = 10;
    if (textNeedEnergy) textNeedEnergy->SetText("- " + std::to_string(nNeedEnergy));
    if (textStageName) textStageName->SetText(Localized("장비 던전"));
    StageDatabase& db = Stages();
    const StageInfo& row = db.listStageInfo_SpecialEquipmentDungeon;
    if (monsterInfoSlotBoss) monsterInfoSlotBoss->SetPetData(row.eBossMonsterType, false);
    for (size_t i = 0; i < row.listMonsterTypeList.size() && i < monsterInfoSlotsNormalMonster.size(); ++i) {
        monsterInfoSlotsNormalMonster[i]->gameObject()->SetActive(true);
        monsterInfoSlotsNormalMonster[i]->SetPetData(row.listMonsterTypeList[i], false);
    }
    // A level without a reward list gives null, and the reward slots then stay hidden.
    if (const StageResultInfo* rewards = db.GetSpecialEquipmentDungeonResultInfo(hub->nCurSelectSpecialEquipmentLevel))
        FillRewards(rewards->listRewardItem);
    SetDeckData();
}

// Redraws the deck from the hub's list, whose entries are positions in PetDatabase's petList. -1
// marks an empty slot, and a position outside the table is treated the same way. A deck of 4, -1,
// 7, -1, -1 shows cards in slots 0 and 2.
void StageInfoUI::SetDeckData() {
    GameManager* hub = Hub();
    // Hidden before the hub is tested, so that without a hub the deck looks empty instead of
    // showing old cards.
    for (PetSlot* slot : petSlotDeckPet)
        if (slot) slot->gameObject()->SetActive(false);
    if (!hub) return;
    const int rows = static_cast<int>(PetDatabase::Get().petList.size());
    for (size_t i = 0; i < petSlotDeckPet.size() && i < hub->nSelectSummonPetListIndex.size(); ++i) {
        const int d = hub->nSelectSummonPetListIndex[i];
        if (d < 0 || d >= rows || !petSlotDeckPet[i]) continue;
        petSlotDeckPet[i]->gameObject()->SetActive(true);
        petSlotDeckPet[i]->SetPetData(d);
    }
}

// One level down in the mode that is active; a normal stage and the legend pet dungeon have no
// branch here, so the tap changes nothing. The lowest daily level is 1, the lowest equipment level
// 0. The redraw runs only after a real change.
void StageInfoUI::PushLeft() {
    PlayUISound(AudioManager::Sfx::ButtonTouch);
    GameManager* hub = Hub();
    if (!hub) return;
    if (hub->bIsDailyDungeon) {
        const size_t d = static_cast<size_t>(nSelectIndex);
        if (d < hub->nDailyDungeonCurSelectLevel.size() && hub->nDailyDungeonCurSelectLevel[d] > 1) {
            hub->nDailyDungeonCurSelectLevel[d] -= 1;
            SetData();
        }
    } else if (hub->bIsSpecialEquipmentDungeon) {
        if (hub->nCurSelectSpecialEquipmentLevel > 0) {
            hub->nCurSelectSpecialEquipmentLevel -= 1;
            SetData_SpcialEquipment();
        }
    }
}

// One level up, as far as the player has cleared. With a daily clear level of 3, a choice of 2
// becomes 3 and a choice of 3 stays.
void StageInfoUI::PushRight() {
    PlayUISound(AudioManager::Sfx::ButtonTouch);
    GameManager* hub = Hub();
    if (!hub) return;
    if (hub->bIsDailyDungeon) {
        const size_t d = static_cast<size_t>(nSelectIndex);
        // The chosen and cleared levels are two separate lists, so the index is checked against
        // both before either is read.
        if (d < hub->nDailyDungeonCurSelectLevel.size() && d < hub->nDailyDungeonClearLevel.size() &&
            hub->nDailyDungeonCurSelectLevel[d] < hub->nDailyDungeonClearLevel[d]) {
            hub->nDailyDungeonCurSelectLevel[d] += 1;
            SetData();
        }
    } else if (hub->bIsSpecialEquipmentDungeon) {
        // Level 8 (every level beaten) has no reward list: the choice stops at 7.
        if (hub->nCurSelectSpecialEquipmentLevel < hub->nSpecialEquipmentClearLevel &&
            hub->nCurSelectSpecialEquipmentLevel < GameManager::kLastSpecialEquipmentLevel) {
            hub->nCurSelectSpecialEquipmentLevel += 1;
            SetData_SpcialEquipment();
        }
    }
}

// Starts filling one deck slot. A tap during a running fill is refused, because
// nCurSelectDeckIndex holds a single slot and a second tap would send the first pet to the wrong
// place.
void StageInfoUI::PushDeckPetSlot(int nIndex) {
    PlayUISound(AudioManager::Sfx::InventorySelect);
    if (!AcceptTouch() || bIsSelectDeck) return;
    if (nIndex < 0 || nIndex >= static_cast<int>(buttonsDeckSlot.size())) return;
    // Flag and slot are set before the coroutine starts, since FinishSelect reads the slot from
    // the member and gets only the chosen pet as an argument.
    bIsSelectDeck = true;
    nCurSelectDeckIndex = nIndex;
    deck_slot_fill::MarkSlot(objectSelect, buttonsDeckSlot[static_cast<size_t>(nIndex)]);
    StartCoroutine(deck_slot_fill::CoSelectPet(selectPetUI, [this](int nChosen) { FinishSelect(nChosen); }));
}

// Ends a fill, whether the picker answered or Hide cut it short. With -1 the deck stays as it was,
// but the selection is still cleared and the cards redrawn.
void StageInfoUI::FinishSelect(int nChosen) {
    GameManager* hub = Hub();
    // Copied first, because ClearDeckSelection below resets the member to -1.
    const int slot = nCurSelectDeckIndex;
    if (hub && nChosen != -1 && slot >= 0 && slot < static_cast<int>(hub->nSelectSummonPetListIndex.size())) {
        // A pet is never twice in the deck.
        for (int& d : hub->nSelectSummonPetListIndex)
            if (d == nChosen) d = -1;
        // Must follow the loop, which would otherwise wipe the entry just written. With the deck
        // 4, 7, -1, -1, -1 and pet 7 chosen for slot 0, the loop empties slot 1 and this line
        // replaces pet 4, giving 7, -1, -1, -1, -1.
        hub->nSelectSummonPetListIndex[static_cast<size_t>(slot)] = nChosen;
        ShowTutorialAt(TutorialLevel::Stage_4);
    }
    ClearDeckSelection();
    SetDeckData();
    if (hub) hub->UpdateData();
}

// Gives up a running deck fill before the other window opens. An answer that still arrives finds
// slot -1, so FinishSelect writes no pet.
void StageInfoUI::PushSuportPet() {
    PlayUISound(AudioManager::Sfx::InventorySelect);
    if (!AcceptTouch()) return;
    if (selectPetUI) selectPetUI->Hide();
    ClearDeckSelection();
    if (suportPetSettingUI) suportPetSettingUI->Show();
    else engine::Log::Error("StageInfoUI: no support-pet window in the scene");
}

void StageInfoUI::PushStartStage() {
    PlayUISound(AudioManager::Sfx::ButtonTouch);
    GameManager* hub = Hub();
    if (!AcceptTouch()) return;
    // A second tap while the first one's energy is being spent must not spend it again.
    if (bIsStarting_ || hub->bIsStageStarting || hub->bIsStageStart) return;
    // Raised before the purchase begins, so a tap that comes while it is pending is already turned
    // away above.
    bIsStarting_ = true;
    purchase::Order order = fightcharge::EnergyOrder("StageInfoUI", nNeedEnergy);
    // Runs once the energy is paid for. It captures nothing and fetches the hub anew, so it
    // doesn't depend on this window still existing. 1 reports a started stage, 0 that there was no
    // hub to start it.
    order.grant = [](std::function<void(int)> granted) {
        GameManager* hub = GameManager::instance;
        if (!hub) return granted(0);
        hub->UpdateCurrencyUI();
        hub->PushStartStage();
        granted(1);
    };
    // The weak pointer expires when the window is destroyed and alive_ goes with it. That gives
    // the purchase a way to ask before it calls done, which uses this.
    order.alive = [alive = std::weak_ptr<bool>(alive_)] { return !alive.expired(); };
    order.done = [this](purchase::Outcome outcome, int) {
        bIsStarting_ = false;  // the start stays there to be pressed again
        fightcharge::TellIfRefused(outcome);
    };
    purchase::Buy(std::move(order));
}

// ---- builder ----

StageInfoUI* BuildStageInfoUI(engine::Transform* canvas) {
    using engine::Color;
    using engine::UI;
    auto* root = UI::CreateStretched(canvas, "stageInfoUI");
    // Kept inactive until every part is in place: Awake reads the containers and buttons assigned
    // below and would find null pointers if it ran now.
    root->gameObject()->SetActive(false);
    auto* ui = root->gameObject()->AddComponent<StageInfoUI>();
    // Created before the box, so it lies behind it and receives the taps that miss the box.
    auto* panel = UI::CreateImage(root->transform(), "Panel", {0, 0}, {2340, 1110}, Color(0, 0, 0, 0.6f));
    ui->objectPanel = root->gameObject();
    (void)panel;
    auto* box = UI::CreateImage(root->transform(), "objectBox", {0, 0}, {1700, 950}, Color(0.15f, 0.17f, 0.24f, 1));
    ui->textStageName = UI::CreateText(box->transform(), "textStageName", {0, 410}, {1000, 90}, "", 60);

    // Builds one square card. The frames come first and the picture covers their middle: at size
    // 200 the picture is 170 wide, which leaves a 15 wide border in the rating's colour. The
    // element icon is 60 wide and centred 70 right and up, so it ends exactly at the card's
    // corner.
    auto makeMonsterSlot = [](engine::Transform* parent, const std::string& name, engine::Vector2 at, float size) {
        auto* rect = UI::CreateRect(parent, name, at, {size, size});
        auto* slot = rect->gameObject()->AddComponent<MonsterInfoSlot>();
        const Color frames[5] = {Color(0.6f, 0.6f, 0.6f, 1), Color(0.3f, 0.6f, 1, 1), Color(0.7f, 0.3f, 1, 1),
                                 Color(1, 0.7f, 0.1f, 1), Color(1, 0.2f, 0.2f, 1)};
        for (int r = 0; r < 5; ++r) {
            auto* frame = UI::CreateImage(rect->transform(), "objectPetRatingSlot_" + std::to_string(r), {0, 0}, {size, size}, frames[r]);
            frame->gameObject()->SetActive(false);
            slot->objectPetRatingSlots.push_back(frame->gameObject());
        }
        slot->imagePetImage = UI::CreateImage(rect->transform(), "imagePetImage", {0, 0}, {size * 0.85f, size * 0.85f});
        slot->imagePetProperty = UI::CreateImage(rect->transform(), "imagePetProperty", {size * 0.35f, size * 0.35f},
                                                 {size * 0.3f, size * 0.3f});
        return slot;
    };
    ui->monsterInfoSlotBoss = makeMonsterSlot(box->transform(), "monsterInfoSlotBoss", {-560, 170}, 300);
    auto* normals = UI::CreateRect(box->transform(), "transformNormalMonsterContents", {150, 200}, {900, 220});
    ui->transformNormalMonsterContents = normals->transform();
    // Three cards, the most species a row has, centred at -300, 0 and 300. The returned pointers
    // aren't kept, because Awake collects the cards from the container; the boss card lies outside
    // it and so stays out of that list.
    for (int i = 0; i < 3; ++i)
        makeMonsterSlot(normals->transform(), "monsterInfoSlot_" + std::to_string(i), {-300.0f + 300.0f * static_cast<float>(i), 0}, 200);

    auto* rewards = UI::CreateRect(box->transform(), "transformRewardContents", {0, -60}, {1400, 180});
    ui->transformRewardContents = rewards->transform();
    for (int i = 0; i < 6; ++i)
        BuildItemSlot(rewards->transform(), "itemSlotReward_" + std::to_string(i), {-550.0f + 220.0f * static_cast<float>(i), 0}, 170);

    auto* deck = UI::CreateRect(box->transform(), "transformPlayerDeckContents", {-250, -280}, {1000, 220});
    ui->transformPlayerDeckContents = deck->transform();
    // Five slots of width 170 at a step of 180, from -360 to 360. Their creation order becomes the
    // slot number in Awake.
    for (int i = 0; i < 5; ++i) {
        auto* b = UI::CreateButton(deck->transform(), "buttonDeckSlot_" + std::to_string(i),
                                   {-360.0f + 180.0f * static_cast<float>(i), 0}, {170, 215}, "", Color(0.3f, 0.3f, 0.35f, 1));
        PetSlotParts parts;
        parts.summonInfo = true;  // the deck is where the meat cost and cool-down matter
        PetSlot* slot = BuildPetSlot(b->transform(), "petSlotDeckPet", {0, 0}, 150, parts);
        // The card is a picture here: a tap goes to the deck button under it.
        for (engine::Graphic* g : slot->gameObject()->GetComponentsInChildren<engine::Graphic>(true)) g->raycastTarget = false;
        slot->gameObject()->SetActive(false);
    }
    // Made after the buttons so that it is drawn over them, and 5 wider than a button on each
    // side.
    ui->objectSelect = UI::CreateImage(deck->transform(), "objectSelect", {0, 0}, {180, 225}, Color(1, 1, 0, 0.35f))->gameObject();
    // The marker covers a button, so it must let touches pass or the slot beneath it could not be
    // tapped.
    ui->objectSelect->GetComponent<engine::Image>()->raycastTarget = false;
    ui->objectSelect->SetActive(false);

    auto* level = UI::CreateRect(box->transform(), "objectDailyDungeonLevelPanel", {500, 380}, {400, 100});
    // Shared by the daily and the equipment dungeon; each SetData variant switches it on or off
    // for its mode.
    ui->objectDailyDungeonLevelPanel = level->gameObject();
    ui->buttonDungeonTryLevelLeft = UI::CreateButton(level->transform(), "buttonDungeonTryLevelLeft", {-150, 0}, {90, 90}, "<");
    ui->buttonDungeonTryLevelRight = UI::CreateButton(level->transform(), "buttonDungeonTryLevelRight", {150, 0}, {90, 90}, ">");
    widgetstyle::Apply(ui->buttonDungeonTryLevelLeft, widgetstyle::Corner::Back);
    widgetstyle::Apply(ui->buttonDungeonTryLevelRight, widgetstyle::Corner::Next);
    ui->textDailyDungeonTryLevel = UI::CreateText(level->transform(), "textDailyDungeonTryLevel", {0, 0}, {180, 90}, "1", 52);

    ui->buttonSuportPetSetting = UI::CreateButton(box->transform(), "buttonSuportPetSetting", {450, -280}, {260, 140}, "지원 펫",
                                                  Color(0.4f, 0.5f, 0.4f, 1));
    LocalizedText::AttachToButton(ui->buttonSuportPetSetting, "지원 펫");
    ui->buttonStageStartButton = UI::CreateButton(box->transform(), "buttonStageStartButton", {500, -410}, {420, 110}, "시작",
                                                  Color(0.3f, 0.6f, 1, 1));
    LocalizedText::AttachToButton(ui->buttonStageStartButton, "시작");
    // A placeholder that matches the default nNeedEnergy of 5; each SetData variant writes the
    // real cost.
    ui->textNeedEnergy = UI::CreateText(ui->buttonStageStartButton->transform(), "textNeedEnergy", {130, 0}, {150, 60}, "- 5", 36);
    ui->buttonClose = UI::CreateButton(box->transform(), "buttonClose", {790, 420}, {100, 100}, "X");
    widgetstyle::Apply(ui->buttonClose, widgetstyle::Corner::Close);
    // Only now may Awake run. selectPetUI and suportPetSettingUI are not set by this builder;
    // while they are null, Hide skips the picker and PushSuportPet just logs an error.
    root->gameObject()->SetActive(true);
    return ui;
}
