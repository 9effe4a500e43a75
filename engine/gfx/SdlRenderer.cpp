#include "engine/gfx/SdlRenderer.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/gfx/Font.h"

namespace engine {

namespace {
Uint8 Byte(float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }
constexpr long kTextKeepFrames = 300;
constexpr Uint32 kTextureFormat = SDL_PIXELFORMAT_ARGB8888;
constexpr size_t kTextMaxEntries = 4000;
}  // namespace

SdlRenderer::SdlRenderer(SDL_Renderer* renderer) : renderer_(renderer) {
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

SdlRenderer::~SdlRenderer() {
    for (auto& [id, t] : sprites_) SDL_DestroyTexture(t);
    for (auto& [k, t] : texts_) SDL_DestroyTexture(t.texture);
    for (auto* t : temporaries_) SDL_DestroyTexture(t);
    SDL_DestroyRenderer(renderer_);
}

int SdlRenderer::Width() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    return w;
}

int SdlRenderer::Height() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    return h;
}

void SdlRenderer::EndFrame() {
    for (auto* t : temporaries_) SDL_DestroyTexture(t);
    temporaries_.clear();
    ++frame_;
    if (frame_ % 60 == 0 || texts_.size() > kTextMaxEntries) {
        for (auto it = texts_.begin(); it != texts_.end();) {
            if (frame_ - it->second.lastFrame > kTextKeepFrames || texts_.size() > kTextMaxEntries) {
                SDL_DestroyTexture(it->second.texture);
                it = texts_.erase(it);
            } else {
                ++it;
            }
        }
    }
}

void SdlRenderer::DoClear(Color c) {
    // SDL_RenderClear ignores the clip rectangle.
    SDL_SetRenderDrawColor(renderer_, Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a));
    SDL_RenderClear(renderer_);
}

void SdlRenderer::DoFillRect(Rect p, Color c) {
    // An opaque fill replaces what is there: blending it would cost a read per pixel for nothing
    // (the whole canvas background is such a fill).
    const Uint8 alpha = Byte(c.a);
    SDL_SetRenderDrawBlendMode(renderer_, alpha == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer_, Byte(c.r), Byte(c.g), Byte(c.b), alpha);
    SDL_FRect r{p.x, p.y, p.width, p.height};
    SDL_RenderFillRectF(renderer_, &r);
}

SDL_Texture* SdlRenderer::Upload(const Sprite& s) {
    if (s.id != 0) {
        auto it = sprites_.find(s.id);
        if (it != sprites_.end()) return it->second;
    }
    const size_t count = static_cast<size_t>(s.width) * s.height;
    if (s.pixels.size() < count) return nullptr;
    // Textures share the targets' format (ARGB8888: the off-screen surface and SDL's usual
    // window format), so that every copy takes SDL's direct blit instead of converting each
    // pixel; the conversion from the sprite's 0xRRGGBBAA happens once, here.
    SDL_Texture* t = SDL_CreateTexture(renderer_, kTextureFormat, SDL_TEXTUREACCESS_STATIC, s.width, s.height);
    if (!t) return nullptr;
    std::vector<uint32_t> argb(count);
    for (size_t i = 0; i < count; ++i) argb[i] = (s.pixels[i] >> 8) | (s.pixels[i] << 24);
    SDL_UpdateTexture(t, nullptr, argb.data(), s.width * 4);
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    if (s.id != 0) sprites_[s.id] = t;
    else temporaries_.push_back(t);
    return t;
}

