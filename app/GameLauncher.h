#pragma once

#include "app/CommandLine.h"

namespace app {

const char* VersionText();

// Sets up the data folder and the log, assembles the scene and runs the frame loop.
// Returns the process exit code.
int LaunchGame(const CommandLine& line);

}  // namespace app
