#include "game/debug/page/BrowserCheatPageHost.h"

#include "engine/app/UrlOpener.h"
#include "engine/log/Log.h"

namespace kyv {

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
    server_ = std::make_unique<eng::LoopbackPageServer>(std::move(callbacks));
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
