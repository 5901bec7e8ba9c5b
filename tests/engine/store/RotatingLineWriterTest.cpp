#include "engine/store/RotatingLineWriter.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "tests/support/TempFolder.h"

namespace eng {
namespace {

std::vector<std::string> Lines(const std::filesystem::path& file) {
    std::vector<std::string> lines;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

// Lines go out in order; a full file moves to ".1", older ones move up, and the oldest
// beyond the kept count is removed.
TEST(RotatingLineWriterTest, FullFilesRotateAndTheOldestBeyondTheKeptCountIsDropped) {
    test::TempFolder folder;
    const auto path = folder.Path() / "log.jsonl";
    {
        // Each line is 4 bytes with its end of line: three fit in 12 bytes.
        RotatingLineWriter writer(path, {12, 2, 100});
        for (int i = 10; i < 20; ++i) {
            writer.Append([i] { return "L" + std::to_string(i); });
        }
        writer.Flush();
        EXPECT_EQ(Lines(path), (std::vector<std::string>{"L19"}));
        EXPECT_EQ(Lines(writer.RotatedPath(1)), (std::vector<std::string>{"L16", "L17", "L18"}));
        EXPECT_EQ(Lines(writer.RotatedPath(2)), (std::vector<std::string>{"L13", "L14", "L15"}));
        EXPECT_FALSE(std::filesystem::exists(writer.RotatedPath(3)));
    }
    // A new writer continues the file it finds.
    RotatingLineWriter again(path, {12, 2, 100});
    again.Append([] { return std::string("L20"); });
    again.Flush();
    EXPECT_EQ(Lines(path), (std::vector<std::string>{"L19", "L20"}));
}

TEST(RotatingLineWriterTest, TheDestructorWritesWhatWasHandedOver) {
    test::TempFolder folder;
    const auto path = folder.Path() / "out.txt";
    {
        RotatingLineWriter writer(path, {});
        for (int i = 0; i < 200; ++i) {
            writer.Append([i] { return std::to_string(i); });
        }
    }
    const std::vector<std::string> lines = Lines(path);
    ASSERT_EQ(lines.size(), 200u);
    EXPECT_EQ(lines.back(), "199");
}

TEST(RotatingLineWriterTest, AnUnwritableFolderDropsLinesWithoutFailingTheCaller) {
    test::TempFolder folder;
    RotatingLineWriter writer(folder.Path() / "missing" / "out.txt", {});
    writer.Append([] { return std::string("lost"); });
    writer.Flush();
    EXPECT_FALSE(std::filesystem::exists(folder.Path() / "missing"));
}

}  // namespace
}  // namespace eng
