/*
 * Runs ExtractZipPack on archives built in memory, then looks at what is on disk. Each test makes
 * its own TempFolder, names a destination inside it and lists the whole temporary folder
 * afterwards, so that anything left beside the destination is noticed too. The first test covers
 * an accepted pack; the others are mainly about refusals by entry path, by size and by PNG header,
 * where the call must return false and leave nothing new behind.
 */
#include "engine/content/ZipPackExtractor.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/render/PictureLimits.h"
#include "tests/support/PngFixture.h"
#include "tests/support/TempFolder.h"
#include "tests/support/ZipFixture.h"

namespace eng {
namespace {

namespace fs = std::filesystem;

// Every file below `root`, as relative paths.
std::vector<std::string> FilesUnder(const fs::path& root) {
    // Directories are listed too, not just files, and the expected counts rely on that. A root
    // that cannot be opened sets `error` and gives the end iterator, so the result is an empty
    // list.
    std::vector<std::string> files;
    std::error_code error;
    for (auto it = fs::recursive_directory_iterator(root, error);
         it != fs::recursive_directory_iterator(); ++it) {
        files.push_back(fs::relative(it->path(), root).string());
    }
    return files;
}

TEST(ZipPackExtractor, UnpacksPicturesAndRecordsIntoTheFolder) {
    test::TempFolder temp("mj-zip");
    std::string zip = test::MakeZip({{"themes/sea/LevelData.json", "{\"id\":\"sea\"}"},
                                     {"themes/sea/stickers/", ""},
                                     {"themes/sea/stickers/a.png", std::string(5000, 'x')}});
    std::string error;
    ASSERT_TRUE(ExtractZipPack(zip, temp / "pack", error)) << error;
    EXPECT_EQ(test::ReadBytes(temp / "pack/themes/sea/LevelData.json"), "{\"id\":\"sea\"}");
    EXPECT_EQ(test::ReadBytes(temp / "pack/themes/sea/stickers/a.png").size(), 5000u);
    // Only the finished folder is left: no staging folder beside it.
    EXPECT_EQ(FilesUnder(temp.Path()).size(), 6u);
}

TEST(ZipPackExtractor, RefusesEntriesThatLeaveTheFolderAndWritesNothing) {
    struct Case {
        const char* what;
        std::vector<test::ZipEntrySpec> entries;
    };
    // The absolute entry points into this process's own temporary folder, never a shared one.
    const fs::path absolute = fs::temp_directory_path() / "mj-escaped-absolute.txt";
    const std::vector<Case> cases = {
        {"parent segment", {{"ok.json", "{}"}, {"../escaped.txt", "bad"}}},
        {"nested parent", {{"themes/../../escaped.txt", "bad"}}},
        {"absolute", {{absolute.string(), "bad"}}},
        {"backslash", {{"themes\\..\\escaped.txt", "bad"}}},
        {"drive letter", {{"C:/escaped.txt", "bad"}}},
        {"link", {{"ok.json", "{}"}, {"themes/link.png", "/etc/passwd", true}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test::TempFolder temp("mj-zip");
        // The destination sits one level down, so an entry such as ../escaped.txt, resolved
        // against cache/pack, would land in cache and still show up in the listing of temp.
        fs::create_directories(temp / "cache");
        std::string error;
        EXPECT_FALSE(ExtractZipPack(test::MakeZip(c.entries), temp / "cache/pack", error));
        EXPECT_FALSE(error.empty());
        // The folder made above is the one thing left: in two cases a good ok.json precedes the
        // bad entry, and it must not remain either.
        EXPECT_TRUE(FilesUnder(temp.Path()) == std::vector<std::string>{"cache"});
    }
    EXPECT_FALSE(fs::exists(absolute));
}

TEST(ZipPackExtractor, RefusesOversizedEntriesAndNonZips) {
    test::TempFolder temp("mj-zip");
    ZipPackLimits limits;
    limits.maxEntryBytes = 1000;
    limits.maxTotalBytes = 1500;
    std::string error;
    EXPECT_FALSE(ExtractZipPack(test::MakeZip({{"big.png", std::string(1001, 'a')}}), temp / "one",
                                error, limits));
    EXPECT_NE(error.find("too large"), std::string::npos);
    // Each entry is under the limit of 1000, but 800 + 800 = 1600 exceeds the total of 1500.
    EXPECT_FALSE(ExtractZipPack(
        test::MakeZip({{"a.png", std::string(800, 'a')}, {"b.png", std::string(800, 'b')}}),
        temp / "two", error, limits));
    EXPECT_FALSE(ExtractZipPack("not a zip at all", temp / "three", error));
    EXPECT_TRUE(FilesUnder(temp.Path()).empty());
}

// A picture bomb (a few bytes of PNG whose header claims more than the game decodes) or a PNG
// whose header is damaged refuses the whole pack, and nothing of it is left; a picture at the
// largest size the game ships passes.
TEST(ZipPackExtractor, APictureOverTheBoundOrWithADamagedHeaderRefusesThePack) {
    const std::string bomb = test::PngClaiming(16384, 16384);
    // Only the width is over, by one; the height is small, so a check on the pixel count alone
    // could let this through.
    const std::string wide = test::PngClaiming(kMaxPictureSide + 1, 16);
    // The 8 bytes kept are the PNG signature, so the data still announces itself as a PNG while
    // filler takes the place of the header chunk.
    const std::string damaged = bomb.substr(0, 8) + std::string(40, 'z');
    struct Case {
        const char* what;
        std::string picture;
        bool accepted;
    };
    // Cutting at 20 bytes keeps the signature (8), the chunk length and type (4 + 4) and the width
    // (4), so the height is missing.
    for (const Case& c :
         {Case{"shipped size", test::PngClaiming(1024, 1024), true}, Case{"bomb", bomb, false},
          Case{"one side over", wide, false}, Case{"damaged header", damaged, false},
          Case{"cut in its header", bomb.substr(0, 20), false}}) {
        SCOPED_TRACE(c.what);
        test::TempFolder temp("mj-zip");
        const std::string zip = test::MakeZip({{"themes/sea/LevelData.json", "{}"},
                                               {"themes/sea/stickers/a.png", c.picture},
                                               {"themes/sea/stickers/b.json", "{}"}});
        std::string error;
        EXPECT_EQ(ExtractZipPack(zip, temp / "pack", error), c.accepted) << error;
        if (!c.accepted) {
            EXPECT_NE(error.find("themes/sea/stickers/a.png"), std::string::npos) << error;
            EXPECT_TRUE(FilesUnder(temp.Path()).empty());
        }
    }
}

}  // namespace
}  // namespace eng
