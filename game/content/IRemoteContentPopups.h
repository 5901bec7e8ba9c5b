#pragma once

#include <string>

namespace kyv {

// What the remote theme loader asks of the UI: its content loading popup (shown and
// dismissed not animated), the no-internet popup with its retry, the new-content popup and
// fly texts. In the game `ContentPopupsUI` (game/content/popups) takes it from Pool; a
// module taking it comes first (tests use a recording stand-in). The loader finds it with
// RemoteContentController::Popups.
class IRemoteContentPopups {
  public:
    virtual ~IRemoteContentPopups() = default;

    virtual void ShowLoadingContent() = 0;
    virtual void SetLoadingContentText(const std::string& text) = 0;
    virtual void DismissLoadingContent() = 0;
    // Its retry button calls RemoteContentController::OnClickRetry.
    virtual void ShowNoInternet() = 0;
    virtual void CloseNoInternet() = 0;
    virtual void ShowNewContent() = 0;
    // A fly text under the named popup ("PopupNoInternet", "PopupDownloadContent").
    virtual void ShowFlyText(const std::string& text, const std::string& parent) = 0;
};

}  // namespace kyv
