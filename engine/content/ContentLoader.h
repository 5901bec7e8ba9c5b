#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <utility>
#include <vector>

#include "engine/content/AsyncOperationHandle.h"
#include "engine/content/IContentSource.h"
#include "engine/core/MainThreadDispatcher.h"

namespace eng {

class Sprite;

// A text asset (a record written as JSON, for instance).
struct TextAsset {
    std::string text;
};

// Loads addressed assets on demand and releases them. Sources are asked in the order they
// were added; the first that holds an address serves it. A load returns a handle at once and
// finishes when the main-thread dispatcher next drains; assets are decoded by the decoder
// registered for their type (text, textures and sprites are built in). A loaded asset is
// kept while any handle to it is unreleased. Main thread only.
class ContentLoader {
  public:
    // Makes an asset of the type from its bytes; returns nothing and sets `error` on failure.
    // `loader` reads further files the asset needs (a sprite's sidecar, say).
    template <typename T>
    using Decoder = std::function<std::shared_ptr<T>(const std::string& address,
                                                     const std::vector<std::uint8_t>& bytes,
                                                     ContentLoader& loader, std::string& error)>;

    explicit ContentLoader(MainThreadDispatcher& dispatcher);

    void AddSource(std::shared_ptr<IContentSource> source);
    const std::vector<std::shared_ptr<IContentSource>>& sources() const { return sources_; }

    template <typename T>
    void RegisterDecoder(Decoder<T> decoder) {
        decoders_[std::type_index(typeid(T))] =
            [decoder = std::move(decoder)](
                const std::string& address, const std::vector<std::uint8_t>& bytes,
                ContentLoader& loader, std::string& error) -> std::shared_ptr<void> {
            return decoder(address, bytes, loader, error);
        };
    }

    // Starts loading the asset at `address` as a T.
    template <typename T>
    AsyncOperationHandle<T> LoadAssetAsync(const std::string& address) {
        return AsyncOperationHandle<T>(Start(std::type_index(typeid(T)), address));
    }
    // Releases the handle's hold on its asset; the handle becomes invalid. An invalid handle
    // is refused with an error log.
    template <typename T>
    void Release(const AsyncOperationHandle<T>& handle) {
        ReleaseState(handle.state(), std::type_index(typeid(T)));
    }

    // Reads and decodes an asset at once, outside the cache (for the parts of an asset that
    // is itself being loaded). Nothing, with `error` set, on failure.
    template <typename T>
    std::shared_ptr<T> LoadNow(const std::string& address, std::string& error) {
        return std::static_pointer_cast<T>(Decode(std::type_index(typeid(T)), address, error));
    }

    // Reads and decodes several sprites at once, outside the cache, as LoadNow<Sprite> would
    // one by one, but with their pictures decoded side by side on several threads. One entry
    // per address, in order; an entry is empty where its sprite failed, and `error` then
    // tells the first failure.
    std::vector<std::shared_ptr<Sprite>> LoadSpritesNow(const std::vector<std::string>& addresses,
                                                        std::string& error);

    // The bytes at an address from the first source that holds it.
    std::optional<std::vector<std::uint8_t>> ReadBytes(const std::string& address) const;
    bool Exists(const std::string& address) const;
    // Whether an asset of that address is held (by any type).
    bool IsLoaded(const std::string& address) const;
    int LoadedCount() const { return static_cast<int>(cache_.size()); }
    // Loads started since creation (cache hits included).
    int StartedLoadCount() const { return startedLoads_; }

  private:
    using AnyDecoder = std::function<std::shared_ptr<void>(
        const std::string&, const std::vector<std::uint8_t>&, ContentLoader&, std::string&)>;
    struct Entry {
        std::shared_ptr<void> asset;
        int holders = 0;
    };
    using Key = std::pair<std::type_index, std::string>;

    std::shared_ptr<AsyncOperationState> Start(std::type_index type, const std::string& address);
    void Run(const std::shared_ptr<AsyncOperationState>& state, std::type_index type);
    std::shared_ptr<void> Decode(std::type_index type, const std::string& address,
                                 std::string& error);
    void ReleaseState(const std::shared_ptr<AsyncOperationState>& state, std::type_index type);
    void RegisterBuiltInDecoders();

    MainThreadDispatcher& dispatcher_;
    std::vector<std::shared_ptr<IContentSource>> sources_;
    std::map<std::type_index, AnyDecoder> decoders_;
    std::map<Key, Entry> cache_;
    int startedLoads_ = 0;
    // Lets posted work notice that the loader is gone.
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace eng
