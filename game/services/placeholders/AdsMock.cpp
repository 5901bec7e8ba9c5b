/*
 * Answers advertisement requests with fixed results; the constructor flag decides how loads end
 * but has no effect on shows.
 */
#include "game/services/placeholders/AdsMock.h"

#include "engine/app/Screen.h"
#include "game/services/ads/AdsStateData.h"

namespace KYV {

std::string AdsMock::GetInfo(AdsEnum) {
    return "AdsMock";
}

void AdsMock::Load(AdsEnum, ResultCallback loadCallback) {
    AdsStateData::SafeInvoke(mainThread_, loadCallback,
                             m_IsTestLoaded ? AdsEventArgs::DONE : AdsEventArgs::FAIL);
}

void AdsMock::Show(AdsEnum, ResultCallback showCallback) {
    AdsStateData::SafeInvoke(mainThread_, showCallback, AdsEventArgs::DONE_NO_SKIP);
}

float AdsMock::GetBannerHeight() {
    // At 160 dpi one density-independent pixel is one screen pixel, so 320 dpi gives 320 / 160 *
    // 50 = 100.
    return eng::Screen::dpi() / 160.0f * 50.0f;
}

}  // namespace KYV
