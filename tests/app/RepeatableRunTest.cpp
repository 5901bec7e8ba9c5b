#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/store/PreferenceStore.h"
#include "game/core/config/Settings.h"
#include "game/persistence/secure/SecureStoreSettings.h"
#include "game/persistence/secure/SecurityPrefs.h"
#include "tests/support/TempFolder.h"

namespace app {
namespace {

namespace fs = std::filesystem;

// Runs the real game binary headless; these tests see what a player's shell would.
class GameBinaryTest : public testing::Test {
  protected:
    fs::path Write(const std::string& name, const std::string& text) {
        const fs::path file = folder_ / name;
        eng::test::WriteBytes(file, text);
        return file;
    }

    // The exit status of the game run with `args`; its output lands in `output`.
    int Run(const std::string& args, std::string* output = nullptr) {
        fs::path outputFile = folder_ / "output.txt";
        std::string command = std::string("'") + MJ_GAME_BINARY + "' " + args + " > '" +
                              outputFile.string() + "' 2>&1";
        int status = std::system(command.c_str());
        if (output != nullptr) {
            *output = eng::test::ReadBytes(outputFile);
        }
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    eng::test::TempFolder folder_{"mj-game-run"};
};

// Fields that hold wall-clock stamps: two runs made one after the other differ there. Beside
// the named ones, every record keeps its instants as local-clock ticks in fields named
// "…Ticks" (a zero there is "never", the same in both runs).
const char* const kWallClockFields[] = {"startTickPlayTime", "lastTickPlayTime", "lastDayTick",
                                        "installTime", "updateTime"};

bool IsWallClockField(const std::string& name, const nlohmann::json& value) {
    for (const char* field : kWallClockFields) {
        if (name == field) {
            return true;
        }
    }
    const bool ticks = name.size() > 5 && name.compare(name.size() - 5, 5, "Ticks") == 0;
    return ticks && value.is_number() && value != 0;
}

void BlankWallClock(nlohmann::json& value) {
    if (value.is_object()) {
        for (auto& [name, field] : value.items()) {
            if (IsWallClockField(name, field)) {
                field = "(wall clock)";
            }
        }
    }
    if (value.is_structured()) {
        for (auto& child : value) {
            BlankWallClock(child);
        }
    }
}

// A decrypted entry is its JSON followed by a 32-digit digest of that text; the digest
// covers the stamps too, so it is left out, and the stamps are blanked.
std::string WithoutWallClock(const std::string& entry) {
    constexpr std::size_t kDigestLength = 32;
    if (entry.size() < kDigestLength) {
        return entry;
    }
    nlohmann::json value =
        nlohmann::json::parse(entry.substr(0, entry.size() - kDigestLength), nullptr, false);
    if (value.is_discarded()) {
        return entry;
    }
    BlankWallClock(value);
    // Each data folder is an installation of its own, with the analytics service's random
    // id of it: two installations never share one, whatever the seed.
    if (value.is_object() && value.contains("analyticsPseudoId") &&
        value["analyticsPseudoId"].is_string()) {
        value["analyticsPseudoId"] = "(installation id)";
    }
    return value.dump();
}

// Every entry of a save file, decrypted, by entry name.
std::map<std::string, std::string> SavedEntries(const fs::path& file) {
    std::map<std::string, std::string> entries;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        sqlite3_close(db);
        return entries;
    }
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(db, "SELECT key, value FROM preferences", -1, &statement, nullptr);
    while (statement != nullptr && sqlite3_step(statement) == SQLITE_ROW) {
        auto text = [&](int column) {
            const unsigned char* value = sqlite3_column_text(statement, column);
            return value == nullptr ? std::string() : reinterpret_cast<const char*>(value);
        };
        entries[text(0)] = text(1);
    }
    sqlite3_finalize(statement);
    sqlite3_close(db);
    // The retention counters' instants are plain-store tick texts of the wall clock.
    for (const char* key : {"Retention.FirstTime", "Retention.LastTime"}) {
        if (auto found = entries.find(key); found != entries.end()) {
            found->second = "(wall clock)";
        }
    }

