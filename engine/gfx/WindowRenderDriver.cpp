/*
 * Opens an SDL window with a renderer and turns SDL's events into the engine's input.
 * MakeWindowDriver sets up the video subsystem, the window and the renderer in that order, and
 * hands the last two to the driver, whose destructor takes everything down again. PumpEvents
 * empties SDL's queue: pointer, wheel, text, key, resize and quit events go to Input, while focus
 * and visibility changes go to Application.
 */
#include <SDL.h>

#include <algorithm>
#include <string>

#include "engine/base/Log.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/Input.h"
#include "engine/gfx/Letterbox.h"
#include "engine/gfx/RenderDriver.h"
#include "engine/gfx/SdlRenderer.h"
#include "engine/gfx/SdlSurface.h"

namespace engine {

namespace {

// Several SDL keys may share one engine key, such as Return and keypad Enter. Keys not listed
// become Unknown, which PumpEvents drops; typed characters come through SDL_TEXTINPUT instead.
Key MapKey(SDL_Keycode k) {
    switch (k) {
        case SDLK_ESCAPE: case SDLK_AC_BACK: return Key::Escape;
        case SDLK_BACKSPACE: return Key::Backspace;
        case SDLK_RETURN: case SDLK_KP_ENTER: return Key::Enter;
        case SDLK_TAB: return Key::Tab;
        case SDLK_LEFT: return Key::Left;
        case SDLK_RIGHT: return Key::Right;
        case SDLK_UP: return Key::Up;
        case SDLK_DOWN: return Key::Down;
        case SDLK_HOME: return Key::Home;
        case SDLK_END: return Key::End;
        case SDLK_DELETE: return Key::Delete;
        case SDLK_SPACE: return Key::Space;
        default: return Key::Unknown;
    }
}

// A resizable window drawn by SDL's accelerated renderer (software when there is none).
class WindowRenderDriver : public RenderDriver {
public:
    WindowRenderDriver(SDL_Window* w, SDL_Renderer* r) : window_(w), renderer_(std::make_unique<SdlRenderer>(r)) {}
    ~WindowRenderDriver() override {
        SDL_StopTextInput();
        // Reset by hand because members are destroyed after the destructor's body, which would
        // leave the renderer alive after its window is gone.
        renderer_.reset();
        SDL_DestroyWindow(window_);
        // Balances the SDL_InitSubSystem in MakeWindowDriver; SDL counts the starts of each
        // subsystem.
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    RenderDriverKind Kind() const override { return RenderDriverKind::Window; }
    int Width() const override { return renderer_->Width(); }
    int Height() const override { return renderer_->Height(); }
    Renderer* renderer() override { return renderer_.get(); }
    void Present() override { SDL_RenderPresent(renderer_->sdl()); }

    // Reads back what has been drawn so far. SDL leaves the back buffer undefined after
    // SDL_RenderPresent, so a frame has to be saved after it is drawn and before Present.
    bool SavePng(const std::filesystem::path& file) override {
        int w = Width(), h = Height();
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 24, SDL_PIXELFORMAT_RGB24);
        if (!s) return WriteSurfacePng(nullptr, file);
        // The surface's own pitch is passed because its rows may be padded: 101 pixels need 303
        // bytes, but a row aligned to four bytes takes 304.
        if (SDL_RenderReadPixels(renderer_->sdl(), nullptr, SDL_PIXELFORMAT_RGB24, s->pixels, s->pitch) != 0) {
            Log::Error(std::string("Cannot read the window's pixels: ") + SDL_GetError());
            SDL_FreeSurface(s);
            return false;
        }
        bool ok = WriteSurfacePng(s, file);
        SDL_FreeSurface(s);
        return ok;
    }

