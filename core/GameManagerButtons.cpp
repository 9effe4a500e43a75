// The main screen's buttons, the touch guard, the game speed and the home pets. A handler whose
// window is not in the game yet notes it in the debug log; the window's own work replaces that
// line with the call of its Show (after the same guard and sound).
#include <algorithm>
#include <string>

#include "battle/PlayPause.h"
#include "battle/Player.h"
#include "battle/StageScene.h"
#include "content/BattlePassUI.h"
#include "content/DailyAttendanceUI.h"
#include "content/IdleRewardUI.h"
#include "content/MissionUI.h"
#include "core/GameManager.h"
#include "data/MinIndex.h"
#include "core/SettingUI.h"
#include "core/UISound.h"
#include "content/MailBoxUI.h"
#include "content/RouletteUI.h"
#include "content/ShopUI.h"
#include "equipment/EquipmentUI.h"
#include "equipment/SkillUpgradeUI.h"
#include "equipment/UpgradeUI.h"
#include "data/PetDatabase.h"
#include "pets/PetDrawUI.h"
#include "pets/PetIdleMovement.h"
#include "pets/PetListUI.h"
#include "engine/core/Engine.h"
#include "engine/base/Log.h"
#include "engine/text/Format.h"
#include "engine/text/Random.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

namespace {

// A button whose window another part of the game brings: until it is in the scene, the press
// only notes that in the debug log.
void NotInScene(const char* window) {
    engine::Log::Debug(std::string(window) + " is not part of this scene yet");
}

// A null button is skipped, so a scene may leave out buttons it does not use. The listener keeps
// the raw hub pointer, so the hub has to live as long as the button can still be clicked.
void Bind(engine::Button* button, GameManager* hub, void (GameManager::*handler)()) {
    if (button) button->onClick.AddListener([hub, handler] { (hub->*handler)(); });
}

}  // namespace

// Nothing here removes an earlier listener, so this belongs in one-time setup: a second run would
// bind each handler again.
void GameManager::WireButtons() {
    // The stage select entry is held as a scene object rather than as a button, so its button
    // component is looked up first; a missing object or component leaves it unbound.
    if (objectStageSelectButton)
        if (auto* b = objectStageSelectButton->GetComponent<engine::Button>()) Bind(b, this, &GameManager::PushStageSelect);
    Bind(buttonEquipment, this, &GameManager::PushEquipment);
    Bind(buttonUpgrade, this, &GameManager::PushUpgrade);
    Bind(buttonPlayerSkillUpgrade, this, &GameManager::PushSkillUpgrade);
    Bind(buttonPetList, this, &GameManager::PushPetList);
    Bind(buttonPetSummon, this, &GameManager::PushPetDraw);
    Bind(buttonShop, this, &GameManager::PushShop);
    Bind(buttonMission, this, &GameManager::PushMission);
    Bind(buttonAttendance, this, &GameManager::PushAttendance);
    Bind(buttonIdleReward, this, &GameManager::PushIdleReward);
    Bind(buttonBattlePass, this, &GameManager::PushBattlePass);
    Bind(buttonMailBox, this, &GameManager::PushMailBox);
    Bind(buttonLuckyRoulette, this, &GameManager::PushRoulette);
    Bind(buttonPause, this, &GameManager::PushPause);
    Bind(buttonGameSpeed, this, &GameManager::PushGameSpeed);
    Bind(buttonAddPlayerEnergy, this, &GameManager::PushAddPlayerEnergy);
    Bind(buttonSetting, this, &GameManager::PushSetting);
}

// Answers and arms the guard in one call, so ask once per press. With 0.2 left it returns false
// and leaves the 0.2 running, so repeated presses do not lengthen the wait; with 0 left and a
// cool-down of 0.5 it stores 0.5 and returns true.
bool GameManager::CheckCanTouch(float fCoolDown) {
    if (fTouchCoolDown > 0) return false;
    fTouchCoolDown = fCoolDown;
    return true;
}

