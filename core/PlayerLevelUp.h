#pragma once
#include <vector>

#include "core/UIWindow.h"
#include "engine/core/Math.h"
#include "engine/core/Routine.h"
#include "data/Item.h"

namespace engine {
class Button;
class Image;
class ParticleSystem;
class Text;
}  // namespace engine
class ItemSlot;

// The burst behind the new level: grows to 5 times its size while its images fade out.
class LevelUpAfterImage : public engine::Component {
public:
    LevelUpAfterImage() = default;
    LevelUpAfterImage(const LevelUpAfterImage&) = delete;

    engine::ParticleSystem* particleBang = nullptr;
    std::vector<engine::Image*> images;
    engine::Color color_Origin{1, 1, 1, 0.42f};
    engine::Color color_Blank{1, 1, 1, 0};

    void SetInit();
    void StartEffect();
    engine::Routine CoEffect();
};

// The account level-up window: the new level and its two rewards, 50 energy and 3000 points,
// paid at each level-up. It opens in turn with the other pop-ups (GameManager::windowQueue).
class PlayerLevelUp : public UIWindow {
public:
    PlayerLevelUp() = default;
    PlayerLevelUp(const PlayerLevelUp&) = delete;

    engine::Transform* transformItemList = nullptr;
    LevelUpAfterImage* levelUpAfterImage = nullptr;
    engine::Button* buttonOK = nullptr;
    std::vector<ItemSlot*> itemSlotList;
    std::vector<Item> listItem;
    engine::Text* textPlayerLevel = nullptr;

    void Awake() override;
    void Show() override;
    void Hide() override;

private:
    void Display();
};

// The level-up window under the canvas, closed.
PlayerLevelUp* BuildPlayerLevelUp(engine::Transform* canvas);
