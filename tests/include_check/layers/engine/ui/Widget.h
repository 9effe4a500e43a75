#pragma once
// The engine reaching into the game.
#include "data/Table.h"