// The pattern of the window handlers: the guard comes before the sound and the window, so a
// refused press is silent and opens nothing.
void GameManager::PushEquipment() {
    if (!AcceptTouch()) return;
    PlayUISound(AudioManager::Sfx::ButtonTouch);
    if (equipmentUI) equipmentUI->Show();
    else NotInScene("equipmentUI");
}

void GameManager::PushUpgrade() {
    if (!AcceptTouch()) return;
    PlayUISound(AudioManager::Sfx::ButtonTouch);
    if (upgradeUI) upgradeUI->Show();
    else NotInScene("upgradeUI");
}

void GameManager::PushSkillUpgrade() {
    if (!AcceptTouch()) return;
    PlayUISound(AudioManager::Sfx::ButtonTouch);
    if (skillUpgradeUI) skillUpgradeUI->Show();
    else NotInScene("skillUpgradeUI");
}

void GameManager::PushPetList() {
    if (!AcceptTouch()) return;
    PlayUISound(AudioManager::Sfx::ButtonTouch);
    if (petListUI) petListUI->Show();
    else NotInScene("petListUI");
}

void GameManager::PushPetDraw() {
    if (!AcceptTouch()) return;
    PlayUISound(AudioManager::Sfx::ButtonTouch);
    if (petDrawUI) petDrawUI->Show();
    else NotInScene("petDrawUI");
}

void GameManager::PushShop() {
    if (!AcceptTouch()) return;
    PlayUISound(AudioManager::Sfx::ButtonTouch);
    if (shopUI) shopUI->Show();
    else NotInScene("shopUI");
}

void GameManager::PushStageSelect() {
    if (!AcceptTouch()) return;
    PlayUISound(AudioManager::Sfx::ButtonTouch);
    if (stageScene) stageScene->Show();
    else NotInScene("stageScene");
}

void GameManager::PushMission() {
    if (!AcceptTouch()) return;
    PlayUISound(AudioManager::Sfx::ButtonTouch);
    if (missionUI) missionUI->Show();
    else NotInScene("missionUI");
}

void GameManager::PushAttendance() {
    if (!AcceptTouch()) return;
    PlayUISound(AudioManager::Sfx::ButtonTouch);
    if (dailyAttendanceUI) dailyAttendanceUI->Show();
    else NotInScene("dailyAttendanceUI");
}

void GameManager::PushIdleReward() {
    // The guard runs first: a touch on the locked button uses up the cool-down, silently.
    if (!AcceptTouch()) return;
    // Stage 4 is still locked; a highest stage of 5 is the first that opens the window.
    if (nPlayerMaxStage <= 4) return;
    PlayUISound(AudioManager::Sfx::ButtonTouch);
    if (idleRewardUI) idleRewardUI->Show();
    else NotInScene("idleRewardUI");
}

void GameManager::PushBattlePass() {
    if (!AcceptTouch()) return;
    PlayUISound(AudioManager::Sfx::ButtonTouch);
    if (battlePassUI) battlePassUI->Show();
    else NotInScene("battlePassUI");
}

void GameManager::PushMailBox() {
    if (!AcceptTouch()) return;
    PlayUISound(AudioManager::Sfx::ButtonTouch);
    if (mailBoxUI) mailBoxUI->Show();
    else NotInScene("mailBoxUI");
}

void GameManager::PushRoulette() {
    if (!AcceptTouch()) return;
    PlayUISound(AudioManager::Sfx::ButtonTouch);
    if (rouletteUI) rouletteUI->Show();
    else NotInScene("rouletteUI");
}

void GameManager::PushPause() {
    if (!AcceptTouch()) return;
    // Without a player, or once the shield is down to 0, the press is dropped before the sound,
    // though it has already passed the guard.
    if (!player || player->nCurShieldHp <= 0) return;
    PlayUISound(AudioManager::Sfx::ButtonTouch);
    if (playPause) playPause->Show();
    else NotInScene("playPause");
}

void GameManager::PushSetting() {
    if (!AcceptTouch()) return;
    PlayUISound(AudioManager::Sfx::ButtonTouch);
    if (settingUI) settingUI->Show();
    else NotInScene("settingUI");
}

