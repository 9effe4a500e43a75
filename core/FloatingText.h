#pragma once
#include <string>
#include <vector>

#include "engine/core/InactiveSet.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class WorldText;
}

// One pooled combat number: rises 1 world unit per second of game time (in the physics step, so
// it stands still at time scale 0) and switches itself off when its 1.5 seconds are over.
class StringText : public engine::Component {
public:
    static constexpr float kLifeTime = 1.5f;  // seconds of game time

    StringText() = default;
    StringText(const StringText&) = default;

    float fTime = kLifeTime;                   // seconds left, counted in physics steps
    engine::Vector2 vecPunch{0.015f, 0.015f};  // scale added at the punch's peak, over 0.1 s
    engine::WorldText* text = nullptr;         // the world label it writes; its own object's when unset

    void Floating() { fTime = kLifeTime; }
    // Shows the item under the transform at its origin, with the scale punch.
    void Floating(engine::Transform* trasnform);
    void SetText(const std::string& str);
    void FixedUpdate() override;
    void OnCloned(const engine::CloneMap& map) override { text = map.Remap(text); }

    engine::WorldText* Label();
};

// Damage, critical and heal numbers over hit bodies; a pool that grows when every item shows.
class FloatingText : public engine::Component {
public:
    FloatingText() = default;
    FloatingText(const FloatingText&) = delete;

    engine::Transform* transformParent = nullptr;
    engine::GameObject* objectTextTemplate = nullptr;  // a world label with a StringText
    std::vector<engine::GameObject*> listPoolText;
    engine::Color colorNormal{0, 0, 0, 1};
    engine::Color colorRed{0.7f, 0, 0, 1};
    engine::Color colorGreen{0.5f, 1, 0.5f, 1};
    engine::Vector2 vecPunch{0.015f, 0.015f};  // scale added at the punch's peak, over 0.1 s

    // Each shows the text 0.5 above the world point (and up to 0.1 to either side) and answers
    // the item used.
    engine::GameObject* Floating(engine::Vector3 vecPoint, const std::string& strText);
    engine::GameObject* FloatingCritical(engine::Vector3 vecPoint, const std::string& strText);
    engine::GameObject* FloatingHeal(engine::Vector3 vecPoint, const std::string& strText);

private:
    engine::GameObject* Show(engine::Vector3 vecPoint, const std::string& strText, engine::Color color);

    // A busy fight keeps thousands of numbers in the air: the free ones are found without a scan.
    engine::InactiveSet freeTexts_;
};
