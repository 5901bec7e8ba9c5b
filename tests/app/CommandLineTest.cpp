#include "app/CommandLine.h"

#include <gtest/gtest.h>

namespace app {
namespace {

TEST(CommandLineTest, ParsesEveryFlagAndRefusesBadInput) {
    std::string error;
    auto line = ParseCommandLine({"--headless", "--frames", "120", "--data-dir", "/tmp/d",
                                  "--screenshot", "shot.png", "--input-script", "in.txt"},
                                 error);
    ASSERT_TRUE(line.has_value()) << error;
    EXPECT_TRUE(line->headless);
    EXPECT_EQ(line->frames, 120);
    EXPECT_EQ(line->dataDirectory, "/tmp/d");
    EXPECT_EQ(line->screenshot, "shot.png");
    EXPECT_EQ(line->inputScript, "in.txt");

    struct Bad {
        std::vector<std::string> args;
        const char* message;
    };
    const Bad cases[] = {
        {{"--frames"}, "--frames needs a value"},
        {{"--frames", "ten"}, "--frames needs a whole number of frames, not 'ten'"},
        {{"--frames", "-3"}, "--frames needs a whole number of frames, not '-3'"},
        {{"--frames", "12x"}, "--frames needs a whole number of frames, not '12x'"},
        {{"--data-dir"}, "--data-dir needs a value"},
        {{"--fullscreen"}, "unknown argument '--fullscreen'"},
    };
    for (const Bad& bad : cases) {
        error.clear();
        EXPECT_FALSE(ParseCommandLine(bad.args, error).has_value());
        EXPECT_EQ(error, bad.message);
    }
}

}  // namespace
}  // namespace app
