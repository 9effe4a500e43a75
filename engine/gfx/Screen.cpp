/*
 * Asks the engine's RenderSystem for the size on each call, so nothing is cached here.
 */
#include "engine/gfx/Screen.h"

#include "engine/core/Engine.h"
#include "engine/gfx/RenderSystem.h"

namespace engine {

int Screen::width() { return Engine::Get().GetSystem<RenderSystem>().ScreenWidth(); }
int Screen::height() { return Engine::Get().GetSystem<RenderSystem>().ScreenHeight(); }

}  // namespace engine
