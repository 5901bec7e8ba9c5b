#include "engine/input/InputScript.h"

#include <gtest/gtest.h>

#include "engine/app/Application.h"
#include "engine/input/InputSystem.h"

namespace eng {
namespace {

TEST(InputScript, ActionsPlayInTheFrameTheyAreDue) {
    Application app;
    auto& input = app.scene().AddSystem<InputSystem>();
    input.SetPlatformPumpEnabled(false);
    std::string error;
    std::optional<InputScript> script = InputScript::Parse(
        "# a tap, a drag and the back key\n"
        "2 down 10 20\n"
        "3 up 10 20\n"
        "\n"
        "5 drag 0 0 100 0 4   # down at 5, moves at 6..9, up at 10\n"
        "12 key Escape\n",
        &error);
    ASSERT_TRUE(script) << error;
    input.SetScript(std::move(*script));

    std::vector<std::string> seen;
    for (int frame = 1; frame <= 13; ++frame) {
        app.RunFrame(1.0f / 60.0f);
        for (const auto& e : input.pointerEvents()) {
            static const char* names[] = {"down", "move", "up", "cancel", "hover"};
            seen.push_back(std::to_string(frame) + " " + names[static_cast<int>(e.type)] + " " +
                           std::to_string(static_cast<int>(e.position.x)));
        }
        if (input.GetKeyDown(KeyCode::Escape)) {
            seen.push_back(std::to_string(frame) + " escape");
        }
    }
    std::vector<std::string> expected{"2 down 10",  "3 up 10",   "5 down 0",
                                      "6 move 25",  "7 move 50", "8 move 75",
                                      "9 move 100", "10 up 100", "12 escape"};
    EXPECT_EQ(seen, expected);
    EXPECT_TRUE(input.script().empty());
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
        {"4 drag 0 0 1 1 0",
         "Input script line 1: expected x0 y0 x1 y1 and a frame count after "
         "'drag'"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(InputScript::Parse(c.text, &error)) << c.text;
        EXPECT_EQ(error, c.error);
    }
}

}  // namespace
}  // namespace eng
