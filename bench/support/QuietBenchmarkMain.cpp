#include <benchmark/benchmark.h>

#include <cstdlib>

#include "engine/log/Log.h"

// A benchmark's own report is what it prints: the game's and the engine's log lines stay in
// the log file. Programs that open a window or a sound device get the headless drivers unless
// the environment names others, so that they run without a display or a sound card.
int main(int argc, char** argv) {
    eng::Log::SetConsoleEnabled(false);
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