void SdlRenderer::DoDrawSprite(const Sprite& sprite, Rect p, const SpriteDrawOptions& o) {
    SDL_Texture* t = Upload(sprite);
    if (!t) return;
    bool flipX = o.flipX, flipY = o.flipY;
    Vector2 pivot = o.pivot;
    if (p.width < 0) {
        p.x += p.width;
        p.width = -p.width;
        flipX = !flipX;
        pivot.x = 1 - pivot.x;
    }
    if (p.height < 0) {
        p.y += p.height;
        p.height = -p.height;
        flipY = !flipY;
        pivot.y = 1 - pivot.y;
    }
    Rect src = o.source;
    int sx = static_cast<int>(std::lround(std::clamp(src.x, 0.0f, 1.0f) * sprite.width));
    int sy = static_cast<int>(std::lround(std::clamp(src.y, 0.0f, 1.0f) * sprite.height));
    int sx1 = static_cast<int>(std::lround(std::clamp(src.x + src.width, 0.0f, 1.0f) * sprite.width));
    int sy1 = static_cast<int>(std::lround(std::clamp(src.y + src.height, 0.0f, 1.0f) * sprite.height));
    if (sx1 <= sx || sy1 <= sy) return;
    SDL_Rect srect{sx, sy, sx1 - sx, sy1 - sy};
    SDL_FRect drect{p.x, p.y, p.width, p.height};
    SDL_SetTextureColorMod(t, Byte(o.tint.r), Byte(o.tint.g), Byte(o.tint.b));
    SDL_SetTextureAlphaMod(t, Byte(o.tint.a));
    int flip = (flipX ? SDL_FLIP_HORIZONTAL : 0) | (flipY ? SDL_FLIP_VERTICAL : 0);
    if (o.rotation == 0 && flip == 0) {
        SDL_RenderCopyF(renderer_, t, &srect, &drect);
    } else {
        SDL_FPoint centre{pivot.x * p.width, pivot.y * p.height};
        // SDL turns clockwise on screen; our angles turn counter-clockwise as seen.
        SDL_RenderCopyExF(renderer_, t, &srect, &drect, -static_cast<double>(o.rotation), &centre,
                          static_cast<SDL_RendererFlip>(flip));
    }
}

void SdlRenderer::DoDrawTextLine(std::string_view utf8, Vector2 pixel, int pixelSize, Color color) {
    if (utf8.empty()) return;
    auto* main = static_cast<TTF_Font*>(font().Handle(static_cast<float>(pixelSize)));
    if (!main) return;
    // Each run goes on after the one before, on the main face's baseline.
    const int ascent = TTF_FontAscent(main);
    float x = std::round(pixel.x);
    for (const TextRun& run : font().Runs(utf8, static_cast<float>(pixelSize))) {
        auto* f = static_cast<TTF_Font*>(run.handle);
        const float y = std::round(pixel.y) + static_cast<float>(ascent - TTF_FontAscent(f));
        x += static_cast<float>(DrawTextRun(f, utf8.substr(run.begin, run.end - run.begin), Vector2{x, y}, color));
    }
}

int SdlRenderer::DrawTextRun(TTF_Font* f, std::string_view utf8, Vector2 pixel, Color color) {
    auto key = std::make_pair(static_cast<const void*>(f), std::string(utf8));
    auto it = texts_.find(key);
    if (it == texts_.end()) {
        SDL_Surface* s = TTF_RenderUTF8_Blended(f, key.second.c_str(), SDL_Color{255, 255, 255, 255});
        TextTexture tt;
        if (s) {
            tt.texture = SDL_CreateTextureFromSurface(renderer_, s);
            tt.w = s->w;
            tt.h = s->h;
            SDL_FreeSurface(s);
        }
        if (!tt.texture) {
            // Nothing drawn, but the runs after it still move on by its width.
            int w = 0, h = 0;
            return TTF_SizeUTF8(f, key.second.c_str(), &w, &h) == 0 ? w : 0;
        }
        SDL_SetTextureBlendMode(tt.texture, SDL_BLENDMODE_BLEND);
        it = texts_.emplace(std::move(key), tt).first;
    }
    TextTexture& tt = it->second;
    tt.lastFrame = frame_;
    SDL_SetTextureColorMod(tt.texture, Byte(color.r), Byte(color.g), Byte(color.b));
    SDL_SetTextureAlphaMod(tt.texture, Byte(color.a));
    SDL_FRect d{pixel.x, pixel.y, static_cast<float>(tt.w), static_cast<float>(tt.h)};
    SDL_RenderCopyF(renderer_, tt.texture, nullptr, &d);
    return tt.w;
}

void SdlRenderer::DoSetClip(const Rect* p) {
    if (!p) {
        SDL_RenderSetClipRect(renderer_, nullptr);
        return;
    }
    int x0 = static_cast<int>(std::floor(p->x)), y0 = static_cast<int>(std::floor(p->y));
    int x1 = static_cast<int>(std::ceil(p->x + p->width)), y1 = static_cast<int>(std::ceil(p->y + p->height));
    SDL_Rect r{x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
    // SDL treats an empty clip rectangle as "no clip"; a 1x1 rectangle off the target clips all.
    if (r.w == 0 || r.h == 0) r = {-2, -2, 1, 1};
    SDL_RenderSetClipRect(renderer_, &r);
}

}  // namespace engine
