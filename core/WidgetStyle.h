#pragma once
#include <string>

#include "engine/core/Math.h"

namespace engine {
class Button;
class Transform;
}  // namespace engine

// One look for each kind of widget, whatever window it sits in.
namespace widgetstyle {

// The one gold of titles, amounts of gold and highlights.
inline const engine::Color kGold{1, 0.85f, 0.35f, 1};
inline const engine::Color kNavButton{0.3f, 0.34f, 0.45f, 1};
inline const engine::Color kCloseButton{0.75f, 0.3f, 0.3f, 1};
inline const engine::Color kHelpButton{0.3f, 0.6f, 1, 1};

// The corner buttons of the windows: Home (a house), Close ("X"), Help ("?") and Back ("<").
enum class Corner { Home, Close, Help, Back };

// Gives a button made by engine::UI::CreateButton its kind's look: background colour, a white
// label of its kind's size, and for Home the house icon ("imageHomeIcon") instead of any label.
// Its place and size stay the window's.
void Apply(engine::Button* button, Corner kind);

// How every screen writes an amount (a balance, a price, a gain, experience): whole, with
// thousands separators ("3,000"). Item counts on slots stay plain.
[[nodiscard]] std::string Amount(long long value);

}  // namespace widgetstyle
