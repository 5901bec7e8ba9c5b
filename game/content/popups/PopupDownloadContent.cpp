/*
 * Drives the full-download popup from the tap on its button to the end of the download. What it
 * shows depends on two states: the controller's running mark, read afresh from Pool, and
 * complete_, which this popup keeps itself. Progress, completion and errors come back through
 * callbacks that hold the popup weakly, so the download does not depend on it staying alive.
 */
#include "game/content/popups/PopupDownloadContent.h"

#include <cmath>

#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/content/IRemoteContentPopups.h"
#include "game/content/RemoteContentController.h"
#include "game/core/registry/Pool.h"

namespace kyv {

// For example, 0.125 gives 12.5 and so "12%", while 0.375 gives 37.5 and so "38%".
std::string PopupDownloadContent::PercentText(float progress) {
    // nearbyint rounds in the current mode, which is to nearest with halves to even.
    const double percent = std::nearbyint(static_cast<double>(progress) * 100.0);
    // The cast to an integer keeps to_string from printing decimals, as it would for a double.
    return std::to_string(static_cast<long long>(percent)) + "%";
}

void PopupDownloadContent::InitStart() {
    BasePopupUI::InitStart();
    // The listener is attached only here, so downloadBtn must be filled in before this runs.
    SetBtnListener(downloadBtn.Get(), [this] { OnClickDownload(); });
}

void PopupDownloadContent::BeforeShow(const std::any& data) {
    BasePopupUI::BeforeShow(data);
    // Leaves the bar alone during a download, so a popup reopened halfway still shows the progress
    // reached.
    ResetProcess();
    CheckDownloadBtnState();
}

void PopupDownloadContent::CheckDownloadBtnState() {
    auto* controller = Pool::Get<kyv::RemoteContentController>();
    // A missing controller counts as not running.
    ShowButtonState(controller != nullptr && controller->IsDownloadingContent());
}

void PopupDownloadContent::ShowButtonState(bool running) {
    if (eng::Button* button = downloadBtn.Get()) {
        // complete_ outranks running in the label, and either one disables the button. The spinner
        // follows running alone.
        button->SetInteractable(!running && !complete_);
        if (eng::Text* label = button->gameObject().GetComponentInChildren<eng::Text>()) {
            label->SetText(complete_ ? "All downloaded" : running ? "Downloading" : "Download");
        }
    }
    if (eng::GameObject* spinner = loadingSpinner.Get()) {
        spinner->SetActive(running);
    }
}

void PopupDownloadContent::Finished(bool complete) {
    // After an error this is false, so the button is enabled again for another try. After success
    // it stays true, and OnClickDownload then refuses to start again.
    complete_ = complete;
    // The download's running mark clears only after its last callback: it has ended here.
    ShowButtonState(false);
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
    // Repeats the button's own conditions because this method is public and can be called without
    // a tap.
    if (controller->IsDownloadingContent() || complete_) {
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
                popup->Finished(true);
            }
        },
        [self](const std::string& message) {
            if (auto* popup = self.Get()) {
                popup->Finished(false);
            }
            // Looked up again because the controller may have changed or gone since the tap. The
            // message does not depend on the popup still existing.
            auto* loader = Pool::Get<kyv::RemoteContentController>();
            if (IRemoteContentPopups* popups = loader != nullptr ? loader->Popups() : nullptr) {
                popups->ShowFlyText(message, "PopupDownloadContent");
            }
        });
    // A download that ended at once (nothing to fetch) has already shown its end.
    if (controller->IsDownloadingContent()) {
        ShowButtonState(true);
    }
}

}  // namespace kyv
