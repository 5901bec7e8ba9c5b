#pragma once

#include <string>

#include "game/content/IRemoteContentPopups.h"
#include "game/core/base/BaseMono.h"

namespace kyv {

class UIModule;

// Takes the theme loader's popup role over the UI module: the content loading popup (shown
// and dismissed without animation), the no-internet popup (animated), the new-content popup
// (pausing the current one) — all in the Base group — and fly texts over the named popup.
// It sits in Pool, where the loader finds it.
class ContentPopupsUI : public BaseMono, public IRemoteContentPopups {
  public:
    static constexpr const char* kTypeName = "_KYV.ContentPopupsUI";

    void ShowLoadingContent() override;
    void SetLoadingContentText(const std::string& text) override;
    void DismissLoadingContent() override;
    void ShowNoInternet() override;
    void CloseNoInternet() override;
    void ShowNewContent() override;
    void ShowFlyText(const std::string& text, const std::string& parent) override;

  protected:
    void InitAwake() override;

  private:
    static UIModule* Ui();
};

}  // namespace kyv
