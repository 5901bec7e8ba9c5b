#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "game/core/modules/ModuleProvider.h"
#include "game/debug/page/BrowserCheatPageHost.h"
#include "game/debug/rows/CheatCode.h"
#include "game/debug/rows/ModuleController.h"
#include "game/economy/currency/CurrencyModule.h"
#include "tests/app/AssembledGameTest.h"
#include "tests/app/SavedGameRecords.h"

namespace app {
namespace {

namespace fs = std::filesystem;

constexpr const char* kChromium = "/usr/bin/chromium";

// The running game's debug menu page, loaded by a real browser: headless Chromium, with a
// fresh profile, while the game runs its frames.
class DebugMenuBrowserTest : public test::AssembledGameTest {
  protected:
    // Runs Chromium on `address` and returns the document it dumps; the game's frames run
    // while the browser works, so its messages reach the rows.
    std::string DumpDom(const std::string& address, const std::string& name) {
        const fs::path profile = dataFolder.Path() / ("chromium-" + name);
        const fs::path output = dataFolder.Path() / (name + ".html");
        std::vector<std::string> args = {kChromium,
                                         "--headless",
                                         "--disable-gpu",
                                         "--no-first-run",
                                         "--disable-background-networking",
                                         "--disable-component-update",
                                         "--disable-sync",
                                         "--user-data-dir=" + profile.string(),
                                         "--virtual-time-budget=4000",
                                         "--dump-dom",
                                         address};
        if (geteuid() == 0) {
            args.insert(args.begin() + 1, "--no-sandbox");  // Chromium refuses root otherwise
        }
        const pid_t pid = fork();
        if (pid == 0) {
            if (freopen(output.c_str(), "w", stdout) == nullptr ||
                freopen("/dev/null", "w", stderr) == nullptr) {
                _exit(120);
            }
            std::vector<char*> argv;
            for (std::string& arg : args) {
                argv.push_back(arg.data());
            }
            argv.push_back(nullptr);
            execv(kChromium, argv.data());
            _exit(121);
        }
        // A loaded machine may take long to start a browser.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(3);
        int status = 0;
        while (waitpid(pid, &status, WNOHANG) == 0) {
            if (std::chrono::steady_clock::now() > deadline) {
                kill(pid, SIGKILL);
                waitpid(pid, &status, 0);
                ADD_FAILURE() << "Chromium did not finish";
                break;
            }
            Frames(1);
            usleep(5000);
        }
        Frames(5);  // the messages that arrived last
        return eng::test::ReadBytes(output);
    }
    static kyv::CheatCode& Menu() { return *kyv::ModuleController::cheatCode; }
    static std::string Origin(const std::string& address) {
        return address.substr(0, address.find('?'));
    }
};

TEST_F(DebugMenuBrowserTest, ChromiumLoadsThePageRunsAGemRowAndIsRefusedWithoutTheToken) {
    if (!fs::exists(kChromium)) {
        GTEST_SKIP() << "Chromium is not installed (scripts/deps installs it)";
    }
    Launch();
    ASSERT_NE(kyv::ModuleController::cheatCode, nullptr);
    Menu().SetCheatCodeState(kyv::ShowCheatCodeState::ShowCheatCode);
    Frames(1);
    auto* host = dynamic_cast<kyv::BrowserCheatPageHost*>(Menu().page().host());
    ASSERT_NE(host, nullptr);
    const std::string address = host->Address();
    ASSERT_FALSE(address.empty());

    // The page as the browser builds it: the wallet's rows are there, and its script ran.
    const std::string page = DumpDom(address, "page");
    EXPECT_NE(page.find("id=\"button_Add Gem\""), std::string::npos) << page.substr(0, 2000);
    EXPECT_NE(page.find("id=\"button_Set normal wave count\""), std::string::npos);
    EXPECT_TRUE(logs.Contains("CallOnLoaded[/]"));

    // A row posted by the browser: 25 gems more, in the wallet and, after the quit's save,
    // in the saved record.
    const int before = Gems();
    const std::string posted = DumpDom(
        Origin(address) + "message?" + address.substr(address.find("token=")) + "&m=Add%20Gem%3F25",
        "row");
    EXPECT_NE(posted.find("ok"), std::string::npos) << posted;
    EXPECT_TRUE(logs.Contains("CallFromJS[Add Gem?25]"));
    EXPECT_EQ(Gems(), before + 25);

    // Without the token the page is refused, and no row runs.
    const std::string refused = DumpDom(Origin(address) + "message?m=Add%20Gem%3F25", "refused");
    EXPECT_NE(refused.find("forbidden"), std::string::npos) << refused;
    EXPECT_TRUE(logs.Contains("Debug menu page: refused GET /message (no valid token)"));
    EXPECT_EQ(Gems(), before + 25);
    // The token never reaches the log.
    const std::string token = address.substr(address.find("token=") + 6);
    for (const auto& entry : logs.Entries()) {
        EXPECT_EQ(entry.message.find(token), std::string::npos) << entry.message;
    }

    Relaunch();
    EXPECT_EQ(Gems(), before + 25);
    const auto records = test::SavedGameRecords(dataFolder.Path(), dataFolder.Path() / "scratch");
    const nlohmann::json wallet = test::SavedRecordWith(records, "dictCurrencies");
    ASSERT_TRUE(wallet.is_object());
    EXPECT_NE(wallet["dictCurrencies"].dump().find(std::to_string(before + 25)), std::string::npos)
        << wallet.dump();
}

}  // namespace
}  // namespace app
