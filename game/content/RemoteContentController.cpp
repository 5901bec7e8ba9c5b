/*
 * Downloads themes beyond the built-in ones and adds them to the runtime list of the local
 * catalogue. A pass is a coroutine: it gets the remote list through CheckRemoteList, asks
 * TryLoadThemeData for a theme record, waits for the theme's sticker set and then calls
 * AddToRuntimeTheme. The start-up pass also updates the catalogue, loads the saved board's themes
 * first and works against a deadline; other passes top up the themes, load a single one or load
 * them all. They share the remote list and the load handles, and need Setup to have run.
 */
#include "game/content/RemoteContentController.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <nlohmann/json.hpp>
#include <optional>

#include "engine/async/CoroutineRunner.h"
#include "engine/async/Waits.h"
#include "engine/log/Log.h"
#include "engine/net/BasicAuth.h"
#include "engine/net/HttpAddress.h"
#include "game/board/catalogue/CatalogueReader.h"
#include "game/content/IRemoteContentPopups.h"
#include "game/core/config/Game.h"
#include "game/core/config/Settings.h"
#include "game/core/modules/ModuleProvider.h"
#include "game/core/registry/Pool.h"
#include "game/core/utils/TimeUtils.h"
#include "game/persistence/records/PlayerSecret.h"

