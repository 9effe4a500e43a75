#pragma once
#include "engine/base/Log.h"
// A table reaching up to the hub and to a widget.
#include "core/Hub.h"
#include "engine/ui/Widget.h"
