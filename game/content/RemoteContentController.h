#pragma once

#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/async/Task.h"
#include "engine/content/AsyncOperationHandle.h"
#include "engine/content/ContentLoader.h"
#include "engine/content/RemoteContentSource.h"
#include "game/board/catalogue/CollectionConfig.h"
#include "game/board/catalogue/LevelDataSO.h"
#include "game/board/catalogue/RemoteCollectionConfig.h"
#include "game/core/base/BaseMono.h"
#include "game/core/host/ControllerInterfaces.h"

namespace kyv {

class IRemoteContentPopups;
class PlayerSecret;

// Decides which downloadable themes are fetched and when, and adds each fetched theme to
// the catalogue's runtime list: the saved board's themes and a first batch at start-up (the
// board waits on IsFetchRequiredTheme), a top-up after every decorated theme, one theme for
// the download cheat and every theme for the full download. Its popups are reached through
// the role IRemoteContentPopups. Main thread only; the passes are coroutines of this
// component.
class RemoteContentController : public BaseMono, public KYV::IGroup {
  public:
    using ThemePtr = std::shared_ptr<LevelDataSO>;
    using ThemeLoad = eng::AsyncOperationHandle<LevelDataSO>;

    // What the controller works with: the theme catalogue, the content loader, and the
    // remote source of the content service (it also serves the loader).
    void Setup(std::shared_ptr<CollectionConfig> collectionConfig,
               std::shared_ptr<eng::ContentLoader> loader,
               std::shared_ptr<eng::RemoteContentSource> remote);

    std::shared_ptr<CollectionConfig> localCollectionConfig;
    eng::AssetReference<RemoteCollectionConfig> remoteCollectionConfigReference{
        "RemoteCollectionConfig.json"};

    bool IsFetchRequiredTheme() const { return _isFetchRequiredTheme; }
    bool IsDownloadingContent() const { return _isDownloadingContent; }
    bool IsRunningInitial() const { return _isRunningInitial; }
    // Every saved board box names a theme in the runtime list (boxes of themes that are
    // neither built in nor downloadable do not count: see UnknownSavedThemes).
    bool IsRequireThemesLoaded();
    // Saved board boxes whose theme is neither built in nor in the remote list; the board
    // drops them (each logged once as a warning) so the player never waits on them.
    const std::vector<std::string>& UnknownSavedThemes() const { return unknownSavedThemes_; }
    const std::vector<RemoteThemeData>* RemoteThemeList() const {
        return _remoteThemeLoaded ? &_remoteThemeDataList : nullptr;
    }
    PlayerSecret& CachePlayerData();

    void InitialLoad();
    void OnThemeComplete();
    void CheckShowPopupNewContent();
    void CheatDownloadTheme(int order);
    void DownloadAllThemes(std::function<void(float)> onProgress, std::function<void()> onComplete,
                           std::function<void(const std::string&)> onError);
    // The no-internet popup's retry button.
    void OnClickRetry();
    // The request hook: the access token as HTTP Basic authentication.
    void AttachAuthHeader(eng::HttpRequest& request) const;

    void LocateGroup() override;
    // Whoever shows the loader's popups: a module taking the role, else a component in Pool.
    IRemoteContentPopups* Popups() const;
    // After the base: releases the remote-list handle and leaves the service's request hook.
    void OnDestroy() override;

  protected:
    void InitAwake() override;

  private:
    struct ClearOnExit;

    void SetFetchRequire(bool isFetched);
    void ShowLoading(const std::string* text);
    void DismissLoading();
    void ShowNoInternet();
    int Decorated();
    int BuiltIn() const;

    eng::Task<void> RunInitialLoad();
    eng::Task<void> InitContentCatalogue();
    eng::Task<void> CheckCatalogUpdate();
    // Loads the remote list when it is not there; false (with `error`) when it cannot.
    eng::Task<bool> CheckRemoteList(std::string& error);
    eng::Task<bool> LoadRequireThemes();
    eng::Task<bool> LoadThemes(bool needPopupLoading, int start, int end);
    eng::Task<void> CheckFetchIsNeeded();
    eng::Task<void> RunCheatDownloadTheme(int order);
    eng::Task<void> RunDownloadAllThemes(std::function<void(float)> onProgress,
                                         std::function<void()> onComplete,
                                         std::function<void(const std::string&)> onError);
    bool TryLoadThemeData(const RemoteThemeData& remoteThemeData, ThemeLoad& loadHandle);
    bool IsThemeLoaded(const std::string& refRuntimeKey) const;
    void AddToRuntimeTheme(const ThemePtr& theme);

    std::shared_ptr<eng::ContentLoader> loader_;
    std::shared_ptr<eng::RemoteContentSource> remote_;
    eng::AsyncOperationHandle<RemoteCollectionConfig> _loadHandle;
    std::vector<RemoteThemeData> _remoteThemeDataList;
    bool _remoteThemeLoaded = false;
    std::map<std::string, ThemeLoad> _themeLoadHandleDict;
    std::shared_ptr<PlayerSecret> _cachePlayerData;
    bool _isFetchRequiredTheme = false;
    bool _isDownloadingContent = false;
    std::string _accessToken;
    bool _isRunningInitial = false;
    std::vector<std::string> unknownSavedThemes_;
    // While the start-up pass runs: when it stops waiting (the setting
    // "contentStartupDeadlineSeconds").
    std::optional<std::chrono::steady_clock::time_point> startupDeadline_;
    bool PastStartupDeadline() const {
        return startupDeadline_ && std::chrono::steady_clock::now() >= *startupDeadline_;
    }
};

}  // namespace kyv