namespace kyv {

namespace {

// 3 days x 86,400 seconds x 10,000,000 ticks a second.
constexpr std::int64_t kNewContentInterval = 2592000000000LL;  // three days in ticks

}  // namespace

// Clears a running mark of the controller when a pass's frame ends, unless the controller
// is gone by then.
struct RemoteContentController::ClearOnExit {
    eng::WeakRef<RemoteContentController> owner;
    // A pointer to member lets the same guard serve both _isRunningInitial and
    // _isDownloadingContent.
    bool RemoteContentController::*flag;
    ~ClearOnExit() {
        if (auto* controller = owner.Get()) {
            controller->*flag = false;
        }
    }
};

namespace {

// Waits for the handle, or until `deadline` (when one is set) has passed; the handle is then
// left running. A handle already done does not wait a frame.
template <typename T>
eng::Task<void> WaitDone(
    eng::AsyncOperationHandle<T> handle,
    std::optional<std::chrono::steady_clock::time_point> deadline = std::nullopt) {
    // Polls once a frame, so a passed deadline is noticed at the next frame. A caller that gives a
    // deadline must test IsDone before it reads the status or the result, because the wait can end
    // with the handle still running.
    while (!handle.IsDone() && !(deadline && std::chrono::steady_clock::now() >= *deadline)) {
        co_await eng::NextFrame();
    }
}

constexpr long long kDefaultStartupDeadlineSeconds = 6;
constexpr const char* kPastDeadline = "the start-up deadline passed";

}  // namespace

// Must run before any pass starts. A null loader or remote source is accepted: CheckRemoteList
// then fails with "no content service", and the passes end through their normal failure paths.
void RemoteContentController::Setup(std::shared_ptr<CollectionConfig> collectionConfig,
                                    std::shared_ptr<eng::ContentLoader> loader,
                                    std::shared_ptr<eng::RemoteContentSource> remote) {
    // The passes read the catalogue throughout; without one they work on an empty one.
    localCollectionConfig =
        collectionConfig ? std::move(collectionConfig) : std::make_shared<CollectionConfig>();
    loader_ = std::move(loader);
    remote_ = std::move(remote);
    // Every request of the service carries the token, also those of passes started before
    // the start-up pass (the cheat, the full download).
    if (remote_) {
        remote_->SetRequestHook([this](eng::HttpRequest& request) { AttachAuthHeader(request); });
    }
    if (loader_) {
        CatalogueReader::RegisterDecoders(*loader_, loader_);
        loader_->RegisterDecoder<RemoteCollectionConfig>(
            [](const std::string&, const std::vector<std::uint8_t>& bytes, eng::ContentLoader&,
               std::string& error) -> std::shared_ptr<RemoteCollectionConfig> {
                // With exceptions turned off, malformed bytes parse to a discarded value. The
                // is_object test rejects that as well as valid JSON of another kind, such as an
                // array.
                nlohmann::json json =
                    nlohmann::json::parse(bytes.begin(), bytes.end(), nullptr, false);
                if (!json.is_object()) {
                    error = "unreadable remote theme list";
                    return nullptr;
                }
                return CatalogueReader::ReadRemoteCollectionConfig(json);
            });
    }
}

void RemoteContentController::InitAwake() {
    BaseMono::InitAwake();
    _accessToken = Settings::GetString("testBucketAccessToken");
}

// Gives back the remote list's handle, if one is held, and unhooks the component from the remote
// source.
void RemoteContentController::OnDestroy() {
    BaseMono::OnDestroy();
    if (_loadHandle.IsValid() && loader_) {
        loader_->Release(_loadHandle);
    }
    if (remote_) {
        // The hook captures a bare pointer to this component, and the source is shared, so it may
        // live longer. Left in place, the hook could run on a destroyed controller.
        remote_->SetRequestHook({});
    }
}

// Registers the controller under its own type, which is how PopupDownloadContent finds it.
void RemoteContentController::LocateGroup() {
    Pool::Set<kyv::RemoteContentController>(this);
}

// Looks the player record up on first use and keeps it. The result is dereferenced without a test,
// so PlayerSecret must be in Pool before a pass or a theme count asks for it.
PlayerSecret& RemoteContentController::CachePlayerData() {
    if (!_cachePlayerData) {
        _cachePlayerData = Pool::Get<PlayerSecret>();
    }
    return *_cachePlayerData;
}

// A registered module wins over an object in Pool. The result may be null, and callers then carry
// on without any UI.
IRemoteContentPopups* RemoteContentController::Popups() const {
    if (auto* module = ModuleProvider::GetByRole<IRemoteContentPopups>()) {
        return module;
    }
    return Pool::FindByRole<IRemoteContentPopups>();
}

// A null text shows the popup and leaves its label as it is.
void RemoteContentController::ShowLoading(const std::string* text) {
    if (auto* popups = Popups()) {
        popups->ShowLoadingContent();
        if (text != nullptr) {
            popups->SetLoadingContentText(*text);
        }
    }
}

void RemoteContentController::DismissLoading() {
    if (auto* popups = Popups()) {
        popups->DismissLoadingContent();
    }
}

void RemoteContentController::ShowNoInternet() {
    if (auto* popups = Popups()) {
        popups->ShowNoInternet();
    }
}

int RemoteContentController::Decorated() {
    return CachePlayerData().GetDecoratedCollectionCount();
}

int RemoteContentController::BuiltIn() const {
    return localCollectionConfig ? static_cast<int>(localCollectionConfig->orderedThemeList.size())
                                 : 0;
}

// The mark tells whether the saved board's themes are settled. It becomes true when the start-up
// load is not needed or when IsRequireThemesLoaded holds, and false when LoadThemes fails or
// starts with saved themes still missing.
void RemoteContentController::SetFetchRequire(bool isFetched) {
    _isFetchRequiredTheme = isFetched;
    eng::Log::InfoF("Set: {}", isFetched ? "True" : "False");
}

// Answers whether the saved boxes can all be restored. It returns false at the first box whose
// theme is not loaded but can still come, either from the built-in data or from the remote list.
// With no saved list there is nothing to wait for, so the answer is true.
bool RemoteContentController::IsRequireThemesLoaded() {
    const auto& saved = CachePlayerData().gameStateData.collectionStateList;
    if (!saved || !localCollectionConfig) {
        return true;
    }
    for (const CollectionStateData& box : *saved) {
        if (localCollectionConfig->IsThemeLoaded(box.id)) {
            continue;
        }
        // A box of a theme that is neither built in nor downloadable can never be loaded:
        // it is dropped (the board leaves it out) instead of keeping the player waiting.
        bool builtIn =
            std::any_of(localCollectionConfig->levelDataList.begin(),
                        localCollectionConfig->levelDataList.end(),
                        [&](const ThemePtr& theme) { return theme && theme->id == box.id; });
        // Until the remote list has been read, no theme can be ruled out, so the box counts as
        // downloadable and the answer stays false.
        bool remote = !_remoteThemeLoaded ||
                      std::any_of(_remoteThemeDataList.begin(), _remoteThemeDataList.end(),
                                  [&](const RemoteThemeData& r) { return r.themeId == box.id; });
        if (!builtIn && !remote) {
            // This method runs repeatedly during a load, so the ids already reported are
            // remembered and the warning appears once for each theme.
            if (std::find(unknownSavedThemes_.begin(), unknownSavedThemes_.end(), box.id) ==
                unknownSavedThemes_.end()) {
                eng::Log::WarningF("Saved box of unknown theme {} dropped", box.id);
                unknownSavedThemes_.push_back(box.id);
            }
            continue;
        }
        return false;
    }
    return true;
}

// Any Authorization header already present is removed first, so a request that passes through the
// hook twice still carries just one.
void RemoteContentController::AttachAuthHeader(eng::HttpRequest& request) const {
    request.headers.erase(std::remove_if(request.headers.begin(), request.headers.end(),
                                         [](const eng::HttpHeader& header) {
                                             return eng::HttpHeaderNameEquals(header.name,
                                                                              "Authorization");
                                         }),
                          request.headers.end());
    request.headers.push_back({"Authorization", eng::BasicAuthorization("", _accessToken)});
    // Logged without user name, password, query or fragment.
    eng::Log::Info("Actual request: " + eng::RedactUrl(request.url));
}

void RemoteContentController::InitialLoad() {
    StartCoroutine(RunInitialLoad());
}

// The whole start-up sequence: catalogue, update check, the saved board's themes, then a stock of
// further themes. The order matters, as the update check can throw away the remote list that the
// two later steps read, and the saved themes must come before the optional ones.
eng::Task<void> RemoteContentController::RunInitialLoad() {
    eng::Log::Info("InitialLoad");
    // A second call leaves before the guard below exists, so it can't clear the mark of the pass
    // that is still running.
    if (_isRunningInitial) {
        eng::Log::Info("InitialLoad Is Running");
        co_return;
    }
    _isRunningInitial = true;
    // Cleared however the pass ends, also by an error; the frame may outlive the component.
    ClearOnExit clearRunning{this, &RemoteContentController::_isRunningInitial};
    if (remote_) {
        remote_->SetRequestHook([this](eng::HttpRequest& request) { AttachAuthHeader(request); });
    }
    // One deadline for the whole start-up load: past it the pass stops waiting, and the game
    // plays on with what it has.
    const long long deadlineSeconds = std::max(
        1LL, Settings::GetInt("contentStartupDeadlineSeconds", kDefaultStartupDeadlineSeconds));
    startupDeadline_ = std::chrono::steady_clock::now() + std::chrono::seconds(deadlineSeconds);
    co_await InitContentCatalogue();
    // The stock aimed for is 15 themes beyond the decorated ones. With 3 decorated and 20 built in
    // the target is -2, so nothing is loaded. With 12 decorated it is 7, and LoadThemes takes the
    // indexes 0 to 7, its end being inclusive.
    const int loadTarget = Decorated() - BuiltIn() + 15;
    // Remembers that the no-internet popup was already shown, so a pass that both fails and
    // overruns its deadline doesn't show it twice.
    bool offeredRetry = false;
    if (loadTarget < 1) {
        SetFetchRequire(true);
        eng::Log::Info("No need to load");
    } else {
        co_await CheckCatalogUpdate();
        bool required = co_await LoadRequireThemes();
        if (!required) {
            eng::Log::Error("Can't load require themes");
            ShowNoInternet();
            offeredRetry = true;
        } else {
            bool loaded = co_await LoadThemes(true, 0, loadTarget);
            if (loaded) {
                eng::Log::Info("Remote list loaded");
            } else if (!_remoteThemeLoaded || localCollectionConfig->FetchedThemeCount() <
                                                  static_cast<int>(_remoteThemeDataList.size())) {
                ShowNoInternet();
                offeredRetry = true;
            }
        }
    }
    if (PastStartupDeadline()) {
        eng::Log::WarningF(
            "Content: the start-up load passed its deadline of {} s; the game plays on with what "
            "it has",
            deadlineSeconds);
        DismissLoading();
        // The board is built once its saved themes are there; a saved board whose themes are
        // still missing keeps waiting for the retry rather than lose its boxes.
        if (IsRequireThemesLoaded()) {
            SetFetchRequire(true);
        }
        if (!offeredRetry) {
            ShowNoInternet();
        }
    }
    // Cleared only after the check above has used it. CheckRemoteList and LoadThemes also serve
    // later passes, and with no deadline set their waits run until the handle is done.
    startupDeadline_.reset();
    eng::Log::Info("InitialLoad Is Complete");
}

eng::Task<void> RemoteContentController::InitContentCatalogue() {
    eng::Log::Info("InitContentCatalogue");
    static const std::string kText = "Initialize Asset!!!";
    ShowLoading(&kText);
    if (remote_) {
        auto init = remote_->InitializeAsync();
        co_await WaitDone(init);
        // A failure is logged and the pass goes on. CheckRemoteList asks for the catalogue again
        // later and reports the failure to its caller.
        if (init.Status() != eng::AsyncOperationStatus::Succeeded) {
            eng::Log::ErrorF("InitContentCatalogue: {}", init.OperationException());
        }
    }
    DismissLoading();
}

// Asks the source whether its catalogue changed and, if so, applies the update. It returns no
// result: after a failure or a passed deadline the remote list and the handles stay as they were,
// and the start-up pass continues with them.
eng::Task<void> RemoteContentController::CheckCatalogUpdate() {
    eng::Log::Info("CheckCatalogUpdate");
    static const std::string kText = "Check For Update!!!";
    ShowLoading(&kText);
    if (remote_) {
        auto check = remote_->CheckForCatalogUpdates();
        co_await WaitDone(check, startupDeadline_);
        if (!check.IsDone()) {
            eng::Log::ErrorF("CheckCatalogUpdate Fail: {}", kPastDeadline);
        } else if (check.Status() != eng::AsyncOperationStatus::Succeeded) {
            eng::Log::ErrorF("CheckCatalogUpdate Fail: {}", check.OperationException());
        } else if (!check.Result() || check.Result()->empty()) {
            eng::Log::Info("Catalog unchanged");
        } else {
            auto update = remote_->UpdateCatalogs(*check.Result());
            co_await WaitDone(update, startupDeadline_);
            if (!update.IsDone()) {
                eng::Log::ErrorF("CheckCatalogUpdate Fail: {}", kPastDeadline);
            } else if (update.Status() != eng::AsyncOperationStatus::Succeeded) {
                eng::Log::ErrorF("CheckCatalogUpdate Fail: {}", update.OperationException());
            } else {
                eng::Log::Info("Update Catalog Change");
                // The list and the handles belong to the old catalogue. Clearing them makes the
                // next CheckRemoteList read the list anew and TryLoadThemeData start new loads.
                // Themes already in the runtime list stay there and are not loaded again.
                _remoteThemeLoaded = false;
                _remoteThemeDataList.clear();
                _themeLoadHandleDict.clear();
                // The loader keeps the old list while a handle holds it.
                if (_loadHandle.IsValid()) {
                    loader_->Release(_loadHandle);
                }
                eng::Log::Info("Reset On Update Catalog");
            }
        }
    }
    DismissLoading();
}

// Makes sure the remote list is in memory; passes call it before they touch the list. The first
// success is kept and later calls return at once. A failure fills `error` and leaves
// _remoteThemeLoaded false, so the next call tries again from the start.
eng::Task<bool> RemoteContentController::CheckRemoteList(std::string& error) {
    if (_remoteThemeLoaded) {
        co_return true;
    }
    if (!remote_ || !loader_) {
        error = "no content service";
        co_return false;
    }
    auto catalogue = remote_->EnsureCatalogue();
    co_await WaitDone(catalogue, startupDeadline_);
    if (!catalogue.IsDone()) {
        error = kPastDeadline;
        co_return false;
    }
    if (catalogue.Status() != eng::AsyncOperationStatus::Succeeded) {
        error = catalogue.OperationException();
        co_return false;
    }
    // A handle left by an earlier attempt is given back before it is overwritten, since afterwards
    // nothing here could release it.
    if (_loadHandle.IsValid()) {
        loader_->Release(_loadHandle);
    }
    _loadHandle = remoteCollectionConfigReference.LoadAssetAsync(*loader_);
    co_await WaitDone(_loadHandle);
    if (_loadHandle.Status() != eng::AsyncOperationStatus::Succeeded) {
        error = _loadHandle.OperationException();
        co_return false;
    }
    // This is a copy, so the filtering below doesn't alter the loaded asset.
    _remoteThemeDataList = _loadHandle.Result()->remoteThemeList;
    const bool v2 = Pool::Get<kyv::Game>()->themeOrderV2;
    const auto& builtIn =
        v2 ? localCollectionConfig->orderedThemeListV2 : localCollectionConfig->orderedThemeList;
    // Built-in themes are taken out, so the indexes used by LoadThemes count just the themes to
    // download. A list of A, B, C, D with A and C built in becomes B, D, and index 1 is then D.
    std::erase_if(_remoteThemeDataList, [&](const RemoteThemeData& r) {
        return std::any_of(builtIn.begin(), builtIn.end(),
                           [&](const ThemePtr& theme) { return theme && theme->id == r.themeId; });
    });
    _remoteThemeLoaded = true;
    co_return true;
}

// True when the theme's record has loaded. That doesn't mean the theme is playable: its sticker
// set may still be missing, and the runtime list is what tells a finished theme.
bool RemoteContentController::IsThemeLoaded(const std::string& refRuntimeKey) const {
    auto found = _themeLoadHandleDict.find(refRuntimeKey);
    return found != _themeLoadHandleDict.end() && found->second.IsValid() &&
           found->second.Status() == eng::AsyncOperationStatus::Succeeded;
}

// Returns false when the theme is already in the runtime list and needs no work. Otherwise it
// returns true with a handle to wait for, which may already be done. CheckRemoteList must have
// succeeded first, because remote_ and loader_ are used here without a test.
bool RemoteContentController::TryLoadThemeData(const RemoteThemeData& remoteThemeData,
                                               ThemeLoad& loadHandle) {
    loadHandle = {};
    if (localCollectionConfig->IsInRuntimeList(remoteThemeData.themeId)) {
        return false;
    }
    const std::string key = remoteThemeData.remoteReference.address;
    if (IsThemeLoaded(key)) {
        // The theme record is loaded but never reached the runtime list (its sticker set
        // failed): the pass takes it up again from the sticker-set step.
        loadHandle = _themeLoadHandleDict[key];
        return true;
    }
    loadHandle = remote_->LoadAssetAsync<LevelDataSO>(*loader_, key);
    // A failed earlier load doesn't count as loaded, so a retry arrives here and its new handle
    // replaces the old one under the same address.
    _themeLoadHandleDict[key] = loadHandle;
    return true;
}

// The last step for a theme, taken once its record and sticker set are there. A loader set
// earlier, as LoadRequireThemes does, is kept.
void RemoteContentController::AddToRuntimeTheme(const ThemePtr& theme) {
    if (theme->contentLoader() == nullptr) {
        theme->SetContentLoader(loader_);
    }
    localCollectionConfig->AddToRuntimeTheme(theme);
}

// Loads the themes of the saved board's boxes, one after the other. Unlike LoadThemes it gives up
// at the first theme that fails, since the board can't be restored without it. Themes finished by
// then stay in the runtime list, so a retry skips them.
eng::Task<bool> RemoteContentController::LoadRequireThemes() {
    const auto& saved = CachePlayerData().gameStateData.collectionStateList;
    // Copied because the coroutine waits many times below, and the saved list may change between
    // frames.
    const std::vector<CollectionStateData> boxes =
        saved ? *saved : std::vector<CollectionStateData>{};
    eng::Log::Info("LoadRequireThemes" + std::to_string(boxes.size()));
    ShowLoading(nullptr);
    std::string error;
    if (!co_await CheckRemoteList(error)) {
        eng::Log::ErrorF("Exception CheckRemoteList: {}", error);
        DismissLoading();
        co_return false;
    }
    // The saved board's themes stay in the cache whatever else this run downloads.
    for (const CollectionStateData& box : boxes) {
        for (const RemoteThemeData& remote : _remoteThemeDataList) {
            if (remote.themeId == box.id) {
                remote_->Keep(remote.remoteReference.address);
            }
        }
    }
    for (const CollectionStateData& box : boxes) {
        auto entry = std::find_if(_remoteThemeDataList.begin(), _remoteThemeDataList.end(),
                                  [&](const RemoteThemeData& r) { return r.themeId == box.id; });
        // Built-in themes also end up here, as CheckRemoteList removed them from the list. A
        // missing entry is therefore logged and skipped, not treated as a failure.
        if (entry == _remoteThemeDataList.end()) {
            eng::Log::Error("Can't find themedata of " + box.id);
            continue;
        }
        // A copy, because the list can be cleared or refilled while this coroutine waits.
        const RemoteThemeData remote = *entry;
        eng::Log::Info(remote.themeId);
        ThemeLoad load;
        if (!TryLoadThemeData(remote, load)) {
            continue;
        }
        // Waits here instead of in WaitDone so that the label can follow the load in each frame. A
        // fraction of 0.426 is shown as 43%.
        while (!load.IsDone() && !PastStartupDeadline()) {
            if (auto* popups = Popups()) {
                popups->SetLoadingContentText(
                    fmt::format("Loading {} {}%", remote.themeId,
                                static_cast<int>(std::round(load.PercentComplete() * 100.0f))));
            }
            co_await eng::NextFrame();
        }
        if (!load.IsDone()) {
            eng::Log::ErrorF("Load theme {}: {}", remote.themeId, kPastDeadline);
            DismissLoading();
            co_return false;
        }
        if (load.Status() != eng::AsyncOperationStatus::Succeeded) {
            eng::Log::Error("Load theme " + remote.themeId + " fail!!!");
            DismissLoading();
            co_return false;
        }
        ThemePtr theme = load.Result();
        // Set before the sticker set is requested; AddToRuntimeTheme would come too late for that.
        theme->SetContentLoader(loader_);
        auto merge = theme->GetMergeDataAsync();
        co_await WaitDone(merge, startupDeadline_);
        if (!merge.IsDone()) {
            eng::Log::ErrorF("Exception download merge {}: {}", theme->mergeReference.address,
                             kPastDeadline);
            DismissLoading();
            co_return false;
        }
        if (merge.Status() != eng::AsyncOperationStatus::Succeeded) {
            eng::Log::ErrorF("Exception download merge {}: {}", theme->mergeReference.address,
                             merge.OperationException());
            DismissLoading();
            co_return false;
        }
        AddToRuntimeTheme(theme);
    }
    DismissLoading();
    co_return true;
}

// Loads the remote themes with indexes `start` to `end`, both included, and returns whether all
// went well. With needPopupLoading it also manages the loading popup and the mark set by
// SetFetchRequire while saved themes are missing.
eng::Task<bool> RemoteContentController::LoadThemes(bool needPopupLoading, int start, int end) {
    // The full download already covers these themes. Returning true keeps the callers from showing
    // the no-internet popup.
    if (_isDownloadingContent) {
        co_return true;
    }
    bool success = true;
    auto fail = [&] {
        SetFetchRequire(false);
        DismissLoading();
        success = false;
    };
    if (needPopupLoading) {
        if (IsRequireThemesLoaded()) {
            SetFetchRequire(true);
            DismissLoading();
        } else {
            SetFetchRequire(false);
            ShowLoading(nullptr);
        }
    }
    std::string error;
    if (!co_await CheckRemoteList(error)) {
        eng::Log::ErrorF("Exception CheckRemoteList: {}", error);
        fail();
        co_return false;
    }
    // Clamped to the last index. With 3 remote themes an `end` of 15 becomes 2; with none it
    // becomes -1 and the loop doesn't run.
    end = std::min(end, static_cast<int>(_remoteThemeDataList.size()) - 1);
    for (int i = start; i <= end; ++i) {
        const RemoteThemeData remote = _remoteThemeDataList[static_cast<std::size_t>(i)];
        ThemeLoad load;
        if (TryLoadThemeData(remote, load)) {
            co_await WaitDone(load, startupDeadline_);
            if (!load.IsDone()) {
                eng::Log::ErrorF("Exception loading theme {}: {}", remote.remoteReference.address,
                                 kPastDeadline);
                fail();
                break;
            }
            // A lost connection would stop the following themes too, so the pass ends here. Any
            // other failure is taken as a problem of this one theme: the result becomes false, but
            // the loop goes on to the next.
            if (load.Status() != eng::AsyncOperationStatus::Succeeded &&
                eng::RemoteContentSource::IsConnectionFailure(load.OperationException())) {
                eng::Log::ErrorF("Exception loading theme {}: {}", remote.remoteReference.address,
                                 load.OperationException());
                fail();
                break;
            }
            if (load.Status() != eng::AsyncOperationStatus::Succeeded) {
                eng::Log::ErrorF("Can't load themeData: {}", remote.remoteReference.address);
                fail();
            } else {
                ThemePtr theme = load.Result();
                // The record alone is not enough. The theme is added to the runtime list only when
                // the download of its sticker set has succeeded, so a listed theme has both.
                auto merge = remote_->DownloadDependenciesAsync(theme->mergeReference.address);
                co_await WaitDone(merge, startupDeadline_);
                if (!merge.IsDone() || merge.Status() != eng::AsyncOperationStatus::Succeeded) {
                    eng::Log::ErrorF("Exception download merge {}: {}",
                                     theme->mergeReference.address,
                                     merge.IsDone() ? merge.OperationException() : kPastDeadline);
                    fail();
                    break;
                }
                AddToRuntimeTheme(theme);
            }
        }
        // Checked after each theme, so the player is let in as soon as the last saved theme has
        // arrived, while the rest of the range keeps loading behind the game.
        if (needPopupLoading && IsRequireThemesLoaded()) {
            SetFetchRequire(true);
            DismissLoading();
        }
    }
    co_return success;
}

void RemoteContentController::OnThemeComplete() {
    StartCoroutine(CheckFetchIsNeeded());
}

// Tops up the stock after a theme is completed, without a loading popup. A failed list check ends
// it with a log entry; a failed theme load shows the no-internet popup.
eng::Task<void> RemoteContentController::CheckFetchIsNeeded() {
    eng::Log::Info("CheckFetchIsNeeded");
    const int currentLoaded = static_cast<int>(localCollectionConfig->runtimeThemeList.size());
    // With 15 decorated themes, 25 in the runtime list are enough and 24 start a fetch.
    if (currentLoaded >= Decorated() + 10) {
        co_return;
    }
    std::string error;
    if (!co_await CheckRemoteList(error)) {
        eng::Log::ErrorF("Exception CheckRemoteList: {}", error);
        co_return;
    }
    if (_remoteThemeDataList.empty()) {
        co_return;
    }
    const int fetched = localCollectionConfig->FetchedThemeCount();
    eng::Log::InfoF("Actual Fetch: {} - {}", fetched, _remoteThemeDataList.size());
    if (fetched < static_cast<int>(_remoteThemeDataList.size())) {
        // The built-in themes are subtracted to turn the list's size into a remote index. With 24
        // themes loaded, 20 of them built in, the range is 4 to 19.
        const int start = currentLoaded - BuiltIn();
        if (!co_await LoadThemes(false, start, start + 15)) {
            ShowNoInternet();
        }
    }
}

void RemoteContentController::CheatDownloadTheme(int order) {
    StartCoroutine(RunCheatDownloadTheme(order));
}

// Loads the single remote theme whose GetRealOrder equals `order`. An order that is not in the
// list, or a theme already in the runtime list, ends it silently.
eng::Task<void> RemoteContentController::RunCheatDownloadTheme(int order) {
    std::string error;
    if (!co_await CheckRemoteList(error)) {
        eng::Log::ErrorF("Exception CheckRemoteList: {}", error);
        co_return;
    }
    auto entry = std::find_if(_remoteThemeDataList.begin(), _remoteThemeDataList.end(),
                              [&](const RemoteThemeData& r) { return r.GetRealOrder() == order; });
    if (entry == _remoteThemeDataList.end()) {
        co_return;
    }
    const RemoteThemeData remote = *entry;
    ThemeLoad load;
    if (!TryLoadThemeData(remote, load)) {
        co_return;
    }
    co_await WaitDone(load);
    if (load.Status() != eng::AsyncOperationStatus::Succeeded) {
        eng::Log::Error("CheatDownloadTheme: Fail to download theme data " + remote.themeId);
        co_return;
    }
    ThemePtr theme = load.Result();
    auto merge = remote_->DownloadDependenciesAsync(theme->mergeReference.address);
    co_await WaitDone(merge);
    if (merge.Status() == eng::AsyncOperationStatus::Succeeded) {
        AddToRuntimeTheme(theme);
    } else {
        // The record's handle stays in the dictionary, so a later pass starts this theme again at
        // its sticker set.
        eng::Log::Error("CheatDownloadTheme: Fail to download mergedata " + remote.themeId);
    }
}

void RemoteContentController::CheckShowPopupNewContent() {
    if (Decorated() < 5) {
        return;
    }
    const std::int64_t now = TimeUtils::NowTicks();
    // The time must be more than the interval ago, exactly three days is not enough. The new time
    // is stored before the popup is looked up, so it counts as shown even when there is no UI.
    if (now - CachePlayerData().lastShowNewContentTime > kNewContentInterval) {
        CachePlayerData().lastShowNewContentTime = now;
        if (auto* popups = Popups()) {
            popups->ShowNewContent();
        }
    }
}

// Runs the start-up pass again. While one is still running the popup stays open and the player
// gets a fly text instead, as a second pass would return at once.
void RemoteContentController::OnClickRetry() {
    auto* popups = Popups();
    if (_isRunningInitial) {
        if (popups) {
            popups->ShowFlyText("Please Wait!!!", "PopupNoInternet");
        }
        return;
    }
    InitialLoad();
    if (popups) {
        popups->CloseNoInternet();
    }
}

void RemoteContentController::DownloadAllThemes(std::function<void(float)> onProgress,
                                                std::function<void()> onComplete,
                                                std::function<void(const std::string&)> onError) {
    StartCoroutine(
        RunDownloadAllThemes(std::move(onProgress), std::move(onComplete), std::move(onError)));
}

// The callbacks are taken by value, so they live in the coroutine's frame across all waits, and
// the local lambdas can refer to them. Empty callbacks are allowed. The first failure ends the
// download with one onError call.
eng::Task<void> RemoteContentController::RunDownloadAllThemes(
    std::function<void(float)> onProgress, std::function<void()> onComplete,
    std::function<void(const std::string&)> onError) {
    // A second request ends without calling any of its callbacks; the first download goes on
    // reporting through its own.
    if (_isDownloadingContent) {
        co_return;
    }
    // While this is set, LoadThemes returns without loading anything, so the two don't fetch the
    // same themes side by side.
    _isDownloadingContent = true;
    ClearOnExit clearRunning{this, &RemoteContentController::_isDownloadingContent};
    auto progress = [&](float value) {
        if (onProgress) {
            onProgress(value);
        }
    };
    auto error = [&](const std::string& message) {
        if (onError) {
            onError(message);
        }
    };
    std::string listError;
    if (!co_await CheckRemoteList(listError)) {
        eng::Log::ErrorF("Exception CheckRemoteList: {}", listError);
        error("Error: No internet connection");
        co_return;
    }
    const int total = static_cast<int>(_remoteThemeDataList.size());
    if (total == 0) {
        error("Nothing to download");
        co_return;
    }
    for (int i = 0; i < total; ++i) {
        const RemoteThemeData remote = _remoteThemeDataList[static_cast<std::size_t>(i)];
        ThemeLoad load;
        if (TryLoadThemeData(remote, load)) {
            while (!load.IsDone()) {
                // Themes weigh the same whatever their size. At half of the second of four themes
                // the value is (0.5 + 1) / 4 = 0.375.
                progress((load.PercentComplete() + static_cast<float>(i)) /
                         static_cast<float>(total));
                co_await eng::NextFrame();
            }
            if (load.Status() != eng::AsyncOperationStatus::Succeeded) {
                error(eng::RemoteContentSource::IsConnectionFailure(load.OperationException())
                          ? "Error: No internet connection"
                          : "Please check your internet connection!!!");
                // Themes finished so far stay in the runtime list, so the next attempt passes over
                // them and continues from here.
                co_return;
            }
            ThemePtr theme = load.Result();
            auto merge = remote_->DownloadDependenciesAsync(theme->mergeReference.address);
            co_await WaitDone(merge);
            if (merge.Status() != eng::AsyncOperationStatus::Succeeded) {
                error("Please check your internet connection!!!");
                co_return;
            }
            AddToRuntimeTheme(theme);
        }
        // Also reached for a theme that was already loaded, so the bar moves on past it. After the
        // second of four it stands at 0.5.
        progress(static_cast<float>(i + 1) / static_cast<float>(total));
    }
    // Completion is reported only once every remote theme is in the runtime list.
    for (const RemoteThemeData& remote : _remoteThemeDataList) {
        if (!localCollectionConfig->IsInRuntimeList(remote.themeId)) {
            error("Please check your internet connection!!!");
            co_return;
        }
    }
    if (onComplete) {
        onComplete();
    }
}

}  // namespace kyv
