#pragma once

#include <filesystem>

namespace kyv {

// Where the game's assets are read from. The root is the environment variable
// MERGEJAR_ASSETS when it is set and not empty, otherwise the assets folder of the source
// tree the game was built from (compile definition MJ_ASSET_DIR).
class AssetPaths {
  public:
    AssetPaths() = delete;

    static std::filesystem::path Root();
    // Configuration assets: <root>/config/<TypeName>.json.
    static std::filesystem::path ConfigDirectory();
    // Build settings (addresses, secrets): <root>/settings.json.
    static std::filesystem::path SettingsFile();
    // Generated theme content (catalogue, built-in themes, content packs): the variable
    // MERGEJAR_CONTENT when set, else <root>/content when MERGEJAR_ASSETS is set (an
    // installed game), else the build tree's content folder (MJ_CONTENT_DIR).
    static std::filesystem::path ContentDirectory();
};

}  // namespace kyv
