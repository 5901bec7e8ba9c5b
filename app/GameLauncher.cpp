#include "app/GameLauncher.h"

#include <system_error>

#include "app/PlatformSetup.h"
#include "app/SceneAssembly.h"
#include "engine/app/Application.h"
#include "engine/app/ApplicationInfo.h"
#include "engine/app/Time.h"
#include "engine/log/Log.h"
#include "engine/render/SampleScene.h"
#include "engine/store/DataDirectory.h"
#include "game/core/utils/RandomSeeding.h"

#ifndef MJ_VERSION
#define MJ_VERSION "0.0.0"
#endif

namespace app {

const char* VersionText() {
    return MJ_VERSION;
}

int LaunchGame(const CommandLine& line) {
    if (line.seed) {
        kyv::RandomSeeding::SeedAll(*line.seed);
    }
    std::filesystem::path dataDir =
        line.dataDirectory.empty() ? eng::DefaultDataDirectory() : line.dataDirectory;
    std::error_code ec;
    std::filesystem::create_directories(dataDir, ec);
    if (ec) {
        eng::Log::ErrorF("Cannot create the data folder {}: {}", dataDir.string(), ec.message());
        return 1;
    }
    eng::Log::SetFile(dataDir / "logs" / "mergejar.log");
    eng::ApplicationInfo::SetDataDirectory(dataDir);
    eng::ApplicationInfo::SetVersion(VersionText());

    eng::ApplicationOptions options;
    options.headless = line.headless;
    options.frames = line.frames;
    options.dataDirectory = dataDir;
    options.screenshot = line.screenshot;
    PlatformSetup platform;
    eng::Application application(options);
    if (!platform.Install(application.scene(), line.headless, !line.screenshot.empty())) {
        return 1;
    }
    if (!line.inputScript.empty() &&
        !platform.LoadInputScript(application.scene(), line.inputScript)) {
        return 2;
    }
    eng::Log::InfoF("Merge Jar {} starting{}", VersionText(), line.headless ? " (headless)" : "");
    // Until the game draws its own screens, the window shows the engine's showcase.
    eng::BuildRenderSampleScene(application.scene());
    AssembleGameScene(application.scene());
    eng::Time::SetTargetFrameRate(60);
    int code = application.Run();
    if (!line.screenshot.empty() && !platform.WriteScreenshot(line.screenshot)) {
        code = code == 0 ? 1 : code;
    }
    eng::Log::Info("Merge Jar stopped");
    return code;
}

}  // namespace app
