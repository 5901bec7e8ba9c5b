#include "game/core/config/AssetPaths.h"

#include <cstdlib>

#ifndef MJ_ASSET_DIR
#define MJ_ASSET_DIR "assets"
#endif

namespace kyv {

std::filesystem::path AssetPaths::Root() {
    const char* overridden = std::getenv("MERGEJAR_ASSETS");
    if (overridden != nullptr && *overridden != '\0') {
        return overridden;
    }
    return MJ_ASSET_DIR;
}

std::filesystem::path AssetPaths::ConfigDirectory() {
    return Root() / "config";
}

std::filesystem::path AssetPaths::SettingsFile() {
    return Root() / "settings.json";
}

}  // namespace kyv
