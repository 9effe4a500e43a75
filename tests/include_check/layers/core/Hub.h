#pragma once
// The hub reaching the program.
#include "apps/game/Scenes.h"
