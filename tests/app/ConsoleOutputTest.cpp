#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "tests/app/GameProcess.h"
#include "tests/support/TempFolder.h"

namespace app {
namespace {

namespace fs = std::filesystem;
using test::GameProcess;

// Points the game's configuration and cache folders into the test's own folder for as long
// as it lives, so no settings or cache of the machine reach the child.
class OwnFolders {
  public:
    explicit OwnFolders(const fs::path& root) {
        for (const char* name : {"XDG_CONFIG_HOME", "XDG_CACHE_HOME"}) {
            const char* was = std::getenv(name);
            saved_.push_back({name, was ? std::optional<std::string>(was) : std::nullopt});
            const fs::path folder = root / name;
            fs::create_directories(folder);
            setenv(name, folder.c_str(), 1);
        }
    }
    ~OwnFolders() {
        for (const auto& [name, value] : saved_) {
            if (value) {
                setenv(name, value->c_str(), 1);
            } else {
                unsetenv(name);
            }
        }
    }

  private:
    std::vector<std::pair<const char*, std::optional<std::string>>> saved_;
};

// A healthy first start says nothing on stderr: its trace lines (the earlier app's data
// that is not there, the import's key list) go to the log file, levels and all. Asked for
// more, the console shows them too.
TEST(ConsoleOutputTest, AHealthyStartKeepsItsTraceInTheLogFileUnlessAskedForMore) {
    eng::test::TempFolder folder("mj-console");
    OwnFolders own(folder.Path());
    const fs::path quietData = folder / "quiet";
    GameProcess quiet(quietData, 300, folder.Path());
    ASSERT_EQ(quiet.Wait(), 0) << quiet.Stderr();
    EXPECT_EQ(quiet.Stderr(), "");
    const std::string log = eng::test::ReadBytes(quietData / "logs" / "mergejar.log");
    EXPECT_NE(log.find("[error] AndroidPrefs.GetBool failed"), std::string::npos)
        << "the trace lines keep their texts and levels in the log file";
    EXPECT_NE(log.find("starting (headless)"), std::string::npos);

    const fs::path verboseOut = folder / "verbose-out";
    fs::create_directories(verboseOut);
    GameProcess verbose(folder / "verbose", 300, verboseOut, {"--verbose"});
    ASSERT_EQ(verbose.Wait(), 0) << verbose.Stderr();
    EXPECT_NE(verbose.Stderr().find("[error] AndroidPrefs.GetBool failed"), std::string::npos);
    EXPECT_NE(verbose.Stderr().find("starting (headless)"), std::string::npos);
}

}  // namespace
}  // namespace app
