#pragma once
#include <optional>

#include "core/AudioManager.h"
#include "pets/PetEnums.h"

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
