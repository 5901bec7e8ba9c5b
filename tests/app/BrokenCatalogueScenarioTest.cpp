#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "tests/support/TempFolder.h"

namespace app {
namespace {

namespace fs = std::filesystem;

// The real game binary started over a built-in theme catalogue that is missing or cut short,
// with a downloaded catalogue kept in its cache and no content host: it starts, says why on
// stderr and in its log, plays its frames and quits normally, twice on the same folder.
class BrokenCatalogueScenarioTest : public testing::TestWithParam<const char*> {
  protected:
    void SetUp() override {
        // The downloaded catalogue of the build's content host, as the cache keeps it.
        const fs::path remote = fs::path(MJ_CONTENT_DIR) / "remote";
        std::string hash = eng::test::ReadBytes(remote / "RemoteCollectionConfig.hash");
        hash = hash.substr(0, 64);
        fs::create_directories(folder_ / "cache" / "mergejar" / "catalogue");
        fs::copy_file(remote / "RemoteCollectionConfig.json",
                      folder_ / "cache" / "mergejar" / "catalogue" / (hash + ".json"));
        std::ofstream(folder_ / "cache" / "mergejar" / "catalogue" / "current") << hash << "\n";
        fs::create_directories(folder_ / "content" / "builtin");
    }

    // One headless run; its stderr lands in `output`.
    int Run(const std::string& name, std::string& output) {
        const fs::path out = folder_ / (name + ".txt");
        const std::string command =
            "XDG_CACHE_HOME='" + (folder_ / "cache").string() + "' XDG_CONFIG_HOME='" +
            (folder_ / "config").string() + "' MERGEJAR_CONTENT='" +
            (folder_ / "content").string() + "' MERGEJAR_CONTENT_ADDRESS=http://127.0.0.1:9 '" +
            MJ_GAME_BINARY + "' --headless --frames 400 --seed 7 --data-dir '" +
            (folder_ / "data").string() + "' --screenshot '" +
            (folder_ / (name + ".png")).string() + "' > '" + out.string() + "' 2>&1";
        const int status = std::system(command.c_str());
        output = eng::test::ReadBytes(out);
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    eng::test::TempFolder folder_{"mj-broken-catalogue"};
};

TEST_P(BrokenCatalogueScenarioTest, TheGameStartsWithoutBuiltInThemesAndSaysWhy) {
    const std::string cut = GetParam();
    if (!cut.empty()) {
        std::ofstream(folder_ / "content" / "builtin" / "CollectionConfig.json") << cut;
    }
    for (const char* run : {"first", "second"}) {
        std::string output;
        ASSERT_EQ(Run(run, output), 0) << output;
        EXPECT_NE(output.find("the built-in theme catalogue in"), std::string::npos) << output;
        EXPECT_NE(output.find("the game starts without built-in themes"), std::string::npos);
        EXPECT_EQ(output.find("runtime error"), std::string::npos) << output;
        EXPECT_TRUE(fs::is_regular_file(folder_ / (std::string(run) + ".png")));
        const std::string log = eng::test::ReadBytes(folder_ / "data" / "logs" / "mergejar.log");
        EXPECT_NE(log.find("the game starts without built-in themes"), std::string::npos);
        EXPECT_NE(log.find("Merge Jar stopped"), std::string::npos);
    }
    EXPECT_TRUE(fs::is_regular_file(folder_ / "data" / "preferences.sqlite"));
}

INSTANTIATE_TEST_SUITE_P(MissingOrCut, BrokenCatalogueScenarioTest,
                         testing::Values("", R"({"levelDataList": [{"id": "sea", "merge)"),
                         [](const testing::TestParamInfo<const char*>& info) {
                             return std::string(info.param[0] == '\0' ? "Missing" : "CutShort");
                         });

}  // namespace
}  // namespace app
