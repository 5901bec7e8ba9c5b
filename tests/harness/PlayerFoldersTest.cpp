#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "engine/content/ContentCache.h"
#include "engine/store/DataDirectory.h"
#include "engine/store/PreferenceStore.h"
#include "game/core/config/Settings.h"
#include "tests/game/content/RemoteContentFixture.h"
#include "tests/support/TempFolder.h"

extern char** environ;

namespace kyv::test {
namespace {

namespace fs = std::filesystem;

// Set only for the probe's run: the file it writes what it found into.
constexpr const char* kProbeReport = "MJ_PLAYER_FOLDERS_PROBE";
constexpr const char* kPlayersHost = "http://127.0.0.1:9/the-players-own-host";

// What a test program finds where the game looks for its cache, settings override, save
// and temporary files. The tests below run it as a program of its own.
TEST(WhereTestsLook, Probe) {
    const char* report = std::getenv(kProbeReport);
    if (report == nullptr) {
        GTEST_SKIP() << "run by the player folder tests";
    }
    std::ofstream out(report);
    const fs::path cache = eng::ContentCache::DefaultRoot();
    out << "cache " << cache.string() << "\n";
    out << "catalogue " << eng::ContentCache(cache).CurrentCatalogue().has_value() << "\n";
    out << "override " << Settings::OverrideFile().value_or("").string() << "\n";
    ASSERT_TRUE(Settings::LoadDefault());
    out << "host " << Settings::GetString("contentHostAddress") << "\n";
    const fs::path data = eng::DefaultDataDirectory();
    out << "data " << data.string() << "\n";
    out << "save " << fs::exists(eng::PreferenceStorePath(data)) << "\n";
    out << "temp " << fs::temp_directory_path().string() << "\n";
}

// A player's home folder outside the test's folders, as a game that was played leaves it:
// a cache with every downloadable pack (fetched by the game's own loader from the content
// host), a settings override pointing at another host, and a save.
class PlayerFoldersTest : public RemoteContentFixture {
  protected:
    void SetUp() override {
        RemoteContentFixture::SetUp();
        cacheRoot = home / ".cache" / "mergejar";
        StartGame();
        ASSERT_TRUE(RunUntil([&] { return !controller->IsRunningInitial(); }));
        bool done = false;
        std::string error;
        controller->DownloadAllThemes([](float) {}, [&] { done = true; },
                                      [&](const std::string& e) { error = e; });
        ASSERT_TRUE(RunUntil([&] { return done || !error.empty(); }));
        ASSERT_TRUE(error.empty()) << error;
        ASSERT_GT(Fetched(), 0);
        ASSERT_TRUE(eng::ContentCache(cacheRoot).CurrentCatalogue().has_value());

        fs::create_directories(home / ".config" / "mergejar");
        std::ofstream(home / ".config" / "mergejar" / "settings.json")
            << R"({"contentHostAddress": ")" << kPlayersHost << R"("})";
        {
            eng::PreferenceStore save(home / ".local" / "share" / "mergejar" /
                                      "preferences.sqlite");
            save.SetInt("coins", 123456);
            ASSERT_TRUE(save.Save());
        }
        before = Snapshot();
        ASSERT_GT(before.size(), 20u) << "the player's folders hold the downloaded packs";
    }

    // Every file under the player's home, with its bytes.
    std::map<std::string, std::string> Snapshot() const {
        std::map<std::string, std::string> files;
        for (const auto& entry : fs::recursive_directory_iterator(home)) {
            if (entry.is_regular_file()) {
                files[fs::relative(entry.path(), home).string()] =
                    eng::test::ReadBytes(entry.path());
            }
        }
        return files;
    }

