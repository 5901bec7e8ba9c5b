// The theme catalogue: a downloaded content catalogue as the cache hands it to the remote
// content source at start-up, and the same text read as the game's remote theme list and as
// a built-in catalogue.
#include <memory>
#include <nlohmann/json.hpp>

#include "engine/content/ContentCache.h"
#include "engine/content/ContentLoader.h"
#include "engine/content/IContentSource.h"
#include "engine/content/RemoteContentSource.h"
#include "engine/core/MainThreadDispatcher.h"
#include "engine/net/HttpClient.h"
#include "fuzz/FuzzSupport.h"
#include "game/board/catalogue/CatalogueReader.h"

namespace {

struct Service {
    eng::MainThreadDispatcher dispatcher;
    eng::HttpClient client{dispatcher};
    std::shared_ptr<eng::ContentLoader> loader = std::make_shared<eng::ContentLoader>(dispatcher);
};

Service& Shared() {
    static Service service;
    return service;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    mj_fuzz::QuietLogs();
    Shared();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(mj_fuzz::AsText(data, size));
    mj_fuzz::ClearScratch();
    eng::ContentCache cache(mj_fuzz::ScratchFolder());
    if (!cache.StoreCatalogue(text)) {
        return 0;
    }
    {
        Service& service = Shared();
        eng::RemoteContentSource source(service.client, service.dispatcher,
                                        {"http://127.0.0.1:1", mj_fuzz::ScratchFolder()});
        source.InitializeAsync();
        // Every pack taken names a safe folder, a plain host path and a hash.
        for (const eng::RemotePack& pack : source.packs()) {
            if (!eng::ContentCache::IsHash(pack.hash) ||
                !eng::IsSafeContentAddress(pack.folder + "x") ||
                !eng::IsSafeContentAddress(pack.path) ||
                source.FindPack(pack.folder + "x") == nullptr) {
                std::abort();
            }
        }
    }
    const nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
    if (json.is_object()) {
        (void)kyv::CatalogueReader::ReadRemoteCollectionConfig(json);
        (void)kyv::CatalogueReader::ReadCollectionConfig(json, Shared().loader);
    }
    return 0;
}
