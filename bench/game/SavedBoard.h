#pragma once

#include <filesystem>

#include "app/PlatformSetup.h"
#include "engine/app/Application.h"

namespace mj_bench {

// The game as `mergejar --headless` runs it: the platform without a window or pixels, then
// the assembled scene; with `playerInput`, the pointer road of a player (input, then the
// event system's hit tests) is in place before the scene is assembled, so injected input
// reaches the board.
struct HeadlessGame {
    explicit HeadlessGame(const eng::ApplicationOptions& options, bool playerInput = false);
    eng::Application application;
    app::PlatformSetup platform;
};

// The options of `mergejar --headless` over the data folder `dataDir`, which also becomes the
// process's data folder (the game's stores open there).
eng::ApplicationOptions HeadlessOptions(const std::filesystem::path& dataDir);

// Whether the board is built: every saved box and piece is back.
bool BoardBuilt();

// Runs frames of 1/60 s until the board is built; the frames it took, or -1 after `maxFrames`.
int RunUntilBoardBuilt(eng::Application& application, int maxFrames = 20000);

// A fresh data folder (under the system's temporary folder, named after `name` and the
// process) whose saved board holds `boxes` theme boxes and `pieces` pieces: a first run
// builds the fresh board, fills it up as the game spawns, and saves it as it quits. The
// process state is reset afterwards, so the caller can launch the game again.
std::filesystem::path PrepareSavedBoard(int boxes, int pieces, const char* name = "board");

}  // namespace mj_bench
