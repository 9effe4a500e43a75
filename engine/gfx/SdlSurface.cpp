/*
 * Reads single pixels back from an SDL surface and saves whole surfaces as PNG files.
 */
#include "engine/gfx/SdlSurface.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "engine/base/Log.h"

namespace engine {

uint32_t SurfacePixel(SDL_Surface* s, int x, int y) {
    if (!s || x < 0 || y < 0 || x >= s->w || y >= s->h) return 0;
    SDL_LockSurface(s);
    // Rows lie pitch bytes apart, which can be more than the width times the pixel size.
    const uint8_t* p = static_cast<const uint8_t*>(s->pixels) + y * s->pitch + x * s->format->BytesPerPixel;
    uint32_t raw = 0;
    // Copies no more than the pixel's own bytes: a 3-byte format leaves the fourth byte of raw
    // zero.
    std::memcpy(&raw, p, std::min<int>(4, s->format->BytesPerPixel));
    SDL_UnlockSurface(s);
    Uint8 r, g, b, a;
    SDL_GetRGBA(raw, s->format, &r, &g, &b, &a);
    // Red goes in the top byte and alpha in the lowest, so opaque red gives 0xFF0000FF.
    return (uint32_t(r) << 24) | (uint32_t(g) << 16) | (uint32_t(b) << 8) | a;
}

bool WriteSurfacePng(SDL_Surface* surface, const std::filesystem::path& file) {
    if (!surface) {
        Log::Error("Cannot capture the frame for " + file.string() + ": " + SDL_GetError());
        return false;
    }
    if (IMG_SavePNG(surface, file.c_str()) != 0) {
        Log::Error("Cannot write the screenshot " + file.string() + ": " + IMG_GetError());
        return false;
    }
    return true;
}

}  // namespace engine
