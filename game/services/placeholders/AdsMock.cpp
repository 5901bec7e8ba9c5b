#include "game/services/placeholders/AdsMock.h"

#include "engine/app/Screen.h"

namespace KYV {

std::string AdsMock::GetInfo(AdsEnum) {
    return "AdsMock";
}

void AdsMock::Answer(ResultCallback callback, const AdsEventArgs& args) {
    mainThread_.Post([callback = std::move(callback), args] {
        if (callback) {
            callback(args);
        }
    });
}

void AdsMock::Load(AdsEnum, ResultCallback loadCallback) {
    Answer(std::move(loadCallback), m_IsTestLoaded ? AdsEventArgs::DONE : AdsEventArgs::FAIL);
}

void AdsMock::Show(AdsEnum, ResultCallback showCallback) {
    Answer(std::move(showCallback), AdsEventArgs::DONE_NO_SKIP);
}

float AdsMock::GetBannerHeight() {
    return eng::Screen::dpi() / 160.0f * 50.0f;
}

}  // namespace KYV
