/*
 * Checks which data folder is chosen for different values of XDG_DATA_HOME and HOME.
 * ScopedEnvironment changes the real environment of the process for one scope and then restores
 * it, so no case sees the values of another.
 */
#include "engine/store/DataDirectory.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <optional>
#include <string>

namespace eng {
namespace {

// Sets or clears an environment variable for one test and puts it back afterwards.
class ScopedEnvironment {
  public:
    ScopedEnvironment(const char* name, const char* value) : name_(name) {
        // The old value is copied into a string before the change, because setenv may invalidate
        // the pointer that getenv returned.
        if (const char* old = getenv(name)) {
            old_ = old;
        }
        if (value != nullptr) {
            setenv(name, value, 1);
        } else {
            unsetenv(name);
        }
    }
    ~ScopedEnvironment() {
        if (old_) {
            setenv(name_, old_->c_str(), 1);
        } else {
            unsetenv(name_);
        }
    }

  private:
    // Only the pointer is kept, so the name must outlive the object; the tests pass string
    // literals.
    const char* name_;
    // Empty when the variable was not set at all, which differs from being set to an empty text.
    std::optional<std::string> old_;
};

TEST(DataDirectoryTest, FollowsXdgDataHomeThenHome) {
    struct Case {
        const char* xdgDataHome;
        const char* home;
        const char* expected;
    };
    // Only an absolute XDG_DATA_HOME is followed. Unset, empty and relative values all fall back
    // to .local/share below HOME.
    const Case cases[] = {
        {"/data/xdg", "/home/ada", "/data/xdg/mergejar"},
        {nullptr, "/home/ada", "/home/ada/.local/share/mergejar"},
        {"", "/home/ada", "/home/ada/.local/share/mergejar"},
        {"relative/xdg", "/home/ada", "/home/ada/.local/share/mergejar"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        ScopedEnvironment xdg("XDG_DATA_HOME", c.xdgDataHome);
        ScopedEnvironment home("HOME", c.home);
        EXPECT_EQ(DefaultDataDirectory(), std::filesystem::path(c.expected));
    }
}

TEST(DataDirectoryTest, WithoutHomeStillGivesAnAbsoluteFolder) {
    ScopedEnvironment xdg("XDG_DATA_HOME", nullptr);
    ScopedEnvironment home("HOME", nullptr);
    const std::filesystem::path folder = DefaultDataDirectory();
    EXPECT_TRUE(folder.is_absolute()) << folder;
    EXPECT_EQ(folder.filename(), "mergejar");
}

TEST(DataDirectoryTest, StoreFileLivesInTheDataFolder) {
    EXPECT_EQ(PreferenceStorePath("/data/mergejar"),
              std::filesystem::path("/data/mergejar/preferences.sqlite"));
}

}  // namespace
}  // namespace eng
