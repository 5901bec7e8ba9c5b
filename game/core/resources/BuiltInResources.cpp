/*
 * Maps a resource path to a file name under the resource folder, judging only the form of the
 * path, so callers must find out for themselves whether the file exists.
 */
#include "game/core/resources/BuiltInResources.h"

#include "engine/log/Log.h"
#include "game/core/config/AssetPaths.h"

namespace kyv {

std::filesystem::path BuiltInResources::Directory() {
    return AssetPaths::Root() / "resources";
}

std::optional<std::filesystem::path> BuiltInResources::Resolve(const std::string& path,
                                                               const std::string& extension) {
    if (path.empty()) {
        return std::nullopt;
    }
    const std::filesystem::path relative(path);
    bool climbs = relative.is_absolute() || relative.has_root_name();
    for (const std::filesystem::path& part : relative) {
        // Refuses even a path that would end up inside, such as "icons/../coin".
        climbs = climbs || part == "..";
    }
    if (climbs) {
        eng::Log::ErrorF("Resource path outside the resources: {}", path);
        return std::nullopt;
    }
    std::filesystem::path file = Directory() / relative;
    // Appends instead of replacing: "icons/coin.v2" becomes "icons/coin.v2.png".
    file += extension;
    return file;
}

}  // namespace kyv
