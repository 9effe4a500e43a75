#pragma once
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/ui/EventSystem.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

// The button of one held hero skill: its icon, its in-stage level and a cool-down fill that
// empties over physics steps. Holding it shows the skill's range around the hero; it casts
// nothing (the hero casts by himself).
class SkillButton : public engine::Component, public engine::IPointerDownHandler, public engine::IPointerUpHandler {
public:
    SkillButton() = default;
    SkillButton(const SkillButton& other) : engine::Component(other) {}

    engine::Image* imageSkillIcon = nullptr;
    engine::Image* imageCoolDown = nullptr;  // filled; 1 = just cast, 0 = ready
    engine::Text* textCurSkillLevel = nullptr;
    int nIndex = 0;

    void SetIndex(int nIndexIn);
    void UpdateSkillLevelText();
    void SetCoolDown(float fCoolDown);
    void PointerDown();
    void PointerUp();

    void OnPointerDown(engine::PointerEventData&) override { PointerDown(); }
    void OnPointerUp(engine::PointerEventData&) override { PointerUp(); }

private:
    engine::Routine CoCoolDown(float f);
};
