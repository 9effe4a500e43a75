#pragma once
#include "engine/core/Object.h"

// Kept on the scene's camera for the layout; the hub's SetResolution does the letterboxing.
class CameraResolution : public engine::Component {};
