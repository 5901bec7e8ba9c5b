#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/log/Log.h"
#include "tests/support/TempFolder.h"

namespace eng {
namespace {

namespace fs = std::filesystem;

// The log file is rotated by size: it never grows far past its bound, the newest rotated
// file is ".1", only the given number is kept, and the latest message is in the live file.
TEST(LogFileTest, TheLogFileIsRotatedBySizeAndKeepsAFewOldFiles) {
    test::TempFolder folder("mj-log");
    const fs::path file = folder / "logs" / "game.log";
    ASSERT_TRUE(Log::SetFile(file, 2000, 2));
    Log::SetConsoleEnabled(false);
    for (int i = 0; i < 200; ++i) {
        Log::InfoF("message {:03} {}", i, std::string(40, 'x'));
    }
    Log::SetConsoleEnabled(true);
    EXPECT_TRUE(fs::is_regular_file(folder / "logs" / "game.1.log"));
    EXPECT_TRUE(fs::is_regular_file(folder / "logs" / "game.2.log"));
    EXPECT_FALSE(fs::exists(folder / "logs" / "game.3.log"));
    for (const char* name : {"game.log", "game.1.log", "game.2.log"}) {
        EXPECT_LE(fs::file_size(folder / "logs" / name), 2000u + 200u) << name;
    }
    EXPECT_NE(test::ReadBytes(file).find("message 199"), std::string::npos);
    EXPECT_EQ(test::ReadBytes(folder / "logs" / "game.1.log").find("message 199"),
              std::string::npos);
}

}  // namespace
}  // namespace eng
