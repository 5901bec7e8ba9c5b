#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "tests/app/SavedGameRecords.h"
#include "tests/support/TempFolder.h"

namespace app {
namespace {

namespace fs = std::filesystem;

// The real game binary on a fresh data folder: a player taps the theme box, the game quits,
// starts again on the same folder, and the board it restores is the board it saved.
class BoardRestartScenarioTest : public testing::Test {
  protected:
    fs::path Write(const std::string& name, const std::string& text) {
        const fs::path file = folder_ / name;
        eng::test::WriteBytes(file, text);
        return file;
    }

    // One headless run over the data folder; its log (every message, --verbose) lands in `log`.
    int Run(int frames, const fs::path& script, const std::string& shot, std::string& log) {
        const fs::path output = folder_ / (shot + ".log");
        std::string command = "XDG_CACHE_HOME='" + (folder_ / "cache").string() + "' '" +
                              MJ_GAME_BINARY + "' --headless --frames " + std::to_string(frames) +
                              " --seed 4242 --verbose --data-dir '" + (folder_ / "data").string() +
                              "' --screenshot '" + (folder_ / (shot + ".png")).string() + "'";
        if (!script.empty()) {
            command += " --input-script '" + script.string() + "'";
        }
        command += " > '" + output.string() + "' 2>&1";
        const int status = std::system(command.c_str());
        log = eng::test::ReadBytes(output);
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    // The saved player data (decrypted), or null.
    nlohmann::json SavedPlayerData() const {
        return test::SavedRecordWith(test::SavedGameRecords(folder_ / "data", folder_ / "scratch"),
                                     "gameStateData");
    }

    // The pieces of a snapshot as sorted "id@level" texts (the restore shuffles them).
    static std::vector<std::string> Pieces(const nlohmann::json& board) {
        std::vector<std::string> pieces;
        for (const auto& piece : board["stickerStateList"]) {
            pieces.push_back(piece["itemId"].get<std::string>() + "@" +
                             std::to_string(piece["itemLevel"].get<int>()));
        }
        std::sort(pieces.begin(), pieces.end());
        return pieces;
    }

    eng::test::TempFolder folder_{"mj-board-restart"};
};

TEST_F(BoardRestartScenarioTest, TappedBoardComesBackAfterARestart) {
    // The first theme's box stands at the jar's right foot (pixels of the 540x960 window,
    // origin top-left, as in the screenshot); each tap drops one more piece of its queue.
    std::string script;
    for (int tap = 0; tap < 6; ++tap) {
        const int frame = 420 + tap * 40;
        script += std::to_string(frame) + " down 425 775\n";
        script += std::to_string(frame + 3) + " up 425 775\n";
    }
    std::string firstLog;
    ASSERT_EQ(Run(900, Write("taps.txt", script), "first", firstLog), 0) << firstLog;
    EXPECT_NE(firstLog.find("SpawnFirstTen"), std::string::npos) << firstLog;
    EXPECT_NE(firstLog.find("SaveGameState"), std::string::npos);
    EXPECT_EQ(firstLog.find("CameraHelper.SetMainCam: no camera"), std::string::npos);
    EXPECT_TRUE(fs::exists(folder_ / "first.png"));

    const nlohmann::json first = SavedPlayerData();
    ASSERT_TRUE(first.is_object());
    const nlohmann::json firstBoard = first["gameStateData"];
    ASSERT_TRUE(firstBoard["collectionStateList"].is_array());
    ASSERT_EQ(firstBoard["collectionStateList"].size(), 1u);
    const nlohmann::json& box = firstBoard["collectionStateList"][0];
    // The ten first pieces and the tapped ones.
    const std::size_t pieces = firstBoard["stickerStateList"].size();
    EXPECT_GT(pieces, 10u) << "the taps dropped no piece";
    // Every dispensed piece left the queue of 8 per sticker.
    EXPECT_EQ((box["spawnData"].size() + pieces) % 8u, 0u);

    std::string secondLog;
    ASSERT_EQ(Run(480, {}, "second", secondLog), 0) << secondLog;
    EXPECT_EQ(secondLog.find("SpawnFirstTen"), std::string::npos) << "a fresh board was made";
    const nlohmann::json second = SavedPlayerData();
    ASSERT_TRUE(second.is_object());
    const nlohmann::json secondBoard = second["gameStateData"];
    EXPECT_EQ(secondBoard["collectionStateList"], firstBoard["collectionStateList"]);
    EXPECT_EQ(Pieces(secondBoard), Pieces(firstBoard));
    EXPECT_EQ(secondBoard["recentThemeList"], firstBoard["recentThemeList"]);
}

}  // namespace
}  // namespace app
