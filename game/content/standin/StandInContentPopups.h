#pragma once

#include <string>
#include <vector>

#include "game/content/IRemoteContentPopups.h"
#include "game/core/modules/BaseModule.h"

namespace kyv {

// Stands in for the UI module's content popups until the UI framework shows them: it keeps
// what is shown, the loading text and every request in order ("ShowLoadingContent",
// "SetLoadingContentText:<text>", "FlyText:<parent>:<text>", ...), and logs each request.
class StandInContentPopups : public BaseModule, public IRemoteContentPopups {
  public:
    void ShowLoadingContent() override;
    void SetLoadingContentText(const std::string& text) override;
    void DismissLoadingContent() override;
    void ShowNoInternet() override;
    void CloseNoInternet() override;
    void ShowNewContent() override;
    void ShowFlyText(const std::string& text, const std::string& parent) override;

    bool IsLoadingContentShown() const { return loadingShown_; }
    bool IsNoInternetShown() const { return noInternetShown_; }
    const std::string& LoadingText() const { return loadingText_; }
    const std::vector<std::string>& Requests() const { return requests_; }
    void ClearRequests() { requests_.clear(); }

  private:
    void Record(std::string request);

    bool loadingShown_ = false;
    bool noInternetShown_ = false;
    std::string loadingText_;
    std::vector<std::string> requests_;
};

}  // namespace kyv
