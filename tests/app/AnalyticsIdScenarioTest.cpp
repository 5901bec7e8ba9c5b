#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <regex>
#include <string>

#include "tests/app/SavedGameRecords.h"
#include "tests/support/TempFolder.h"

namespace app {
namespace {

namespace fs = std::filesystem;

// The real game binary on a fresh data folder, run twice: the analytics service's
// pseudonymous id of the installation is saved with the services' record, is the same after
// the restart, and reaches the log only as its fingerprint.
class AnalyticsIdScenarioTest : public testing::Test {
  protected:
    // One headless run over the data folder; its log (every message, --verbose) lands in `log`.
    int Run(int frames, const std::string& shot, std::string& log) {
        const fs::path output = folder_ / (shot + ".log");
        const fs::path script = folder_ / "taps.txt";
        // Two taps on the first theme's box, so the run reports events of its own.
        eng::test::WriteBytes(script,
                              "420 down 425 775\n423 up 425 775\n"
                              "460 down 425 775\n463 up 425 775\n");
        const std::string command = "XDG_CACHE_HOME='" + (folder_ / "cache").string() + "' '" +
                                    MJ_GAME_BINARY + "' --headless --frames " +
                                    std::to_string(frames) + " --seed 4242 --verbose" +
                                    " --data-dir '" + Data().string() + "' --screenshot '" +
                                    (folder_ / (shot + ".png")).string() + "' --input-script '" +
                                    script.string() + "' > '" + output.string() + "' 2>&1";
        const int status = std::system(command.c_str());
        log = eng::test::ReadBytes(output);
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    fs::path Data() const { return folder_ / "data"; }
    // The pseudonymous id of the saved services record, or empty text.
    std::string SavedPseudoId() const {
        const nlohmann::json record = test::SavedRecordWith(
            test::SavedGameRecords(Data(), folder_ / "scratch"), "analyticsPseudoId");
        return record.is_object() && record["analyticsPseudoId"].is_string()
                   ? record["analyticsPseudoId"].get<std::string>()
                   : std::string();
    }
    // The fingerprint the log shows of the id, or empty text.
    static std::string LoggedFingerprint(const std::string& log) {
        std::smatch found;
        return std::regex_search(log, found, std::regex("Analytics pseudo id: (id#[0-9a-f]+)"))
                   ? found[1].str()
                   : std::string();
    }

    eng::test::TempFolder folder_{"mj-analytics-id"};
};

TEST_F(AnalyticsIdScenarioTest, TheInstallationsPseudoIdIsSavedKeptAfterARestartAndNeverLogged) {
    std::string firstLog;
    ASSERT_EQ(Run(600, "first", firstLog), 0) << firstLog;
    EXPECT_TRUE(fs::exists(folder_ / "first.png"));
    const std::string id = SavedPseudoId();
    ASSERT_TRUE(std::regex_match(id, std::regex("[0-9a-f]{32}"))) << "'" << id << "'";
    EXPECT_EQ(eng::test::ReadBytes(Data() / "analytics-instance-id"), id + "\n");
    const std::string fingerprint = LoggedFingerprint(firstLog);
    EXPECT_FALSE(fingerprint.empty()) << firstLog;
    EXPECT_FALSE(eng::test::ReadBytes(Data() / "analytics.jsonl").empty())
        << "the run reported its events";

    std::string secondLog;
    ASSERT_EQ(Run(300, "second", secondLog), 0) << secondLog;
    EXPECT_EQ(SavedPseudoId(), id) << "one installation, one id";
    EXPECT_EQ(LoggedFingerprint(secondLog), fingerprint);

    // Neither the console nor the log file of the data folder holds the id itself.
    const std::string logFile = eng::test::ReadBytes(Data() / "logs" / "mergejar.log");
    EXPECT_FALSE(logFile.empty());
    for (const std::string& log : {firstLog, secondLog, logFile}) {
        EXPECT_EQ(log.find(id), std::string::npos);
    }
}

}  // namespace
}  // namespace app
