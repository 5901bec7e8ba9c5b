#pragma once

#include <any>
#include <string>

#include "engine/scene/Object.h"
#include "game/ui/popups/BasePopupUI.h"

namespace eng {
class Image;
class Text;
}  // namespace eng

namespace kyv {

// The full download, opened from the in-game settings: its download button starts
// RemoteContentController::DownloadAllThemes, and the bar and the label follow it; errors
// show as fly texts over the popup. A download keeps running, and writing here, when the
// popup is closed.
class PopupDownloadContent : public BasePopupUI {
  public:
    static constexpr const char* kTypeName = "_KYV.PopupDownloadContent";

    eng::WeakRef<eng::Image> downloadProcess;  // the bar, filled 0 to 1
    eng::WeakRef<eng::Text> processTxt;        // the percentage, or the completion text
    eng::WeakRef<eng::Button> downloadBtn;
    // The spinner beside the bar, shown while the full download runs.
    eng::WeakRef<eng::GameObject> loadingSpinner;

    ScreenType Type() const override { return ScreenType::Of<PopupDownloadContent>(); }

    void OnClickDownload();
    // Empties the bar ("0%") unless a full download is running.
    void ResetProcess();
    // The button takes a tap only when it can start something: not while the full download
    // runs, and not once every theme has come (its label then says so).
    void CheckDownloadBtnState();
    // "{0}%" with the fraction in percent, a half going to the even neighbour.
    static std::string PercentText(float progress);

  protected:
    void InitStart() override;
    void BeforeShow(const std::any& data) override;

  private:
    void ShowProcess(float fill, const std::string& text);
    void Finished(bool complete);
    void ShowButtonState(bool running);

    // The last full download came to its end: every theme is here.
    bool complete_ = false;
};

}  // namespace kyv
