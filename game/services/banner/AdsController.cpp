/*
 * Turns the advertisement banner's height into canvas units and hands it to the banner
 * placeholders. The ad-ready event leads to UpdateWhiteBannerSize, which reads the height from the
 * service bound in the hub and the reference resolution from the UI module's scaler, and puts both
 * through BannerSize. Nothing is kept between calls, so a run that finds the service or the UI
 * module missing leaves the placeholders as they were until the next call.
 */
#include "game/services/banner/AdsController.h"

#include "engine/app/Screen.h"
#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/CanvasScaler.h"
#include "game/core/events/list/ServiceEvents.h"
#include "game/core/host/Controllers.h"
#include "game/core/modules/ModuleProvider.h"
#include "game/services/ServicesController.h"
#include "game/ui/navigation/UIModule.h"
#include "game/ui/popups/settings/BannerAdsUI.h"

namespace KYV {

void AdsController::LocateController() {
    Controllers::Add<AdsController>(this);
}

bool AdsController::IsActive() {
    return gameObject().activeSelf();
}

void AdsController::OnEventRaise(std::string_view gameEvent, const EventParam*) {
    if (gameEvent == kyv::EventList::Service::INIT_AD_DONE) {
        UpdateWhiteBannerSize();
    }
}

float AdsController::BannerSize(float bannerPixels, float referenceHeight, float screenHeight) {
    // Keeps the division below from a zero height; the pixels then pass unscaled.
    if (screenHeight <= 0.0f) {
        return bannerPixels + kMargin;
    }
    // A 150 pixel banner on a 2400 pixel screen with reference 1920 gives 150 * 0.8 + 10 = 130.
    return bannerPixels * (referenceHeight / screenHeight) + kMargin;
}

void AdsController::UpdateWhiteBannerSize() {
    auto* hub = Controllers::Get<ServicesController>();
    IAdsService* ads = hub != nullptr ? hub->Ads() : nullptr;
    auto* ui = kyv::ModuleProvider::Get<kyv::UIModule>();
    if (ads == nullptr || ui == nullptr) {
        return;
    }
    const eng::CanvasScaler* scaler = ui->canvasScaler.Get();
    const float reference = scaler != nullptr ? scaler->referenceResolution().y : 1920.0f;
    const float size =
        BannerSize(ads->GetBannerHeight(), reference, static_cast<float>(eng::Screen::height()));
    eng::Log::InfoF("Banner placeholder size: {}", size);
    for (kyv::BannerAdsUI* banner :
         ui->gameObject().GetComponentsInChildren<kyv::BannerAdsUI>(true)) {
        banner->SetSize(size);
    }
}

}  // namespace KYV
