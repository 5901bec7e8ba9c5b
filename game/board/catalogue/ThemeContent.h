#pragma once

#include <filesystem>
#include <memory>

#include "engine/content/ContentLoader.h"
#include "engine/core/MainThreadDispatcher.h"
#include "game/board/catalogue/CollectionConfig.h"

namespace kyv {

// Where the game's theme content comes from and how the catalogue is opened.
class ThemeContent {
  public:
    ThemeContent() = delete;

    // The built-in themes: <content directory>/builtin.
    static std::filesystem::path BuiltInFolder();
    // A loader that serves the built-in folder and reads theme records and sticker sets.
    static std::shared_ptr<eng::ContentLoader> CreateLoader(
        eng::MainThreadDispatcher& dispatcher, const std::filesystem::path& builtInFolder);
    // The catalogue of the loader's "CollectionConfig.json"; nothing, with an error log,
    // when it is missing or unreadable.
    static std::shared_ptr<CollectionConfig> LoadCatalogue(
        const std::shared_ptr<eng::ContentLoader>& loader);
};

}  // namespace kyv
