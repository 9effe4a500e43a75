#include "equipment/PetRuneSlots.h"

#include <algorithm>
#include <string>

#include "core/GameManager.h"
#include "core/UISound.h"
#include "engine/base/Log.h"
#include "engine/ui/UI.h"
#include "equipment/RuneDetailSlot.h"
#include "data/RuneInventory.h"
#include "equipment/RuneInventoryUI.h"
#include "equipment/RuneSlot.h"
#include "data/PetDataInfo.h"

void PetRuneSlots::Awake() {
    for (int i = 0; i < kSlotCount; ++i)
        if (runeSlots[i] && runeSlots[i]->buttonRune)
            runeSlots[i]->buttonRune->onClick.AddListener([this, i] { PushRune(i); });
    if (runeInventoryUI) {
        if (runeInventoryUI->buttonEquip) runeInventoryUI->buttonEquip->onClick.AddListener([this] { PushEquip(); });
        if (runeInventoryUI->buttonRelease)
            runeInventoryUI->buttonRelease->onClick.AddListener([this] { PushRelease(); });
    }
}

PetDataInfo* PetRuneSlots::ShownPet() const {
    GameManager* hub = GameManager::instance;
    if (!hub || nCurIndex < 0 || nCurIndex >= static_cast<int>(hub->petDataInfoList.size())) return nullptr;
    return &hub->petDataInfoList[nCurIndex];
}

void PetRuneSlots::SetData(int nPetIndex) {
    nCurIndex = nPetIndex;
    const PetDataInfo* pet = ShownPet();
    if (!pet) {
        engine::Log::Error("PetRuneSlots::SetData: no pet " + std::to_string(nPetIndex));
        return;
    }
    for (int i = 0; i < kSlotCount; ++i) {
        if (runeSlots[i]) runeSlots[i]->SetData(i, pet->nRuneId[i], pet->nLevel);
        if (runeDetailSlots[i]) runeDetailSlots[i]->SetData(pet->nRuneId[i]);
    }
}

void PetRuneSlots::PushRune(int nSlotIndex) {
    PlayUISound(AudioManager::Sfx::ButtonTouch);
    const PetDataInfo* pet = ShownPet();
    if (!pet || nSlotIndex < 0 || nSlotIndex >= kSlotCount || !runeInventoryUI) return;
    nCurSelectRuneIndex = nSlotIndex;
    runeInventoryUI->Show(pet->nRuneId[nSlotIndex]);
}

void PetRuneSlots::PushEquip() {
    PlayUISound(AudioManager::Sfx::ButtonTouch);
    GameManager* hub = GameManager::instance;
    PetDataInfo* pet = ShownPet();
    if (!hub || !pet || !runeInventoryUI || !hub->runeinventory || runeInventoryUI->bIsSelling) return;
    if (nCurSelectRuneIndex < 0 || nCurSelectRuneIndex >= kSlotCount) return;
    const int selected = runeInventoryUI->GetCurSelectIndex();
    RuneInventory* runes = hub->runeinventory;
    if (selected < 0 || selected >= static_cast<int>(runes->runeList.size())) return;
    if (!AcceptTouch()) return;
    const int oldId = pet->nRuneId[nCurSelectRuneIndex];
    const int newId = runes->runeList[selected].GetRuneID();
    if (!runeInventoryUI->RemoveCurSelectIndex()) return;
    pet->nRuneId[nCurSelectRuneIndex] = newId;
    // A place was freed just now, so the rune that comes out always fits: a swap.
    if (oldId != 0 && !runes->AddRune(oldId))
        engine::Log::Error("PetRuneSlots::PushEquip: rune " + std::to_string(oldId) + " did not go back");
    runeInventoryUI->nCurRuneId = newId;
    runeInventoryUI->SetData(newId);
    AfterChange();
}

void PetRuneSlots::PushRelease() {
    PlayUISound(AudioManager::Sfx::ButtonTouch);
    GameManager* hub = GameManager::instance;
    PetDataInfo* pet = ShownPet();
    if (!hub || !pet || !runeInventoryUI || !hub->runeinventory || runeInventoryUI->bIsSelling) return;
    if (nCurSelectRuneIndex < 0 || nCurSelectRuneIndex >= kSlotCount) return;
    const int id = pet->nRuneId[nCurSelectRuneIndex];
    if (id == 0) return;
    if (!AcceptTouch()) return;
    RuneInventory* runes = hub->runeinventory;
    if (!runes->CheckInventory(1)) return;  // it told the player; the rune stays in its slot
    if (!runes->AddRune(id)) {
        engine::Log::Error("PetRuneSlots::PushRelease: rune " + std::to_string(id) + " was refused");
        return;
    }
    pet->nRuneId[nCurSelectRuneIndex] = 0;
    runeInventoryUI->nCurRuneId = 0;
    runeInventoryUI->SetData(0);
    AfterChange();
}

void PetRuneSlots::AfterChange() {
    SetData(nCurIndex);
    if (onRunesChanged) onRunesChanged(nCurIndex);
    if (GameManager::instance) GameManager::instance->UpdateData();
}

PetRuneSlots* BuildPetRuneSlots(engine::Transform* parent, engine::Vector2 position, engine::Vector2 size,
                                RuneInventoryUI* runeInventoryUI) {
    using engine::UI;
    auto* root = UI::CreateRect(parent, "transformRuneContents", position, size);
    root->gameObject()->SetActive(false);
    auto* panel = root->gameObject()->AddComponent<PetRuneSlots>();
    panel->runeInventoryUI = runeInventoryUI;
    // The six slots in a row along the top; the six lines below them in two columns of three.
    const float step = size.x / PetRuneSlots::kSlotCount;
    const float side = std::min(step * 0.86f, size.y * 0.5f);
    const float slotY = size.y / 2 - side / 2;
    const float linesTop = size.y / 2 - side - 6;
    const float lineHeight = (linesTop + size.y / 2) / 3;
    for (int i = 0; i < PetRuneSlots::kSlotCount; ++i) {
        const float x = -size.x / 2 + step * (static_cast<float>(i) + 0.5f);
        panel->runeSlots[i] = BuildRuneSlot(root->transform(), "runeSlot_" + std::to_string(i), {x, slotY}, side);
        const float lineX = i < 3 ? -size.x / 4 : size.x / 4;
        const float lineY = linesTop - lineHeight * (static_cast<float>(i % 3) + 0.5f);
        panel->runeDetailSlots[i] = BuildRuneDetailSlot(root->transform(), "runeDetailSlot_" + std::to_string(i),
                                                        {lineX, lineY}, {size.x / 2 - 8, lineHeight});
    }
    root->gameObject()->SetActive(true);
    return panel;
}
