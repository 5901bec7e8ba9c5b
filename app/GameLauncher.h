#pragma once

#include <filesystem>
#include <string>

#include "app/CommandLine.h"

namespace app {

const char* VersionText();

// The exit status of a launch refused because another running game uses the data folder.
inline constexpr int kExitDataFolderInUse = 3;
// The exit status of a launch refused because the saved game is there but cannot be read.
inline constexpr int kExitSaveUnreadable = 4;
// The data folder cannot be locked against a second game.
inline constexpr int kExitDataFolderUnlockable = 5;

// What a refused launch tells the player, naming the folder.
std::string DataFolderInUseMessage(const std::filesystem::path& dataDirectory);

// Sets up the data folder and the log, assembles the scene and runs the frame loop.
// Returns the process exit code; kExitDataFolderInUse, before anything in the folder is
// touched, when another running game holds the data folder; kExitSaveUnreadable when the
// saved game cannot be opened even for reading.
int LaunchGame(const CommandLine& line);

}  // namespace app
