#pragma once

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "engine/net/LoopbackPageServer.h"
#include "game/debug/rows/ICheatPageHost.h"

namespace kyv {

// The debug menu's page on a desktop, which has no web view: a loopback page server serves
// the page to the desktop's browser, opened through the engine's URL opener. Showing the page
// again while a browser still shows it reloads it there instead of opening a second one.
// Headless runs and tests use the same server; nothing opens a browser there.
class BrowserCheatPageHost : public ICheatPageHost {
  public:
    // How long the browser may go without asking for the page's state before the page
    // counts as gone (it asks several times a second).
    static constexpr std::chrono::milliseconds kViewerWindow{3000};

    BrowserCheatPageHost();

    void Show(const std::string& html, Callbacks callbacks) override;
    void Hide() override;
    bool IsShowing() const override { return showing_; }
    void Call(const std::string& function, const std::vector<std::string>& args) override;
    void Update() override;

    // The page's address with the run's token (a secret: never logged), empty before the
    // first Show.
    std::string Address() const;
    // How many times a browser was asked to open the page.
    int browserOpenings() const { return browserOpenings_; }

  private:
    Callbacks callbacks_;
    std::unique_ptr<eng::LoopbackPageServer> server_;
    bool showing_ = false;
    int browserOpenings_ = 0;
};

}  // namespace kyv
