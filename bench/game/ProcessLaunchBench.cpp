// What a player waits for at launch, measured on the whole process from outside: the game
// binary is started (fork + exec) again for every run and its stderr is read as it comes,
// each line stamped on arrival. Two moments are read off the log: "First frame drawn" (the
// frame loop has finished its first frame) and "The board answers taps" (every box is on
// the board). A run is stopped as soon as the last moment it waits for has come.
//
// Cases: an empty data folder and a saved board of 150 pieces and 4 boxes, headless, and
// windowed when DISPLAY is set (under Xvfb, for instance). Beside them, the floors: the
// binary's `--version` (loading the process and its shared libraries) and a bare SDL window
// drawing one frame (bench_bare_window). Every figure is the median over the runs, with
// the spread, and its ratio to the floor of its kind.
//
//   bench_process_launch [runs]        (default 10)
//
// MJ_BENCH_GAME_BINARY names another game binary to launch (a copy of an earlier build, for
// comparing two builds run by turns).

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "bench/game/SavedBoard.h"
#include "engine/store/DataDirectory.h"
#include "engine/store/PreferenceStore.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr const char* kFirstFrame = "First frame drawn";
constexpr const char* kInteractive = "The board answers taps";
constexpr double kRunTimeoutMs = 30000.0;

struct Launch {
    std::vector<std::string> args;
    std::vector<std::string> env;  // NAME=value, added to this process's environment
    bool waitsForBoard = false;    // else only the first frame (or the exit) is waited for
};

struct Times {
    std::optional<double> firstFrame;
    std::optional<double> interactive;
    std::optional<double> exited;
};

double Since(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// One run: exec, then stderr (and stdout) read line by line until the moments come or the
// process ends.
Times RunOnce(const Launch& launch) {
    int pipeFds[2];
    if (pipe(pipeFds) != 0) {
        return {};
    }
    std::vector<std::string> args = launch.args;
    std::vector<char*> argv;
    for (std::string& arg : args) {
        argv.push_back(arg.data());
    }
    argv.push_back(nullptr);
    std::vector<std::string> env = launch.env;
    const Clock::time_point start = Clock::now();
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(pipeFds[1], STDERR_FILENO);
        dup2(pipeFds[1], STDOUT_FILENO);
        close(pipeFds[0]);
        close(pipeFds[1]);
        for (std::string& entry : env) {
            putenv(entry.data());
        }
        execv(argv[0], argv.data());
        _exit(127);
    }
    close(pipeFds[1]);
    Times times;
    std::string pending;
    bool open = true;
    const auto done = [&] {
        return launch.waitsForBoard ? times.interactive.has_value() : times.firstFrame.has_value();
    };
    while (open && !done() && Since(start) < kRunTimeoutMs) {
        pollfd fd{pipeFds[0], POLLIN, 0};
        if (poll(&fd, 1, 100) <= 0) {
            continue;
        }
        char buffer[4096];
        const ssize_t got = read(pipeFds[0], buffer, sizeof buffer);
        if (got <= 0) {
            open = false;
            break;
        }
        const double at = Since(start);
        pending.append(buffer, static_cast<std::size_t>(got));
        std::size_t end = 0;
        while ((end = pending.find('\n')) != std::string::npos) {
            const std::string line = pending.substr(0, end);
            pending.erase(0, end + 1);
            if (!times.firstFrame && line.find(kFirstFrame) != std::string::npos) {
                times.firstFrame = at;
            }
            if (!times.interactive && line.find(kInteractive) != std::string::npos) {
                times.interactive = at;
            }
        }
    }
    if (open) {
        kill(pid, SIGKILL);
    }
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    if (!open) {
        times.exited = Since(start);
    }
    close(pipeFds[0]);
    return times;
}

struct Figure {
    double median = 0;
    double low = 0;
    double high = 0;
    int runs = 0;
};

std::optional<Figure> Summarise(std::vector<double> values) {
    if (values.empty()) {
        return std::nullopt;
    }
    std::sort(values.begin(), values.end());
    return Figure{values[values.size() / 2], values.front(), values.back(),
                  static_cast<int>(values.size())};
}

struct CaseResult {
    std::optional<Figure> firstFrame;
    std::optional<Figure> interactive;
    std::optional<Figure> exited;
};

// Runs `launch` `runs` times; `prepare` makes each run's data folder before it starts.
template <typename Prepare>
CaseResult Measure(Launch launch, int runs, Prepare prepare) {
    std::vector<double> first;
    std::vector<double> board;
    std::vector<double> exits;
    for (int run = 0; run < runs; ++run) {
        Launch one = launch;
        prepare(one);
        const Times t = RunOnce(one);
        if (t.firstFrame) {
            first.push_back(*t.firstFrame);
        }
        if (t.interactive) {
            board.push_back(*t.interactive);
        }
        if (t.exited) {
            exits.push_back(*t.exited);
        }
    }
    return {Summarise(first), Summarise(board), Summarise(exits)};
}

