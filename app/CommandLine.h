#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace app {

// What the command line asked for.
struct CommandLine {
    bool help = false;
    bool version = false;
    bool headless = false;
    // Every log message on stderr too; without it stderr shows only what the player must act
    // on, and the log file keeps everything either way.
    bool verbose = false;
    int frames = -1;
    std::filesystem::path dataDirectory;
    std::filesystem::path screenshot;
    // Scripted input played back at given frames, like a player (headless runs mostly).
    std::filesystem::path inputScript;
    // Seeds every random source the game uses, so a scripted run repeats exactly; without
    // it the sources are seeded from the clock and the device.
    std::optional<std::uint32_t> seed;
};

// Parses the arguments after the program name; on a bad argument returns nothing and
// sets `error` to a message for the user.
std::optional<CommandLine> ParseCommandLine(const std::vector<std::string>& args,
                                            std::string& error);

std::string UsageText();

}  // namespace app
