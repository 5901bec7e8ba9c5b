// The content generator: draws every theme's stickers and pictures and writes the theme
// catalogue, the built-in theme content and the downloadable content packs.
//
//   content_gen --out DIR [--threads N] [--contact-sheet THEME_ID FILE.png]
//
// DIR/builtin holds the catalogue (CollectionConfig.json) and the built-in themes;
// DIR/remote holds the downloadable catalogue (RemoteCollectionConfig.json, its hash) and one
// zip pack per downloadable theme. The output depends only on this program, never on the time
// or the machine, so two runs write identical files.

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "tools/content_gen/ContactSheet.h"
#include "tools/content_gen/Png.h"
#include "tools/content_gen/ThemeWriter.h"
#include "tools/content_gen/Themes.h"

namespace fs = std::filesystem;
using namespace content_gen;

namespace {

// An empty `out` means that just the contact sheet is wanted. A thread count of zero or less
// leaves the choice to main.
struct Options {
    fs::path out;
    int threads = 0;
    std::string sheetTheme;
    fs::path sheetFile;
};

// Reads the arguments from left to right, each flag consuming its values. An unknown argument, or
// a flag whose values are cut off, fails the whole parse. A thread count that is not a number
// reads as 0 and so selects the default.
bool ParseOptions(int argc, char** argv, Options& options) {
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if (arg == "--out" && i + 1 < argc) {
            options.out = argv[++i];
        } else if (arg == "--threads" && i + 1 < argc) {
            options.threads = std::atoi(argv[++i]);
        } else if (arg == "--contact-sheet" && i + 2 < argc) {
            options.sheetTheme = argv[++i];
            options.sheetFile = argv[++i];
        } else {
            return false;
        }
    }
    // There must be something to do: an output folder, a contact sheet, or both.
    return !options.out.empty() || !options.sheetTheme.empty();
}

// Finds the theme by its exact id, draws its sheet and returns a process exit code: 0 when the
// picture was written, 1 when the write failed or no theme has that id.
int WriteSheet(const Options& options, const std::vector<ThemeSpec>& themes) {
    for (const ThemeSpec& theme : themes) {
        if (theme.id == options.sheetTheme) {
            Canvas sheet = DrawContactSheet(theme);
            bool ok = WriteFile(options.sheetFile,
                                EncodePng(sheet.ToRgba8(), sheet.width(), sheet.height()));
            return ok ? 0 : 1;
        }
    }
    std::fprintf(stderr, "content_gen: no theme %s\n", options.sheetTheme.c_str());
    return 1;
}

// Collects the built-in themes' records into one document, with the two play orders as lists of
// ids. `contents` must be in play order, because the first order is taken from it as it stands.
nlohmann::ordered_json BuiltInCatalogue(const std::vector<ThemeContent>& contents) {
    nlohmann::ordered_json merges = nlohmann::ordered_json::array();
    nlohmann::ordered_json levels = nlohmann::ordered_json::array();
    // These point into `contents`, which stays unchanged while they are in use.
    std::vector<const ThemeContent*> builtIn;
    for (const ThemeContent& content : contents) {
        if (content.spec.builtIn) {
            builtIn.push_back(&content);
            // The record is const here, so the lookup cannot add a missing key: BuildTheme must
            // have set mergeReference.
            merges.push_back(content.levelData["mergeReference"]);
            levels.push_back(content.levelData);
        }
    }
    nlohmann::ordered_json ordered = nlohmann::ordered_json::array();
    for (const ThemeContent* content : builtIn) {
        ordered.push_back(content->spec.id);
    }
    std::vector<const ThemeContent*> byV2 = builtIn;
    // Sorting is needed because the built-in places in order set 2 have a gap. Position 15 swaps
    // with 16, which is not built in, so the places are 0 to 14 and then 16. The resulting order
    // by position is 0, 2, 1, 4, 3, up to 14, 13, 15.
    std::stable_sort(byV2.begin(), byV2.end(), [](const ThemeContent* a, const ThemeContent* b) {
        return a->spec.positionV2 < b->spec.positionV2;
    });
    nlohmann::ordered_json orderedV2 = nlohmann::ordered_json::array();
    for (const ThemeContent* content : byV2) {
        orderedV2.push_back(content->spec.id);
    }
    // ordered_json keeps keys in insertion order, so the order of these assignments is the order
    // in the written file.
    nlohmann::ordered_json catalogue;
    catalogue["$type"] = "CollectionConfig";
    catalogue["mergeDataList"] = merges;
    catalogue["levelDataList"] = levels;
    catalogue["orderedThemeList"] = ordered;
    catalogue["orderedThemeListV2"] = orderedV2;
    return catalogue;
}

}  // namespace

