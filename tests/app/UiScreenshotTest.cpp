#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "engine/render/Texture.h"
#include "tests/support/TempFolder.h"

namespace app::test {
namespace {

namespace fs = std::filesystem;

// Window pixels (540×960, origin top-left, as in the screenshots) of the buttons the scripts
// press.
constexpr const char* kHomeButton = "487 63";
constexpr const char* kPlayButton = "270 770";
constexpr const char* kSettingsButton = "54 182";
constexpr const char* kTrashField = "464 182";

// Runs the real game headless on a fresh data folder, playing `script` and writing the last
// frame to `screenshot`; returns the exit status.
int RunGame(const fs::path& folder, int frames, const std::string& script,
            const fs::path& screenshot) {
    const fs::path scriptFile = folder / (screenshot.stem().string() + ".input");
    std::ofstream(scriptFile) << script;
    const fs::path data = folder / (screenshot.stem().string() + "-data");
    const std::string framesText = std::to_string(frames);
    const std::string log = (folder / (screenshot.stem().string() + ".log")).string();
    // The screens as a returning player sees them: the first-level tutorial, which darkens
    // all but the theme box, is switched off in the deployment's settings.
    const fs::path config = folder / "config";
    fs::create_directories(config / "mergejar");
    std::ofstream(config / "mergejar" / "settings.json") << R"({"firstStepsTutorial": 0})";
    const pid_t pid = fork();
    if (pid == 0) {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        setenv("XDG_CONFIG_HOME", config.c_str(), 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        if (freopen(log.c_str(), "w", stderr) == nullptr) {
            _exit(120);
        }
        execl(MJ_GAME_BINARY, MJ_GAME_BINARY, "--headless", "--frames", framesText.c_str(),
              "--data-dir", data.c_str(), "--input-script", scriptFile.c_str(), "--screenshot",
              screenshot.c_str(), static_cast<char*>(nullptr));
        _exit(121);
    }
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string Tap(int frame, const char* where) {
    return std::to_string(frame) + " down " + where + "\n" + std::to_string(frame + 2) + " up " +
           where + "\n";
}

// Colours quantised to four bits a channel: a blank or flat frame has a handful.
std::size_t CoarseColourCount(const std::vector<std::uint8_t>& rgba) {
    std::set<unsigned> colours;
    for (std::size_t i = 0; i + 3 < rgba.size(); i += 4) {
        colours.insert((rgba[i] >> 4) << 8 | (rgba[i + 1] >> 4) << 4 | rgba[i + 2] >> 4);
    }
    return colours.size();
}

double ShareOfDifferentPixels(const std::vector<std::uint8_t>& a,
                              const std::vector<std::uint8_t>& b) {
    std::size_t differ = 0;
    for (std::size_t i = 0; i + 3 < a.size() && i + 3 < b.size(); i += 4) {
        int distance = 0;
        for (int c = 0; c < 3; ++c) {
            distance += std::abs(static_cast<int>(a[i + c]) - static_cast<int>(b[i + c]));
        }
        differ += distance > 24 ? 1 : 0;
    }
    return static_cast<double>(differ) / static_cast<double>(a.size() / 4);
}

// The start-up road ends on the in-game screen; its home button leads to the home screen,
// whose Play button leads back. Both screens are drawn, and differently.
TEST(UiScreenshot, HomeAndInGameScreensAreDrawn) {
    eng::test::TempFolder folder;
    const fs::path home = folder.Path() / "home.png";
    const fs::path ingame = folder.Path() / "ingame.png";
    // The loading popup closes about 3.3 s (200 frames) into the run.
    ASSERT_EQ(RunGame(folder.Path(), 300, Tap(230, kHomeButton), home), 0);
    ASSERT_EQ(RunGame(folder.Path(), 340, Tap(230, kHomeButton) + Tap(280, kPlayButton), ingame),
              0);
    auto homeImage = eng::Texture::Load(home);
    auto ingameImage = eng::Texture::Load(ingame);
    ASSERT_NE(homeImage, nullptr);
    ASSERT_NE(ingameImage, nullptr);
    EXPECT_EQ(homeImage->width(), 540);
    EXPECT_EQ(homeImage->height(), 960);
    EXPECT_GT(CoarseColourCount(homeImage->pixels()), 40u);
    EXPECT_GT(CoarseColourCount(ingameImage->pixels()), 40u);
    EXPECT_GT(ShareOfDifferentPixels(homeImage->pixels(), ingameImage->pixels()), 0.05);
    if (const char* keep = std::getenv("MJ_KEEP_SCREENSHOTS")) {
        fs::copy_file(home, fs::path(keep) / "home.png", fs::copy_options::overwrite_existing);
        fs::copy_file(ingame, fs::path(keep) / "ingame.png", fs::copy_options::overwrite_existing);
    }
}

// Share of differing pixels inside a window rectangle (origin top-left, as the input).
double ShareOfDifferentPixelsIn(const eng::Texture& a, const eng::Texture& b, int left, int top,
                                int width, int height) {
    std::size_t differ = 0;
    for (int y = top; y < top + height; ++y) {
        for (int x = left; x < left + width; ++x) {
            const std::size_t i = (static_cast<std::size_t>(y) * a.width() + x) * 4;
            int distance = 0;
            for (int c = 0; c < 3; ++c) {
                distance += std::abs(static_cast<int>(a.pixels()[i + c]) -
                                     static_cast<int>(b.pixels()[i + c]));
            }
            differ += distance > 24 ? 1 : 0;
        }
    }
    return static_cast<double>(differ) / static_cast<double>(width * height);
}

// The mean colour of a window rectangle (origin top-left, as the input).
std::array<double, 3> MeanColourIn(const eng::Texture& image, int left, int top, int width,
                                   int height) {
    std::array<double, 3> sum{};
    for (int y = top; y < top + height; ++y) {
        for (int x = left; x < left + width; ++x) {
            const std::size_t i = (static_cast<std::size_t>(y) * image.width() + x) * 4;
            for (std::size_t c = 0; c < 3; ++c) {
                sum[c] += image.pixels()[i + c];
            }
        }
    }
    for (double& channel : sum) {
        channel /= static_cast<double>(width * height);
    }
    return sum;
}

// The jar's glass sits in the screen that overlays the board: only its edge is drawn, so the
// backdrop (and every piece) inside the jar shows as it is, not veiled by the pane. An empty
// strip inside the jar matches the backdrop just outside it at the same height.
TEST(UiScreenshot, TheJarsGlassLeavesTheBoardInsideItClear) {
    eng::test::TempFolder folder;
    const fs::path plain = folder.Path() / "ingame-jar.png";
    ASSERT_EQ(RunGame(folder.Path(), 300, "", plain), 0);
    auto image = eng::Texture::Load(plain);
    ASSERT_NE(image, nullptr);
    const std::array<double, 3> outside = MeanColourIn(*image, 2, 360, 12, 40);
    const std::array<double, 3> inside = MeanColourIn(*image, 50, 360, 50, 40);
    for (std::size_t c = 0; c < 3; ++c) {
        EXPECT_NEAR(inside[c], outside[c], 4.0) << "channel " << c;
    }
}

// The in-game screen after start-up shows its jar, buttons and trash field; its settings
// button opens the settings popup, and a tap on the trash field (the upgrade is on sale in
// the built-in configuration) opens the trash-bin offer.
TEST(UiScreenshot, InGameButtonsAndTrashFieldAnswerTaps) {
    eng::test::TempFolder folder;
    const fs::path plain = folder.Path() / "ingame-plain.png";
    const fs::path settings = folder.Path() / "ingame-settings.png";
    const fs::path trash = folder.Path() / "ingame-trash.png";
    ASSERT_EQ(RunGame(folder.Path(), 300, "", plain), 0);
    ASSERT_EQ(RunGame(folder.Path(), 300, Tap(230, kSettingsButton), settings), 0);
    ASSERT_EQ(RunGame(folder.Path(), 300, Tap(230, kTrashField), trash), 0);
    auto plainImage = eng::Texture::Load(plain);
    auto settingsImage = eng::Texture::Load(settings);
    auto trashImage = eng::Texture::Load(trash);
    ASSERT_NE(plainImage, nullptr);
    ASSERT_NE(settingsImage, nullptr);
    ASSERT_NE(trashImage, nullptr);
    EXPECT_GT(CoarseColourCount(plainImage->pixels()), 40u);
    // Each popup covers the middle of the screen, and they are not the same popup.
    EXPECT_GT(ShareOfDifferentPixelsIn(*plainImage, *settingsImage, 120, 300, 300, 360), 0.3);
    EXPECT_GT(ShareOfDifferentPixelsIn(*plainImage, *trashImage, 120, 300, 300, 360), 0.3);
    EXPECT_GT(ShareOfDifferentPixelsIn(*settingsImage, *trashImage, 60, 210, 420, 500), 0.1);
    if (const char* keep = std::getenv("MJ_KEEP_SCREENSHOTS")) {
        for (const fs::path& shot : {plain, settings, trash}) {
            fs::copy_file(shot, fs::path(keep) / shot.filename(),
                          fs::copy_options::overwrite_existing);
        }
    }
}

}  // namespace
}  // namespace app::test
