#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/InactiveSet.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class WorldText;
}
class FloatingText;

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
    // On its own it steps itself; a pool's numbers are stepped by their FloatingText as a group.
    void FixedUpdate() override;
    void OnDestroy() override;
    void OnCloned(const engine::CloneMap& map) override {
        text = map.Remap(text);
        pool_ = nullptr;
    }

    engine::WorldText* Label();

private:
    friend class FloatingText;
    // One physics step's rise of dt, and the time it spends.
    void Rise(float dt);

    FloatingText* pool_ = nullptr;  // the pool that steps it, if any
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

    // Steps every number in the air, as each would step itself in its place in the pass.
    void FixedUpdate() override;
    void LateUpdate() override { Land(kEveryNumber); }
    void OnDisable() override { Land(kEveryNumber); }
    void OnDestroy() override;

private:
    friend class StringText;
    static constexpr uint64_t kEveryNumber = UINT64_MAX;

    engine::GameObject* Show(engine::Vector3 vecPoint, const std::string& strText, engine::Color color);
    // The number at this index of the pool is stepped here from now on.
    void Adopt(size_t index);
    // Switches off the numbers whose time ran out in this step and that come before the given
    // creation order in the pass (where each would have switched itself off).
    void Land(uint64_t before);
    void Forget(StringText* st);

    // Each number's state is one packed entry, walked in pool order by one component instead
    // of one call per number (thousands are in the air in a busy fight).
    struct Flight {
        engine::GameObject* object = nullptr;  // the pool's item, or null if not stepped here
        StringText* text = nullptr;
        uint64_t order = 0;  // where its own FixedUpdate would run in the pass
    };
    std::vector<Flight> flights_;      // by pool index
    std::vector<uint64_t> flying_;     // bit i: item i was shown and not yet seen switched off
    std::vector<size_t> landing_;      // pool indices out of time this step, in pool order
    size_t landed_ = 0;                // of landing_, those switched off already
    long groupStep_ = -1;              // the physics step of the last group step
    float stepDt_ = 0;

    // A busy fight keeps thousands of numbers in the air: the free ones are found without a scan.
    engine::InactiveSet freeTexts_;
};
