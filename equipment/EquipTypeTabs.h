#pragma once
#include <functional>
#include <vector>

#include "engine/core/Math.h"
#include "data/ItemEnums.h"

namespace engine {
class Button;
class GameObject;
class Transform;
}  // namespace engine

// The tab row of the equipment inventories (the equipment screen, batch selling): "all", then one
// tab per equipment type, with a focus bar under the chosen tab.
namespace equiptabs {

inline constexpr int kCount = 7;  // all, then one per EquipType

// Whether tab `tab` lists an item of that type; tab 0 lists every item.
[[nodiscard]] bool Lists(int tab, EquipType type);

// The tab buttons among the row's children, in child order, each bound to onPush(its index).
std::vector<engine::Button*> Gather(engine::Transform* row, const std::function<void(int)>& onPush);

// Moves the focus bar under tab `index` (when there is such a tab) and paints that tab `on`, the
// others grey.
void Focus(engine::GameObject* focus, const std::vector<engine::Button*>& tabs, int index, engine::Color on);

// The row "transformTabContents" under the parent with its buttons "buttonTab_<i>", `pitch` apart
// around the row's centre and `tabWidth` wide, and the focus bar "objectFocus"; answers the row.
engine::Transform* Build(engine::Transform* parent, engine::Vector2 position, engine::Vector2 size, float pitch,
                         float tabWidth, engine::GameObject*& focus);

}  // namespace equiptabs
