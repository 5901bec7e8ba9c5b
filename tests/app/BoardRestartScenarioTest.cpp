#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "engine/store/PreferenceStore.h"
#include "game/core/config/Settings.h"
#include "game/persistence/secure/SecureStoreSettings.h"
#include "game/persistence/secure/SecurityPrefs.h"

namespace app {
namespace {

namespace fs = std::filesystem;

// The real game binary on a fresh data folder: a player taps the theme box, the game quits,
// starts again on the same folder, and the board it restores is the board it saved.
class BoardRestartScenarioTest : public testing::Test {
  protected:
    void SetUp() override {
        folder_ = fs::temp_directory_path() / ("mj-board-restart-" + std::to_string(::getpid()));
        fs::remove_all(folder_);
        fs::create_directories(folder_);
    }
    void TearDown() override { fs::remove_all(folder_); }

    fs::path Write(const std::string& name, const std::string& text) {
        fs::path file = folder_ / name;
        std::ofstream(file, std::ios::binary) << text;
        return file;
    }
    static std::string Read(const fs::path& file) {
        std::ifstream in(file, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    // One headless run over the data folder; its log lands in `log`.
    int Run(int frames, const fs::path& script, const std::string& shot, std::string& log) {
        const fs::path output = folder_ / (shot + ".log");
        std::string command = "XDG_CACHE_HOME='" + (folder_ / "cache").string() + "' '" +
                              MJ_GAME_BINARY + "' --headless --frames " + std::to_string(frames) +
                              " --seed 4242 --data-dir '" + (folder_ / "data").string() +
                              "' --screenshot '" + (folder_ / (shot + ".png")).string() + "'";
        if (!script.empty()) {
            command += " --input-script '" + script.string() + "'";
        }
        command += " > '" + output.string() + "' 2>&1";
        const int status = std::system(command.c_str());
        log = Read(output);
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    // The saved player data (decrypted), or null.
    nlohmann::json SavedPlayerData() const {
        const fs::path file = folder_ / "data" / "preferences.sqlite";
        std::vector<std::string> values;
        sqlite3* db = nullptr;
        if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
            sqlite3_stmt* statement = nullptr;
            sqlite3_prepare_v2(db, "SELECT value FROM preferences", -1, &statement, nullptr);
            while (statement != nullptr && sqlite3_step(statement) == SQLITE_ROW) {
                const unsigned char* value = sqlite3_column_text(statement, 0);
                values.emplace_back(value == nullptr ? "" : reinterpret_cast<const char*>(value));
            }
            sqlite3_finalize(statement);
        }
        sqlite3_close(db);
        EXPECT_TRUE(kyv::Settings::Load(fs::path(MJ_SOURCE_DIR) / "assets" / "settings.json"));
        eng::PreferenceStore scratch(folder_ / "scratch.sqlite");
        KYV::SecurityPrefs secure(scratch, KYV::SecureStoreSettings::FromSettings());
        constexpr std::size_t kDigestLength = 32;  // the digest after each entry's JSON
        for (const std::string& value : values) {
            std::optional<std::string> plain = secure.Decrypt(value);
            if (!plain || plain->size() < kDigestLength) {
                continue;
            }
            nlohmann::json json = nlohmann::json::parse(
                plain->substr(0, plain->size() - kDigestLength), nullptr, false);
            if (json.is_object() && json.contains("gameStateData")) {
                return json;
            }
        }
        return nullptr;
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

    fs::path folder_;
};

TEST_F(BoardRestartScenarioTest, TappedBoardComesBackAfterARestart) {
    // The first theme's box stands at the jar's right foot (screen pixels of the 540x960
    // window, origin bottom-left); each tap drops one more piece of its queue.
    std::string script;
    for (int tap = 0; tap < 6; ++tap) {
        const int frame = 420 + tap * 40;
        script += std::to_string(frame) + " down 425 185\n";
        script += std::to_string(frame + 3) + " up 425 185\n";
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
