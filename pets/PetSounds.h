#pragma once
#include <optional>

#include "core/AudioManager.h"
#include "data/PetEnums.h"

// The sound effects pets play are entries of the game's sound list.
using PetSfx = AudioManager::Sfx;

// The sound of an active skill kind; none for the silent kinds.
std::optional<PetSfx> GetSkillSfx(SkillType eSkillType);
// Species sounds; species without their own set use the Monster_* sounds.
PetSfx GetHitSfx(PetType eType);
PetSfx GetAttackSfx(PetType eType);
PetSfx GetDeadSfx(PetType eType);

// Plays one pet sound through the game's sound service.
void PlayPetSfx(PetSfx sfx);

class PetStat;
// A pet's own sounds: its active skill's (none without a skill or for a silent kind) and its
// species'.
void PlayPetSkillSound(const PetStat& pet);
void PlayPetHitSound(const PetStat& pet);
void PlayPetAttackSound(const PetStat& pet);
void PlayPetDeadSound(const PetStat& pet);
