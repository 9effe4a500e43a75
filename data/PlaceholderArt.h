#pragma once
#include <string>

#include "engine/assets/Resources.h"

// What the game's things look like until their art is added under assets/: every item, currency,
// rune, stage map and species gets a shape and colour of its own (engine::PlaceholderLook), and
// never its resource id as a label.
namespace placeholderart {

// Makes the engine draw the looks below for the game's resource paths. Safe to call again.
void Install();

// The look of a resource path ("ItemIcon/90000", "ItemIcon/Gold", "RuneIcon/04", "MapIcon/5",
// "PetSpriteAsset/BrownBear", "UI/BoxClose"); Shape::Auto for a path this game does not describe.
engine::PlaceholderLook LookOf(const std::string& path);

// An item's icon by id; equipment in its rating's frame (rating -1: no frame).
engine::PlaceholderLook ItemLook(int itemId, int rating = -1);
// A rune gem in its rating's colour, with its effect's short name (rune id = rating * 10000 + kind).
// The icon at "RuneIcon/<kind>" is shared by all ratings: a pale gem on the slot's rating frame.
engine::PlaceholderLook RuneLook(int runeId);
// A skill's badge by its icon path ("SkillIcon/Arrow", "SkillIcon/PetSkillIcon/FireOrb"): its
// element's colour and an emblem of what it does; Shape::Auto for a skill it does not know.
engine::PlaceholderLook SkillLook(const std::string& path);
// The icon at a skill's path; without art, its badge carries `name` (the skill's localised name).
engine::SpriteRef SkillIcon(const std::string& path, const std::string& name);
// A species' body: its build and colours from its name, its size from its rating (-1: unknown).
engine::PlaceholderLook SpeciesLook(const std::string& name, int rating = -1, bool boss = false);

}  // namespace placeholderart
