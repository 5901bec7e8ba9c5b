/*
 * Checks a notification back-end that keeps its pending schedule in a file and shows due entries
 * when Update is called, and a desktop notifier that finds no session bus. The display callback
 * records each notification as text instead of showing it. The local clock is frozen and moved by
 * hand, so delays run out exactly when a test says so. Building another back-end over the same
 * folder stands for a relaunch of the game.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/notify/DesktopNotifier.h"
#include "game/services/notifications/DesktopNotification.h"
#include "tests/support/TempFolder.h"

namespace kyv_modules {
namespace {

using kyv::TimeSpan;

class DesktopNotificationTest : public ::testing::Test {
  protected:
    void SetUp() override { eng::Clock::FreezeLocal({2025, 3, 1, 21, 30, 0}); }
    void TearDown() override { eng::Clock::Unfreeze(); }

    // The callback writes into the fixture, so a back-end made here must not outlive it. Each call
    // uses the same file and therefore sees what an earlier back-end saved.
    std::unique_ptr<DesktopNotification> Make() {
        return std::make_unique<DesktopNotification>(
            file(),
            [this](const std::string& title, const std::string& text, const std::string& icon) {
                shown.push_back(title + "|" + text + "|" + icon);
                return true;
            });
    }
    std::filesystem::path file() const { return folder.Path() / DesktopNotification::kFileName; }

    eng::test::TempFolder folder;
    std::vector<std::string> shown;
};

TEST_F(DesktopNotificationTest, ADueNotificationIsShownOnceWhileTheGameRuns) {
    auto backEnd = Make();
    // The later one is scheduled first, so being shown depends on the due time and not on the
    // order of scheduling.
    backEnd->ScheduleNotification("Merge Jar", "later", TimeSpan(0, 0, 30));
    backEnd->ScheduleNotification("Merge Jar", "soon", TimeSpan(0, 0, 10));
    backEnd->Update();
    EXPECT_TRUE(shown.empty());
    eng::Clock::AdvanceSeconds(10);
    backEnd->Update();
    // At exactly 10 s the "soon" entry is already due. This second update shows nothing more,
    // because a shown entry has left the schedule.
    backEnd->Update();
    EXPECT_EQ(shown, std::vector<std::string>{"Merge Jar|soon|large_icon"});
    eng::Clock::AdvanceSeconds(60);
    backEnd->Update();
    EXPECT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[1], "Merge Jar|later|large_icon");
    EXPECT_TRUE(backEnd->PendingNotifications().empty());
}

TEST_F(DesktopNotificationTest, ThePendingScheduleOutlivesTheGameButWhatFellDueMeanwhileIsDropped) {
    {
        // The scope destroys this back-end before the relaunch. From 21:30 the entries fall due at
        // 21:35 and at 08:00 the next day, so at 22:30 only the morning one is still ahead.
        auto backEnd = Make();
        backEnd->ScheduleNotification("Merge Jar", "energy", TimeSpan(0, 5, 0));
        backEnd->ScheduleNotification("Merge Jar", "morning", TimeSpan(10, 30, 0));
    }
    eng::Clock::AdvanceSeconds(3600);  // closed for an hour
    auto relaunched = Make();
    ASSERT_EQ(relaunched->PendingNotifications().size(), 1u);
    EXPECT_EQ(relaunched->PendingNotifications()[0].text, "morning");
    relaunched->Update();
    EXPECT_TRUE(shown.empty());  // the missed one is never shown late
    // Enabling clears the schedule of the earlier launch, on disk too.
    relaunched->Init();
    EXPECT_TRUE(relaunched->PendingNotifications().empty());
    // Another back-end reads the file afresh, which shows that the clearing reached the disk and
    // not just memory.
    EXPECT_TRUE(Make()->PendingNotifications().empty());
}

TEST_F(DesktopNotificationTest, ADamagedScheduleFileStartsEmpty) {
    // Broken syntax, a list in place of the object, and a list of entries that are incomplete or
    // no object at all.
    for (const char* text : {"{not json", "[]", R"({"pending":[{"title":"x"},7]})"}) {
        SCOPED_TRACE(text);
        // The temporary stream closes at the end of the statement, so the text is on disk before
        // the back-end reads it.
        std::ofstream(file()) << text;
        EXPECT_TRUE(Make()->PendingNotifications().empty());
    }
}

TEST(DesktopNotifierTest, WithoutASessionBusNothingIsShown) {
    const char* bus = std::getenv("DBUS_SESSION_BUS_ADDRESS");
    // Copied before the environment changes, because the pointer from getenv may not stay valid.
    // Whether it was null is used later to tell an unset variable from an empty one.
    const std::string saved = bus != nullptr ? bus : "";
    eng::test::TempFolder runtime;
    const char* runtimeDir = std::getenv("XDG_RUNTIME_DIR");
    const std::string savedRuntime = runtimeDir != nullptr ? runtimeDir : "";
    unsetenv("DBUS_SESSION_BUS_ADDRESS");
    // A D-Bus client may look for a socket in this directory when no address is set, so it points
    // at an empty folder.
    setenv("XDG_RUNTIME_DIR", runtime.Path().c_str(), 1);
    eng::DesktopNotifier notifier("Merge Jar");
    EXPECT_FALSE(notifier.IsAvailable());
    EXPECT_FALSE(notifier.Show("Merge Jar", "text", ""));
    if (bus != nullptr) {
        setenv("DBUS_SESSION_BUS_ADDRESS", saved.c_str(), 1);
    }
    if (runtimeDir != nullptr) {
        setenv("XDG_RUNTIME_DIR", savedRuntime.c_str(), 1);
    } else {
        // The test set this variable itself, so it must be removed if it was absent before. The
        // bus address needs no such branch, being unset already.
        unsetenv("XDG_RUNTIME_DIR");
    }
}

}  // namespace
}  // namespace kyv_modules
