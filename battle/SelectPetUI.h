#pragma once
#include <string>
#include <vector>

#include "core/UIWindow.h"

namespace engine {
class Button;
class Transform;
}  // namespace engine
class PetSlot;

// The pet picker of the deck screens: lists the owned pets that are not support pets, best
// rating first, and closes on a tap with the chosen pet-table index in nSelectIndex (-1 when it
// was closed any other way). A caller shows it and waits until its object is no longer active.
class SelectPetUI : public UIWindow {
public:
    engine::Transform* transformContents = nullptr;
    std::vector<PetSlot*> petSlots;  // slot i always shows pet-table index i
    engine::GameObject* objectSelect = nullptr;
    engine::Button* buttonCancel = nullptr;
    int nSelectIndex = -1;

    void Awake() override;
    void Show() override;
    void Hide() override;
    void SetData();
    void SelectSlot(int nIndex);
    void PushCancel();
};

// The picker under the parent, closed.
SelectPetUI* BuildSelectPetUI(engine::Transform* parent, const std::string& name);