    EXPECT_TRUE(kyv::Settings::Load(fs::path(MJ_SOURCE_DIR) / "assets" / "settings.json"));
    eng::PreferenceStore scratch(file.parent_path() / "scratch.sqlite");
    KYV::SecurityPrefs secure(scratch, KYV::SecureStoreSettings::FromSettings());
    for (auto& [name, value] : entries) {
        if (std::optional<std::string> plain = secure.Decrypt(value)) {
            value = WithoutWallClock(*plain);
        }
    }
    return entries;
}

TEST_F(GameBinaryTest, TwoRunsWithOneSeedAndScriptGiveTheSameScreenAndSave) {
    fs::path script = Write("input.txt",
                            "30 down 270 480\n"
                            "40 up 270 480\n"
                            "60 drag 100 860 300 660 10\n"
                            "90 key Escape\n");
    std::map<std::string, std::string> saves[2];
    std::string shots[2];
    for (int run = 0; run < 2; ++run) {
        std::string name = "run" + std::to_string(run);
        std::string output;
        ASSERT_EQ(
            Run("--headless --frames 120 --seed 1234 --data-dir '" + (folder_ / name).string() +
                    "' --screenshot '" + (folder_ / (name + ".png")).string() +
                    "' --input-script '" + script.string() + "'",
                &output),
            0)
            << output;
        EXPECT_NE(output.find("mergejar: the input script played 15 of its 15 actions"),
                  std::string::npos)
            << output;
        shots[run] = eng::test::ReadBytes(folder_ / (name + ".png"));
        saves[run] = SavedEntries(folder_ / name / "preferences.sqlite");
    }
    EXPECT_FALSE(shots[0].empty());
    EXPECT_TRUE(shots[0] == shots[1]) << "the screenshots differ";
    ASSERT_FALSE(saves[0].empty());
    EXPECT_EQ(saves[0], saves[1]);
}

TEST_F(GameBinaryTest, AScriptPastABoundOrNotAFileStopsTheRunWithStatusTwo) {
    struct Case {
        std::string script;
        std::string message;
    };
    fs::path big = Write("big.txt", std::string(2 * 1024 * 1024, '#'));
    fs::path overflow = Write("overflow.txt", "9223372036854775807 drag 0 0 1 1 5\n");
    fs::path drags = Write("drags.txt", [] {
        std::string text;
        for (int i = 0; i < 200; ++i) {
            text += "1 drag 0 0 500 500 10000\n";
        }
        return text;
    }());
    // Written for a window with y counted from its bottom: below this one.
    fs::path outside = Write("outside.txt", "400 down 429 1185\n403 up 429 1185\n");
    const Case cases[] = {
        {"/dev/zero", "The input script /dev/zero is not a regular file"},
        {outside.string(), "every pointer action of the script falls outside the 540x960 window"},
        {folder_.Path().string(),
         "--input-script needs a file, not the folder '" + folder_.Path().string() + "'"},
        {big.string(), "is larger than 1048576 bytes"},
        {overflow.string(), "line 1: frame numbers go up to 10000000"},
        {drags.string(), "line 100: the script holds more than 1000000 actions"},
    };
    for (const Case& c : cases) {
        std::string output;
        EXPECT_EQ(Run("--headless --frames 2 --data-dir '" + (folder_ / "data").string() +
                          "' --input-script '" + c.script + "'",
                      &output),
                  2)
            << c.script;
        EXPECT_NE(output.find(c.message), std::string::npos) << output;
    }
    std::string output;
    EXPECT_EQ(Run("--headless --frames 2 --data-dir ''", &output), 2);
    EXPECT_NE(output.find("--data-dir needs a folder, not an empty name"), std::string::npos)
        << output;
}

}  // namespace
}  // namespace app
