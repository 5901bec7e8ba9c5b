#include "game/board/scene/BoardContent.h"

#include <cstdlib>

#include "engine/content/ContentCache.h"
#include "engine/content/ContentLoader.h"
#include "engine/content/RemoteContentSource.h"
#include "engine/net/HttpClient.h"
#include "game/board/catalogue/CollectionConfig.h"
#include "game/board/catalogue/ThemeContent.h"
#include "game/core/config/Settings.h"

namespace kyv {

BoardContent::BoardContent() = default;

BoardContent::~BoardContent() {
    // The sources post to the dispatcher and the client: they go first.
    catalogue_.reset();
    remote_.reset();
    loader_.reset();
    client_.reset();
}

bool BoardContent::Open() {
    client_ = std::make_unique<eng::HttpClient>(dispatcher_);
    loader_ = ThemeContent::CreateLoader(dispatcher_, ThemeContent::BuiltInFolder());
    eng::RemoteContentOptions options;
    // A content host started beside the game (scripts/play) is named in the environment;
    // otherwise the setting names a fixed one.
    options.address =
        Settings::GetStringOrEnvironment("contentHostAddress", "MERGEJAR_CONTENT_ADDRESS");
    options.cacheRoot = eng::ContentCache::DefaultRoot();
    remote_ = std::make_shared<eng::RemoteContentSource>(*client_, dispatcher_, options);
    loader_->AddSource(remote_);
    catalogue_ = ThemeContent::LoadCatalogue(loader_);
    return catalogue_ != nullptr;
}

void BoardContent::Update() {
    dispatcher_.Drain();
}

}  // namespace kyv
