#pragma once
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace engine {
class ParticleSystem;
}

// The defeat banner (shown by the hero's failure routine for 1.5 s) and a victory banner of the
// same kind.
class VictoryAndFailUI : public engine::Component {
public:
    VictoryAndFailUI() = default;
    VictoryAndFailUI(const VictoryAndFailUI& other) : engine::Component(other) {}

    engine::GameObject* objectVictory = nullptr;
    engine::ParticleSystem* particleVictory = nullptr;
    engine::GameObject* obejctFail = nullptr;
    bool bIsActive = false;

    void ShowFail();
    void HideFail();
    void ShowVictory();
    void HideVictory();

private:
    engine::Routine CoVictory();
};

// The boss-warning banner: switched on with the boss, it switches itself off 3 seconds of game
// time later. Switching it on again while it shows changes nothing.
class BossWarning : public engine::Component {
public:
    BossWarning() = default;
    BossWarning(const BossWarning& other) : engine::Component(other) {}

    const engine::WaitForSeconds waitThreeSec{3.0f};

    void Start() override;
    void OnEnable() override;

private:
    engine::Routine CoHide();
    bool bStarted_ = false;
};
