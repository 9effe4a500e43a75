#pragma once
#include <functional>
#include <string>

// How tables and inventories tell the player something (a full bag) without knowing the screens:
// the hub installs the teller. Without one, or when it answers false (nobody could show the
// text), the text goes to the log as a warning.
namespace playernotice {

using Teller = std::function<bool(const std::string& text)>;

void Install(Teller teller);
void Tell(const std::string& text);

}  // namespace playernotice
