#pragma once
#include <filesystem>

namespace engine {

// Writes the current engine's frame as a PNG at the render system's size. Headless (the none
// driver) nothing is drawn frame by frame, so this draws one frame off-screen for the picture and
// goes back to drawing nothing: a headless run costs no drawing until a picture is asked for.
// False (and logged) on failure.
[[nodiscard]] bool TakeScreenshot(const std::filesystem::path& png);

}  // namespace engine
