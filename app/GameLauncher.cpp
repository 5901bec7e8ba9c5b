/*
 * Takes a parsed command line through a whole run and returns the exit code. The order is strict:
 * the data folder is created, locked and checked before the application exists, then the platform
 * is installed, the optional input script loaded, the scene assembled and the loop run. The script
 * summary and the screenshot come after the loop, while the application and its renderer are still
 * alive.
 */
#include "app/GameLauncher.h"

#include <fmt/format.h>

#include <cstdio>
#include <system_error>

#include "app/PlatformSetup.h"
#include "app/SceneAssembly.h"
#include "engine/app/Application.h"
#include "engine/app/ApplicationInfo.h"
#include "engine/app/Time.h"
#include "engine/log/Log.h"
#include "engine/store/DataDirectory.h"
#include "engine/store/DataFolderLock.h"
#include "game/core/utils/RandomSeeding.h"

#ifndef MJ_VERSION
// Fallback for a build that does not define the version. The scene assembly has the same fallback
// for the version its events report, so the two must be changed together.
#define MJ_VERSION "0.0.0"
#endif

namespace app {

const char* VersionText() {
    return MJ_VERSION;
}

std::string DataFolderInUseMessage(const std::filesystem::path& dataDirectory) {
    return "The data folder is already in use by another running game: " + dataDirectory.string();
}

int LaunchGame(const CommandLine& line) {
    // The game's trace lines stay in the log file; stderr is for what the player must act on.
    eng::Log::SetConsoleVerbose(line.verbose);
    // Tests whether a seed was given, not its value, so `--seed 0` counts. Seeding comes first so
    // that no later step draws a random number from an unseeded source.
    if (line.seed) {
        kyv::RandomSeeding::SeedAll(*line.seed);
    }
    std::filesystem::path dataDir =
        line.dataDirectory.empty() ? eng::DefaultDataDirectory() : line.dataDirectory;
    std::error_code ec;
    // A folder that already exists is not an error. It must exist before the lock can be taken in
    // it.
    std::filesystem::create_directories(dataDir, ec);
    if (ec) {
        eng::Log::AlertF(eng::LogLevel::Error, "Cannot create the data folder {}: {}",
                         dataDir.string(), ec.message());
        return 1;
    }
    // Held for the whole run, before anything in the folder is read or written.
    const eng::DataFolderLock folderLock = eng::DataFolderLock::Acquire(dataDir);
    if (folderLock.state() == eng::DataFolderLock::State::InUse) {
        const std::string message = DataFolderInUseMessage(dataDir);
        std::fprintf(stderr, "mergejar: %s\n", message.c_str());
        eng::Log::Error(message);
        return kExitDataFolderInUse;
    }
    if (folderLock.state() == eng::DataFolderLock::State::Failed) {
        // Without the lock a second game could save over this one's progress.
        const std::string message = fmt::format(
            "The data folder {} cannot be locked ({}): the game does not start without its "
            "lock",
            dataDir.string(), folderLock.Error());
        std::fprintf(stderr, "mergejar: %s\n", message.c_str());
        eng::Log::Error(message);
        return kExitDataFolderUnlockable;
    }
    // Set only once the lock is held, so a refused second launch does not write into the running
    // game's log.
    eng::Log::SetFile(dataDir / "logs" / "mergejar.log");
    const std::filesystem::path storeFile = eng::PreferenceStorePath(dataDir);
    if (const auto unreadable = eng::UnreadableFileReason(storeFile)) {
        const std::string message = fmt::format(
            "The saved game {} cannot be read ({}): the game stops rather than start a new "
            "player over it",
            storeFile.string(), *unreadable);
        std::fprintf(stderr, "mergejar: %s\n", message.c_str());
        eng::Log::Error(message);
        return kExitSaveUnreadable;
    }
    eng::ApplicationInfo::SetDataDirectory(dataDir);
    eng::ApplicationInfo::SetVersion(VersionText());

    eng::ApplicationOptions options;
    options.headless = line.headless;
    options.frames = line.frames;
    options.dataDirectory = dataDir;
    options.screenshot = line.screenshot;
    // Declared before the application so that it is destroyed after it: the renderer in the
    // application's scene draws to the window this object owns. The folder lock, declared earlier
    // still, is released last.
    PlatformSetup platform;
    eng::Application application(options);
    if (!platform.Install(application.scene(), line.headless, !line.screenshot.empty())) {
        return 1;
    }
    // Must follow Install, which settles the screen size the script's coordinates are checked
    // against.
    if (!line.inputScript.empty() &&
        !platform.LoadInputScript(application.scene(), line.inputScript)) {
        return 2;
    }
    eng::Log::InfoF("Merge Jar {} starting{}", VersionText(), line.headless ? " (headless)" : "");
    AssembleGameScene(application.scene());
    eng::Time::SetTargetFrameRate(60);
    int code = application.Run();
    if (!line.inputScript.empty()) {
        const std::string summary = platform.InputScriptSummary(application.scene());
        if (!summary.empty()) {
            std::fprintf(stderr, "mergejar: %s\n", summary.c_str());
            eng::Log::Info(summary);
        }
    }
    if (!line.screenshot.empty() && !platform.WriteScreenshot(line.screenshot)) {
        // A failed screenshot only replaces success: 0 becomes 1, while a nonzero code from the
        // run is kept.
        code = code == 0 ? 1 : code;
    }
    eng::Log::Info("Merge Jar stopped");
    return code;
}

}  // namespace app
