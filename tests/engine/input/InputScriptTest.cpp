/*
 * Checks the text scripts that play pointer, key and text input by frame number. Parse and Load
 * give either a whole script or nothing and an error text, so no part of a faulty script is kept.
 * The actions are then drained with TakeDue, either by a test directly or while the input system
 * runs its frames. Script points count y from the top of the window, while the resulting actions
 * count it from the bottom.
 */
#include "engine/input/InputScript.h"

#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/app/Application.h"
#include "engine/input/InputSystem.h"

namespace eng {
namespace {

// The headless game's window.
constexpr ScriptWindow kWindow{540, 960};

TEST(InputScript, ActionsPlayInTheFrameTheyAreDue) {
    Application app;
    auto& input = app.scene().AddSystem<InputSystem>();
    // Keeps events of the real platform out, so that the list below holds just what the script
    // sent.
    input.SetPlatformPumpEnabled(false);
    std::string error;
    std::optional<InputScript> script = InputScript::Parse(
        "# a tap, a drag and the back key\n"
        "2 down 10 20\n"
        "3 up 10 20\n"
        "\n"
        "5 drag 0 0 100 0 4   # down at 5, moves at 6..9, up at 10\n"
        "12 key Escape\n"
        "13 text  two words, é\n",
        kWindow, &error);
    ASSERT_TRUE(script) << error;
    input.SetScript(std::move(*script));

    std::vector<std::string> seen;
    for (int frame = 1; frame <= 14; ++frame) {
        app.RunFrame(1.0f / 60.0f);
        for (const auto& e : input.pointerEvents()) {
            // Indexed by the event type, so the names must stay in the order of its enumerators.
            static const char* names[] = {"down", "move", "up", "cancel", "hover"};
            seen.push_back(std::to_string(frame) + " " + names[static_cast<int>(e.type)] + " " +
                           std::to_string(static_cast<int>(e.position.x)));
        }
        if (input.GetKeyDown(KeyCode::Escape)) {
            seen.push_back(std::to_string(frame) + " escape");
        }
        if (!input.inputString().empty()) {
            seen.push_back(std::to_string(frame) + " typed '" + input.inputString() + "'");
        }
    }
    // The drag covers 100 pixels in 4 moves, 25 a frame, and the release repeats the last point.
    // After 'text' one space is the separator; the second one belongs to the typed text.
    std::vector<std::string> expected{
        "2 down 10", "3 up 10",    "5 down 0",  "6 move 25", "7 move 50",
        "8 move 75", "9 move 100", "10 up 100", "12 escape", "13 typed ' two words, é'"};
    EXPECT_EQ(seen, expected);
    EXPECT_TRUE(input.script().empty());
}

TEST(InputScript, PointsAreScreenshotPixelsCountedFromTheTopLeft) {
    // The screen pixels the engine works in count y from the bottom, as the SDL pump
    // delivers a click on the same window pixel.
    auto script = InputScript::Parse(
        "1 down 0 0\n"
        "1 up 539 959\n"
        "2 hover 270 100\n"
        "3 drag 10 20 30 60 2\n",
        kWindow);
    ASSERT_TRUE(script);
    std::vector<Vec2> seen;
    for (const InputAction& action : script->TakeDue(10)) {
        seen.push_back(action.position);
    }
    // y becomes 960 - y, so 0 gives 960 and 959 gives 1. The drag's middle move is at (20, 40),
    // which becomes (20, 920); (30, 900) appears twice, for the last move and for the release.
    const std::vector<Vec2> expected{{0, 960},  {539, 1},  {270, 860}, {10, 940},
                                     {20, 920}, {30, 900}, {30, 900}};
    EXPECT_EQ(seen, expected);
    EXPECT_EQ(script->played(), 7u);
}

TEST(InputScript, AScriptWithNoPointerActionOnTheWindowIsRefused) {
    struct Case {
        const char* what;
        const char* text;
        bool kept;
    };
    // The last pixel inside is (539, 959); x = 540 and y = -1 are just outside. The crossing drag
    // starts and ends outside, but its moves go 200 at a time through x = 100, 300 and 500, so it
    // is kept. A script without pointer actions has nothing that could fall outside.
    const Case cases[] = {
        {"a tap below the window (y counted from the bottom of a taller one)",
         "1 down 245 1000\n2 up 245 1000", false},
        {"taps right of and above the window", "1 down 540 10\n2 up 10 -1", false},
        {"a drag wholly outside", "1 drag -50 -50 -10 -10 5", false},
        {"one tap of several on the window", "1 down 600 10\n2 up 539 959", true},
        {"a drag that crosses the window", "1 drag -100 480 700 480 4", true},
        {"keys only", "1 key Escape", true},
        {"nothing but comments", "# nothing to do", true},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_EQ(InputScript::Parse(c.text, kWindow, &error).has_value(), c.kept) << c.what;
        if (!c.kept) {
            EXPECT_EQ(error,
                      "every pointer action of the script falls outside the 540x960 window (x "
                      "and y are the pixels of a screenshot of the run: x from 0 to 539 left "
                      "to right, y from 0 to 959 top to bottom)")
                << c.what;
        }
    }
}

TEST(InputScript, BadLinesAreRefusedWithTheirLineNumber) {
    struct Case {
        const char* text;
        const char* error;
    };
    const Case cases[] = {
        {"1 down 10", "Input script line 1: expected x and y after 'down'"},
        {"1 down 1 1\nsoon up 1 1", "Input script line 2: expected a frame number"},
        {"4 jump 1 1", "Input script line 1: unknown action 'jump'"},
        {"4 key Hyper", "Input script line 1: unknown key 'Hyper'"},
        {"4 text", "Input script line 1: expected 1 to 256 bytes of text after 'text'"},
        {"4 drag 0 0 1 1 0",
         "Input script line 1: expected x0 y0 x1 y1 and a frame count after "
         "'drag'"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(InputScript::Parse(c.text, kWindow, &error)) << c.text;
        EXPECT_EQ(error, c.error);
    }
}

std::string Repeat(const std::string& line, std::size_t times) {
    std::string text;
    text.reserve(line.size() * times);
    for (std::size_t i = 0; i < times; ++i) {
        text += line;
    }
    return text;
}

TEST(InputScript, ScriptsPastABoundAreRefusedWhole) {
    struct Case {
        const char* what;
        std::string text;
        std::string error;
    };
    const Case cases[] = {
        {"a frame past the last one", "10000001 down 1 1",
         "Input script line 1: frame numbers go up to 10000000"},
        {"a frame too large for 64 bits", "1 down 1 1\n99999999999999999999999 up 1 1",
         "Input script line 2: frame numbers go up to 10000000"},
        {"a drag whose frames overflow", "9223372036854775807 drag 0 0 1 1 5",
         "Input script line 1: frame numbers go up to 10000000"},
        {"a drag with too many moves", "1 drag 0 0 1 1 10001",
         "Input script line 1: a drag moves for at most 10000 frames"},
        {"a drag move count too large for int", "1 drag 0 0 1 1 99999999999",
         "Input script line 1: a drag moves for at most 10000 frames"},
        {"too many lines", Repeat("\n", InputScript::kMaxLines) + "1 down 1 1\n",
         "Input script line 100001: the script has more than 100000 lines"},
        {"too many bytes", std::string(InputScript::kMaxFileBytes + 1, ' '),
         "Input script line 0: the script is larger than 1048576 bytes"},
        // Each drag is 10 002 actions; the hundredth takes the script past a million.
        {"many overlapping drags", Repeat("1 drag 0 0 500 500 10000\n", 200),
         "Input script line 100: the script holds more than 1000000 actions"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(InputScript::Parse(c.text, kWindow, &error)) << c.what;
        EXPECT_EQ(error, c.error) << c.what;
    }
}

TEST(InputScript, ScriptsAtTheBoundsAreKept) {
    // Frame 10000000 is the last one allowed and 10000 moves the most for one drag. 99 drags and
    // the press make 990199 actions; a hundredth drag would pass the million.
    std::string text = "10000000 down 1 1\n" + Repeat("1 drag 0 0 500 500 10000\n", 99);
    std::string error;
    auto script = InputScript::Parse(text, kWindow, &error);
    ASSERT_TRUE(script) << error;
    EXPECT_EQ(script->size(), 1u + 99u * 10'002u);
}

TEST(InputScript, LinesInAnyOrderPlayInFrameOrderKeepingTheOrderWithinAFrame) {
    // Lines in falling frame order, two per frame: "<f> down <f> 0" then "<f> up <f> 1".
    std::string text;
    // A frame adds at most 19 + 17 = 36 bytes, so the text stays under 900000 bytes and its 50000
    // lines fit the line bound; a much larger count would be refused by Parse. Many points lie
    // right of x = 539, which is allowed because others are on the window.
    const int frames = 25'000;
    for (int f = frames; f >= 1; --f) {
        text += std::to_string(f) + " down " + std::to_string(f) + " 0\n";
        text += std::to_string(f) + " up " + std::to_string(f) + " 1\n";
    }
    std::string error;
    auto script = InputScript::Parse(text, kWindow, &error);
    ASSERT_TRUE(script) << error;
    ASSERT_EQ(script->size(), 2u * frames);
    bool inOrder = true;
    for (int f = 1; f <= frames; ++f) {
        std::vector<InputAction> due = script->TakeDue(f);
        // The size is tested first so that due[0] and due[1] exist. One flag for all frames gives
        // a single failure instead of thousands. The script's y = 1 is 959 here.
        inOrder = inOrder && due.size() == 2 && due[0].kind == InputAction::Kind::PointerDown &&
                  due[1].kind == InputAction::Kind::PointerUp &&
                  due[0].position.x == static_cast<float>(f) && due[1].position.y == 959.0f;
    }
    EXPECT_TRUE(inOrder);
    EXPECT_TRUE(script->empty());
}

TEST(InputScript, ActionsAddedDuringPlaybackJoinTheRestInFrameOrder) {
    InputScript script;
    script.KeyAt(5, KeyCode::Escape);
    script.PointerDownAt(1, {1, 0});
    ASSERT_EQ(script.TakeDue(1).size(), 1u);
    script.PointerUpAt(3, {3, 0});
    script.PointerMoveAt(2, {2, 0});
    // Frame 1 has been drained already, and an action is handed out once.
    EXPECT_EQ(script.TakeDue(1).size(), 0u);
    // Takes everything up to and including frame 4, so the actions of frames 2 and 3 come
    // together, sorted although they were added the other way round.
    std::vector<InputAction> due = script.TakeDue(4);
    ASSERT_EQ(due.size(), 2u);
    EXPECT_EQ(due[0].kind, InputAction::Kind::PointerMove);
    EXPECT_EQ(due[1].kind, InputAction::Kind::PointerUp);
    due = script.TakeDue(100);
    ASSERT_EQ(due.size(), 1u);
    EXPECT_EQ(due[0].key, KeyCode::Escape);
    EXPECT_TRUE(script.empty());
}

// Gives a test a temporary folder that is removed afterwards. The process id in its name keeps
// test processes that run side by side apart.
class InputScriptFileTest : public testing::Test {
  protected:
    void SetUp() override {
        folder_ = std::filesystem::temp_directory_path() /
                  ("mj-input-script-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder_);
    }
    void TearDown() override { std::filesystem::remove_all(folder_); }

    std::filesystem::path Write(const std::string& name, const std::string& text) {
        std::filesystem::path file = folder_ / name;
        // The temporary stream closes at the end of this statement, so the file is complete before
        // its path is returned. Binary mode keeps the byte count exact.
        std::ofstream(file, std::ios::binary) << text;
        return file;
    }

    std::filesystem::path folder_;
};

TEST_F(InputScriptFileTest, OnlyRegularFilesWithinTheSizeBoundAreRead) {
    std::string error;
    auto good = InputScript::Load(Write("good.txt", "2 down 1 1\n3 up 1 1\n"), kWindow, &error);
    ASSERT_TRUE(good) << error;
    EXPECT_EQ(good->size(), 2u);

    struct Case {
        std::filesystem::path file;
        std::string error;
    };
    // A line is 11 bytes: 1048576 / 11 + 1 = 95326 lines make 1048586 bytes, 10 too many. The line
    // count stays under 100000, so the size is the only bound passed.
    std::filesystem::path big =
        Write("big.txt", Repeat("1 down 1 1\n", InputScript::kMaxFileBytes / 11 + 1));
    std::filesystem::path bad = Write("bad.txt", "1 down 1 1\n2 fly\n");
    // /dev/zero has no end, so it must be turned away by its file type and not by reading it
    // through. A parse error is passed on with the path in front.
    const Case cases[] = {
        {"/dev/zero", "The input script /dev/zero is not a regular file"},
        {folder_, "The input script " + folder_.string() + " is not a regular file"},
        {folder_ / "missing.txt",
         "Cannot read the input script " + (folder_ / "missing.txt").string()},
        {big, "The input script " + big.string() + " is larger than 1048576 bytes"},
        {bad, "Input script " + bad.string() + ": Input script line 2: unknown action 'fly'"},
    };
    for (const Case& c : cases) {
        error.clear();
        EXPECT_FALSE(InputScript::Load(c.file, kWindow, &error)) << c.file;
        EXPECT_EQ(error, c.error);
    }
}

}  // namespace
}  // namespace eng
