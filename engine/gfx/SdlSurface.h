#pragma once
#include <cstdint>
#include <filesystem>

struct SDL_Surface;

namespace engine {

// Helpers of the SDL drivers; nothing outside engine/gfx includes this.

// The pixel at (x, y) as 0xRRGGBBAA; 0 outside the surface or without one.
uint32_t SurfacePixel(SDL_Surface* surface, int x, int y);
// Writes the surface as a PNG; false and logged on failure (also for a null surface).
bool WriteSurfacePng(SDL_Surface* surface, const std::filesystem::path& file);

}  // namespace engine
