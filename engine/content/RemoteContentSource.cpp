/*
 * Serves assets out of zip packs listed in a JSON catalogue, each unpacked into a cache folder
 * found by its SHA-256 hash. A catalogue comes from the cache at start or from the host later, and
 * FindPack maps an address to its pack. DownloadDependenciesAsync requests a pack, FinishPack
 * hands the body to a worker thread, and the dispatcher brings the result back to CompletePack,
 * which finishes the waiting handles. Contains and Read answer from what is already held and start
 * no download. The maps and sets that tie these steps together are keyed by pack hash, and the
 * worker leaves them alone.
 */
#include "engine/content/RemoteContentSource.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <fstream>
#include <iterator>

#include "engine/content/ZipPackExtractor.h"
#include "engine/core/JsonFieldReader.h"
#include "engine/log/Log.h"

namespace eng {

namespace {

// Host paths from the catalogue become part of a request address: only plain path
// characters are let through, so a catalogue cannot add a query, a fragment or another host.
bool IsPlainHostPath(const std::string& path) {
    // The character test below lets '.' and '/' through, so "../x" or "/x" has to be stopped here.
    // A '%' fails the character test, which keeps out escaped forms such as "%2e%2e".
    if (!IsSafeContentAddress(path)) {
        return false;
    }
    for (char c : path) {
        bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                     c == '/' || c == '_' || c == '-' || c == '.';
        if (!plain) {
            return false;
        }
    }
    return true;
}

double Mebibytes(std::uint64_t bytes) {
    return static_cast<double>(bytes) / (1024.0 * 1024.0);
}

std::shared_ptr<AsyncOperationState> NewState(const std::string& address) {
    auto state = std::make_shared<AsyncOperationState>();
    state->address = address;
    return state;
}

// A transport error takes precedence over the status; an answered request gives, for instance,
// "status 404".
std::string FailureText(const HttpResponse& response) {
    if (response.error != HttpError::None) {
        return std::string(HttpErrorName(response.error)) + ": " + response.errorMessage;
    }
    return "status " + std::to_string(response.status);
}

}  // namespace

// The error text itself carries the distinction: FinishPack puts kNoConnection in front when the
// request ended in an HttpError. Searching back from position 0 can match at the very start alone,
// so the prefix must stay first in that message.
bool RemoteContentSource::IsConnectionFailure(const std::string& error) {
    return error.rfind(kNoConnection, 0) == 0;
}

// One download shared by everyone who asks for the same pack. States in `waiting` are finished
// with its result, while those in `tracking` just have their progress updated. The request is kept
// so that the destructor can cancel it.
struct RemoteContentSource::PendingDownload {
    std::uint64_t size = 0;
    std::vector<std::shared_ptr<AsyncOperationState>> waiting;
    std::vector<std::shared_ptr<AsyncOperationState>> tracking;
    HttpRequestHandle request;
};

// The cache reads options_, because the parameter has been moved from by then; options_ must
// therefore be declared before cache_ in the class.
RemoteContentSource::RemoteContentSource(HttpClient& client, MainThreadDispatcher& dispatcher,
                                         RemoteContentOptions options)
    : client_(client),
      dispatcher_(dispatcher),
      options_(std::move(options)),
      cache_(options_.cacheRoot) {}

RemoteContentSource::~RemoteContentSource() {
    // Downloads still in flight end as failures, so that nothing waits on them for ever
    // (and what waits on them is let go).
    auto pending = std::move(pending_);
    // The loop walks a local map, so a callback that runs during Cancel or Finish cannot change
    // the map under it.
    for (auto& [hash, download] : pending) {
        download->request.Cancel();
        for (auto& state : download->waiting) {
            state->Finish(nullptr, AsyncOperationStatus::Failed, "content source is gone");
        }
    }
    // Destroying a joinable std::thread ends the program, so each one is joined, and destruction
    // can last as long as a hash check and an unpacking. The dispatcher must still exist here,
    // since the workers post to it; their results are dropped later because alive_ has expired.
    for (auto& [hash, unpacker] : unpackers_) {
        unpacker.join();
    }
}

HttpRequestHandle RemoteContentSource::Get(const std::string& path,
                                           std::function<void(const HttpProgress&)> progress,
                                           std::function<void(HttpResponse)> complete) {
    HttpRequest request;
    // Trailing slashes are removed so that exactly one separates host and path: "host//" and
    // "a/b.zip" give "host/a/b.zip". The path is appended as it stands, without escaping.
    std::string base = options_.address;
    while (!base.empty() && base.back() == '/') {
        base.pop_back();
    }
    request.url = base + "/" + path;
    request.timeout = options_.timeout;
    request.lowSpeedBytesPerSecond = options_.lowSpeedBytesPerSecond;
    request.lowSpeedTime = options_.lowSpeedTime;
    // Catalogue and hash requests pass through here too, so the pack limit also bounds them.
    request.maxBytes = options_.maxPackBytes;
    request.maxRedirects = 3;
    if (hook_) {
        hook_(request);
    }
    return client_.Send(std::move(request), {std::move(progress), std::move(complete)});
}

AsyncOperationHandle<bool> RemoteContentSource::InitializeAsync() {
    auto state = NewState("initialize");
    std::error_code error;
    // The result of creating the folder is not looked at; the is_directory test below decides, and
    // it also accepts a folder that was there before.
    std::filesystem::create_directories(cache_.root(), error);
    if (cache_.root().empty() || !std::filesystem::is_directory(cache_.root(), error)) {
        state->Finish(nullptr, AsyncOperationStatus::Failed, "no cache folder");
        return AsyncOperationHandle<bool>(state);
    }
    // A missing or unreadable cached catalogue does not fail the start. The source then has no
    // packs until a catalogue is fetched.
    if (auto text = cache_.CurrentCatalogue()) {
        std::string parseError;
        if (!TakeCatalogue(*text, parseError)) {
            Log::WarningF("Content: cached catalogue unreadable: {}", parseError);
        }
    }
    state->Finish(std::make_shared<bool>(true), AsyncOperationStatus::Succeeded, {});
    return AsyncOperationHandle<bool>(state);
}

// Replaces the catalogue as a whole or leaves the former one untouched. Text of the wrong shape is
// an error, but a bad entry is merely skipped, so one faulty theme does not hide the others.
bool RemoteContentSource::TakeCatalogue(const std::string& text, std::string& error) {
    // With exceptions turned off, a syntax error yields a discarded value, which is_object() turns
    // down like any other wrong shape.
    nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
    if (!json.is_object() || !json.contains("remoteThemeList") ||
        !json["remoteThemeList"].is_array()) {
        error = "not a content catalogue";
        return false;
    }
    std::vector<RemotePack> packs;
    std::size_t index = 0;
    for (const auto& entry : json["remoteThemeList"]) {
        JsonFieldReader fields(entry, fmt::format("Content: catalogue entry {}", index++));
        std::string reference;
        RemotePack pack;
        fields.Read("remoteReference", reference)
            .Read("pack", pack.path)
            .Read("hash", pack.hash)
            .Read("size", pack.size);
        // The slash is required because the folder is cut just after it: with npos, the length
        // npos + 1 wraps to 0, and an empty folder would be a prefix of every address.
        auto slash = reference.rfind('/');
        if (fields.Ok() && (!IsSafeContentAddress(reference) || slash == std::string::npos)) {
            fields.Refuse("unusable theme address");
        }
        if (fields.Ok() && !IsPlainHostPath(pack.path)) {
            fields.Refuse("unusable pack path");
        }
        if (fields.Ok() && !ContentCache::IsHash(pack.hash)) {
            fields.Refuse("no pack hash");
        }
        if (!fields.Accept()) {
            continue;
        }
        // The closing slash is kept: "themes/sea/MergeData.json" gives "themes/sea/", which does
        // not match "themes/seaside/a.png" in FindPack.
        pack.folder = reference.substr(0, slash + 1);
        packs.push_back(std::move(pack));
    }
    // The text is kept byte for byte because its hash is compared with the host's and Read serves
    // it as an asset. Replacing packs_ invalidates pointers that FindPack returned earlier.
    catalogueText_ = text;
    packs_ = std::move(packs);
    return true;
}

// Finishes `state` once on whichever path is taken. An empty expectedHash skips the comparison, as
// EnsureCatalogue does when it has no hash at hand.
void RemoteContentSource::FetchCatalogue(const std::string& expectedHash,
                                         const std::shared_ptr<AsyncOperationState>& state) {
    std::weak_ptr<int> alive = alive_;
    Get(options_.catalogueAddress, {}, [this, alive, expectedHash, state](HttpResponse response) {
        // The callback holds a plain `this`, so alive must be tested before any member is used.
        if (alive.expired()) {
            state->Finish(nullptr, AsyncOperationStatus::Failed, "content source is gone");
            return;
        }
        if (!response.Ok()) {
            state->Finish(nullptr, AsyncOperationStatus::Failed,
                          "catalogue download failed: " + FailureText(response));
            return;
        }
        // The received bytes are hashed before they are parsed, so a mismatch leaves the present
        // catalogue in place.
        if (!expectedHash.empty() && Sha256Hex(response.body) != expectedHash) {
            state->Finish(nullptr, AsyncOperationStatus::Failed,
                          "catalogue does not match its hash");
            return;
        }
        std::string error;
        if (!TakeCatalogue(response.body, error)) {
            state->Finish(nullptr, AsyncOperationStatus::Failed, error);
            return;
        }
        // A failed store costs nothing in this run, as the catalogue is already in memory; hence a
        // warning and still a success.
        if (!cache_.StoreCatalogue(response.body)) {
            Log::Warning("Content: the catalogue could not be kept in the cache");
        }
        state->Finish(std::make_shared<bool>(true), AsyncOperationStatus::Succeeded, {});
    });
}

AsyncOperationHandle<RemoteContentSource::CatalogueIds>
RemoteContentSource::CheckForCatalogUpdates() {
    auto state = NewState(options_.catalogueHashAddress);
    std::weak_ptr<int> alive = alive_;
    Get(options_.catalogueHashAddress, {}, [this, alive, state](HttpResponse response) {
        if (alive.expired() || !response.Ok()) {
            state->Finish(nullptr, AsyncOperationStatus::Failed,
                          alive.expired() ? "content source is gone"
                                          : "catalogue check failed: " + FailureText(response));
            return;
        }
        // Takes the first line: "abc\r\n" gives "abc", and a body without a line break is taken
        // whole. If the result is not a hash, the check succeeds with an empty list.
        std::string remote = response.body.substr(0, response.body.find_first_of("\r\n"));
        auto ids = std::make_shared<CatalogueIds>();
        if (ContentCache::IsHash(remote) && remote != Sha256Hex(catalogueText_)) {
            ids->push_back(kCatalogueId);
        }
        state->Finish(ids, AsyncOperationStatus::Succeeded, {});
    });
    return AsyncOperationHandle<CatalogueIds>(state);
}

// Makes two requests in a row with one state: first the hash, then, from its callback, the
// catalogue. If the host changes the catalogue between the two, the hashes differ and the update
// fails with the former catalogue kept. Without the catalogue's id in `ids`, nothing is requested
// and the handle succeeds at once.
AsyncOperationHandle<bool> RemoteContentSource::UpdateCatalogs(const CatalogueIds& ids) {
    auto state = NewState(options_.catalogueAddress);
    bool known = false;
    for (const auto& id : ids) {
        known = known || id == kCatalogueId;
    }
    if (!known) {
        state->Finish(std::make_shared<bool>(true), AsyncOperationStatus::Succeeded, {});
        return AsyncOperationHandle<bool>(state);
    }
    // The catalogue is taken only when it matches the hash the host gives for it.
    std::weak_ptr<int> alive = alive_;
    Get(options_.catalogueHashAddress, {}, [this, alive, state](HttpResponse response) {
        if (alive.expired() || !response.Ok()) {
            state->Finish(nullptr, AsyncOperationStatus::Failed,
                          alive.expired() ? "content source is gone"
                                          : "catalogue update failed: " + FailureText(response));
            return;
        }
        std::string hash = response.body.substr(0, response.body.find_first_of("\r\n"));
        if (!ContentCache::IsHash(hash)) {
            state->Finish(nullptr, AsyncOperationStatus::Failed, "catalogue hash unreadable");
            return;
        }
        FetchCatalogue(hash, state);
    });
    return AsyncOperationHandle<bool>(state);
}

// Any catalogue already held is good enough here, even if the host has a newer one; finding that
// out is left to CheckForCatalogUpdates.
AsyncOperationHandle<bool> RemoteContentSource::EnsureCatalogue() {
    auto state = NewState(options_.catalogueAddress);
    if (!catalogueText_.empty()) {
        state->Finish(std::make_shared<bool>(true), AsyncOperationStatus::Succeeded, {});
    } else {
        FetchCatalogue({}, state);
    }
    return AsyncOperationHandle<bool>(state);
}

// The first pack in catalogue order whose folder is a prefix of the address wins. The pointer
// leads into packs_ and holds until the next TakeCatalogue succeeds.
const RemotePack* RemoteContentSource::FindPack(const std::string& address) const {
    if (!IsSafeContentAddress(address)) {
        return nullptr;
    }
    for (const RemotePack& pack : packs_) {
        if (address.compare(0, pack.folder.size(), pack.folder) == 0) {
            return &pack;
        }
    }
    return nullptr;
}

// Zero means nothing to download, which covers an address outside the catalogue as well as a ready
// pack. Otherwise it is the size the catalogue states, not one measured.
std::uint64_t RemoteContentSource::GetDownloadSize(const std::string& address) const {
    const RemotePack* pack = FindPack(address);
    return pack == nullptr || PackReady(pack->hash) ? 0 : pack->size;
}

// Checks the files on disk until they are found intact, then answers from verified_, so repeated
// reads stay cheap. A failed check is not remembered and is made again on the next call. Though
// const, a first success also marks the pack as in use and renews its place in the eviction order.
bool RemoteContentSource::PackReady(const std::string& hash) const {
    if (verified_.count(hash) != 0) {
        return true;
    }
    if (cache_.CheckPack(hash) != ContentCache::PackState::Intact) {
        return false;
    }
    verified_.insert(hash);
    inUse_.insert(hash);
    cache_.TouchPack(hash);
    return true;
}

// Shields a pack from EvictOverBound, whether or not it has been downloaded yet. An unknown
// address is ignored.
void RemoteContentSource::Keep(const std::string& address) {
    if (const RemotePack* pack = FindPack(address)) {
        inUse_.insert(pack->hash);
    }
}

// Drops packs from the front of the list until the total fits, so it relies on ListPacks giving
// the least recently used first. With a bound of 100 and packs of 50, 40 and 30, dropping the
// first leaves 70 and the loop stops; were the first in use, the second would go and leave 80.
void RemoteContentSource::EvictOverBound() {
    std::vector<ContentCache::CachedPack> cached = cache_.ListPacks();
    std::uint64_t total = 0;
    for (const auto& pack : cached) {
        total += pack.bytes;
    }
    for (const auto& pack : cached) {
        if (total <= options_.maxCacheBytes) {
            return;
        }
        // Packs in use may still be read from, and a pending one may be in the middle of
        // unpacking.
        if (inUse_.count(pack.hash) != 0 || pending_.count(pack.hash) != 0) {
            continue;
        }
        cache_.DropPack(pack.hash);
        verified_.erase(pack.hash);
        total -= pack.bytes;
        Log::InfoF(
            "Content: cached pack {} removed, the least recently used one (the cache "
            "is over {:.1f} MiB)",
            pack.hash, Mebibytes(options_.maxCacheBytes));
    }
    // The loop tests the total before each drop, so it has to be tested again after the last pack.
    if (total > options_.maxCacheBytes) {
        Log::WarningF("Content: the cache holds {:.1f} MiB, over its {:.1f} MiB, all of it in use",
                      Mebibytes(total), Mebibytes(options_.maxCacheBytes));
    }
}

AsyncOperationHandle<bool> RemoteContentSource::DownloadDependenciesAsync(
    const std::string& address) {
    auto state = NewState(address);
    const RemotePack* pack = FindPack(address);
    if (pack == nullptr) {
        state->Finish(nullptr, AsyncOperationStatus::Failed, "not in the catalogue: " + address);
        return AsyncOperationHandle<bool>(state);
    }
    // The hash is copied because the callbacks outlive this call, while the pack pointer may not
    // survive a catalogue update.
    const std::string hash = pack->hash;
    // Marked before the download starts, so that another pack completing meanwhile, or this one
    // completing, does not evict it.
    inUse_.insert(hash);
    if (PackReady(hash)) {
        state->Finish(std::make_shared<bool>(true), AsyncOperationStatus::Succeeded, {});
        return AsyncOperationHandle<bool>(state);
    }
    std::string problem;
    // The pending test comes first: a folder still being unpacked could look damaged, and dropping
    // it would pull files from under the worker.
    if (pending_.find(hash) == pending_.end() &&
        cache_.CheckPack(hash, &problem) == ContentCache::PackState::Damaged) {
        // A pack changed after it was unpacked (a file removed or cut short) is fetched anew.
        Log::WarningF("Content: cached pack {} is damaged ({}); it is downloaded again", hash,
                      problem);
        cache_.DropPack(hash);
    }
    // A second request for the same pack joins the running download, so one transfer finishes both
    // handles.
    if (auto joined = pending_.find(hash); joined != pending_.end()) {
        joined->second->waiting.push_back(state);
        return AsyncOperationHandle<bool>(state);
    }
    auto download = std::make_shared<PendingDownload>();
    download->size = pack->size;
    download->waiting.push_back(state);
    // Registered before the request is sent, because FinishPack ignores a hash that is not
    // pending.
    pending_[hash] = download;
    std::weak_ptr<int> alive = alive_;
    // The download owns the request handle, so a strong pointer in the request's callback could
    // keep both alive for ever.
    std::weak_ptr<PendingDownload> weak = download;
    download->request = Get(
        pack->path,
        [weak](const HttpProgress& progress) {
            auto running = weak.lock();
            if (!running) {
                return;
            }
            // The catalogue's size stands in when the response gives no total: 3 bytes received of
            // a listed 4 make 0.75.
            std::uint64_t total = progress.total > 0 ? progress.total : running->size;
            float fraction = total > 0 ? static_cast<float>(static_cast<double>(progress.received) /
                                                            static_cast<double>(total))
                                       : 0.0f;
            // Receiving everything would give 1.0, but the hash check and the unpacking are still
            // to come, so progress stops at 0.99 until then.
            fraction = std::min(fraction, 0.99f);
            for (auto& waiting : running->waiting) {
                waiting->progress = fraction;
            }
            for (auto& tracking : running->tracking) {
                tracking->progress = fraction;
            }
        },
        [this, alive, hash](HttpResponse response) {
            if (!alive.expired()) {
                FinishPack(hash, std::move(response));
            }
        });
    return AsyncOperationHandle<bool>(state);
}

void RemoteContentSource::FinishPack(const std::string& hash, HttpResponse response) {
    if (pending_.find(hash) == pending_.end()) {
        return;
    }
    if (!response.Ok()) {
        CompletePack(hash,
                     (response.error != HttpError::None ? kNoConnection
                                                        : std::string("pack download failed: ")) +
                         FailureText(response));
        return;
    }
    // The check and the unpacking read only the body and write only below the pack's own
    // cache folder; the result comes back through the dispatcher.
    auto body = std::make_shared<std::string>(std::move(response.body));
    std::optional<std::filesystem::path> folder = cache_.PackFolder(hash);
    std::weak_ptr<int> alive = alive_;
    MainThreadDispatcher& dispatcher = dispatcher_;
    // The worker has its own copy of the cache object and uses `this` solely to pass it on to the
    // posted call.
    ContentCache cache = cache_;
    // Assigning over a joinable thread would end the program. That is avoided because a hash has
    // one pending download at a time, and CompletePack joins and erases the thread before it
    // removes the pending entry.
    unpackers_[hash] = std::thread([this, alive, &dispatcher, hash, body, folder, cache]() mutable {
        std::string error;
        std::error_code fsError;
        if (Sha256Hex(*body) != hash) {
            error = "pack does not match its hash";
        } else if (!folder) {
            error = "pack refused: no cache folder";
        } else if (!std::filesystem::is_directory(*folder, fsError)) {
            std::string extractError;
            std::vector<PackFile> files;
            if (!ExtractZipPack(*body, *folder, extractError, {}, &files)) {
                error = "pack refused: " + extractError;
            } else if (!cache.RecordPack(hash, files)) {
                // An unpacked pack without a recorded file list is dropped again instead of being
                // kept.
                error = "pack refused: its file list cannot be written";
                cache.DropPack(hash);
            }
        }
        // The alive test is made inside the posted call, on the dispatcher's thread. With the
        // source destroyed on that same thread, it cannot vanish between the test and the use.
        dispatcher.Post([this, alive, hash, error] {
            if (!alive.expired()) {
                CompletePack(hash, error);
            }
        });
    });
}

// Reached straight from FinishPack when the download failed, with no thread to join, or from the
// worker's post. An empty `error` means success.
void RemoteContentSource::CompletePack(const std::string& hash, const std::string& error) {
    if (auto unpacker = unpackers_.find(hash); unpacker != unpackers_.end()) {
        // Posting is the worker's last act, so this join waits for little more than its return.
        unpacker->second.join();
        unpackers_.erase(unpacker);
    }
    auto found = pending_.find(hash);
    if (found == pending_.end()) {
        return;
    }
    // The local pointer keeps the waiting list alive past the erase. Erasing before the handles
    // finish means that a callback asking for the pack again does not join a download that is
    // already over.
    std::shared_ptr<PendingDownload> download = found->second;
    pending_.erase(found);
    if (!error.empty()) {
        Log::ErrorF("Content: {}", error);
    } else {
        verified_.insert(hash);
        cache_.TouchPack(hash);
        // Runs once the new pack is on disk and counts towards the total; its inUse_ mark keeps it
        // from being chosen.
        EvictOverBound();
    }
    for (auto& state : download->waiting) {
        if (error.empty()) {
            state->Finish(std::make_shared<bool>(true), AsyncOperationStatus::Succeeded, {});
        } else {
            state->Finish(nullptr, AsyncOperationStatus::Failed, error);
        }
    }
}

// Attaches to a download already pending, so it has to be called after DownloadDependenciesAsync;
// otherwise nothing is attached. The state gets progress up to 0.99 and is not finished here,
// which remains its owner's task.
void RemoteContentSource::TrackProgress(const std::string& address,
                                        const std::shared_ptr<AsyncOperationState>& state) {
    const RemotePack* pack = FindPack(address);
    if (pack == nullptr) {
        return;
    }
    if (auto download = pending_.find(pack->hash); download != pending_.end()) {
        download->second->tracking.push_back(state);
    }
}

// The catalogue has an address of its own and is answered from memory, before any pack is
// searched. For other addresses the first call may check a whole pack on disk through PackReady.
bool RemoteContentSource::Contains(const std::string& address) const {
    if (address == options_.catalogueAddress) {
        return !catalogueText_.empty();
    }
    const RemotePack* pack = FindPack(address);
    if (pack == nullptr || !PackReady(pack->hash)) {
        return false;
    }
    std::error_code error;
    return std::filesystem::is_regular_file(*cache_.PackFolder(pack->hash) / address, error);
}

std::optional<std::vector<std::uint8_t>> RemoteContentSource::Read(
    const std::string& address) const {
    if (address == options_.catalogueAddress) {
        if (catalogueText_.empty()) {
            return std::nullopt;
        }
        return std::vector<std::uint8_t>(catalogueText_.begin(), catalogueText_.end());
    }
    // Contains has already screened the address and found a ready pack, so FindPack cannot return
    // null below.
    if (!Contains(address)) {
        return std::nullopt;
    }
    std::ifstream stream(*cache_.PackFolder(FindPack(address)->hash) / address, std::ios::binary);
    if (!stream) {
        return std::nullopt;
    }
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(stream)),
                                    std::istreambuf_iterator<char>());
    return bytes;
}

}  // namespace eng
