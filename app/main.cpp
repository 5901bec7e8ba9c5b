/*
 * Turns the command line into an exit code: a parse error goes to stderr and returns 2, help
 * (which wins over version) and version print to stdout and return 0, and otherwise the launcher's
 * result is returned.
 */
#include <cstdio>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/GameLauncher.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string error;
    auto line = app::ParseCommandLine(args, error);
    if (!line) {
        std::fprintf(stderr, "mergejar: %s\n\n%s", error.c_str(), app::UsageText().c_str());
        return 2;
    }
    if (line->help) {
        std::fputs(app::UsageText().c_str(), stdout);
        return 0;
    }
    if (line->version) {
        std::printf("mergejar %s\n", app::VersionText());
        return 0;
    }
    return app::LaunchGame(*line);
}
