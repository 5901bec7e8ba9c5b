/*
 * Checks that a random identifier is made once, stored in a file and returned unchanged by later
 * calls. Each case works in a fresh temporary folder, and the file is read directly to see what
 * was stored.
 */
#include "engine/store/KeptIdentifier.h"

#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <string>

#include "tests/support/TempFolder.h"

namespace eng {
namespace {

// The whole text has to match: exactly 32 lower-case hexadecimal digits, without the newline that
// the file has after them.
bool IsWellFormed(const std::string& id) {
    return std::regex_match(id, std::regex("[0-9a-f]{32}"));
}

void Write(const std::filesystem::path& file, const std::string& text) {
    // The stream is a temporary that closes at the end of this statement, so the text is in the
    // file before anything reads it.
    std::ofstream(file, std::ios::binary) << text;
}

TEST(KeptIdentifierTest, AMadeIdentifierIsWrittenAndReadBackByTheNextCall) {
    test::TempFolder folder{"mj-kept-id"};
    // The folder "nested" does not exist yet, so the call has to create it.
    const std::filesystem::path file = folder / "nested" / "instance-id";
    const std::optional<std::string> made = KeptRandomIdentifier(file);
    ASSERT_TRUE(made.has_value());
    EXPECT_TRUE(IsWellFormed(*made)) << *made;
    EXPECT_EQ(test::ReadBytes(file), *made + "\n");
    EXPECT_EQ(KeptRandomIdentifier(file), made) << "the same identifier on every later call";

    test::TempFolder other{"mj-kept-id"};
    EXPECT_NE(KeptRandomIdentifier(other / "instance-id"), made) << "drawn, not derived";
}

// A file that holds no well-formed identifier is replaced; one that does is kept as it is,
// whatever follows its first line.
TEST(KeptIdentifierTest, AStoredTextIsKeptOnlyWhenItIsAWellFormedIdentifier) {
    const std::string good = "0123456789abcdef0123456789abcdef";
    struct Case {
        const char* what;
        std::string stored;
        bool kept;
    };
    // The damaged rows each miss one rule: substr(1) leaves 31 digits, and 'g' is the first letter
    // past the hexadecimal ones. The newline may be missing.
    const Case cases[] = {
        {"a good one", good + "\n", true},
        {"a good one without a newline", good, true},
        {"a good one with more lines", good + "\nleft by hand\n", true},
        {"upper-case digits", "0123456789ABCDEF0123456789ABCDEF\n", false},
        {"too short", good.substr(1) + "\n", false},
        {"not hexadecimal", std::string(32, 'g') + "\n", false},
        {"empty", "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test::TempFolder folder{"mj-kept-id"};
        const std::filesystem::path file = folder / "instance-id";
        Write(file, c.stored);
        const std::optional<std::string> id = KeptRandomIdentifier(file);
        ASSERT_TRUE(id.has_value());
        EXPECT_TRUE(IsWellFormed(*id));
        // A fresh identifier matching the good one by chance is practically impossible, so
        // equality means the file was kept.
        EXPECT_EQ(*id == good, c.kept);
        if (!c.kept) {
            EXPECT_EQ(test::ReadBytes(file), *id + "\n") << "the damaged file is replaced";
        }
    }
}

TEST(KeptIdentifierTest, AnIdentifierThatCannotBeWrittenIsNone) {
    test::TempFolder folder{"mj-kept-id"};
    // A file where the folder should be: nothing can be written below it, even by root.
    Write(folder / "blocker", "x");
    // The result is empty rather than an identifier that was never stored and would differ on the
    // next call.
    EXPECT_FALSE(KeptRandomIdentifier(folder / "blocker" / "instance-id").has_value());
}

}  // namespace
}  // namespace eng
