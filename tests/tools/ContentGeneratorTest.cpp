/*
 * Checks the output of the content generator: the themes shipped with the game, the downloadable
 * packs with their catalogue, and the contact sheet. Most checks read what the build already wrote
 * under MJ_CONTENT_DIR, while two tests start the generator themselves and write to a scratch
 * folder. The helpers load folders and zip packs into maps from name to bytes, and Themes brings
 * both kinds of theme into one shape, so the same checks cover built-in and downloaded content.
 */
#include <gtest/gtest.h>
#include <openssl/evp.h>
#include <zip.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "tests/support/TempFolder.h"

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<unsigned char>;

Bytes ReadAll(const fs::path& file) {
    std::ifstream stream(file, std::ios::binary | std::ios::ate);
    // Opening at the end makes tellg the file size. For a file that cannot be opened tellg gives
    // -1, which the clamp turns into an empty result instead of a huge allocation.
    Bytes bytes(static_cast<std::size_t>(std::max<std::streamoff>(stream.tellg(), 0)));
    stream.seekg(0);
    stream.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return bytes;
}

std::string Sha256(const Bytes& bytes) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    EVP_Digest(bytes.data(), bytes.size(), digest, &length, EVP_sha256(), nullptr);
    std::string hex;
    // Two hex digits and the terminator; a byte of 10 becomes "0a", so a SHA-256 digest gives 64
    // characters.
    char buffer[3];
    for (unsigned int i = 0; i < length; ++i) {
        std::snprintf(buffer, sizeof(buffer), "%02x", digest[i]);
        hex += buffer;
    }
    return hex;
}

// Every file of a folder by its relative path.
std::map<std::string, Bytes> Tree(const fs::path& root) {
    std::map<std::string, Bytes> files;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        if (entry.is_regular_file()) {
            // Relative names with forward slashes let trees under different roots be compared key
            // by key.
            files[fs::relative(entry.path(), root).generic_string()] = ReadAll(entry.path());
        }
    }
    return files;
}

// The files of a zip pack by name.
std::map<std::string, Bytes> Unzip(const fs::path& pack) {
    std::map<std::string, Bytes> files;
    int error = 0;
    zip_t* archive = zip_open(pack.c_str(), ZIP_RDONLY, &error);
    // An unreadable pack yields an empty map, so a caller's lookup with at() throws and the test
    // fails there.
    if (archive == nullptr) {
        return files;
    }
    for (zip_int64_t i = 0; i < zip_get_num_entries(archive, 0); ++i) {
        zip_stat_t stat;
        zip_stat_index(archive, static_cast<zip_uint64_t>(i), 0, &stat);
        zip_file_t* file = zip_fopen_index(archive, static_cast<zip_uint64_t>(i), 0);
        Bytes bytes(stat.size);
        zip_fread(file, bytes.data(), stat.size);
        zip_fclose(file);
        files[stat.name] = bytes;
    }
    zip_close(archive);
    return files;
}

nlohmann::json Json(const Bytes& bytes) {
    return nlohmann::json::parse(bytes.begin(), bytes.end());
}

bool IsPng(const Bytes& bytes) {
    // Compares the first four bytes of the signature and asks for more than its eight bytes; the
    // picture itself is not decoded.
    return bytes.size() > 8 && bytes[0] == 0x89 && bytes[1] == 'P' && bytes[2] == 'N' &&
           bytes[3] == 'G';
}

// The content the build generated, read back; runs of the generator go to a scratch folder.
class ContentGeneratorTest : public ::testing::Test {
  protected:
    void SetUp() override { base = fs::path(MJ_CONTENT_DIR); }

