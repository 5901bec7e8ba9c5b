/*
 * Opens the built-in theme content: a loader is set up over a folder, then used to read and parse
 * the catalogue file.
 */
#include "game/board/catalogue/ThemeContent.h"

#include <nlohmann/json.hpp>

#include "engine/content/FolderContentSource.h"
#include "engine/log/Log.h"
#include "game/board/catalogue/CatalogueReader.h"
#include "game/core/config/AssetPaths.h"

namespace kyv {

std::filesystem::path ThemeContent::BuiltInFolder() {
    return AssetPaths::ContentDirectory() / "builtin";
}

std::shared_ptr<eng::ContentLoader> ThemeContent::CreateLoader(
    eng::MainThreadDispatcher& dispatcher, const std::filesystem::path& builtInFolder) {
    auto loader = std::make_shared<eng::ContentLoader>(dispatcher);
    loader->AddSource(std::make_shared<eng::FolderContentSource>(builtInFolder));
    // Decoders are registered before the loader is returned, so a caller can request themes from
    // it at once.
    CatalogueReader::RegisterDecoders(*loader, loader);
    return loader;
}

std::shared_ptr<CollectionConfig> ThemeContent::LoadCatalogue(
    const std::shared_ptr<eng::ContentLoader>& loader) {
    auto bytes = loader->ReadBytes("CollectionConfig.json");
    if (!bytes) {
        eng::Log::Error("Could not locate config: CollectionConfig");
        return nullptr;
    }
    // The last argument turns exceptions off: malformed text gives a discarded value, which is not
    // an object and so fails the next check just like valid JSON of another kind, such as an
    // array.
    nlohmann::json json = nlohmann::json::parse(bytes->begin(), bytes->end(), nullptr, false);
    if (!json.is_object()) {
        eng::Log::Error("Catalogue: CollectionConfig.json is not readable");
        return nullptr;
    }
    return CatalogueReader::ReadCollectionConfig(json, loader);
}

}  // namespace kyv
