#pragma once

namespace engine {
class Transform;
}  // namespace engine
class GameManager;
class RuneDrawResultListUI;

// Builds the shop, the lucky roulette and the mailbox under the canvas, all closed, and links the
// hub's fields (shopUI, rouletteUI, mailBoxUI). The shop shows drawn runes in runeDrawResultListUI
// and bought pets in the result window of the pet screens, which are built before.
void BuildShopWindows(GameManager* hub, engine::Transform* canvas, RuneDrawResultListUI* runeDrawResultListUI);
