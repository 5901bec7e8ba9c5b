#pragma once

#include <string>

#include "game/core/base/BaseMono.h"

namespace kyv {

// The full-download popup's logic: its download button starts
// RemoteContentController::DownloadAllThemes and its bar and label follow the download.
// `downloadProcess` and `processTxt` hold what the bar's fill and the label show; the UI
// framework's popup base draws them once it exists.
class PopupDownloadContent : public BaseMono {
  public:
    float downloadProcess = 0.0f;
    std::string processTxt;

    // The popup is being shown: resets the bar unless a download is running.
    void BeforeShow();
    void OnClickDownload();
    void ResetProcess();
    // "{0}%" with the fraction in percent, a half going to the even neighbour.
    static std::string PercentText(float progress);
};

}  // namespace kyv
