#pragma once
#include <string>

#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class Button;
class Image;
class ParticleSystem;
class Text;
}  // namespace engine

// One slot button of the upgrade screen: the slot's level, its name and the worn item's icon.
// The name and the empty-slot icon are the slot type's first table item, so they belong to the
// slot and do not change with what is worn.
class UpgradeEquipButton : public engine::Component {
public:
    UpgradeEquipButton() = default;
    UpgradeEquipButton(const UpgradeEquipButton&) = default;

    engine::Button* button = nullptr;  // the button on this object
    engine::Image* imageEquipIcon = nullptr;
    engine::Text* textUpgradeLevel = nullptr;
    engine::Text* textEquipName = nullptr;
    engine::ParticleSystem* particleUpgrade = nullptr;

    // Draws the button of slot nIndex (an EquipType value 0..5) from the hero's state.
    void SetData(int nIndex);
    void ShowParticle();

    void OnCloned(const engine::CloneMap& map) override;
};

UpgradeEquipButton* BuildUpgradeEquipButton(engine::Transform* parent, const std::string& name,
                                            engine::Vector2 position, engine::Vector2 size);
