/*
 * Feeds ParseCommandLine argument lists without a program name and checks both ways it can answer:
 * a filled result, or an empty one with the reason in the error string. Accepted lines come first,
 * then a table of refusals whose messages must match exactly.
 */
#include "app/CommandLine.h"

#include <gtest/gtest.h>

namespace app {
namespace {

TEST(CommandLineTest, ParsesEveryFlagAndRefusesBadInput) {
    std::string error;
    auto line = ParseCommandLine(
        {"--headless", "--verbose", "--frames", "120", "--data-dir", "saves", "--screenshot",
         "shot.png", "--input-script", "in.txt", "--seed", "4294967295"},
        error);
    ASSERT_TRUE(line.has_value()) << error;
    EXPECT_TRUE(line->headless);
    EXPECT_TRUE(line->verbose);
    EXPECT_EQ(line->frames, 120);
    EXPECT_EQ(line->dataDirectory, "saves");
    EXPECT_EQ(line->screenshot, "shot.png");
    EXPECT_EQ(line->inputScript, "in.txt");
    // The largest accepted seed, 2^32 - 1; the table below refuses the next number, 4294967296.
    EXPECT_EQ(line->seed, 4294967295u);
    line = ParseCommandLine({"--headless"}, error);
    ASSERT_TRUE(line.has_value());
    EXPECT_FALSE(line->seed.has_value()) << "without the flag the run is not seeded";
    EXPECT_FALSE(line->verbose) << "stderr is quiet unless asked";

    struct Bad {
        std::vector<std::string> args;
        std::string message;
    };
    // Numbers must fill the whole argument, so "12x" and "7 " are refused rather than read as 12
    // and 7. A missing value and an empty one get different messages.
    const Bad cases[] = {
        {{"--frames"}, "--frames needs a value"},
        {{"--frames", "ten"}, "--frames needs a whole number of frames, not 'ten'"},
        {{"--frames", "-3"}, "--frames needs a whole number of frames, not '-3'"},
        {{"--frames", "12x"}, "--frames needs a whole number of frames, not '12x'"},
        {{"--data-dir"}, "--data-dir needs a value"},
        {{"--fullscreen"}, "unknown argument '--fullscreen'"},
        {{"--data-dir", ""}, "--data-dir needs a folder, not an empty name"},
        {{"--input-script", ""}, "--input-script needs a file, not an empty name"},
        {{"--input-script", MJ_SOURCE_DIR},
         std::string("--input-script needs a file, not the folder '") + MJ_SOURCE_DIR + "'"},
        {{"--seed"}, "--seed needs a value"},
        {{"--seed", "-1"}, "--seed needs a whole number from 0 to 4294967295, not '-1'"},
        {{"--seed", "4294967296"},
         "--seed needs a whole number from 0 to 4294967295, not '4294967296'"},
        {{"--seed", "7 "}, "--seed needs a whole number from 0 to 4294967295, not '7 '"},
    };
    for (const Bad& bad : cases) {
        // Cleared for each row, so a message left by the row before cannot satisfy the comparison.
        error.clear();
        EXPECT_FALSE(ParseCommandLine(bad.args, error).has_value());
        EXPECT_EQ(error, bad.message);
    }
}

}  // namespace
}  // namespace app
