/*
 * Builds asset paths from the environment on each call, with compile-time folders as the last
 * resort; nothing is cached or checked for existence.
 */
#include "game/core/config/AssetPaths.h"

#include <cstdlib>

#ifndef MJ_ASSET_DIR
#define MJ_ASSET_DIR "assets"
#endif
#ifndef MJ_CONTENT_DIR
#define MJ_CONTENT_DIR "content"
#endif

namespace kyv {

std::filesystem::path AssetPaths::Root() {
    const char* overridden = std::getenv("MERGEJAR_ASSETS");
    // A variable set to an empty text counts as unset.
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

std::filesystem::path AssetPaths::ContentDirectory() {
    const char* content = std::getenv("MERGEJAR_CONTENT");
    if (content != nullptr && *content != '\0') {
        return content;
    }
    // Tests the variable itself, because Root() returns a path even when it is unset and could not
    // tell the two cases apart.
    const char* assets = std::getenv("MERGEJAR_ASSETS");
    if (assets != nullptr && *assets != '\0') {
        return Root() / "content";
    }
    return MJ_CONTENT_DIR;
}

}  // namespace kyv
