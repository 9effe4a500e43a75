/*
 * Shows, hides and triggers a monster's strike overlay and plays its knock sounds. The overlay is
 * looked up once and kept; the methods that switch it ask for it first, so they work even before
 * Start has run.
 */
#include "battle/SpriteAnimation.h"

#include "engine/gfx/Animator.h"
#include "engine/gfx/SpriteRenderer.h"

// The copied pointers still name the source's objects; remapping turns them to the clone's own, so
// a clone does not flash the source's overlay.
void SpriteAnimation::OnCloned(const engine::CloneMap& map) {
    imageDamage = map.Remap(imageDamage);
    imageShining = map.Remap(imageShining);
    ani = map.Remap(ani);
    sprite_target = map.Remap(sprite_target);
}

void SpriteAnimation::FindDamage() {
    if (imageDamage) return;
    if (auto* t = transform()->Find("Effect/Thunder")) imageDamage = t->gameObject();
}

void SpriteAnimation::Start() {
    FindDamage();
    if (imageDamage && !imageShining)
        if (auto* t = imageDamage->transform()->Find("shining")) imageShining = t->gameObject();
    if (self_target) sprite_target = gameObject()->GetComponent<engine::SpriteRenderer>();
}

void SpriteAnimation::AniReset() {
    FindDamage();
    if (imageDamage) imageDamage->SetActive(false);
}

void SpriteAnimation::Aniwa(const std::string& trigg) {
    FindDamage();
    if (imageDamage && !imageDamage->activeSelf()) imageDamage->SetActive(true);
    if (ani) ani->SetTrigger(trigg);
}

void SpriteAnimation::soundeffect(int numm) {
    if (numm < 0 || numm >= static_cast<int>(audioClipKnock.size())) return;
    if (AudioManager::instance) AudioManager::instance->PlaySfx(audioClipKnock[static_cast<size_t>(numm)]);
}
