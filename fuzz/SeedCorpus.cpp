// Writes the fuzzers' binary seed inputs (content packs, PNG pictures, a preference
// database) into <folder>/<target>/, where scripts/fuzz puts them beside the text seeds of
// fuzz/corpus/. They are made here rather than kept as files so that every byte of them
// can be read in this source.
#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/store/PreferenceStore.h"
#include "fuzz/FuzzSupport.h"
#include "tests/support/PngFixture.h"
#include "tests/support/ZipFixture.h"

namespace {

namespace fs = std::filesystem;
using eng::test::MakeZip;
using eng::test::PngClaiming;
using eng::test::PngOfColour;
using eng::test::ZipEntrySpec;

constexpr std::array<std::uint8_t, 4> kInk{0x10, 0x20, 0x30, 0xFF};

const char* const kLevelData =
    R"({"id": "mini", "mergeReference": "themes/mini/MergeData.json", "order": 5, )"
    R"("orderV2": 5, "displayName": "Mini", "whiteBg": "themes/mini/whiteBg.png", )"
    R"("colorBg": "themes/mini/colorBg.png", "previewBg": "themes/mini/previewBg.png"})";

const char* const kMergeData =
    R"({"id": "mini", "objectCount": 1, "scale": 1.0, "spawnData": [], )"
    R"("collectionAvaId": "mini_1", "itemDataList": [{"id": "mini_1", )"
    R"("whiteSprite": "themes/mini/s/w.png", "blackSprite": "themes/mini/s/b.png", )"
    R"("defaultSprite": "themes/mini/s/d.png", "outlineSprite": "themes/mini/s/o.png"}], )"
    R"("stickerPositions": [{"name": "mini_1", "x": 0.5, "y": 0.5, "width": 0.2, )"
    R"("height": 0.2}]})";

const char* const kSprite =
    R"({"pixelsPerUnit": 100.0, "pivot": [0.5, 0.5], "physicsShape": [[[0, 0], [1, 0], [1, 1]]]})";

// A whole one-theme pack, every file well formed.
std::string MiniPack() {
    std::vector<ZipEntrySpec> entries{{"themes/mini/LevelData.json", kLevelData},
                                      {"themes/mini/MergeData.json", kMergeData}};
    for (const char* piece : {"w", "b", "d", "o"}) {
        const std::string stem = std::string("themes/mini/s/") + piece;
        entries.push_back({stem + ".png", PngOfColour(3, 3, kInk)});
        entries.push_back({stem + ".sprite.json", kSprite});
    }
    for (const char* background : {"whiteBg", "colorBg", "previewBg"}) {
        entries.push_back(
            {std::string("themes/mini/") + background + ".png", PngOfColour(8, 8, kInk)});
    }
    return MakeZip(entries);
}

// A pack whose background claims a picture far beyond what may be decoded.
std::string BombPack() {
    return MakeZip({{"themes/mini/LevelData.json", kLevelData},
                    {"themes/mini/whiteBg.png", PngClaiming(16384, 16384)}});
}

// A pack whose records have every field of the wrong type.
std::string MistypedPack() {
    return MakeZip(
        {{"themes/mini/LevelData.json", R"({"id": []})"},
         {"themes/mini/MergeData.json",
          R"({"id": "mini", "objectCount": 1, "scale": "big", "spawnData": [], )"
          R"("collectionAvaId": "mini_1", "itemDataList": [{"id": 3}], "stickerPositions": )"
          R"([{"name": "mini_1", "x": 0.5, "y": 0.5, "width": 0.2, "height": 0.2}]})"},
         {"themes/mini/s/w.sprite.json", R"({"pivot":[1],"pixelsPerUnit":"x"})"},
         {"themes/mini/s/w.png", PngOfColour(2, 2, kInk)}});
}

// Writes one seed; a seed that cannot be written stops the run rather than leaving the
// fuzzer without it.
void Put(const fs::path& file, const std::string& bytes) {
    mj_fuzz::WriteFile(file, bytes);
    std::error_code error;
    if (fs::file_size(file, error) != bytes.size()) {
        std::fprintf(stderr, "cannot write the seed %s\n", file.c_str());
        std::exit(1);
    }
}

void WritePreferenceDatabase(const fs::path& file) {
    fs::remove(file);
    eng::PreferenceStore store(file);
    store.SetString("a", "text");
    store.SetInt("level", 4);
    store.SetFloat("volume", 0.5f);
    (void)store.Save();
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <corpus folder>\n", argv[0]);
        return 2;
    }
    mj_fuzz::QuietLogs();
    const fs::path root = argv[1];
    for (const char* target : {"content_pack", "png_picture", "preference_store"}) {
        fs::create_directories(root / target);
    }
    Put(root / "content_pack" / "mini.zip", MiniPack());
    Put(root / "content_pack" / "bomb.zip", BombPack());
    Put(root / "content_pack" / "mistyped.zip", MistypedPack());
    Put(root / "png_picture" / "small.png", PngOfColour(4, 3, kInk));
    Put(root / "png_picture" / "wide.png", PngOfColour(64, 1, kInk));
    Put(root / "png_picture" / "at_bound.png", PngClaiming(2048, 2048));
    Put(root / "png_picture" / "bomb.png", PngClaiming(16384, 16384));
    WritePreferenceDatabase(root / "preference_store" / "small.sqlite");
    return 0;
}
