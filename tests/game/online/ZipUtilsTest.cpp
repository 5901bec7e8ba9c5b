/*
 * Builds archives in memory, unpacks them with ZipUtils into temporary folders and checks what is
 * on disk afterwards. One group of checks covers normal unpacking and replacing; another expects
 * an exception, and no file written, for entries that would land outside the target. ReadText
 * reads files back through ZipUtils::ReadFully, so the content checks depend on that function,
 * which the last test checks by itself.
 */
#include "game/online/ZipUtils.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "tests/support/TempFolder.h"
#include "tests/support/ZipFixture.h"

namespace KYV {
namespace {

namespace fs = std::filesystem;
using eng::test::MakeZip;
using eng::test::ZipEntrySpec;

// Binary mode keeps line ends as they are, so the text compares byte for byte.
std::string ReadText(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return ZipUtils::ReadFully(in);
}

TEST(ZipUtils, UnpacksWithAndWithoutFolderEntriesInSmallChunks) {
    eng::test::TempFolder temp("mj-zip-utils");
    const std::string big(10'000, 'x');
    // loose/deep has no folder entry of its own, so the extraction has to create it from the
    // file's path.
    const std::string zip = MakeZip({{"data/", ""},
                                     {"data/a.json", "{\"a\":1}"},
                                     {"loose/deep/b.txt", big},
                                     {"empty.txt", ""}});
    const fs::path target = temp / "out/nested";
    // With chunks of 7 bytes, a.json fits exactly one, while the 10,000 bytes of b.txt take 1428
    // full chunks and a rest of 4. The target folder does not exist yet either.
    ZipUtils::ExtractZipFile(zip, target, 7);
    EXPECT_EQ(ReadText(target / "data/a.json"), "{\"a\":1}");
    EXPECT_EQ(ReadText(target / "loose/deep/b.txt"), big);
    // Asserted first because file_size throws when the file is missing.
    ASSERT_TRUE(fs::exists(target / "empty.txt"));
    EXPECT_EQ(fs::file_size(target / "empty.txt"), 0u);

    // Extracting again replaces the files of the same names.
    ZipUtils::ExtractZipFile(MakeZip({{"data/a.json", "new"}}), target, 4096);
    EXPECT_EQ(ReadText(target / "data/a.json"), "new");
}

TEST(ZipUtils, EntriesThatLeaveTheFolderStopTheExtractionBeforeAnythingIsWritten) {
    struct Case {
        const char* what;
        std::vector<ZipEntrySpec> entries;
    };
    // The absolute entry points into this process's own temporary folder, never a shared one.
    const fs::path absolute = fs::temp_directory_path() / "mj-zip-utils-absolute.txt";
    // In the nested case a/.. cancels out and the second .. leaves the target. Where ok.txt comes
    // first, its absence afterwards proves that all entries are checked before the first is
    // written.
    const std::vector<Case> cases = {
        {"parent step", {{"ok.txt", "fine"}, {"../escaped.txt", "bad"}}},
        {"nested parent", {{"a/../../escaped.txt", "bad"}}},
        {"absolute", {{absolute.string(), "bad"}}},
        {"symlink", {{"ok.txt", "fine"}, {"link", "/etc/passwd", true}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        eng::test::TempFolder temp("mj-zip-utils");
        EXPECT_THROW(ZipUtils::ExtractZipFile(MakeZip(c.entries), temp / "out", 4096),
                     std::runtime_error);
        EXPECT_FALSE(fs::exists(temp / "escaped.txt"));
        EXPECT_FALSE(fs::exists(temp / "out/ok.txt"));
    }
    EXPECT_FALSE(fs::exists(absolute));
}

TEST(ZipUtils, ALinkAlreadyInTheTargetFolderIsNotFollowedOut) {
    eng::test::TempFolder temp("mj-zip-utils");
    fs::create_directories(temp / "out");
    fs::create_directories(temp / "outside");
    // The entry's path looks harmless as text, since door lies inside the target; it is the link
    // on disk that leads out, so checking names alone would miss it.
    fs::create_directory_symlink(temp / "outside", temp / "out/door");
    EXPECT_THROW(
        ZipUtils::ExtractZipFile(MakeZip({{"door/planted.txt", "bad"}}), temp / "out", 4096),
        std::runtime_error);
    EXPECT_FALSE(fs::exists(temp / "outside/planted.txt"));
}

TEST(ZipUtils, OpensArchivesAndReadsStreamsWhole) {
    std::vector<std::string> names;
    ZipUtils::GetZipFileFromByteArray(MakeZip({{"a/", ""}, {"a/b.txt", "b"}}),
                                      [&](const std::vector<eng::ZipEntryInfo>& entries) {
                                          for (const auto& entry : entries) {
                                              names.push_back(entry.name);
                                          }
                                      });
    // The folder entry "a/" is reported without its slash.
    EXPECT_EQ(names, (std::vector<std::string>{"a", "a/b.txt"}));
    EXPECT_THROW(ZipUtils::GetZipFileFromByteArray("not a zip", {}), std::runtime_error);

    // An empty stream gives empty text, not an error.
    std::istringstream empty;
    EXPECT_EQ(ZipUtils::ReadFully(empty), "");
    const std::string long_text(40'000, 'z');
    std::istringstream full(long_text);
    EXPECT_EQ(ZipUtils::ReadFully(full), long_text);
}

}  // namespace
}  // namespace KYV
