#include <gtest/gtest.h>

#include "ShopFixture.h"

namespace kyv::test {
namespace {

class AdsCooldownPauseTest : public AdsTest {};

// Time spent in the background does not count towards the interstitial cooldown: the time
// service moves the hub's cooldown start by the pause's length when the app comes back.
TEST_F(AdsCooldownPauseTest, APauseMovesTheCooldownStartByItsLength) {
    Launch();
    const float started = hub_->GetTimeShowFullAds();
    ASSERT_GE(started, 0.0f) << "the ad gate started the cooldown";
    PauseFor(Minutes(10));
    EXPECT_FLOAT_EQ(hub_->GetTimeShowFullAds(), started + 600.0f);
    app().RunFrames(181, 1.0f);
    EXPECT_FALSE(hub_->IsCanShowFullAdsWithTime(180.0f)) << "the time away did not count";
    app().RunFrames(600, 1.0f);
    EXPECT_TRUE(hub_->IsCanShowFullAdsWithTime(180.0f));

    // No cooldown started: a pause starts none.
    hub_->SetTimeShowFullAds(-1.0f);
    PauseFor(Minutes(5));
    EXPECT_FLOAT_EQ(hub_->GetTimeShowFullAds(), -1.0f);
}

}  // namespace
}  // namespace kyv::test
