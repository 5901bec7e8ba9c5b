/*
 * Resolves a resource path to a ".png" file, loads it through the engine and names the texture
 * after the resource path.
 */
#include "game/core/resources/EngineLoadResource.h"

#include <system_error>

#include "engine/render/Texture.h"
#include "game/core/resources/BuiltInResources.h"

namespace kyv {

std::shared_ptr<eng::Texture> EngineLoadResource::LoadTexture2D(const std::string& path) {
    const auto file = BuiltInResources::Resolve(path, ".png");
    std::error_code error;
    // With the error code, a failed file query counts as missing instead of throwing.
    if (!file || !std::filesystem::is_regular_file(*file, error)) {
        return nullptr;
    }
    std::shared_ptr<eng::Texture> texture = eng::Texture::Load(*file);
    if (texture) {
        texture->SetName(path);
    }
    return texture;
}

}  // namespace kyv
