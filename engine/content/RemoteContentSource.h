#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "engine/content/AsyncOperationHandle.h"
#include "engine/content/ContentCache.h"
#include "engine/content/ContentLoader.h"
#include "engine/content/IContentSource.h"
#include "engine/net/HttpClient.h"

namespace eng {

struct RemoteContentOptions {
    // The content host, "https://host[:port]" (plain http only for a loopback host).
    std::string address;
    // The cache folder; ContentCache::DefaultRoot() in the game, a temporary folder in tests.
    std::filesystem::path cacheRoot;
    // The catalogue and the file that holds its SHA-256, below the address.
    std::string catalogueAddress = "RemoteCollectionConfig.json";
    std::string catalogueHashAddress = "RemoteCollectionConfig.hash";
    std::chrono::milliseconds timeout{120'000};
    // A transfer slower than this many bytes a second for `lowSpeedTime` is given up (a host
    // that trickles or stops answering), whatever is left of `timeout`.
    std::size_t lowSpeedBytesPerSecond = 1024;
    std::chrono::seconds lowSpeedTime{10};
    std::size_t maxPackBytes = 64u * 1024u * 1024u;
    // The unpacked packs kept together; past it the least recently used packs that this run
    // has not used (nor been asked to keep) are removed.
    std::uint64_t maxCacheBytes = 512u * 1024u * 1024u;
};

// One downloadable pack of the catalogue: the address folder it serves ("themes/sea/"), where
// it lies on the host, its SHA-256 and its size.
struct RemotePack {
    std::string folder;
    std::string path;
    std::string hash;
    std::uint64_t size = 0;
};

// The remote side of the content service: the catalogue of downloadable packs, kept in the
// local cache with the packs it names. It checks for and takes catalogue updates, tells the
// download size of an address, downloads the pack that holds an address (with progress),
// checks it against the catalogue's hash and unpacks it into the cache, and serves the
// cached files as a content source — also after a restart without the network. Every
// request passes the request hook before it is sent. Main thread only; results come through
// the dispatcher (the HTTP client's), which must outlive the source. A downloaded pack is
// checked and unpacked on a worker thread, so the frame loop does not stall on it.
class RemoteContentSource : public IContentSource {
  public:
    using RequestHook = std::function<void(HttpRequest& request)>;
    using CatalogueIds = std::vector<std::string>;

    // Failures where no whole answer came from the host (no connection, a time-out, a
    // connection lost halfway) start their error text with this; a refused or damaged pack
    // does not.
    static constexpr const char* kNoConnection = "no connection: ";
    static bool IsConnectionFailure(const std::string& error);

    // The id of the one catalogue this source keeps.
    static constexpr const char* kCatalogueId = "RemoteCollectionConfig";

    RemoteContentSource(HttpClient& client, MainThreadDispatcher& dispatcher,
                        RemoteContentOptions options);
    ~RemoteContentSource() override;

    void SetRequestHook(RequestHook hook) { hook_ = std::move(hook); }
    const RemoteContentOptions& options() const { return options_; }
    const ContentCache& cache() const { return cache_; }

    // Takes up the cached catalogue, if any. Fails only when the cache cannot be made.
    AsyncOperationHandle<bool> InitializeAsync();
    // The ids of the catalogues whose remote copy differs from the cached one.
    AsyncOperationHandle<CatalogueIds> CheckForCatalogUpdates();
    // Downloads the named catalogues and makes them current.
    AsyncOperationHandle<bool> UpdateCatalogs(const CatalogueIds& ids);
    // Succeeds at once with a cached catalogue, else downloads it.
    AsyncOperationHandle<bool> EnsureCatalogue();
    // Downloads the pack that holds `address` into the cache (at once when it is there).
    AsyncOperationHandle<bool> DownloadDependenciesAsync(const std::string& address);
    // Bytes still to download for `address`: 0 when cached or not in the catalogue.
    std::uint64_t GetDownloadSize(const std::string& address) const;
    // Downloads the dependencies of `address`, then loads it through `loader`; progress
    // runs over the download.
    template <typename T>
    AsyncOperationHandle<T> LoadAssetAsync(ContentLoader& loader, const std::string& address) {
        auto state = std::make_shared<AsyncOperationState>();
        state->address = address;
        auto download = DownloadDependenciesAsync(address);
        TrackProgress(address, state);
        download.Completed([state, &loader, address](const AsyncOperationHandle<bool>& done) {
            if (done.Status() != AsyncOperationStatus::Succeeded) {
                state->Finish(nullptr, AsyncOperationStatus::Failed, done.OperationException());
                return;
            }
            loader.LoadAssetAsync<T>(address).Completed(
                [state](const AsyncOperationHandle<T>& load) {
                    state->Finish(load.state()->result, load.Status(), load.OperationException());
                });
        });
        return AsyncOperationHandle<T>(state);
    }

    // Keeps the pack of `address` in the cache for this run, also when the cache is over its
    // bound (the themes on the player's board).
    void Keep(const std::string& address);

    const std::vector<RemotePack>& packs() const { return packs_; }
    // The pack whose folder holds `address`, or nothing.
    const RemotePack* FindPack(const std::string& address) const;

    bool Contains(const std::string& address) const override;
    std::optional<std::vector<std::uint8_t>> Read(const std::string& address) const override;
    std::string Describe() const override { return "remote content cache"; }

  private:
    struct PendingDownload;

    // Sends a GET for a path below the address through the request hook.
    HttpRequestHandle Get(const std::string& path,
                          std::function<void(const HttpProgress&)> progress,
                          std::function<void(HttpResponse)> complete);
    // Parses a catalogue text into the pack list; false when it is not a catalogue.
    bool TakeCatalogue(const std::string& text, std::string& error);
    void FetchCatalogue(const std::string& expectedHash,
                        const std::shared_ptr<AsyncOperationState>& state);
    void FinishPack(const std::string& hash, HttpResponse response);
    // Ends the download of the pack with `error` (empty: success) on the main thread.
    void CompletePack(const std::string& hash, const std::string& error);
    // Whether the pack is in the cache and whole (checked once a run, against the file list
    // written when it was unpacked).
    bool PackReady(const std::string& hash) const;
    // Removes least recently used packs while the cache is over its bound.
    void EvictOverBound();
    // Lets the progress of the download in flight for `address` reach `state` too.
    void TrackProgress(const std::string& address,
                       const std::shared_ptr<AsyncOperationState>& state);

    HttpClient& client_;
    MainThreadDispatcher& dispatcher_;
    RemoteContentOptions options_;
    ContentCache cache_;
    RequestHook hook_;
    std::string catalogueText_;
    std::vector<RemotePack> packs_;
    // Downloads in flight by pack hash; later asks for the same pack join the first.
    std::map<std::string, std::shared_ptr<PendingDownload>> pending_;
    // The threads that check and unpack packs, by pack hash; joined when their pack is done
    // and when the source goes.
    std::map<std::string, std::thread> unpackers_;
    // Packs found whole in the cache this run, and packs this run uses or keeps (never
    // evicted).
    mutable std::set<std::string> verified_;
    mutable std::set<std::string> inUse_;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace eng