// Works only during a stage and does not go through the touch guard, so quick presses each move
// the speed one step.
void GameManager::PushGameSpeed() {
    if (!bIsStageStart) return;
    PlayUISound(AudioManager::Sfx::ButtonTouch);
    // The speed runs 1, 2, 3 and back to 1: from 3 the increment gives 4, which wraps.
    if (++nGameSpeed > 3) nGameSpeed = 1;
    SetGameTimeScale();
}

// Derives the time scale from the stage flag, the pause count and the chosen speed. Call it again
// after changing one of them, since the scale is only set here when it runs. Outside a stage the
// chosen speed is ignored but kept.
void GameManager::SetGameTimeScale() {
    if (!bIsStageStart) {
        engine::Time::SetTimeScale(nPauseCount_ > 0 ? 0.0f : 1.0f);
        return;
    }
    float scale = 1.0f;
    if (nGameSpeed == 2) scale = 1.5f;
    else if (nGameSpeed == 3) scale = 2.0f;
    // The label follows the chosen speed even while paused: at speed 3 with one pause held it
    // shows 2.0 while the time scale is 0.
    if (textGameSpeed) textGameSpeed->SetText("x" + engine::ToStringF(scale, 1));
    // A window that stops the fight keeps it stopped; its closing applies the speed.
    engine::Time::SetTimeScale(nPauseCount_ > 0 ? 0.0f : scale);
}

void GameManager::SetMainIdlePet() {
    if (!bIsLogin) return;
    PlaceIdlePets();
}

// Hides every pet first, then fills slots from the front, so spare slots stay hidden: with 3 slots
// and 2 owned pets, the third is not touched again. The slot list must hold no null pointers.
void GameManager::PlaceIdlePets() {
    for (PetIdleMovement* pet : petIdleMovements) pet->gameObject()->SetActive(false);
    const auto& rows = PetDatabase::Get().petList;
    std::vector<PetType> owned;
    // The two lists are matched by position: entry i of the player's data belongs to row i of the
    // database. Stopping at the shorter one keeps both reads in range when their lengths differ.
    for (size_t i = 0; i < petDataInfoList.size() && i < rows.size(); ++i)
        if (petDataInfoList[i].bIsOpenPet) owned.push_back(rows[i].eType);
    // Asking for no more pets than there are slots keeps the slot index below in range.
    const std::vector<PetType> shown = GetRandomPetsFromList(owned, static_cast<int>(petIdleMovements.size()));
    for (size_t k = 0; k < shown.size(); ++k) petIdleMovements[k]->SetData(shown[k]);
}

// Draws without repeating an entry: each gets a random key, the list is sorted by key and the
// front is taken. Keys 0.7, 0.2 and 0.5 for A, B and C with a count of 2 give B, C. A count above
// the list size returns the whole list shuffled; zero or less returns nothing.
std::vector<PetType> GameManager::GetRandomPetsFromList(const std::vector<PetType>& petList, int count) {
    std::vector<std::pair<float, PetType>> keyed;
    keyed.reserve(petList.size());
    for (PetType t : petList) keyed.emplace_back(engine::Random::Range(0.0f, 1.0f), t);
    // Only the keys are compared, so the pet type never affects the order; equal keys keep their
    // list order.
    std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<PetType> out;
    for (int i = 0; i < count && i < static_cast<int>(keyed.size()); ++i) out.push_back(keyed[i].second);
    return out;
}

int GameManager::GetMinIndex(const std::vector<int>& array) { return MinIndex(array); }

// Picks each character independently from 62 letters and digits, so characters can repeat. The
// alphabet's size is passed as the upper bound, which relies on the integer range leaving that
// bound out: the last valid index is 61. A length of zero or less gives an empty string.
std::string GameManager::CreateRandomCode(int numLength) {
    static constexpr std::string_view kAlphabet = "qwertyuiopasdfghjklzxcvbnmQWERTYUIOPASDFGHJKLZXCVBNM0123456789";
    std::string code;
    for (int i = 0; i < numLength; ++i)
        code += kAlphabet[engine::Random::Range(0, static_cast<int>(kAlphabet.size()))];
    return code;
}
