#include <gtest/gtest.h>

#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "game/board/effects/SpriteRendererFade.h"
#include "game/board/field/GameFieldLayout.h"
#include "game/board/field/GamePlayGroup.h"
#include "game/board/items/Item.h"
#include "game/core/host/Controllers.h"
#include "game/core/registry/Pool.h"
#include "game/services/ServicesController.h"
#include "game/ui/popups/settings/BannerAdsUI.h"
#include "tests/app/AssembledGameTest.h"

namespace app {
namespace {

// The assembled game drawn off screen: the banner placeholder takes its height from the
// advertisement service through the hub, and while the banner shows the jar's floor rises
// above it; the game field lays the floor and the trash field out again on each change.
class BannerLayoutScenarioTest : public test::AssembledGameTest {
  protected:
    static KYV::ServicesController& Hub() {
        return *KYV::Controllers::Get<KYV::ServicesController>();
    }
    static kyv::GamePlayGroup& Field() { return *kyv::Pool::Get<kyv::GamePlayGroup>(); }
    kyv::BannerAdsUI* Banner() {
        for (eng::GameObject* object : app_->scene().AllObjects(true)) {
            if (auto* banner = object->GetComponent<kyv::BannerAdsUI>()) {
                return banner;
            }
        }
        return nullptr;
    }
    static float FloorY() { return Field().groundRb->position().y; }
    static float ExpectedFloorY() {
        return kyv::GameFieldLayout::FloorPosition(Field().screenRects()->MainRect()).y;
    }
    static eng::Vec3 TrashCentre() {
        const kyv::WorldCorners trash = Field().screenRects()->TrashRect();
        return {(trash[0].x + trash[2].x) / 2, (trash[0].y + trash[2].y) / 2, 0};
    }
};

TEST_F(BannerLayoutScenarioTest, TheBannerLiftsTheJarFloorAndTheFieldFollowsItBothWays) {
    DrawFrames(std::make_pair(540, 960));
    LaunchToBoard(23);
    Frames(120);
    kyv::BannerAdsUI* banner = Banner();
    ASSERT_NE(banner, nullptr);
    auto* rect = dynamic_cast<eng::RectTransform*>(&banner->transform());
    ASSERT_NE(rect, nullptr);
    // Sized once the advertisement service was ready: the placeholder service's banner in
    // the interface's units, within the placeholder's bounds.
    const float height = rect->sizeDelta().y;
    EXPECT_GE(height, kyv::BannerAdsUI::kMinHeight);
    EXPECT_LE(height, kyv::BannerAdsUI::kMaxHeight);
    EXPECT_FALSE(banner->gameObject().activeSelf()) << "no banner asked for yet";
    const float floorWithout = FloorY();
    EXPECT_NEAR(floorWithout, ExpectedFloorY(), 1e-3f);
    Picture("banner-without.png");

    Hub().SetActiveBanner(KYV::AdsEnum::BANNER_BOTTOM, true);
    Frames(60);  // ten frames' wait, then a 0.3 s move
    EXPECT_TRUE(banner->gameObject().activeInHierarchy());
    const float floorWith = FloorY();
    EXPECT_GT(floorWith, floorWithout + 0.1f) << "the floor rose above the banner";
    EXPECT_NEAR(floorWith, ExpectedFloorY(), 1e-3f);
    ASSERT_NE(Field().trashFieldSprite, nullptr);
    const eng::Vec3 trash = Field().trashFieldSprite->transform().position();
    EXPECT_NEAR(trash.x, TrashCentre().x, 1e-3f);
    EXPECT_NEAR(trash.y, TrashCentre().y, 1e-3f);
    // Every piece stays inside the jar as its floor rises.
    for (kyv::Item* item : Level()->Items()) {
        if (item->IsInGameplayField()) {
            EXPECT_TRUE(IsInsideJar(item->transform().position()));
        }
    }
    Picture("banner-with.png");

    Hub().SetActiveBanner(KYV::AdsEnum::BANNER_BOTTOM, false);
    Frames(60);
    EXPECT_FALSE(banner->gameObject().activeSelf());
    EXPECT_NEAR(FloorY(), floorWithout, 1e-3f) << "back down with the banner gone";
}

}  // namespace
}  // namespace app
