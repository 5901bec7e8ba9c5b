#include "game/services/ConsentController.h"

namespace KYV {

void ConsentController::StartGetConsent(const ServicesConfig* /*config*/,
                                        std::function<void()> onGetDone) {
    onGetDone_ = std::move(onGetDone);
    if (!holdAcceptance_) {
        Accept();
    }
}

void ConsentController::Accept() {
    // Called once: the callback is taken before it runs.
    std::function<void()> done = std::move(onGetDone_);
    onGetDone_ = nullptr;
    if (done) {
        accepted_ = true;
        done();
    }
}

}  // namespace KYV
