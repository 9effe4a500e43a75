#include "engine/gfx/SdlRenderer.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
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
    SDL_RendererInfo info{};
    software_ = SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

SdlRenderer::~SdlRenderer() {
    for (auto& [id, t] : sprites_) SDL_DestroyTexture(t.texture);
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
    Flush();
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

void SdlRenderer::Keep(Command c) {
    c.clip = c.kind == Command::Kind::Clear ? -1 : clip_;
    commands_.push_back(c);
}

SDL_FRect SdlRenderer::Area(const Command& c) const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    float x0 = 0, y0 = 0, x1 = static_cast<float>(w), y1 = static_cast<float>(h);
    if (c.kind == Command::Kind::Clear) return {x0, y0, x1, y1};
    SDL_FRect d = c.dest;
    if (c.kind == Command::Kind::CopyEx) {
        // The turned rectangle's bounds, a pixel wider for the filtering at its edges.
        const double a = c.angle * std::numbers::pi / 180.0, cs = std::cos(a), sn = std::sin(a);
        const float px = d.x + c.centre.x, py = d.y + c.centre.y;
        float minX = px, maxX = px, minY = py, maxY = py;
        const float cx[4] = {d.x, d.x + d.w, d.x, d.x + d.w}, cy[4] = {d.y, d.y, d.y + d.h, d.y + d.h};
        for (int i = 0; i < 4; ++i) {
            const float dx = cx[i] - px, dy = cy[i] - py;
            const float rx = px + static_cast<float>(dx * cs - dy * sn), ry = py + static_cast<float>(dx * sn + dy * cs);
            minX = std::min(minX, rx), maxX = std::max(maxX, rx), minY = std::min(minY, ry), maxY = std::max(maxY, ry);
        }
        d = {std::floor(minX) - 1, std::floor(minY) - 1, std::ceil(maxX) - std::floor(minX) + 2,
             std::ceil(maxY) - std::floor(minY) + 2};
    } else if (software_) {
        // What SDL's software renderer writes: the corner and the size, each cut to whole pixels.
        d = {std::trunc(d.x), std::trunc(d.y), std::max(1.0f, std::trunc(d.w)), std::max(1.0f, std::trunc(d.h))};
    }
    if (c.clip >= 0) {
        const SDL_Rect& r = clipRects_[static_cast<size_t>(c.clip)];
        x0 = std::max(x0, static_cast<float>(r.x)), y0 = std::max(y0, static_cast<float>(r.y));
        x1 = std::min(x1, static_cast<float>(r.x + r.w)), y1 = std::min(y1, static_cast<float>(r.y + r.h));
    }
    x0 = std::max(x0, d.x), y0 = std::max(y0, d.y);
    x1 = std::min(x1, d.x + d.w), y1 = std::min(y1, d.y + d.h);
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

namespace {
bool Inside(const SDL_FRect& a, const SDL_FRect& cover) {
    // The slack absorbs float noise of one rectangle computed two ways (a window over the canvas).
    constexpr float kSlack = 1e-3f;
    return a.x >= cover.x - kSlack && a.y >= cover.y - kSlack && a.x + a.w <= cover.x + cover.w + kSlack &&
           a.y + a.h <= cover.y + cover.h + kSlack;
}

// Keeps the largest opaque areas met so far (a frame's windows, panels and cards).
void AddCover(std::vector<SDL_FRect>& covers, const SDL_FRect& area) {
    constexpr size_t kMaxCovers = 32;
    for (auto& c : covers)
        if (Inside(area, c)) return;
    covers.erase(std::remove_if(covers.begin(), covers.end(), [&](const SDL_FRect& c) { return Inside(c, area); }),
                 covers.end());
    if (covers.size() < kMaxCovers) {
        covers.push_back(area);
        return;
    }
    auto smallest = std::min_element(covers.begin(), covers.end(),
                                     [](const SDL_FRect& a, const SDL_FRect& b) { return a.w * a.h < b.w * b.h; });
    if (smallest->w * smallest->h < area.w * area.h) *smallest = area;
}

// The parts of `a` outside `cover`: up to four rectangles that share its edges exactly, so that
// together with it they hold the same pixels as `a` (pixel centres on a left or top edge belong to
// the rectangle, as SDL's renderers fill them; software targets work in whole pixels here).
void Subtract(const SDL_FRect& a, const SDL_FRect& cover, std::vector<SDL_FRect>& out) {
    const float ax1 = a.x + a.w, ay1 = a.y + a.h;
    const float ix0 = std::max(a.x, cover.x), iy0 = std::max(a.y, cover.y);
    const float ix1 = std::min(ax1, cover.x + cover.w), iy1 = std::min(ay1, cover.y + cover.h);
    if (!(ix0 < ix1 && iy0 < iy1)) {
        out.push_back(a);
        return;
    }
    if (iy0 > a.y) out.push_back({a.x, a.y, a.w, iy0 - a.y});
    if (iy1 < ay1) out.push_back({a.x, iy1, a.w, ay1 - iy1});
    if (ix0 > a.x) out.push_back({a.x, iy0, ix0 - a.x, iy1 - iy0});
    if (ix1 < ax1) out.push_back({ix1, iy0, ax1 - ix1, iy1 - iy0});
}

// A plain fill that later opaque draws hide in part is drawn as the parts that show, when that
// takes few rectangles (a window's background around its list, a card's frame around its face).
std::vector<SDL_FRect> ShownParts(const SDL_FRect& area, const std::vector<SDL_FRect>& covers) {
    constexpr size_t kMaxParts = 12;
    std::vector<SDL_FRect> parts{area}, next;
    for (const SDL_FRect& cover : covers) {
        next.clear();
        for (const SDL_FRect& p : parts) Subtract(p, cover, next);
        if (next.size() > kMaxParts) break;
        parts.swap(next);
    }
    return parts;
}
}  // namespace

void SdlRenderer::Flush() {
    if (!commands_.empty()) {
        // From the last draw back: a draw that touches nothing, or only pixels that a later
        // opaque draw replaces, is left out.
        std::vector<char> shown(commands_.size(), 0);
        std::vector<SDL_FRect> covers;
        std::vector<std::pair<size_t, std::vector<SDL_FRect>>> split;  // fills drawn in parts
        for (size_t i = commands_.size(); i-- > 0;) {
            const Command& c = commands_[i];
            const SDL_FRect area = Area(c);
            if (!leaveOutHidden_) {
                shown[i] = 1;
                continue;
            }
            if (area.w <= 0 || area.h <= 0) continue;
            if (std::any_of(covers.begin(), covers.end(), [&](const SDL_FRect& cv) { return Inside(area, cv); }))
                continue;
            shown[i] = 1;
            if (c.kind == Command::Kind::Fill && !covers.empty()) {
                auto parts = ShownParts(area, covers);
                if (parts.size() != 1 || parts[0].w != area.w || parts[0].h != area.h) split.emplace_back(i, std::move(parts));
            }
            if (c.opaque) AddCover(covers, area);
        }
        int applied = -2;
        auto parts = split.rbegin();  // split holds the fills from the last one back
        for (size_t i = 0; i < commands_.size(); ++i) {
            if (!shown[i]) {
                ++stats_.drawsHidden;
                continue;
            }
            ++stats_.drawsIssued;
            const Command& c = commands_[i];
            if (c.kind != Command::Kind::Clear && c.clip != applied) {
                applied = c.clip;
                SDL_RenderSetClipRect(renderer_, c.clip < 0 ? nullptr : &clipRects_[static_cast<size_t>(c.clip)]);
            }
            switch (c.kind) {
                case Command::Kind::Clear:
                    // SDL_RenderClear ignores the clip rectangle.
                    SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
                    SDL_RenderClear(renderer_);
                    break;
                case Command::Kind::Fill:
                    // An opaque fill replaces what is there: blending it would cost a read per
                    // pixel for nothing (the whole canvas background is such a fill).
                    SDL_SetRenderDrawBlendMode(renderer_, c.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
                    SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
                    if (parts != split.rend() && parts->first == i) {
                        ++stats_.drawsInPart;
                        SDL_RenderFillRectsF(renderer_, parts->second.data(), static_cast<int>(parts->second.size()));
                        ++parts;
                    } else {
                        SDL_RenderFillRectF(renderer_, &c.dest);
                    }
                    break;
                case Command::Kind::Copy:
                    SDL_SetTextureColorMod(c.texture, c.r, c.g, c.b);
                    SDL_SetTextureAlphaMod(c.texture, c.a);
                    SDL_RenderCopyF(renderer_, c.texture, &c.src, &c.dest);
                    break;
                case Command::Kind::CopyEx:
                    SDL_SetTextureColorMod(c.texture, c.r, c.g, c.b);
                    SDL_SetTextureAlphaMod(c.texture, c.a);
                    SDL_RenderCopyExF(renderer_, c.texture, &c.src, &c.dest, c.angle, &c.centre,
                                      static_cast<SDL_RendererFlip>(c.flip));
                    break;
            }
        }
        commands_.clear();
    }
    // Later draws go on under the clip in force now.
    if (clip_ >= 0) {
        const SDL_Rect current = clipRects_[static_cast<size_t>(clip_)];
        clipRects_.assign(1, current);
        clip_ = 0;
        SDL_RenderSetClipRect(renderer_, &clipRects_[0]);
    } else {
        clipRects_.clear();
        SDL_RenderSetClipRect(renderer_, nullptr);
    }
}

void SdlRenderer::DoClear(Color c) {
    Command k;
    k.kind = Command::Kind::Clear;
    k.r = Byte(c.r), k.g = Byte(c.g), k.b = Byte(c.b), k.a = Byte(c.a);
    k.opaque = k.a == 255;
    Keep(k);
}

void SdlRenderer::DoFillRect(Rect p, Color c) {
    Command k;
    k.kind = Command::Kind::Fill;
    k.r = Byte(c.r), k.g = Byte(c.g), k.b = Byte(c.b), k.a = Byte(c.a);
    k.dest = {p.x, p.y, p.width, p.height};
    k.opaque = k.a == 255 && (!software_ || (p.width >= 1 && p.height >= 1));
    Keep(k);
}

SdlRenderer::Texture SdlRenderer::Upload(const Sprite& s) {
    if (s.id != 0) {
        auto it = sprites_.find(s.id);
        if (it != sprites_.end()) return it->second;
    }
    const size_t count = static_cast<size_t>(s.width) * s.height;
    if (s.pixels.size() < count) return {};
    // Textures share the targets' format (ARGB8888: the off-screen surface and SDL's usual
    // window format), so that every copy takes SDL's direct blit instead of converting each
    // pixel; the conversion from the sprite's 0xRRGGBBAA happens once, here.
    SDL_Texture* t = SDL_CreateTexture(renderer_, kTextureFormat, SDL_TEXTUREACCESS_STATIC, s.width, s.height);
    if (!t) return {};
    ++stats_.textureUploads;
    std::vector<uint32_t> argb(count);
    bool opaque = true, white = true;
    for (size_t i = 0; i < count; ++i) {
        argb[i] = (s.pixels[i] >> 8) | (s.pixels[i] << 24);
        opaque = opaque && (s.pixels[i] & 0xffu) == 0xffu;
        white = white && s.pixels[i] == 0xffffffffu;
    }
    SDL_UpdateTexture(t, nullptr, argb.data(), s.width * 4);
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    const Texture texture{t, opaque, white};
    if (s.id != 0) sprites_[s.id] = texture;
    else temporaries_.push_back(t);
    return texture;
}

void SdlRenderer::DoDrawSprite(const Sprite& sprite, Rect p, const SpriteDrawOptions& o) {
    const Texture t = Upload(sprite);
    if (!t.texture) return;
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
    Command k;
    k.texture = t.texture;
    k.src = {sx, sy, sx1 - sx, sy1 - sy};
    k.dest = {p.x, p.y, p.width, p.height};
    k.r = Byte(o.tint.r), k.g = Byte(o.tint.g), k.b = Byte(o.tint.b), k.a = Byte(o.tint.a);
    int flip = (flipX ? SDL_FLIP_HORIZONTAL : 0) | (flipY ? SDL_FLIP_VERTICAL : 0);
    if (t.white && o.rotation == 0 && (k.a == 255 || !software_)) {
        // A plain rectangle (an image without a picture) is filled: the same pixels for far less
        // work than sampling a texture for each. Software targets blend a see-through fill with
        // other rounding than a copy, so only opaque ones are filled there.
        k.kind = Command::Kind::Fill;
        k.texture = nullptr;
        k.opaque = k.a == 255 && (!software_ || (p.width >= 1 && p.height >= 1));
    } else if (o.rotation == 0 && flip == 0) {
        k.kind = Command::Kind::Copy;
        k.opaque = t.opaque && k.a == 255 && (!software_ || (p.width >= 1 && p.height >= 1));
    } else {
        k.kind = Command::Kind::CopyEx;
        k.centre = {pivot.x * p.width, pivot.y * p.height};
        // SDL turns clockwise on screen; our angles turn counter-clockwise as seen.
        k.angle = -static_cast<double>(o.rotation);
        k.flip = flip;
    }
    Keep(k);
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
        ++stats_.textRasters;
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
    Command k;
    k.kind = Command::Kind::Copy;
    k.texture = tt.texture;
    k.src = {0, 0, tt.w, tt.h};
    k.dest = {pixel.x, pixel.y, static_cast<float>(tt.w), static_cast<float>(tt.h)};
    k.r = Byte(color.r), k.g = Byte(color.g), k.b = Byte(color.b), k.a = Byte(color.a);
    Keep(k);
    return tt.w;
}

void SdlRenderer::DoSetClip(const Rect* p) {
    if (!p) {
        clip_ = -1;
        return;
    }
    int x0 = static_cast<int>(std::floor(p->x)), y0 = static_cast<int>(std::floor(p->y));
    int x1 = static_cast<int>(std::ceil(p->x + p->width)), y1 = static_cast<int>(std::ceil(p->y + p->height));
    SDL_Rect r{x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
    // SDL treats an empty clip rectangle as "no clip"; a 1x1 rectangle off the target clips all.
    if (r.w == 0 || r.h == 0) r = {-2, -2, 1, 1};
    clip_ = static_cast<int>(clipRects_.size());
    clipRects_.push_back(r);
}

}  // namespace engine
