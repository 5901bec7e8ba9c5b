/*
 * Wires the retry button to the shared loader, looked up at each click, so a click does nothing
 * while none is registered.
 */
#include "game/content/popups/PopupNoInternet.h"

#include "engine/ui/Button.h"
#include "game/content/RemoteContentController.h"
#include "game/core/registry/Pool.h"

namespace kyv {

void PopupNoInternet::InitStart() {
    BasePopupUI::InitStart();
    SetBtnListener(retryBtn.Get(), [] {
        if (auto* loader = Pool::Get<kyv::RemoteContentController>()) {
            loader->OnClickRetry();
        }
    });
}

}  // namespace kyv
