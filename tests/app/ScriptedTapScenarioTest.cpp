#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/app/Screen.h"
#include "engine/app/Time.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "engine/scene/GameObject.h"
#include "game/board/box/ThemeBox.h"
#include "game/board/level/IBoardThemeBox.h"
#include "tests/app/AssembledGameTest.h"
#include "tests/app/SavedGameRecords.h"

namespace app {
namespace {

namespace fs = std::filesystem;

constexpr unsigned kSeed = 4242;
// The frame both runs picture and the one the tap goes down in: the loading popup has
// closed and the first box has come to rest.
constexpr int kTapFrame = 420;

// A rectangle of window pixels as a screenshot shows it: origin top-left, y down.
struct PixelRect {
    float left = 0;
    float top = 0;
    float right = 0;
    float bottom = 0;
    float centreX() const { return (left + right) / 2; }
    float centreY() const { return (top + bottom) / 2; }
};

// A player who knows nothing of the engine's coordinates: they take a screenshot of a
// fresh game, read the first theme box's position off it, and tap there with an input
// script of the real game.
class ScriptedTapScenarioTest : public test::AssembledGameTest {
  protected:
    // One run of the game binary, headless and seeded, on `data`; stderr and the log land
    // in `output`.
    int RunGame(const fs::path& data, int frames, const std::string& script,
                const fs::path& screenshot, std::string& output) {
        const fs::path scriptFile = dataFolder.Path() / (screenshot.stem().string() + ".input");
        const fs::path outputFile = dataFolder.Path() / (screenshot.stem().string() + ".out");
        std::vector<std::string> args{MJ_GAME_BINARY,         "--headless",  "--frames",
                                      std::to_string(frames), "--seed",      std::to_string(kSeed),
                                      "--data-dir",           data.string(), "--screenshot",
                                      screenshot.string()};
        if (!script.empty()) {
            std::ofstream(scriptFile) << script;
            args.insert(args.end(), {"--input-script", scriptFile.string()});
        }
        const std::string cache = (dataFolder.Path() / "cache").string();
        const pid_t pid = fork();
        if (pid == 0) {
            setenv("SDL_VIDEODRIVER", "offscreen", 1);
            setenv("SDL_AUDIODRIVER", "dummy", 1);
            setenv("XDG_CACHE_HOME", cache.c_str(), 1);
            if (freopen(outputFile.c_str(), "w", stderr) == nullptr) {
                _exit(120);
            }
            std::vector<char*> argv;
            for (std::string& arg : args) {
                argv.push_back(arg.data());
            }
            argv.push_back(nullptr);
            execv(MJ_GAME_BINARY, argv.data());
            _exit(121);
        }
        int status = 0;
        while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
        output =
            eng::test::ReadBytes(outputFile) + eng::test::ReadBytes(data / "logs" / "mergejar.log");
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    // Where the first theme box's body is drawn at kTapFrame, in window pixels.
    PixelRect FirstBoxRect() {
        LaunchToBoard(kSeed);
        while (eng::Time::frameCount() < kTapFrame) {
            Frames(1);
        }
        EXPECT_FALSE(Level()->ThemeBoxes().empty());
        if (Level()->ThemeBoxes().empty()) {
            return {};
        }
        auto* box = Level()->ThemeBoxes().front()->BoxObject().GetComponent<kyv::ThemeBox>();
        body_ = box->spriteRenderer->sprite();
        const eng::Bounds bounds = box->spriteRenderer->bounds();
        const eng::Vec2 low = Screen(bounds.min());
        const eng::Vec2 high = Screen(bounds.max());
        const float height = static_cast<float>(eng::Screen::height());
        return {low.x, height - high.y, high.x, height - low.y};
    }

    // Whether the screenshot shows the box's body picture across `rect`: its left and right
    // thirds (the lid and the theme icon cover the middle) are compared with the body's
    // own pixels.
    double ShareShowingTheBody(const eng::Texture& shot, const PixelRect& rect) const {
        const eng::Vec2 uv0 = body_->uvMin();
        const eng::Vec2 uv1 = body_->uvMax();
        int matching = 0;
        int sampled = 0;
        for (float u : {0.08f, 0.15f, 0.22f, 0.78f, 0.85f, 0.92f}) {
            for (float v : {0.3f, 0.45f, 0.6f, 0.75f}) {
                const eng::Color drawn = body_->texture()->Sample(uv0.x + (uv1.x - uv0.x) * u,
                                                                  uv0.y + (uv1.y - uv0.y) * v);
                if (drawn.a < 0.9f) {
                    continue;
                }
                const int x = static_cast<int>(rect.left + (rect.right - rect.left) * u);
                const int y = static_cast<int>(rect.top + (rect.bottom - rect.top) * v);
                const auto seen = shot.GetPixel(x, y);
                const float distance = std::abs(seen[0] / 255.0f - drawn.r) +
                                       std::abs(seen[1] / 255.0f - drawn.g) +
                                       std::abs(seen[2] / 255.0f - drawn.b);
                matching += distance < 0.25f ? 1 : 0;
                ++sampled;
            }
        }
        return sampled == 0 ? 0.0 : static_cast<double>(matching) / sampled;
    }

    std::shared_ptr<eng::Sprite> body_;
};

TEST_F(ScriptedTapScenarioTest, ATapAtTheBoxSeenInTheScreenshotDropsAPieceForOneEnergy) {
    const PixelRect box = FirstBoxRect();
    ASSERT_NE(body_, nullptr);
    ASSERT_GT(box.right - box.left, 20.0f);
    ASSERT_GT(box.bottom - box.top, 20.0f);

    // The fresh game's screenshot shows the box where its drawn rectangle says.
    const fs::path before = dataFolder.Path() / "before.png";
    std::string output;
    ASSERT_EQ(RunGame(dataFolder.Path() / "untouched", kTapFrame, "", before, output), 0) << output;
    auto beforeShot = eng::Texture::Load(before);
    ASSERT_NE(beforeShot, nullptr);
    EXPECT_GT(ShareShowingTheBody(*beforeShot, box), 0.8)
        << "box at " << box.left << "," << box.top << " - " << box.right << "," << box.bottom;
    const auto untouched = test::SavedGameRecords(dataFolder.Path() / "untouched",
                                                  dataFolder.Path() / "scratch-untouched");
    const nlohmann::json boardBefore = test::SavedRecordWith(untouched, "gameStateData");
    const nlohmann::json walletBefore = test::SavedRecordWith(untouched, "dictCurrencies");
    ASSERT_TRUE(boardBefore.is_object());
    ASSERT_TRUE(walletBefore.is_object());

    // A tap in those pixels, as a player writes it.
    const int x = static_cast<int>(box.centreX());
    const int y = static_cast<int>(box.centreY());
    const std::string script = std::to_string(kTapFrame) + " down " + std::to_string(x) + " " +
                               std::to_string(y) + "\n" + std::to_string(kTapFrame + 3) + " up " +
                               std::to_string(x) + " " + std::to_string(y) + "\n";
    const fs::path after = dataFolder.Path() / "after.png";
    ASSERT_EQ(RunGame(dataFolder.Path() / "tapped", kTapFrame + 60, script, after, output), 0)
        << output;
    EXPECT_NE(output.find("mergejar: the input script played 2 of its 2 actions"),
              std::string::npos)
        << output;

    // Read back as the next run reads them: one more piece in the jar, one energy less.
    const auto tapped =
        test::SavedGameRecords(dataFolder.Path() / "tapped", dataFolder.Path() / "scratch-tapped");
    const nlohmann::json boardAfter = test::SavedRecordWith(tapped, "gameStateData");
    const nlohmann::json walletAfter = test::SavedRecordWith(tapped, "dictCurrencies");
    ASSERT_TRUE(boardAfter.is_object());
    ASSERT_TRUE(walletAfter.is_object());
    EXPECT_EQ(boardAfter["gameStateData"]["stickerStateList"].size(),
              boardBefore["gameStateData"]["stickerStateList"].size() + 1);
    EXPECT_EQ(walletAfter["dictCurrencies"]["Energy"].get<int>(),
              walletBefore["dictCurrencies"]["Energy"].get<int>() - 1);
    if (const char* keep = std::getenv("MJ_KEEP_SCREENSHOTS")) {
        for (const fs::path& shot : {before, after}) {
            fs::copy_file(shot, fs::path(keep) / ("scripted-tap-" + shot.filename().string()),
                          fs::copy_options::overwrite_existing);
        }
    }
}

}  // namespace
}  // namespace app
