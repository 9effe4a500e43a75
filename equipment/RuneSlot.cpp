/*
 * Draws one rune slot of a pet and covers it with a lock while the pet's level is too low. SetData
 * picks the unlock level from the fixed table and stores it, and PushLevelLimit later names that
 * level when the lock is tapped. The rune's own icon takes no taps, so they reach either the
 * slot's button or the lock above it.
 */
#include "equipment/RuneSlot.h"

#include "core/GameManager.h"
#include "core/UISound.h"
#include "core/UIWindow.h"
#include "engine/assets/LocaleTable.h"
#include "engine/base/Log.h"
#include "engine/text/Format.h"
#include "engine/ui/UI.h"
#include "equipment/RuneInventorySlot.h"
#include "equipment/WindowStyle.h"

// Points the clone at its own children; without the remapping it would go on drawing into the slot
// it was copied from.
void RuneSlot::OnCloned(const engine::CloneMap& map) {
    objectRuneLevelLimit = map.Remap(objectRuneLevelLimit);
    textRuneLevelLimit = map.Remap(textRuneLevelLimit);
    buttonRune = map.Remap(buttonRune);
    runeInventorySlot = map.Remap(runeInventorySlot);
}

void RuneSlot::Awake() {
    if (!objectRuneLevelLimit) return;
    if (auto* lock = objectRuneLevelLimit->GetComponent<engine::Button>())
        lock->onClick.AddListener([this] { PushLevelLimit(); });
}

void RuneSlot::PushLevelLimit() {
    PlayUISound(AudioManager::Sfx::ButtonTouch);
    GameManager* hub = GameManager::instance;
    // The level is 0 until SetData has run, and then there is no level to name.
    if (!hub || nUnlockLevel <= 0 || !AcceptTouch()) return;
    hub->PopUpText(true, engine::Format(engine::L("펫 레벨 {0}에 열리는 슬롯입니다."), nUnlockLevel), 0, "");
}

void RuneSlot::SetData(int nSlotIndex, int nRuneId, int nCurLevel) {
    if (nSlotIndex < 0 || nSlotIndex >= static_cast<int>(kUnlockLevel.size())) {
        engine::Log::Error("RuneSlot::SetData: no rune slot " + std::to_string(nSlotIndex));
        return;
    }
    const int unlock = kUnlockLevel[nSlotIndex];
    nUnlockLevel = unlock;
    // The slot opens on reaching the level: slot 3 needs 30, so a pet of level 29 sees the lock
    // and one of level 30 doesn't.
    if (objectRuneLevelLimit) objectRuneLevelLimit->SetActive(nCurLevel < unlock);
    if (textRuneLevelLimit) textRuneLevelLimit->SetText("Lv" + std::to_string(unlock));
    if (!runeInventorySlot) return;
    // Drawn whether or not the slot is locked, so a rune in a locked slot shows under the cover.
    if (nRuneId != 0) runeInventorySlot->SetData(nRuneId);
    else runeInventorySlot->Hide();
}

RuneSlot* BuildRuneSlot(engine::Transform* parent, const std::string& name, engine::Vector2 position, float size) {
    using engine::Color;
    using engine::UI;
    engine::Button* button = UI::CreateButton(parent, name, position, {size, size}, "", windowstyle::kPanelBack);
    auto* slot = button->gameObject()->AddComponent<RuneSlot>();
    slot->buttonRune = button;
    slot->runeInventorySlot = BuildRuneInventorySlot(button->transform(), "runeInventorySlot", {0, 0}, size * 0.86f, true);
    // The icon inside is a button of its own; taps on it belong to the pet slot.
    slot->runeInventorySlot->buttonSelect->SetInteractable(false);
    // The icon's own image must also stop catching taps, or it would still lie between the finger
    // and buttonRune.
    if (auto* g = slot->runeInventorySlot->gameObject()->GetComponent<engine::Image>()) g->raycastTarget = false;
    // The lock is a button of its own over the slot's: while it shows, it takes the slot's taps.
    engine::Button* lock = UI::CreateButton(button->transform(), "objectRuneLevelLimit", {0, 0}, {size, size}, "",
                                            Color(0, 0, 0, 0.72f));
    slot->objectRuneLevelLimit = lock->gameObject();
    slot->textRuneLevelLimit = UI::CreateText(lock->transform(), "textRuneLevelLimit", {0, 0}, {size, size * 0.4f}, "",
                                              size * 0.26f);
    slot->textRuneLevelLimit->raycastTarget = false;
    return slot;
}
