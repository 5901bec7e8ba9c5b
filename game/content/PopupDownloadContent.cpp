/*
 * Starts the full theme download from the popup's button and turns its callbacks into a fill value
 * and a label. The controller comes from Pool, and without one a click does nothing.
 */
#include "game/content/PopupDownloadContent.h"

#include <cfenv>
#include <cmath>

#include "game/content/IRemoteContentPopups.h"
#include "game/content/RemoteContentController.h"
#include "game/core/modules/ModuleProvider.h"
#include "game/core/registry/Pool.h"

namespace kyv {

std::string PopupDownloadContent::PercentText(float progress) {
    // nearbyint rounds in the current mode, which is to nearest with halves to even.
    const double percent = std::nearbyint(static_cast<double>(progress) * 100.0);
    return std::to_string(static_cast<long long>(percent)) + "%";
}

void PopupDownloadContent::BeforeShow() {
    ResetProcess();
}

void PopupDownloadContent::ResetProcess() {
    auto* controller = Pool::Get<kyv::RemoteContentController>();
    // A popup reopened in mid-download keeps its last progress instead of dropping to zero.
    if (controller != nullptr && controller->IsDownloadingContent()) {
        return;
    }
    downloadProcess = 0.0f;
    processTxt = "0%";
}

void PopupDownloadContent::OnClickDownload() {
    auto* controller = Pool::Get<kyv::RemoteContentController>();
    if (controller == nullptr) {
        return;
    }
    // The download can outlast the popup, so the callbacks hold a weak reference and skip the
    // update once it is gone.
    eng::WeakRef<PopupDownloadContent> self(this);
    controller->DownloadAllThemes(
        [self](float progress) {
            if (auto* popup = self.Get()) {
                popup->downloadProcess = progress;
                popup->processTxt = PercentText(progress);
            }
        },
        [self] {
            if (auto* popup = self.Get()) {
                popup->downloadProcess = 1.0f;
                popup->processTxt = "Download completed";
            }
        },
        [](const std::string& message) {
            if (auto* popups = ModuleProvider::GetByRole<IRemoteContentPopups>()) {
                popups->ShowFlyText(message, "PopupDownloadContent");
            }
        });
}

}  // namespace kyv
