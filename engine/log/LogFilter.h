#pragma once

#include "engine/log/Log.h"

namespace eng {

// The lowest level the log writes anywhere (console, file, listeners); messages below it,
// alerts included, are dropped. Info (everything passes) by default.
void SetLogMinimumLevel(LogLevel level);
LogLevel LogMinimumLevel();

}  // namespace eng
