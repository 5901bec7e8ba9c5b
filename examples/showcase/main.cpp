// The renderer's showcase in a window of its own:
//   mergejar_showcase [--frames N] [--screenshot FILE.png]
// runs until the window closes, or for N frames, then writes the last frame to FILE.png.
// With SDL_VIDEODRIVER=offscreen it draws without a display.

#include <charconv>
#include <filesystem>
#include <string_view>

#include "engine/app/Application.h"
#include "engine/input/InputSystem.h"
#include "engine/log/Log.h"
#include "engine/render/Renderer.h"
#include "engine/render/SdlRenderBackend.h"
#include "engine/render/Window.h"
#include "examples/showcase/ShowcaseScene.h"

namespace {

struct ShowcaseOptions {
    // Stays -1 when --frames is absent. ParseFrames accepts only counts above zero, so no accepted
    // option can produce this value.
    int frames = -1;
    std::filesystem::path screenshot;
};

// The whole text must be a number: from_chars stops at the first character it can't use, so "12x"
// leaves end short of the text's end and is refused. "0" parses but fails the last check. A
// refused value may already have overwritten frames.
bool ParseFrames(std::string_view text, int& frames) {
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), frames);
    return error == std::errc{} && end == text.data() + text.size() && frames > 0;
}

// A bad or missing value falls through to the error branch, which names the option and not its
// value. --screenshot takes the next argument whatever it looks like, and a repeated option
// overwrites the earlier one.
bool ParseOptions(int argc, char** argv, ShowcaseOptions& options) {
    for (int i = 1; i < argc; ++i) {
        std::string_view arg = argv[i];
        bool hasValue = i + 1 < argc;
        if (arg == "--frames" && hasValue && ParseFrames(argv[i + 1], options.frames)) {
            ++i;
        } else if (arg == "--screenshot" && hasValue) {
            options.screenshot = argv[++i];
        } else {
            eng::Log::ErrorF("Unknown or incomplete option {}", arg);
            return false;
        }
    }
    return true;
}

}  // namespace

// Exits with 2 for a bad command line, 1 when the window or the screenshot fails, and otherwise
// with what Run returned.
int main(int argc, char** argv) {
    ShowcaseOptions options;
    if (!ParseOptions(argc, argv, options)) {
        eng::Log::Error("Usage: mergejar_showcase [--frames N] [--screenshot FILE.png]");
        return 2;
    }
    eng::InputSystem::ConfigurePlatformHints();
    eng::ApplicationOptions appOptions;
    appOptions.frames = options.frames;
    eng::Application application(appOptions);
    eng::WindowOptions windowOptions;
    windowOptions.title = "Merge Jar showcase";
    auto window = eng::Window::Create(windowOptions);
    if (!window) {
        eng::Log::Error("No window could be opened");
        return 1;
    }
    eng::Scene& scene = application.scene();
    auto& renderer =
        scene.AddSystem<eng::Renderer>(std::make_unique<eng::SdlRenderBackend>(*window));
    scene.GetOrAddSystem<eng::InputSystem>().SetPlatformPumpEnabled(true);
    showcase::BuildShowcaseScene(scene);
    int code = application.Run();
    // Runs while the window and renderer are still alive. A failed write replaces Run's own code.
    if (!options.screenshot.empty() && !renderer.WriteScreenshot(options.screenshot)) {
        eng::Log::ErrorF("Cannot write the screenshot {}", options.screenshot.string());
        return 1;
    }
    return code;
}
