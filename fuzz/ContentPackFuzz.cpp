// A content pack: a downloaded zip unpacked into the cache as the remote source does it, then
// its theme records, sticker sets and pictures read as the game reads them.
#include <filesystem>
#include <memory>

#include "engine/content/ContentCache.h"
#include "engine/content/ContentLoader.h"
#include "engine/content/FolderContentSource.h"
#include "engine/content/ZipPackExtractor.h"
#include "engine/core/MainThreadDispatcher.h"
#include "engine/render/Sprite.h"
#include "fuzz/FuzzSupport.h"
#include "game/board/catalogue/CatalogueReader.h"

namespace {

namespace fs = std::filesystem;

// The pack's hash in the cache: fixed, so the cache folder is always the same one.
constexpr const char* kHash = "0000000000000000000000000000000000000000000000000000000000000000";

bool EndsWith(const std::string& text, const std::string& end) {
    return text.size() >= end.size() &&
           text.compare(text.size() - end.size(), end.size(), end) == 0;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    mj_fuzz::QuietLogs();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    mj_fuzz::ClearScratch();
    eng::ContentCache cache(mj_fuzz::ScratchFolder());
    const fs::path folder = *cache.PackFolder(kHash);
    fs::create_directories(folder.parent_path());
    std::string error;
    std::vector<eng::PackFile> files;
    if (!eng::ExtractZipPack(std::string(mj_fuzz::AsText(data, size)), folder, error, {}, &files)) {
        // A refused pack leaves nothing behind.
        if (fs::exists(folder) || !fs::is_empty(folder.parent_path())) {
            std::abort();
        }
        return 0;
    }
    // What was unpacked stays inside its folder, and checks out as whole.
    const std::string inside = folder.string() + "/";
    for (const auto& entry : fs::recursive_directory_iterator(folder.parent_path())) {
        const std::string path = entry.path().string();
        if (path != folder.string() && path.compare(0, inside.size(), inside) != 0) {
            std::abort();
        }
    }
    if (!cache.RecordPack(kHash, files) ||
        cache.CheckPack(kHash) != eng::ContentCache::PackState::Intact) {
        std::abort();
    }
    eng::MainThreadDispatcher dispatcher;
    auto loader = std::make_shared<eng::ContentLoader>(dispatcher);
    loader->AddSource(std::make_shared<eng::FolderContentSource>(folder));
    kyv::CatalogueReader::RegisterDecoders(*loader, loader);
    for (const eng::PackFile& file : files) {
        std::string ignored;
        if (EndsWith(file.name, ".png")) {
            (void)loader->LoadNow<eng::Sprite>(file.name, ignored);
        } else if (EndsWith(file.name, ".json") && !EndsWith(file.name, ".sprite.json")) {
            (void)loader->LoadNow<kyv::LevelDataSO>(file.name, ignored);
            (void)loader->LoadNow<kyv::MergeDataSO>(file.name, ignored);
        }
    }
    return 0;
}
