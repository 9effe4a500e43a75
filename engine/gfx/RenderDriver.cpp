/*
 * Supplies the default SavePng for drivers without a picture: it logs and fails.
 */
#include "engine/gfx/RenderDriver.h"

#include "engine/base/Log.h"

namespace engine {

bool RenderDriver::SavePng(const std::filesystem::path& file) {
    Log::Error("No screenshot " + file.string() + ": this driver draws nothing");
    return false;
}

}  // namespace engine
