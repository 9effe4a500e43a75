#pragma once
#include <map>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include <SDL_rect.h>

#include "engine/gfx/Renderer.h"
#include "engine/gfx/SpriteDrawOptions.h"

struct SDL_Renderer;
struct SDL_Texture;
typedef struct _TTF_Font TTF_Font;

namespace engine {

// The Renderer on an SDL_Renderer (a window's, or a software one on a surface). Keeps a texture
// per loaded sprite and per recently drawn text line. A frame's draws are kept until Flush (at
// EndFrame), which leaves out those that nothing of would show: clipped away, or wholly under
// opaque draws that come after them (a full-screen window over the home screen). Software
// targets pay for every pixel drawn, so this is most of a frame's cost.
class SdlRenderer : public Renderer {
public:
    explicit SdlRenderer(SDL_Renderer* renderer);  // owns it
    ~SdlRenderer() override;
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    int Width() const override;
    int Height() const override;
    SDL_Renderer* sdl() const { return renderer_; }

    // Draws what is kept (Flush), then frees per-draw textures and text lines not drawn for a while.
    void EndFrame() override;
    // Sends the kept draws to the SDL renderer; the target shows them after this.
    void Flush();
    RenderStats Stats() const override { return stats_; }
    // Off: Flush draws everything as it came (to check that leaving draws out changes no pixel).
    void SetLeaveOutHidden(bool on) { leaveOutHidden_ = on; }

protected:
    void DoClear(Color color) override;
    void DoFillRect(Rect pixels, Color color) override;
    void DoDrawSprite(const Sprite& sprite, Rect pixels, const SpriteDrawOptions& options) override;
    void DoDrawTextLine(std::string_view utf8, Vector2 pixel, int pixelSize, Color color) override;
    void DoSetClip(const Rect* pixels) override;

private:
    struct Texture {
        SDL_Texture* texture = nullptr;
        bool opaque = false;  // every pixel's alpha is 255
        bool white = false;   // every pixel is opaque white: the draw is a plain rectangle of its tint
    };
    // A kept draw.
    struct Command {
        enum class Kind : uint8_t { Clear, Fill, Copy, CopyEx };
        Kind kind = Kind::Fill;
        bool opaque = false;  // what it draws replaces every pixel it touches
        int clip = -1;        // index in clipRects_; -1: no clip
        SDL_Texture* texture = nullptr;
        uint8_t r = 0, g = 0, b = 0, a = 0;
        SDL_Rect src{};
        SDL_FRect dest{};
        double angle = 0;
        SDL_FPoint centre{};
        int flip = 0;
    };
    Texture Upload(const Sprite& sprite);
    void Keep(Command c);
    // The pixels a draw may touch, as a rectangle of the target (empty when none).
    SDL_FRect Area(const Command& c) const;
    // Draws one run of a single face at its top-left; answers its width in pixels.
    int DrawTextRun(TTF_Font* face, std::string_view utf8, Vector2 pixel, Color color);
    struct TextTexture {
        SDL_Texture* texture = nullptr;
        int w = 0, h = 0;
        long lastFrame = 0;
    };
    SDL_Renderer* renderer_;
    std::unordered_map<uint64_t, Texture> sprites_;
    std::map<std::pair<const void*, std::string>, TextTexture> texts_;  // by font face and size
    std::vector<SDL_Texture*> temporaries_;
    long frame_ = 0;
    bool leaveOutHidden_ = true;
    bool software_ = false;  // SDL's software renderer: it truncates rectangles to whole pixels
    std::vector<Command> commands_;
    std::vector<SDL_Rect> clipRects_;
    int clip_ = -1;
    RenderStats stats_;
};

}  // namespace engine
