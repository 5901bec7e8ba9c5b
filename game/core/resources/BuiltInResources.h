#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace kyv {

// The resources shipped with the game: files under <asset root>/resources/, addressed by a
// relative path without extension ("icons/coin"), as the loaders ask for them.
class BuiltInResources {
  public:
    BuiltInResources() = delete;

    static std::filesystem::path Directory();
    // The file of the resource with that extension (".png", ".bytes"); nothing for an empty
    // path, and nothing (with a logged error) for a path that is absolute or climbs out of
    // the resource folder.
    static std::optional<std::filesystem::path> Resolve(const std::string& path,
                                                        const std::string& extension);
};

}  // namespace kyv
