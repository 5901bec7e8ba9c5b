/*
 * Shows or hides the banner's placeholder as the banner state event arrives, and sizes it on
 * request through SetSize.
 */
#include "game/ui/popups/settings/BannerAdsUI.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"
#include "game/core/events/EventDispatcher.h"
#include "game/core/events/list/AdsEvents.h"

namespace kyv {

// The event is also what switches the object back on, so this subscription has to outlast a hide.
void BannerAdsUI::ForceInitAwake(const std::any& /*data*/) {
    EventDispatcher::RegisterListener<bool>(this, EventList::Ads::ON_BANNER_STATE_CHANGED,
                                            {this, &BannerAdsUI::OnBannerStateChanged});
}

void BannerAdsUI::RemoveListeners() {
    BaseMono::RemoveListeners();
    EventDispatcher::UnregisterListener<bool>(this, EventList::Ads::ON_BANNER_STATE_CHANGED,
                                              {this, &BannerAdsUI::OnBannerStateChanged});
}

void BannerAdsUI::OnBannerStateChanged(const bool& isActive) {
    SetActive(isActive);
}

void BannerAdsUI::SetActive(bool isActive) {
    gameObject().SetActive(isActive);
    if (auto* image = GetComponent<eng::Image>()) {
        image->SetEnabled(isActive);
    }
}

float BannerAdsUI::ClampSize(float size) {
    // NaN has no order, so std::clamp cannot bring it into range and it is handled first. Other
    // values are limited: 50 gives 100, 250 stays 250 and 900 gives 400.
    if (std::isnan(size)) {
        return kMinHeight;
    }
    return std::clamp(size, kMinHeight, kMaxHeight);
}

// Keeps the current width. The rectangle and the layout element are updated independently, and one
// that is absent is skipped.
void BannerAdsUI::SetSize(float size) {
    const float height = ClampSize(size);
    if (auto* rect = dynamic_cast<eng::RectTransform*>(&transform())) {
        rect->SetSizeDelta({rect->sizeDelta().x, height});
    }
    if (auto* layout = GetComponent<eng::LayoutElement>()) {
        layout->SetMinHeight(height);
    }
}

}  // namespace kyv
