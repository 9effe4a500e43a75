#pragma once
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine {
class Button;
class Image;
class Slider;
class Transform;
}  // namespace engine

// One look for each kind of widget, whatever window it sits in.
namespace widgetstyle {

// The one gold of titles, amounts of gold and highlights.
inline const engine::Color kGold{1, 0.85f, 0.35f, 1};
inline const engine::Color kNavButton{0.3f, 0.34f, 0.45f, 1};
inline const engine::Color kCloseButton{0.75f, 0.3f, 0.3f, 1};
inline const engine::Color kHelpButton{0.3f, 0.6f, 1, 1};
// Tabs: a navy box whose word is grey, and gold on the chosen one.
inline const engine::Color kTab{0.2f, 0.22f, 0.3f, 1};
inline const engine::Color kTabLabel{0.5f, 0.5f, 0.5f, 1};

// The corner buttons of the windows: Home (a house), Close ("X"), Help ("?"), Back ("<") and its
// pair Next (">") of the arrows that page, and the battle's Pause (a pause sign) and Speed (its
// own label, "x1.0").
enum class Corner { Home, Close, Help, Back, Next, Pause, Speed };

// Gives a button made by engine::UI::CreateButton its kind's look: background colour, a white
// label of its kind's size, for Home the house icon ("imageHomeIcon") and for Pause the pause sign
// ("imagePauseIcon") instead of any label. Its place and size stay the window's.
void Apply(engine::Button* button, Corner kind);

// A tab made by engine::UI::CreateButton in the tab look; MarkTabs colours the words of a row of
// them, `chosen` in `chosenLabel` (the window's gold).
void ApplyTab(engine::Button* tab);
void MarkTabs(const std::vector<engine::Button*>& tabs, int chosen, engine::Color chosenLabel);

// What covers a locked box: a veil of the box's size in `veil` and, as its
// child "imagePadlock", a padlock of its own proportions: in the middle of a squarish box, in the
// top right corner of a wide one, where it leaves the box's word readable. `Padlock::Bottom` keeps
// it in the box's lowest quarter instead: for boxes whose middle a widget beside them can cover, as
// the stage strip's cards that slide under its paging arrows.
enum class Padlock { Auto, Bottom };
engine::Image* LockCover(engine::Transform* parent, const std::string& name, engine::Vector2 position,
                         engine::Vector2 size, engine::Color veil, Padlock place = Padlock::Auto);

// A slider a player drags: a round white handle ("UI/SliderHandle") in place of the engine's
// square one, its size kept.
void ApplySlider(engine::Slider* slider);

// The red dot that tells a menu button has something waiting.
engine::Image* AlertBadge(engine::Transform* parent, const std::string& name, engine::Vector2 position);

// How every screen writes an amount (a balance, a price, a gain, experience): whole, with
// thousands separators ("3,000"). Item counts on slots stay plain.
[[nodiscard]] std::string Amount(long long value);

}  // namespace widgetstyle
