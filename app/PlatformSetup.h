#pragma once

#include <cstddef>
#include <filesystem>
#include <memory>
#include <string>

namespace eng {
class Scene;
class Window;
class Renderer;
}  // namespace eng

namespace app {

// The platform side of a run: the window (when there is one), the renderer, the input
// systems and, for headless runs, silent audio. Headless runs draw into memory only when a
// screenshot is asked for.
class PlatformSetup {
  public:
    PlatformSetup();
    ~PlatformSetup();
    PlatformSetup(const PlatformSetup&) = delete;
    PlatformSetup& operator=(const PlatformSetup&) = delete;

    // False, with the reason logged, when a window was wanted and none could be made.
    bool Install(eng::Scene& scene, bool headless, bool wantsPixels);
    // Loads a scripted input file for the run, its pixels those of the window Install made;
    // false (logged) when it cannot be read or parsed, or none of its pointer actions falls
    // on the window.
    bool LoadInputScript(eng::Scene& scene, const std::filesystem::path& file);
    // How much of the loaded script the run played (empty when no input system is left).
    std::string InputScriptSummary(eng::Scene& scene) const;
    // Writes the last frame; false (logged) when nothing was drawn into pixels.
    bool WriteScreenshot(const std::filesystem::path& file);

  private:
    std::unique_ptr<eng::Window> window_;
    eng::Renderer* renderer_ = nullptr;
    std::size_t scriptActions_ = 0;
};

}  // namespace app