    // Every theme's sticker set with the files it lives among, built-in and downloadable.
    struct Theme {
        std::string id;
        nlohmann::json level;
        nlohmann::json merge;
        std::map<std::string, Bytes> files;
    };
    // Built-in themes come first, then the downloadable ones, each in catalogue order; the size
    // and order checks rely on this. A built-in theme's level record stands in the catalogue
    // itself, while a downloadable one's is a file inside its pack. A missing file or malformed
    // JSON throws, which fails the calling test.
    std::vector<Theme> Themes() const {
        std::vector<Theme> themes;
        fs::path builtIn = base / "builtin";
        nlohmann::json catalogue = Json(ReadAll(builtIn / "CollectionConfig.json"));
        for (const auto& level : catalogue["levelDataList"]) {
            Theme theme{level["id"], level, {}, {}};
            fs::path folder = builtIn / "themes" / std::string(level["id"]);
            for (auto& [name, bytes] : Tree(folder)) {
                // Tree gives names relative to the theme's folder, but the JSON records refer to
                // files from the content root, so the prefix is put back to make addresses usable
                // as keys.
                theme.files["themes/" + theme.id + "/" + name] = std::move(bytes);
            }
            theme.merge = Json(theme.files.at(level["mergeReference"]));
            themes.push_back(theme);
        }
        nlohmann::json remote = Json(ReadAll(base / "remote" / "RemoteCollectionConfig.json"));
        for (const auto& entry : remote["remoteThemeList"]) {
            Theme theme;
            theme.id = entry["themeId"];
            theme.files = Unzip(base / "remote" / std::string(entry["pack"]));
            theme.level = Json(theme.files.at(entry["remoteReference"]));
            theme.merge = Json(theme.files.at(theme.level["mergeReference"]));
            themes.push_back(theme);
        }
        return themes;
    }

    fs::path base;
    // A folder of this run's own, so that runs of the tests side by side never share one.
    const eng::test::TempFolder scratchFolder{"mj-content-gen"};
    // Refers into scratchFolder, so it must be declared after it: members are initialised in order
    // of declaration.
    const fs::path& scratch = scratchFolder.Path();
};

// A second run, with another number of workers, writes exactly the files the build wrote.
TEST_F(ContentGeneratorTest, TwoRunsWriteIdenticalFiles) {
    std::string command =
        std::string(MJ_CONTENT_GEN) + " --threads 3 --out " + scratch.string() + " > /dev/null";
    ASSERT_EQ(std::system(command.c_str()), 0);
    auto first = Tree(base / "builtin");
    auto second = Tree(scratch / "builtin");
    for (auto& [name, bytes] : Tree(base / "remote")) {
        // The prefix keeps the two folders apart in one map, so a remote file cannot replace a
        // built-in one of the same name.
        first["remote/" + name] = std::move(bytes);
    }
    for (auto& [name, bytes] : Tree(scratch / "remote")) {
        second["remote/" + name] = std::move(bytes);
    }
    // Equal counts, together with each name of the first run being found in the second, prove that
    // neither run has a file the other lacks.
    ASSERT_EQ(first.size(), second.size());
    for (const auto& [name, bytes] : first) {
        ASSERT_TRUE(second.contains(name)) << name;
        EXPECT_TRUE(second.at(name) == bytes) << name << " differs";
    }
}

TEST_F(ContentGeneratorTest, FortyThemesSmallFirstSixteenBuiltInTwentyFourAsPacks) {
    std::vector<Theme> themes = Themes();
    ASSERT_EQ(themes.size(), 40u);
    std::vector<int> sizes;
    std::set<std::string> ids;
    for (const Theme& theme : themes) {
        sizes.push_back(theme.merge["objectCount"]);
        ids.insert(theme.id);
    }
    EXPECT_EQ(ids.size(), 40u);
    // The sizes are in play order across both kinds, so the first downloadable theme may not be
    // smaller than the last built-in one. Equal neighbours are allowed.
    EXPECT_TRUE(std::is_sorted(sizes.begin(), sizes.end()));
    EXPECT_EQ(sizes.front(), 7);
    EXPECT_EQ(sizes.back(), 45);
    for (int size : {7, 9, 10, 45}) {
        EXPECT_NE(std::find(sizes.begin(), sizes.end(), size), sizes.end()) << size;
    }
    // Built-in themes come first in play order; downloaded ones sort behind them.
    for (std::size_t i = 1; i < themes.size(); ++i) {
        // Strictly greater, so two themes cannot share a place.
        EXPECT_GT(themes[i].level["order"].get<int>(), themes[i - 1].level["order"].get<int>());
    }
}

