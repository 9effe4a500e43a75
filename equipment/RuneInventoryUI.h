#pragma once
#include <vector>

#include "core/UIWindow.h"
#include "engine/ui/EventSystem.h"

namespace engine {
class Button;
class Text;
}  // namespace engine
class RuneInventorySlot;
class RuneAutoMixUI;

// The rune inventory window, opened from a pet's rune slot: a grid of the held runes (cell i is
// rune i of the rune inventory), the selected rune with its price and the sell button, the rune
// now in the pet's slot, the merge window and a help notice. Putting a rune in and taking it out
// belong to the pet's side (PetRuneSlots), which binds buttonEquip and buttonRelease.
class RuneInventoryUI : public UIWindow, public engine::IPointerClickHandler {
public:
    RuneInventoryUI(const RuneInventoryUI&) = delete;

    engine::Transform* transformContents = nullptr;
    std::vector<RuneInventorySlot*> runeInventorySlots;  // gathered from transformContents
    engine::GameObject* objectSelect = nullptr;
    engine::GameObject* objectCurSelectInfoPanel = nullptr;
    RuneInventorySlot* runeInventorySlotCurSelect = nullptr;
    engine::Text* textCurSelectInfoDes = nullptr;
    engine::Text* textCurSelectRuneRating = nullptr;
    engine::Text* textCurSelectRunePrice = nullptr;
    engine::Button* buttonSell = nullptr;
    engine::Button* buttonEquip = nullptr;
    engine::GameObject* objectCurEquipInfoPanel = nullptr;
    RuneInventorySlot* runeInventorySlotCurEquip = nullptr;
    engine::Text* textCurEquipInfoDes = nullptr;
    engine::Text* textCurEquipRuneRating = nullptr;
    engine::Button* buttonRelease = nullptr;
    engine::Text* textRuneInventorySlotCount = nullptr;
    RuneAutoMixUI* runeAutoMixUI = nullptr;
    engine::Button* buttonAutoMix = nullptr;
    engine::Button* buttonExit = nullptr;
    int nCurRuneId = 0;         // in the pet's slot when the window opened (0 = empty)
    int nCurSelectIndex = -1;   // the selected held rune, -1 for none
    engine::GameObject* objectNoneRuneNotice = nullptr;
    engine::Button* buttonHelp = nullptr;
    bool bIsSelling = false;  // a sale waits for the back end to pay; a second one is refused

    RuneInventoryUI() = default;
    ~RuneInventoryUI() override;
    void Awake() override;
    void OnDestroy() override;
    // Opens the window for a pet slot holding nCurRuneId and selects the first held rune.
    void Show(int nCurRuneId);
    void Show() override { Show(nCurRuneId); }
    // Redraws the grid, the slot's rune, the count and the selection (kept, clamped to the runes).
    void SetData(int nCurRuneId);
    void UpdateInventory(bool bIsInitSelectSlot);
    void SelectSlot(int nIndex);
    void PushSell();
    void PushAutoMix();
    void PushNotice();
    int GetCurSelectIndex() const { return nCurSelectIndex; }
    // Takes the selected rune out of the rune inventory; false when none is selected.
    bool RemoveCurSelectIndex();
    void Hide() override;
    void OnPointerClick(engine::PointerEventData& e) override;

private:
    // The back end's answer to a sale: only a paid rune leaves the inventory.
    static void FinishSell(int nRuneId, int nIndex, bool bIsPaid);
    static RuneInventoryUI* current_;  // the window a late answer reaches, null once it is gone
};

// The window under the canvas, closed, with its merge window and a grid of 300 cells.
RuneInventoryUI* BuildRuneInventoryUI(engine::Transform* canvas, RuneAutoMixUI* runeAutoMixUI);
