#pragma once

// Event payloads carry durations as the game's one time-span type.
#include "game/core/utils/TimeSpan.h"
