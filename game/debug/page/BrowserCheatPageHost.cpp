#include "game/debug/page/BrowserCheatPageHost.h"

#include "engine/app/UrlOpener.h"
#include "engine/log/Log.h"

namespace kyv {
namespace {

// The debug page in the browser: the functions of the page the menu calls, the page's
// user-agent report (the page itself defines the other two), the page shown while the menu
// is closed, and the name of its log lines.
eng::LoopbackPageServer::PageSettings DebugPageSettings() {
    eng::LoopbackPageServer::PageSettings settings;
    settings.callableFunctions = {"updateButtonText", "toggleClass", "postUserAgent"};
    settings.pageScript =
        "  window.postUserAgent = function () { "
        "window.gameBridge.call('ua=' + navigator.userAgent); };\n";
    settings.closedPage =
        "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"UTF-8\">\n"
        "<title>Debug menu</title>\n</head>\n<body>\n<p>The debug menu is closed. It opens "
        "here again when the game opens it.</p>\n</body>\n</html>\n";
    settings.logName = "Debug menu page";
    return settings;
}

}  // namespace

BrowserCheatPageHost::BrowserCheatPageHost() {
    eng::LoopbackPageServer::Callbacks callbacks;
    callbacks.onMessage = [this](const std::string& message) {
        if (callbacks_.onMessage) {
            callbacks_.onMessage(message);
        }
    };
    callbacks.onLoaded = [this](const std::string& page) {
        if (callbacks_.onLoaded) {
            callbacks_.onLoaded(page);
        }
    };
    server_ = std::make_unique<eng::LoopbackPageServer>(std::move(callbacks), DebugPageSettings());
}

void BrowserCheatPageHost::Show(const std::string& html, Callbacks callbacks) {
    callbacks_ = std::move(callbacks);
    if (!server_->running() && !server_->Start()) {
        return;
    }
    server_->SetPage(html);
    showing_ = true;
    // A browser that still shows the page reloads it by itself.
    if (server_->HasViewer(kViewerWindow)) {
        return;
    }
    ++browserOpenings_;
    if (eng::OpenUrl(server_->Address())) {
        eng::Log::InfoF("Debug menu page opened in the browser at {}", server_->AddressForLog());
    }
}

void BrowserCheatPageHost::Hide() {
    if (!showing_) {
        return;
    }
    showing_ = false;
    server_->ClosePage();
}

void BrowserCheatPageHost::Call(const std::string& function, const std::vector<std::string>& args) {
    if (showing_) {
        server_->Call(function, args);
    }
}

void BrowserCheatPageHost::Update() {
    server_->DrainMessages();
}

std::string BrowserCheatPageHost::Address() const {
    return server_->running() ? server_->Address() : std::string();
}

}  // namespace kyv
