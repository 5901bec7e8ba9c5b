/*
 * Builds the banner placeholder of the in-game screen and makes room for it by shrinking the jar's
 * rectangles from below. AddBannerArea creates the placeholder hidden and hands it, with the
 * rectangles to raise, to a BannerReservedArea. From then on that component compares the
 * placeholder's height with the height applied last and lays the rectangles out again when the two
 * differ. The layout is always worked out from the sizes and positions recorded in Hold.
 */
#include "game/services/banner/BannerArea.h"

#include <cmath>

#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/art/UiArt.h"
#include "game/ui/art/UiParts.h"
#include "game/ui/ingame/ScreenInGame.h"
#include "game/ui/popups/settings/BannerAdsUI.h"

namespace kyv {
namespace {

// The in-game screen's tab bar is this high: the banner sits on it.
constexpr float kTabBarTop = 230.0f;

}  // namespace

// Call it while the rectangles stand at their unraised layout: what is recorded here is what they
// return to when the banner hides.
void BannerReservedArea::Hold(BannerAdsUI& banner, std::vector<eng::RectTransform*> raised) {
    banner_ = eng::WeakRef<BannerAdsUI>(&banner);
    raised_.clear();
    for (eng::RectTransform* rect : raised) {
        if (rect != nullptr) {
            raised_.push_back({eng::WeakRef<eng::RectTransform>(rect), rect->sizeDelta(),
                               rect->anchoredPosition()});
        }
    }
}

// Polls the placeholder, so showing, hiding or resizing it needs no call here; a destroyed
// placeholder counts as height 0.
void BannerReservedArea::LateUpdate() {
    BannerAdsUI* banner = banner_.Get();
    float reserved = 0.0f;
    if (banner != nullptr && banner->gameObject().activeSelf()) {
        if (auto* rect = dynamic_cast<eng::RectTransform*>(&banner->transform())) {
            reserved = rect->sizeDelta().y;
        }
    }
    if (std::abs(reserved - reserved_) > 0.01f) {
        Apply(reserved);
    }
}

void BannerReservedArea::Apply(float reserved) {
    reserved_ = reserved;
    // Starting from the recorded base keeps repeated changes from adding up: going from 100 to 150
    // raises by 150, not 250.
    for (const Raised& raised : raised_) {
        eng::RectTransform* rect = raised.rect.Get();
        if (rect == nullptr) {
            continue;
        }
        // The bottom edge rises by the reserved height; the top edge stays where it is.
        rect->SetSizeDelta({raised.baseSize.x, raised.baseSize.y - reserved});
        // With 150 reserved and a pivot at 0.5 the centre moves up 75 while the height loses 150,
        // so the bottom rises 150 and the top 0. A pivot at 1 needs no move.
        rect->SetAnchoredPosition(
            {raised.basePosition.x, raised.basePosition.y + reserved * (1.0f - rect->pivot().y)});
    }
}

void AddBannerArea(eng::GameObject& uiRoot) {
    ScreenInGame* screen = uiRoot.GetComponentInChildren<ScreenInGame>(true);
    eng::RectTransform* mainRect = screen != nullptr ? screen->mainRect.Get() : nullptr;
    if (mainRect == nullptr || mainRect->transform().parent() == nullptr) {
        return;
    }
    eng::Transform* fieldRects = mainRect->transform().parent();
    eng::Transform* content = fieldRects->parent();
    eng::Scene& scene = uiRoot.scene();
    UiArt& art = *UiArt::Of(scene);

    // Across the frame, on the tab bar, at the smallest height until the advertisement
    // service gives the banner's size.
    eng::RectTransform& area = uiparts::PlacedAt(scene, "BannerAds", content, {0.5f, 0.0f},
                                                 {1080.0f, BannerAdsUI::kMinHeight}, {0, 0});
    // The bottom pivot makes a later height change grow upwards, off the tab bar.
    area.SetPivot({0.5f, 0.0f});
    area.SetAnchoredPosition({0.0f, kTabBarTop});
    uiparts::AddImage(area, art.Panel(), eng::Color::FromRgba8(250, 250, 250, 255), true);
    area.gameObject().AddComponent<eng::LayoutElement>();
    eng::RectTransform& label = uiparts::Stretched(scene, "Label", &area);
    uiparts::AddLabel(label, "Advertisement", 40.0f, eng::Color::FromRgba8(150, 150, 150, 255));
    auto& banner = area.gameObject().AddComponent<BannerAdsUI>();
    banner.SetActive(false);

    std::vector<eng::RectTransform*> raised{mainRect};
    if (eng::Transform* jar = uiparts::FindByName(screen->transform(), "Jar")) {
        // A jar without a RectTransform gives null here, which Hold skips.
        raised.push_back(dynamic_cast<eng::RectTransform*>(jar));
    }
    // The component sits on the rectangles' parent, not on the banner, whose own object is
    // switched off while hidden.
    fieldRects->gameObject().AddComponent<BannerReservedArea>().Hold(banner, raised);
}

}  // namespace kyv
