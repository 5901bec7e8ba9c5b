// A PNG picture: the header check and the decoder every downloaded picture goes through.
#include <vector>

#include "engine/render/PictureLimits.h"
#include "engine/render/Texture.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    mj_fuzz::QuietLogs();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::vector<std::uint8_t> bytes(data, data + size);
    const auto stated = eng::ReadPngSize(bytes.data(), bytes.size());
    if (!eng::Texture::CanDecodeOnAnyThread(bytes)) {
        return 0;
    }
    const auto texture = eng::Texture::LoadFromMemory(bytes, "fuzz");
    if (texture) {
        // A decoded picture is the size its header states, within the bound.
        if (!stated || texture->width() != stated->width || texture->height() != stated->height ||
            !eng::PictureSizeProblem(*stated).empty() ||
            texture->pixels().size() != static_cast<std::size_t>(texture->width()) *
                                            static_cast<std::size_t>(texture->height()) * 4u) {
            std::abort();
        }
    }
    return 0;
}
