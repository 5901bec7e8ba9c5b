/*
 * Checks how a build's settings.json and a deployment's override file combine when
 * Settings::LoadDefault runs, and which environment variables decide where the override is looked
 * for. The fixture writes the build's file and redirects the environment first; a test then
 * writes, damages or omits the override, loads, and reads values back through the static calls of
 * Settings, while logs_ supplies the messages. The environment and the loaded settings both belong
 * to the whole process, so TearDown has to put both back.
 */
#include "game/core/config/Settings.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "engine/log/LogCapture.h"

namespace kyv {
namespace {

namespace fs = std::filesystem;

// A build's assets folder and a deployment's configuration folder, both in a scratch
// folder, with the environment pointing at them.
class SettingsOverrideTest : public testing::Test {
  protected:
    // Each variable is remembered before it is changed, or TearDown would restore the scratch
    // value. The process id keeps test processes that run side by side out of each other's folder,
    // and remove_all drops what an aborted run with the same id left behind.
    void SetUp() override {
        root_ = fs::temp_directory_path() / ("mj-settings-" + std::to_string(::getpid()));
        fs::remove_all(root_);
        fs::create_directories(root_ / "assets");
        fs::create_directories(root_ / "config" / "mergejar");
        std::ofstream(root_ / "assets" / "settings.json")
            << R"({"secureStorePassword": "built-in-secret", "host": "http://build"})";
        Remember("MERGEJAR_ASSETS");
        Remember("XDG_CONFIG_HOME");
        Remember("HOME");
        setenv("MERGEJAR_ASSETS", (root_ / "assets").c_str(), 1);
        setenv("XDG_CONFIG_HOME", (root_ / "config").c_str(), 1);
    }
    void TearDown() override {
        for (const auto& [name, value] : saved_) {
            if (value) {
                setenv(name.c_str(), value->c_str(), 1);
            } else {
                unsetenv(name.c_str());
            }
        }
        Settings::Clear();
        fs::remove_all(root_);
    }

    // Copies the value, since a later setenv may invalidate the pointer that getenv returned. An
    // unset variable is stored as nullopt, which makes TearDown unset it again, while an empty one
    // is stored as empty text. Call this once per name: TearDown replays the entries in order, so
    // a second entry would win over the first.
    void Remember(const std::string& name) {
        const char* value = std::getenv(name.c_str());
        saved_.emplace_back(name,
                            value == nullptr ? std::nullopt : std::optional<std::string>(value));
    }
    fs::path OverrideFile() const { return root_ / "config" / "mergejar" / "settings.json"; }

    fs::path root_;
    std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
    eng::LogCapture logs_;
};

TEST_F(SettingsOverrideTest, AnAddressInTheEnvironmentWinsOnlyWhenItIsNotEmpty) {
    ASSERT_TRUE(Settings::LoadDefault());
    Remember("MERGEJAR_TEST_HOST");
    unsetenv("MERGEJAR_TEST_HOST");
    EXPECT_EQ(Settings::GetStringOrEnvironment("host", "MERGEJAR_TEST_HOST"), "http://build");
    setenv("MERGEJAR_TEST_HOST", "", 1);
    EXPECT_EQ(Settings::GetStringOrEnvironment("host", "MERGEJAR_TEST_HOST"), "http://build");
    setenv("MERGEJAR_TEST_HOST", "http://127.0.0.1:9", 1);
    EXPECT_EQ(Settings::GetStringOrEnvironment("host", "MERGEJAR_TEST_HOST"), "http://127.0.0.1:9");
}

TEST_F(SettingsOverrideTest, TheDeploymentsFileReplacesTheValuesItNames) {
    std::ofstream(OverrideFile()) << R"({"secureStorePassword": "deployed-secret", "port": 9})";
    EXPECT_TRUE(Settings::LoadDefault());
    EXPECT_EQ(Settings::GetString("secureStorePassword"), "deployed-secret");
    EXPECT_EQ(Settings::GetString("host"), "http://build") << "keys it does not name stay";
    EXPECT_EQ(Settings::GetInt("port"), 9);
    EXPECT_TRUE(logs_.Contains(eng::LogLevel::Info,
                               "Settings override read from " + OverrideFile().string()));
    // Both passwords contain the word "secret", so this catches either value in a message.
    for (const std::string& message : logs_.Messages()) {
        EXPECT_EQ(message.find("secret"), std::string::npos) << message;
    }
}

TEST_F(SettingsOverrideTest, WithoutAnOverrideTheBuildsSettingsAreUsed) {
    EXPECT_TRUE(Settings::LoadDefault());
    EXPECT_EQ(Settings::GetString("secureStorePassword"), "built-in-secret");
    EXPECT_TRUE(logs_.Messages().empty());
}

TEST_F(SettingsOverrideTest, ADamagedOverrideIsAnErrorAndTheBuildsSettingsAreKept) {
    const std::string kept = "; the build's settings are kept";
    struct Case {
        std::string text;
        std::string error;
    };
    // The first text breaks off after a readable pair, the second is valid JSON but an array. The
    // built-in password must survive both, so nothing from a half-read override may be applied.
    const Case cases[] = {
        {R"({"secureStorePassword": "deployed-secret", broken)",
         "Settings override is not a JSON object: " + OverrideFile().string() + kept},
        {R"(["deployed-secret"])",
         "Settings override is not a JSON object: " + OverrideFile().string() + kept},
    };
    for (const Case& c : cases) {
        std::ofstream(OverrideFile()) << c.text;
        // Both cases expect the same error text, so the message of the first must not be able to
        // satisfy the second.
        logs_.Clear();
        EXPECT_FALSE(Settings::LoadDefault());
        EXPECT_EQ(Settings::GetString("secureStorePassword"), "built-in-secret");
        EXPECT_TRUE(logs_.Contains(eng::LogLevel::Error, c.error));
        for (const std::string& message : logs_.Messages()) {
            EXPECT_EQ(message.find("secret"), std::string::npos) << message;
        }
    }

    // A folder where the file should be is damaged too.
    fs::remove(OverrideFile());
    fs::create_directories(OverrideFile());
    logs_.Clear();
    EXPECT_FALSE(Settings::LoadDefault());
    EXPECT_EQ(Settings::GetString("secureStorePassword"), "built-in-secret");
    EXPECT_TRUE(logs_.Contains(eng::LogLevel::Error, "Settings override cannot be read: " +
                                                         OverrideFile().string() + kept));
}

TEST_F(SettingsOverrideTest, TheOverrideLivesInTheUsersConfigurationFolder) {
    EXPECT_EQ(Settings::OverrideFile(), OverrideFile());
    // An empty XDG_CONFIG_HOME counts as unset, and the path falls back to .config under HOME.
    setenv("XDG_CONFIG_HOME", "", 1);
    setenv("HOME", "/home/player", 1);
    EXPECT_EQ(Settings::OverrideFile(), fs::path("/home/player/.config/mergejar/settings.json"));
    unsetenv("XDG_CONFIG_HOME");
    unsetenv("HOME");
    EXPECT_EQ(Settings::OverrideFile(), std::nullopt);
}

}  // namespace
}  // namespace kyv
