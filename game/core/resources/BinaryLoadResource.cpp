/*
 * Turns a resource path into a texture by resolving it to a ".bytes" file, reading that file whole
 * into memory and handing the buffer to the engine for decoding.
 */
#include "game/core/resources/BinaryLoadResource.h"

#include <cstdint>
#include <fstream>
#include <iterator>
#include <vector>

#include "engine/render/Texture.h"
#include "game/core/resources/BuiltInResources.h"

namespace kyv {

std::shared_ptr<eng::Texture> BinaryLoadResource::LoadTexture2D(const std::string& path) {
    const auto file = BuiltInResources::Resolve(path, ".bytes");
    if (!file) {
        return nullptr;
    }
    std::ifstream in(*file, std::ios::binary);
    if (!in) {
        return nullptr;
    }
    // The extra parentheses around the first argument keep this line from being parsed as a
    // function declaration.
    const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                          std::istreambuf_iterator<char>());
    if (bytes.empty()) {
        return nullptr;
    }
    return eng::Texture::LoadFromMemory(bytes, path);
}

}  // namespace kyv
