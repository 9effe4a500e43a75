#pragma once

namespace engine {

// The size of the screen the game is shown on: the window's pixels (or the off-screen target's,
// or the nominal size when nothing is drawn).
class Screen {
public:
    static int width();
    static int height();
};

}  // namespace engine
