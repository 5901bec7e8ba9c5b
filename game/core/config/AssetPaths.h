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
};

}  // namespace kyv