std::string Cell(const std::optional<Figure>& figure, const std::optional<Figure>& floor) {
    if (!figure) {
        return "-";
    }
    char text[96];
    if (floor && floor->median > 0) {
        std::snprintf(text, sizeof text, "%7.1f (%.0f-%.0f) %5.2fx", figure->median, figure->low,
                      figure->high, figure->median / floor->median);
    } else {
        std::snprintf(text, sizeof text, "%7.1f (%.0f-%.0f)", figure->median, figure->low,
                      figure->high);
    }
    return text;
}

void PrintRow(const char* name, const CaseResult& result, const std::optional<Figure>& floor) {
    std::printf("| %-34s | %-28s | %-28s |\n", name, Cell(result.firstFrame, floor).c_str(),
                Cell(result.interactive, floor).c_str());
}

// A copy of `from` (or an empty folder) for one run, with its own cache folder.
class RunFolders {
  public:
    explicit RunFolders(fs::path root) : root_(std::move(root)) {}
    void Prepare(Launch& launch, const std::optional<fs::path>& from) {
        const fs::path run = root_ / ("run" + std::to_string(next_++));
        fs::remove_all(run);
        fs::create_directories(run / "cache");
        if (from) {
            fs::copy(*from, run / "data", fs::copy_options::recursive);
            fs::remove_all(run / "data" / "logs");
        } else {
            fs::create_directories(run / "data");
        }
        {
            // A release build logs warnings and worse unless the player's log switch is on:
            // the two moments the launch is read by are info lines.
            eng::PreferenceStore store(eng::PreferenceStorePath(run / "data"));
            store.SetInt("appLogger.logEnabled", 1);
            store.Save();
        }
        launch.args.push_back("--data-dir");
        launch.args.push_back((run / "data").string());
        launch.env.push_back("XDG_CACHE_HOME=" + (run / "cache").string());
    }

  private:
    fs::path root_;
    int next_ = 0;
};

}  // namespace

int main(int argc, char** argv) {
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 10;
    const fs::path root =
        fs::temp_directory_path() / ("mj_bench_process_launch_" + std::to_string(::getpid()));
    fs::create_directories(root);
    const fs::path saved = mj_bench::PrepareSavedBoard(4, 150, "process_launch");
    RunFolders folders(root);
    const auto empty = [&](Launch& l) { folders.Prepare(l, std::nullopt); };
    const auto fromSave = [&](Launch& l) { folders.Prepare(l, saved); };
    const char* otherGame = std::getenv("MJ_BENCH_GAME_BINARY");
    const std::string game =
        otherGame != nullptr && *otherGame != '\0' ? otherGame : MJ_GAME_BINARY;

    Launch version{{game, "--version"}, {}, false};
    const CaseResult versionFloor = Measure(version, runs, [](Launch&) {});
    const std::optional<Figure> versionExit = versionFloor.exited;

    // --verbose: the moments are log lines, which a quiet console keeps to the log file.
    Launch headless{{game, "--headless", "--verbose"}, {"SDL_VIDEODRIVER=offscreen"}, true};
    const CaseResult headlessEmpty = Measure(headless, runs, empty);
    const CaseResult headlessSaved = Measure(headless, runs, fromSave);

    std::printf(
        "\nWhole-process launch, ms after exec: median (min-max) and ratio to the floor; "
        "%d runs each\n\n",
        runs);
    std::printf("| %-34s | %-28s | %-28s |\n", "case", "first frame", "interactive board");
    std::printf("|%s|%s|%s|\n", std::string(36, '-').c_str(), std::string(30, '-').c_str(),
                std::string(30, '-').c_str());
    std::printf("| %-34s | %-28s | %-28s |\n", "floor: mergejar --version (exit)",
                Cell(versionExit, std::nullopt).c_str(), "");
    PrintRow("headless, empty folder", headlessEmpty, versionExit);
    PrintRow("headless, 150-piece save", headlessSaved, versionExit);

    if (std::getenv("DISPLAY") != nullptr) {
        Launch bare{{MJ_BARE_WINDOW_BINARY}, {"SDL_VIDEODRIVER=x11"}, false};
        const CaseResult bareFloor = Measure(bare, runs, [](Launch&) {});
        const int windowedRuns = std::max(1, runs / 2);
        Launch windowed{{game, "--verbose"}, {"SDL_VIDEODRIVER=x11"}, true};
        const CaseResult windowedEmpty = Measure(windowed, windowedRuns, empty);
        const CaseResult windowedSaved = Measure(windowed, windowedRuns, fromSave);
        std::printf("| %-34s | %-28s | %-28s |\n", "floor: bare SDL window, one frame",
                    Cell(bareFloor.firstFrame, std::nullopt).c_str(), "");
        PrintRow("windowed, empty folder", windowedEmpty, bareFloor.firstFrame);
        PrintRow("windowed, 150-piece save", windowedSaved, bareFloor.firstFrame);
    } else {
        std::printf("\n(no DISPLAY: the windowed cases were skipped; run under xvfb-run)\n");
    }
    std::error_code ec;
    fs::remove_all(root, ec);
    fs::remove_all(saved, ec);
    return 0;
}