TEST_F(ContentGeneratorTest, EveryStickerHasFourPicturesAnOutlineAndItsSlot) {
    for (const Theme& theme : Themes()) {
        const nlohmann::json& merge = theme.merge;
        std::set<std::string> stickerIds;
        int number = 0;
        for (const auto& item : merge["itemDataList"]) {
            std::string id = item["id"];
            // Numbers start at 1 without gaps: the third sticker of coral_reef must be
            // coral_reef_3.
            EXPECT_EQ(id, theme.id + "_" + std::to_string(++number));
            stickerIds.insert(id);
            for (const char* key :
                 {"whiteSprite", "blackSprite", "defaultSprite", "outlineSprite"}) {
                std::string address = item[key];
                ASSERT_TRUE(theme.files.contains(address)) << address;
                EXPECT_TRUE(IsPng(theme.files.at(address))) << address;
            }
            std::string picture = item["defaultSprite"];
            // Swaps the four characters of ".png" for the sidecar's ending: a/b.png is described
            // by a/b.sprite.json.
            std::string sidecar = picture.substr(0, picture.size() - 4) + ".sprite.json";
            ASSERT_TRUE(theme.files.contains(sidecar)) << sidecar;
            nlohmann::json meta = Json(theme.files.at(sidecar));
            // Exactly one outline, and at least three points in it, the fewest that enclose an
            // area.
            ASSERT_EQ(meta["physicsShape"].size(), 1u) << id;
            EXPECT_GE(meta["physicsShape"][0].size(), 3u) << id;
        }
        // The set drops repeated ids, so a duplicate would leave it smaller than the stated count.
        EXPECT_EQ(static_cast<int>(stickerIds.size()), merge["objectCount"].get<int>());
        EXPECT_TRUE(stickerIds.contains(merge["collectionAvaId"]));
        ASSERT_EQ(merge["stickerPositions"].size(), stickerIds.size()) << theme.id;
        for (const auto& slot : merge["stickerPositions"]) {
            EXPECT_TRUE(stickerIds.contains(slot["name"])) << slot["name"];
        }
        for (const char* key : {"whiteBg", "colorBg", "previewBg"}) {
            EXPECT_TRUE(IsPng(theme.files.at(theme.level[key]))) << theme.id << " " << key;
        }
    }
}

TEST_F(ContentGeneratorTest, RemoteCatalogueNamesEachPackByItsHash) {
    fs::path remote = base / "remote";
    Bytes catalogueBytes = ReadAll(remote / "RemoteCollectionConfig.json");
    Bytes hashLine = ReadAll(remote / "RemoteCollectionConfig.hash");
    // The hash file holds the catalogue's 64 hex digits and a newline, nothing else.
    EXPECT_EQ(std::string(hashLine.begin(), hashLine.end()), Sha256(catalogueBytes) + "\n");
    nlohmann::json catalogue = Json(catalogueBytes);
    // With the 40 themes counted above, 24 packs leave 16 built in.
    ASSERT_EQ(catalogue["remoteThemeList"].size(), 24u);
    EXPECT_EQ(catalogue["remoteReferenceList"].size(), 24u);
    for (const auto& entry : catalogue["remoteThemeList"]) {
        Bytes pack = ReadAll(remote / std::string(entry["pack"]));
        // Hash and size describe the zip file as it is downloaded, not its unpacked contents.
        EXPECT_EQ(entry["hash"], Sha256(pack)) << entry["themeId"];
        EXPECT_EQ(entry["size"].get<std::size_t>(), pack.size());
    }
}

TEST_F(ContentGeneratorTest, ContactSheetIsWritten) {
    std::string command = std::string(MJ_CONTENT_GEN) + " --contact-sheet coral_reef " +
                          (scratch / "sheet.png").string();
    ASSERT_EQ(std::system(command.c_str()), 0);
    EXPECT_TRUE(IsPng(ReadAll(scratch / "sheet.png")));
    // An unknown theme must end in a non-zero status; the error text it is expected to print is
    // kept out of the test log.
    command = std::string(MJ_CONTENT_GEN) + " --contact-sheet no_such_theme " +
              (scratch / "none.png").string() + " 2> /dev/null";
    EXPECT_NE(std::system(command.c_str()), 0);
}

}  // namespace
