#pragma once
#include <map>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/gfx/Renderer.h"
#include "engine/gfx/SpriteDrawOptions.h"

struct SDL_Renderer;
struct SDL_Texture;
typedef struct _TTF_Font TTF_Font;

namespace engine {

// The Renderer on an SDL_Renderer (a window's, or a software one on a surface). Keeps a texture
// per loaded sprite and per recently drawn text line.
class SdlRenderer : public Renderer {
public:
    explicit SdlRenderer(SDL_Renderer* renderer);  // owns it
    ~SdlRenderer() override;
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    int Width() const override;
    int Height() const override;
    SDL_Renderer* sdl() const { return renderer_; }

    // Frees per-draw textures and text lines not drawn for a while.
    void EndFrame() override;

protected:
    void DoClear(Color color) override;
    void DoFillRect(Rect pixels, Color color) override;
    void DoDrawSprite(const Sprite& sprite, Rect pixels, const SpriteDrawOptions& options) override;
    void DoDrawTextLine(std::string_view utf8, Vector2 pixel, int pixelSize, Color color) override;
    void DoSetClip(const Rect* pixels) override;

private:
    SDL_Texture* Upload(const Sprite& sprite);
    // Draws one run of a single face at its top-left; answers its width in pixels.
    int DrawTextRun(TTF_Font* face, std::string_view utf8, Vector2 pixel, Color color);
    struct TextTexture {
        SDL_Texture* texture = nullptr;
        int w = 0, h = 0;
        long lastFrame = 0;
    };
    SDL_Renderer* renderer_;
    std::unordered_map<uint64_t, SDL_Texture*> sprites_;
    std::map<std::pair<const void*, std::string>, TextTexture> texts_;  // by font face and size
    std::vector<SDL_Texture*> temporaries_;
    long frame_ = 0;
};

}  // namespace engine
