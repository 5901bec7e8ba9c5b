#pragma once

#include <memory>
#include <string>
#include <vector>

namespace kyv::ReUtilities {

// Look-ups of assets by folder and name. They belong to the authoring tools; the game has
// no asset database, so in the game they find nothing.
class Utilities {
  public:
    Utilities() = delete;

    template <typename T>
    static std::vector<std::shared_ptr<T>> FindAllAssetsInFolder(const std::string& /*folder*/) {
        return {};
    }
    template <typename T>
    static std::shared_ptr<T> FindAssetInFolder(const std::string& /*folderPath*/) {
        return nullptr;
    }
    template <typename T>
    static std::shared_ptr<T> FindAssetInFolder(const std::string& /*folderPath*/,
                                                const std::string& /*itemName*/) {
        return nullptr;
    }
    template <typename T>
    static std::shared_ptr<T> FindAssetWithName(const std::string& /*itemName*/) {
        return nullptr;
    }
    // The asset path of an object: empty in the game.
    template <typename T>
    static std::string GetPathFromObject(const T& /*obj*/) {
        return {};
    }
};

}  // namespace kyv::ReUtilities
