#include "game/content/popups/PopupDownloadContent.h"

#include <cmath>

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/content/IRemoteContentPopups.h"
#include "game/content/RemoteContentController.h"
#include "game/core/registry/Pool.h"

namespace kyv {

std::string PopupDownloadContent::PercentText(float progress) {
    // nearbyint rounds in the current mode, which is to nearest with halves to even.
    const double percent = std::nearbyint(static_cast<double>(progress) * 100.0);
    return std::to_string(static_cast<long long>(percent)) + "%";
}

void PopupDownloadContent::InitStart() {
    BasePopupUI::InitStart();
    SetBtnListener(downloadBtn.Get(), [this] { OnClickDownload(); });
}

void PopupDownloadContent::BeforeShow(const std::any& data) {
    BasePopupUI::BeforeShow(data);
    ResetProcess();
}

void PopupDownloadContent::ResetProcess() {
    auto* controller = Pool::Get<kyv::RemoteContentController>();
    if (controller != nullptr && controller->IsDownloadingContent()) {
        return;
    }
    ShowProcess(0.0f, "0%");
}

void PopupDownloadContent::ShowProcess(float fill, const std::string& text) {
    if (eng::Image* bar = downloadProcess.Get()) {
        bar->SetFillAmount(fill);
    }
    if (eng::Text* label = processTxt.Get()) {
        label->SetText(text);
    }
}

void PopupDownloadContent::OnClickDownload() {
    auto* controller = Pool::Get<kyv::RemoteContentController>();
    if (controller == nullptr) {
        return;
    }
    eng::WeakRef<PopupDownloadContent> self(this);
    controller->DownloadAllThemes(
        [self](float progress) {
            if (auto* popup = self.Get()) {
                popup->ShowProcess(progress, PercentText(progress));
            }
        },
        [self] {
            if (auto* popup = self.Get()) {
                popup->ShowProcess(1.0f, "Download completed");
            }
        },
        [](const std::string& message) {
            auto* loader = Pool::Get<kyv::RemoteContentController>();
            if (IRemoteContentPopups* popups = loader != nullptr ? loader->Popups() : nullptr) {
                popups->ShowFlyText(message, "PopupDownloadContent");
            }
        });
}

}  // namespace kyv