// Returns 2 for bad arguments, 1 when a step reports failure and 0 on success. The theme files
// come first, since the catalogues need the records, hashes and sizes the workers leave behind.
int main(int argc, char** argv) {
    Options options;
    if (!ParseOptions(argc, argv, options)) {
        std::fprintf(stderr,
                     "usage: content_gen --out DIR [--threads N] "
                     "[--contact-sheet THEME_ID FILE.png]\n");
        return 2;
    }
    const std::vector<ThemeSpec> themes = AllThemes();
    // Sheet-only mode returns before the output folders are cleared, so an earlier run's content
    // stays as it was.
    if (options.out.empty()) {
        return WriteSheet(options, themes);
    }
    auto started = std::chrono::steady_clock::now();

    const fs::path builtInRoot = options.out / "builtin";
    const fs::path remoteRoot = options.out / "remote";
    std::error_code ignored;
    // Both trees are rebuilt from nothing, so packs of themes that have since been renamed or
    // dropped do not linger.
    fs::remove_all(builtInRoot, ignored);
    fs::remove_all(remoteRoot, ignored);

    // Each theme is drawn and written on its own, the largest first so the workers finish
    // together; the records land in fixed slots, so the output does not depend on which
    // worker drew what.
    std::vector<std::size_t> queue(themes.size());
    for (std::size_t i = 0; i < queue.size(); ++i) {
        queue[i] = i;
    }
    // The sort is stable, so equal sizes keep play order: the three themes of 45 stickers,
    // positions 37, 38 and 39, are taken first in that sequence.
    std::stable_sort(queue.begin(), queue.end(), [&](std::size_t a, std::size_t b) {
        return themes[a].stickerCount > themes[b].stickerCount;
    });
    // Sized before the workers start: the vectors never reallocate under them, and each worker
    // writes just the slot of the theme it took, which needs no lock.
    std::vector<ThemeContent> contents(themes.size());
    std::vector<std::string> packHashes(themes.size());
    std::vector<std::size_t> packSizes(themes.size());
    std::atomic<std::size_t> next{0};
    std::atomic<bool> failed{false};
    // hardware_concurrency may report 0 when the count is unknown; the clamp turns that into one
    // worker and caps the default at eight. A count given on the command line is not capped.
    int threads = options.threads > 0
                      ? options.threads
                      : static_cast<int>(std::clamp(std::thread::hardware_concurrency(), 1u, 8u));
    auto work = [&] {
        // The atomic increment hands each queue place to exactly one worker. A worker stops when
        // its number reaches the queue's size.
        for (std::size_t k = next++; k < queue.size(); k = next++) {
            std::size_t i = queue[k];
            ThemeContent content = BuildTheme(themes[i]);
            if (themes[i].builtIn) {
                failed = failed || !WriteContent(builtInRoot, content.files);
            } else {
                std::vector<std::uint8_t> pack = PackFiles(content.files);
                // Hash and size are taken from the same bytes that go to disk, so the remote
                // catalogue describes the pack exactly.
                packHashes[i] = Sha256Hex(pack);
                packSizes[i] = pack.size();
                failed =
                    failed || !WriteFile(remoteRoot / ("packs/" + themes[i].id + ".zip"), pack);
            }
            // The file bytes have been handled by now, and later steps use just the spec and the
            // record. Dropping them here keeps finished themes' pictures from piling up in memory.
            content.files.clear();
            contents[i] = std::move(content);
        }
    };
    std::vector<std::thread> workers;
    for (int t = 0; t < threads; ++t) {
        workers.emplace_back(work);
    }
    // Joining also makes the workers' results visible here, so the code below reads the slots
    // without locks.
    for (std::thread& worker : workers) {
        worker.join();
    }
    if (failed) {
        return 1;
    }

    std::size_t stickers = 0;
    nlohmann::ordered_json references = nlohmann::ordered_json::array();
    nlohmann::ordered_json remoteThemes = nlohmann::ordered_json::array();
    for (std::size_t i = 0; i < themes.size(); ++i) {
        const ThemeContent& content = contents[i];
        // Counted before built-in themes are skipped, so the total covers both kinds.
        stickers += static_cast<std::size_t>(content.spec.stickerCount);
        if (content.spec.builtIn) {
            continue;
        }
        std::string reference = ThemeFolder(content.spec) + "/LevelData.json";
        references.push_back(reference);
        remoteThemes.push_back({{"themeId", content.spec.id},
                                {"themeOrder", OrderValue(content.spec.position)},
                                {"themeOrderV2", OrderValue(content.spec.positionV2)},
                                {"remoteReference", reference},
                                {"pack", "packs/" + content.spec.id + ".zip"},
                                {"hash", packHashes[i]},
                                {"size", packSizes[i]}});
    }
    if (!WriteFile(builtInRoot / "CollectionConfig.json", DumpJson(BuiltInCatalogue(contents)))) {
        return 1;
    }
    nlohmann::ordered_json remote;
    remote["$type"] = "RemoteCollectionConfig";
    remote["remoteReferenceList"] = references;
    remote["remoteThemeList"] = remoteThemes;
    std::string remoteText = DumpJson(remote);
    // The hash covers the catalogue text exactly as written; the newline goes into the hash file
    // and is not part of what was hashed.
    if (!WriteFile(remoteRoot / "RemoteCollectionConfig.json", remoteText) ||
        !WriteFile(
            remoteRoot / "RemoteCollectionConfig.hash",
            Sha256Hex(std::vector<std::uint8_t>(remoteText.begin(), remoteText.end())) + "\n")) {
        return 1;
    }
    if (!options.sheetTheme.empty() && WriteSheet(options, themes) != 0) {
        return 1;
    }
    // The elapsed time is printed and never written to a file, which keeps the output the same
    // from run to run.
    double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    std::printf("content_gen: %zu themes, %zu stickers in %.2f s\n", themes.size(), stickers,
                seconds);
    return 0;
}
