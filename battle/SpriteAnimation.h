#pragma once
#include <vector>

#include "core/AudioManager.h"
#include "engine/core/Object.h"

namespace engine {
class Animator;
class SpriteRenderer;
}  // namespace engine

// A monster's effect overlay (the strike flash "Effect/Thunder" with its "shining"). Reset at
// set-up and at death; its animation may fire it and play its knock sounds.
class SpriteAnimation : public engine::Component {
public:
    SpriteAnimation() = default;
    SpriteAnimation(const SpriteAnimation&) = default;

    engine::GameObject* imageDamage = nullptr;
    engine::GameObject* imageShining = nullptr;
    engine::Animator* ani = nullptr;
    std::vector<AudioManager::Sfx> audioClipKnock;
    bool self_target = false;
    engine::SpriteRenderer* sprite_target = nullptr;

    void Start() override;
    void AniReset();
    void Aniwa(const std::string& trigg);
    void soundeffect(int numm);
    void OnCloned(const engine::CloneMap& map) override;

private:
    void FindDamage();
};