    struct Run {
        int status = -1;
        std::string output;
    };
    // Runs `program` as the player would from a terminal: HOME is the player's, no XDG
    // folder or temporary folder is set. `asIfInTestFolders` makes the program believe it
    // already runs in test folders, so that it stays in the player's: the control.
    Run RunAsPlayer(const std::string& program, std::vector<std::string> arguments,
                    bool asIfInTestFolders = false,
                    const std::vector<std::string>& extraEnvironment = {}) const {
        std::vector<std::string> environment;
        for (char** variable = environ; *variable != nullptr; ++variable) {
            const std::string entry = *variable;
            const std::string name = entry.substr(0, entry.find('='));
            if (name != "HOME" && name != "TMPDIR" && name != "MJ_TEST_FOLDERS" &&
                name.rfind("XDG_", 0) != 0) {
                environment.push_back(entry);
            }
        }
        environment.push_back("HOME=" + home.string());
        if (asIfInTestFolders) {
            environment.push_back("MJ_TEST_FOLDERS=" + home.string());
        }
        environment.insert(environment.end(), extraEnvironment.begin(), extraEnvironment.end());
        arguments.insert(arguments.begin(), program);

        std::vector<char*> argv;
        for (std::string& argument : arguments) {
            argv.push_back(argument.data());
        }
        argv.push_back(nullptr);
        std::vector<char*> envp;
        for (std::string& entry : environment) {
            envp.push_back(entry.data());
        }
        envp.push_back(nullptr);

        const fs::path log = temp / "child-output.txt";
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, log.c_str(),
                                         O_WRONLY | O_CREAT | O_TRUNC, 0644);
        posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
        Run run;
        pid_t child = -1;
        const int spawned =
            posix_spawn(&child, program.c_str(), &actions, nullptr, argv.data(), envp.data());
        posix_spawn_file_actions_destroy(&actions);
        if (spawned != 0) {
            run.output = "could not start " + program;
            return run;
        }
        int status = 0;
        while (waitpid(child, &status, 0) < 0) {
        }
        run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        run.output = eng::test::ReadBytes(log);
        return run;
    }

    // The probe's findings, by name.
    std::map<std::string, std::string> Probe(bool asIfInTestFolders) const {
        const fs::path report = temp / "probe.txt";
        fs::remove(report);
        const Run run = RunAsPlayer(fs::read_symlink("/proc/self/exe").string(),
                                    {"--gtest_filter=WhereTestsLook.Probe"}, asIfInTestFolders,
                                    {std::string(kProbeReport) + "=" + report.string()});
        EXPECT_EQ(run.status, 0) << run.output;
        std::map<std::string, std::string> found;
        std::ifstream in(report);
        for (std::string line; std::getline(in, line);) {
            const std::size_t space = line.find(' ');
            found[line.substr(0, space)] = space == std::string::npos ? "" : line.substr(space + 1);
        }
        return found;
    }

    bool UnderHome(const std::string& path) const {
        return path.rfind(home.string() + "/", 0) == 0;
    }

    eng::test::TempFolder outside{"mj-player"};
    fs::path home = outside / "home";
    std::map<std::string, std::string> before;
};

TEST_F(PlayerFoldersTest, ATestProgramFindsNoneOfThePlayersFolders) {
    // The control: where the game looks, the player's cache, override and save are found.
    std::map<std::string, std::string> seen = Probe(true);
    ASSERT_FALSE(seen.empty());
    EXPECT_TRUE(UnderHome(seen["cache"])) << seen["cache"];
    EXPECT_EQ(seen["catalogue"], "1");
    EXPECT_EQ(seen["host"], kPlayersHost);
    EXPECT_EQ(seen["save"], "1");

    // Started as a test program is, it finds folders of its own, empty, and the default
    // settings.
    seen = Probe(false);
    ASSERT_FALSE(seen.empty());
    for (const char* folder : {"cache", "override", "data", "temp"}) {
        EXPECT_FALSE(UnderHome(seen[folder])) << folder << " " << seen[folder];
        EXPECT_NE(seen[folder].find("/mj-test-"), std::string::npos)
            << folder << " " << seen[folder];
    }
    EXPECT_EQ(seen["catalogue"], "0");
    EXPECT_EQ(seen["host"], "http://127.0.0.1:8788");
    EXPECT_EQ(seen["save"], "0");
    EXPECT_NE(seen["temp"], "/tmp");

    EXPECT_TRUE(Snapshot() == before) << "the player's folders were changed";
}

// The tests that once failed on a played machine (the content popups in the assembled game,
// which read the cache and the settings override) and the theme loader's tests pass with
// the player's folders full, and leave them as they were.
TEST_F(PlayerFoldersTest, TheContentTestsPassBesideAPlayedGame) {
    const Run popups = RunAsPlayer(MJ_APP_TESTS, {"--gtest_filter=ContentPopupsSceneTest.*"});
    EXPECT_EQ(popups.status, 0) << popups.output;
    EXPECT_NE(popups.output.find("[  PASSED  ]"), std::string::npos) << popups.output;
    const Run loader =
        RunAsPlayer(MJ_CONTENT_TESTS, {"--gtest_filter=RemoteContentControllerTest.*"});
    EXPECT_EQ(loader.status, 0) << loader.output;
    EXPECT_TRUE(Snapshot() == before) << "the player's folders were changed";
}

}  // namespace
}  // namespace kyv::test
