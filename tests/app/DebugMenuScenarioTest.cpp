#include <gtest/gtest.h>

#include <string>

#include "engine/app/Screen.h"
#include "engine/core/Clock.h"
#include "engine/input/KeyCode.h"
#include "game/core/config/Settings.h"
#include "game/debug/page/BrowserCheatPageHost.h"
#include "game/debug/rows/CheatCode.h"
#include "game/debug/rows/ModuleController.h"
#include "game/debug/unlock/CheatCodeGate.h"
#include "game/debug/unlock/CodeEntryLimiter.h"
#include "game/debug/unlock/DailyCode.h"
#include "tests/app/AssembledGameTest.h"

namespace app {
namespace {

constexpr unsigned kSeed = 4545;

// A tester opens the hidden menu in the real game: eight taps in the corners, the code entry,
// too many wrong codes refused for a while, then the day's code, and the page is served.
class DebugMenuScenarioTest : public test::AssembledGameTest {
  protected:
    static kyv::CheatCode& Menu() { return *kyv::ModuleController::cheatCode; }
    static kyv::CheatCodeGate& Gate() { return *Menu().GetComponent<kyv::CheatCodeGate>(); }
    static kyv::ShowCheatCodeState State() { return Menu().showCheatCodeState(); }

    // One tap released at (x, y) in screen pixels from the bottom-left.
    void Tap(float x, float y) {
        Input().InjectPointerDown({x, y});
        Frames(1);
        Input().InjectPointerUp({x, y});
        Frames(1);
    }
    void BottomLeftTap() {
        Tap(0.1f * static_cast<float>(eng::Screen::width()),
            0.1f * static_cast<float>(eng::Screen::height()));
    }
    void Type(const std::string& text) {
        for (char c : text) {
            const int digit = c - '0';
            Input().InjectKey(
                static_cast<eng::KeyCode>(static_cast<int>(eng::KeyCode::Alpha0) + digit));
            Frames(2);
        }
    }
    void Erase(int count) {
        for (int i = 0; i < count; ++i) {
            Input().InjectKey(eng::KeyCode::Backspace);
            Frames(2);
        }
    }
};

TEST_F(DebugMenuScenarioTest, TheGestureAndTheDaysCodeOpenThePageAfterWrongCodesWereRefused) {
    DrawFrames();
    LaunchToBoard(kSeed);
    ASSERT_NE(kyv::ModuleController::cheatCode, nullptr);
    const std::string code = kyv::DailyCode::Today(kyv::Settings::GetInt("debugMenuCodeOffset", 0));
    // A wrong code: the day's code with each digit moved on by one.
    std::string wrong = code;
    for (char& c : wrong) {
        c = static_cast<char>('0' + (c - '0' + 1) % 10);
    }

    // Seven corner taps do nothing yet; a tap in the middle starts the count again.
    for (int i = 0; i < 7; ++i) {
        BottomLeftTap();
    }
    EXPECT_EQ(State(), kyv::ShowCheatCodeState::Hide);
    Tap(0.5f * static_cast<float>(eng::Screen::width()),
        0.5f * static_cast<float>(eng::Screen::height()));
    for (int i = 0; i < 7; ++i) {
        BottomLeftTap();
    }
    EXPECT_EQ(State(), kyv::ShowCheatCodeState::Hide);
    BottomLeftTap();
    ASSERT_EQ(State(), kyv::ShowCheatCodeState::ShowPasswordInput);
    Frames(1);
    EXPECT_TRUE(Picture("debug-menu-code-entry.png"));

    // Five wrong codes: each new six-digit text is one try.
    Type(wrong);
    for (int i = 1; i < kyv::CodeEntryLimiter::kMaxWrongTries; ++i) {
        Erase(1);
        Type(std::string(1, static_cast<char>('0' + (wrong.back() - '0' + i) % 10)));
        ASSERT_NE(Gate().codeEntryText(), code);
    }
    ASSERT_NE(Gate().limiter(), nullptr);
    EXPECT_TRUE(Gate().limiter()->IsLocked(eng::Clock::UtcNowTicks()));

    // The day's code is refused while the entry is locked.
    Erase(6);
    Type(code);
    EXPECT_EQ(Gate().codeEntryText(), code);
    EXPECT_EQ(State(), kyv::ShowCheatCodeState::ShowPasswordInput);
    EXPECT_TRUE(logs.Contains("Debug menu code refused: too many wrong codes, try again later"));
    Frames(1);
    EXPECT_TRUE(Picture("debug-menu-locked.png"));

    // A minute later the same text unlocks the menu and the page is served.
    eng::Clock::AdvanceSeconds(static_cast<double>(kyv::CodeEntryLimiter::kLockoutSeconds) + 1);
    Frames(2);
    EXPECT_EQ(State(), kyv::ShowCheatCodeState::ShowCheatCode);
    EXPECT_TRUE(Gate().unlocked());
    EXPECT_TRUE(logs.Contains("Debug menu unlocked by the day's code"));
    Frames(2);
    auto* host = dynamic_cast<kyv::BrowserCheatPageHost*>(Menu().page().host());
    ASSERT_NE(host, nullptr);
    EXPECT_TRUE(Menu().page().IsOpen());
    EXPECT_FALSE(host->Address().empty());
    bool served = false;
    for (const std::string& message : logs.Messages()) {
        served = served || message.rfind("Debug menu page: serving on http://127.0.0.1:", 0) == 0;
    }
    EXPECT_TRUE(served);
    EXPECT_TRUE(Picture("debug-menu-open.png"));

    // The page's close message hides the menu; unlocked, three corner taps open it again,
    // in the same page.
    Menu().page().OnPageMessage("Clear");
    EXPECT_EQ(State(), kyv::ShowCheatCodeState::Hide);
    for (int i = 0; i < 3; ++i) {
        BottomLeftTap();
    }
    EXPECT_EQ(State(), kyv::ShowCheatCodeState::ShowCheatCode);
    Frames(1);
    EXPECT_EQ(dynamic_cast<kyv::BrowserCheatPageHost*>(Menu().page().host()), host);

    // After a restart the code entry shows again at the eighth tap, and the lockout's count
    // is kept in the saved data.
    Relaunch();
    for (int i = 0; i < 3; ++i) {
        BottomLeftTap();
    }
    EXPECT_EQ(State(), kyv::ShowCheatCodeState::Hide);
    for (int i = 0; i < 5; ++i) {
        BottomLeftTap();
    }
    EXPECT_EQ(State(), kyv::ShowCheatCodeState::ShowPasswordInput);
}

}  // namespace
}  // namespace app
