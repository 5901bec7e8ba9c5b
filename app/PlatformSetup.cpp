/*
 * Chooses the drawing, sound and input systems for a run and adds them to the scene, then serves
 * the script and screenshot requests that depend on them. Install comes first: it fixes the screen
 * size that script loading reads and sets the renderer that the screenshot uses. The window
 * belongs to this object, while the renderer belongs to the scene and is only borrowed, so a
 * screenshot must be written before the scene goes.
 */
#include "app/PlatformSetup.h"

#include <fmt/format.h>

#include <optional>
#include <string>

#include "engine/app/Screen.h"
#include "engine/app/Time.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/SilentAudioBackend.h"
#include "engine/input/EventSystem.h"
#include "engine/input/InputScript.h"
#include "engine/input/InputSystem.h"
#include "engine/input/SdlUrlOpener.h"
#include "engine/log/Log.h"
#include "engine/render/NullRenderBackend.h"
#include "engine/render/Renderer.h"
#include "engine/render/SdlRenderBackend.h"
#include "engine/render/Window.h"
#include "engine/scene/Scene.h"

namespace app {

PlatformSetup::PlatformSetup() = default;
// Defaulted here rather than in the header, where Window is only declared: unique_ptr needs the
// complete type to delete it.
PlatformSetup::~PlatformSetup() = default;

bool PlatformSetup::Install(eng::Scene& scene, bool headless, bool wantsPixels) {
    eng::InputSystem::ConfigurePlatformHints();
    std::unique_ptr<eng::IRenderBackend> backend;
    if (headless) {
        // Half the 1080x1920 design frame each way. The offscreen target below must keep the same
        // size, because script coordinates are pixels of the screenshot.
        eng::Screen::SetSize(540, 960);
        if (wantsPixels) {
            auto offscreen = eng::SdlRenderBackend::CreateOffscreen(540, 960);
            if (offscreen && offscreen->valid()) {
                backend = std::move(offscreen);
            } else {
                eng::Log::Alert(eng::LogLevel::Error,
                                "Cannot draw offscreen; the screenshot will not be written");
            }
        }
        // Also reached when offscreen drawing failed: the run goes on without pixels and Install
        // still succeeds.
        if (!backend) {
            // No screenshot is asked for, so no one reads what a frame would draw.
            backend = std::make_unique<eng::NullRenderBackend>(
                eng::NullRenderBackend::Triangles::Ignored);
        }
        // Nobody listens to a headless run: its sounds play on the silent backend, and no
        // sound device is looked for (where there is none, the search alone takes about a
        // tenth of a second).
        if (scene.GetSystem<eng::AudioSystem>() == nullptr) {
            scene.AddSystem<eng::AudioSystem>(std::make_unique<eng::SilentAudioBackend>());
        }
    } else {
        window_ = eng::Window::Create({});
        if (!window_) {
            eng::Log::Alert(
                eng::LogLevel::Error,
                "No window could be opened; run with --headless where there is no display");
            // Nothing has been added to the scene yet, and renderer_ is still null.
            return false;
        }
        backend = std::make_unique<eng::SdlRenderBackend>(*window_);
        eng::InstallSdlUrlOpener();
    }
    renderer_ = &scene.AddSystem<eng::Renderer>(std::move(backend));
    auto& input = scene.GetOrAddSystem<eng::InputSystem>();
    // A headless run has no window to take events from, so its input comes from the script alone.
    input.SetPlatformPumpEnabled(!headless);
    scene.GetOrAddSystem<eng::EventSystem>();
    return true;
}

bool PlatformSetup::LoadInputScript(eng::Scene& scene, const std::filesystem::path& file) {
    std::string error;
    // The window has its size by now (Install set it): the script's pixels are its pixels.
    auto script =
        eng::InputScript::Load(file, {eng::Screen::width(), eng::Screen::height()}, &error);
    if (!script) {
        eng::Log::Alert(eng::LogLevel::Error, error);
        return false;
    }
    // Counted before the move on the next line empties the local script; the summary needs this
    // total after the run.
    scriptActions_ = script->size();
    scene.GetOrAddSystem<eng::InputSystem>().SetScript(std::move(*script));
    return true;
}

std::string PlatformSetup::InputScriptSummary(eng::Scene& scene) const {
    auto* input = scene.GetSystem<eng::InputSystem>();
    if (input == nullptr) {
        return {};
    }
    eng::InputScript& script = input->script();
    std::string summary = fmt::format("the input script played {} of its {} actions",
                                      script.played(), scriptActions_);
    // Holds a frame only while actions remain. With actions at 420 and 423 and a run stopped at
    // 421, the text says 1 of 2 played and the next was due at 423.
    if (std::optional<std::int64_t> next = script.NextFrame()) {
        summary += fmt::format(
            " (the run stopped after frame {}; the next action was due at "
            "frame {})",
            eng::Time::frameCount(), *next);
    }
    return summary;
}

bool PlatformSetup::WriteScreenshot(const std::filesystem::path& file) {
    // Still null if Install was not called or could not open a window.
    if (renderer_ == nullptr) {
        eng::Log::Alert(eng::LogLevel::Error, "No renderer: the screenshot was not written");
        return false;
    }
    return renderer_->WriteScreenshot(file);
}

}  // namespace app
