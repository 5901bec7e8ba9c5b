#pragma once

#include "game/core/base/LevelDifficulties.h"