    void PumpEvents() override {
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
            // A fresh, zeroed event for each SDL event, so no field carries over from the one
            // before.
            InputEvent ev{};
            switch (e.type) {
                case SDL_QUIT:
                    ev.type = InputEventType::Quit;
                    Input::Push(ev);
                    if (auto* eng = Engine::Current()) eng->Quit();
                    break;
                case SDL_MOUSEBUTTONDOWN:
                case SDL_MOUSEBUTTONUP:
                    // Other mouse buttons are dropped. By SDL's default a touch also arrives as a
                    // left button event, so it takes this path too.
                    if (e.button.button != SDL_BUTTON_LEFT) break;
                    ev.type = e.type == SDL_MOUSEBUTTONDOWN ? InputEventType::PointerDown : InputEventType::PointerUp;
                    ev.position = {static_cast<float>(e.button.x), static_cast<float>(e.button.y)};
                    Input::Push(ev);
                    break;
                case SDL_MOUSEMOTION:
                    ev.type = InputEventType::PointerMove;
                    ev.position = {static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)};
                    Input::Push(ev);
                    break;
                case SDL_MOUSEWHEEL: {
                    ev.type = InputEventType::Wheel;
                    // With flipped ("natural") scrolling SDL reports the opposite sign;
                    // multiplying by -1 gives both settings the same meaning.
                    float sign = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
                    ev.wheel = {e.wheel.preciseX * sign, e.wheel.preciseY * sign};
                    // The wheel event is given the cursor's position as SDL knows it now.
                    int mx = 0, my = 0;
                    SDL_GetMouseState(&mx, &my);
                    ev.position = {static_cast<float>(mx), static_cast<float>(my)};
                    Input::Push(ev);
                    break;
                }
                case SDL_TEXTINPUT:
                    ev.type = InputEventType::Text;
                    ev.text = e.text.text;
                    Input::Push(ev);
                    break;
                case SDL_KEYDOWN:
                case SDL_KEYUP: {
                    Key k = MapKey(e.key.keysym.sym);
                    // A held key sends repeated SDL_KEYDOWN events, and each mapped one is pushed
                    // as another KeyDown.
                    if (k == Key::Unknown) break;
                    ev.type = e.type == SDL_KEYDOWN ? InputEventType::KeyDown : InputEventType::KeyUp;
                    ev.key = k;
                    Input::Push(ev);
                    break;
                }
                case SDL_WINDOWEVENT:
                    switch (e.window.event) {
                        // SDL sends SIZE_CHANGED for resizes by the user and for those made
                        // through its API, whereas RESIZED covers just the first kind.
                        case SDL_WINDOWEVENT_SIZE_CHANGED:
                            ev.type = InputEventType::Resize;
                            ev.width = e.window.data1;
                            ev.height = e.window.data2;
                            Input::Push(ev);
                            break;
                        case SDL_WINDOWEVENT_FOCUS_GAINED: Application::ReportFocus(true); break;
                        case SDL_WINDOWEVENT_FOCUS_LOST: Application::ReportFocus(false); break;
                        case SDL_WINDOWEVENT_MINIMIZED:
                        case SDL_WINDOWEVENT_HIDDEN: Application::ReportPause(true); break;
                        // A minimized window can come back straight to maximized, so that event
                        // ends the pause as well.
                        case SDL_WINDOWEVENT_RESTORED:
                        case SDL_WINDOWEVENT_MAXIMIZED:
                        case SDL_WINDOWEVENT_SHOWN: Application::ReportPause(false); break;
                        default: break;
                    }
                    break;
                case SDL_APP_WILLENTERBACKGROUND: Application::ReportPause(true); break;
                case SDL_APP_DIDENTERFOREGROUND: Application::ReportPause(false); break;
                default:
                    break;
            }
        }
    }

private:
    SDL_Window* window_;
    std::unique_ptr<SdlRenderer> renderer_;
};

}  // namespace

// Returns null after logging a warning when a step fails, having first undone the steps before it.
// A width or height of zero or less lets the desktop decide the size.
std::unique_ptr<RenderDriver> MakeWindowDriver(const std::string& title, int width, int height) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        Log::Warning(std::string("No display for a window: ") + SDL_GetError());
        return nullptr;
    }
    // SDL reads this hint when a texture is created, so it is set before there is a renderer to
    // create any.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    if (width <= 0 || height <= 0) {
        // No size asked for: the largest reference-shaped window in 85% of the desktop.
        SDL_Rect usable{0, 0, 1280, 720};
        // The result is not checked; the preset 1280 x 720 stands in for a desktop that gives no
        // bounds, and 85% of it passes 1088 x 612 to the fit.
        SDL_GetDisplayUsableBounds(0, &usable);
        Letterbox lb = Letterbox::Fit(static_cast<int>(usable.w * 0.85f), static_cast<int>(usable.h * 0.85f));
        width = std::max(320, static_cast<int>(lb.width));
        height = std::max(152, static_cast<int>(lb.height));
    }
    SDL_Window* w = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                     SDL_WINDOW_RESIZABLE);
    if (!w) {
        Log::Warning(std::string("Cannot open a window: ") + SDL_GetError());
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    // Index -1 takes the first SDL render driver that supports the flags; the software renderer is
    // tried when none does.
    SDL_Renderer* r = SDL_CreateRenderer(w, -1, SDL_RENDERER_ACCELERATED);
    if (!r) r = SDL_CreateRenderer(w, -1, SDL_RENDERER_SOFTWARE);
    if (!r) {
        Log::Warning(std::string("Cannot make a renderer for the window: ") + SDL_GetError());
        SDL_DestroyWindow(w);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    // Turns on the SDL_TEXTINPUT events that PumpEvents forwards; the destructor turns them off.
    SDL_StartTextInput();
    return std::make_unique<WindowRenderDriver>(w, r);
}

}  // namespace engine
