#pragma once

#include <memory>

#include "engine/core/MainThreadDispatcher.h"
#include "engine/scene/Component.h"

namespace eng {
class ContentLoader;
class HttpClient;
class RemoteContentSource;
}  // namespace eng

namespace kyv {

class CollectionConfig;

// The board's content side for the whole run: the theme catalogue, the loader that serves
// built-in and downloaded themes, and the HTTP client of the content host. Loads and
// downloads report back through its own dispatcher, which it drains every frame.
class BoardContent : public eng::Component {
  public:
    BoardContent();
    ~BoardContent() override;

    // Opens the built-in catalogue and the content host's source; false when the catalogue
    // cannot be read (the board then has no themes).
    bool Open();

    const std::shared_ptr<CollectionConfig>& catalogue() const { return catalogue_; }
    const std::shared_ptr<eng::ContentLoader>& loader() const { return loader_; }
    const std::shared_ptr<eng::RemoteContentSource>& remote() const { return remote_; }

  protected:
    void Update() override;

  private:
    eng::MainThreadDispatcher dispatcher_;
    std::unique_ptr<eng::HttpClient> client_;
    std::shared_ptr<eng::ContentLoader> loader_;
    std::shared_ptr<eng::RemoteContentSource> remote_;
    std::shared_ptr<CollectionConfig> catalogue_;
};

}  // namespace kyv
