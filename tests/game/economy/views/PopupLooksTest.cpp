/*
 * Draws economy popups over a live home screen and checks the pixels that come out, so a blank
 * frame or a failed screenshot shows up as a test failure. The fixture opens a window, adds a
 * renderer to the scene, builds the views and brings up the home screen. The test then feeds state
 * through events, shows a popup, lets frames pass and calls Shoot. Popups that are followed by
 * another picture are dismissed first, so they do not cover it.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>

#include "engine/render/Renderer.h"
#include "engine/render/SdlRenderBackend.h"
#include "engine/render/Texture.h"
#include "engine/render/Window.h"
#include "game/core/events/list/EnergyEvents.h"
#include "game/core/events/list/LifeEvents.h"
#include "game/economy/lives/LifeModuleConfig.h"
#include "game/economy/popups/PopupClaimRewardUI.h"
#include "game/economy/popups/PopupRefillEnergy.h"
#include "game/economy/popups/PopupRefillLife.h"
#include "game/economy/popups/PopupSuperCharge.h"
#include "game/ui/home/ScreenHome.h"
#include "tests/game/economy/views/EconomyViewsFixture.h"

namespace kyv::test {
namespace {

namespace fs = std::filesystem;

// Colours quantised to four bits a channel: a blank or flat frame has a handful.
std::size_t CoarseColourCount(const std::vector<std::uint8_t>& rgba) {
    // The top four bits of red, green and blue are packed into one 12-bit key, so (0x12, 0x34,
    // 0x56) becomes 0x135. Alpha is left out. The loop needs four whole bytes per pixel, so an
    // empty buffer gives 0 and a cut-off last pixel is skipped.
    std::set<unsigned> colours;
    for (std::size_t i = 0; i + 3 < rgba.size(); i += 4) {
        colours.insert((rgba[i] >> 4) << 8 | (rgba[i + 1] >> 4) << 4 | rgba[i + 2] >> 4);
    }
    return colours.size();
}

// Each popup drawn over the home screen in the 540×960 window; MJ_KEEP_SCREENSHOTS names a
// folder that keeps the pictures for a look.
class PopupLooksTest : public EconomyViewsTest {
  protected:
    void SetUp() override {
        EconomyViewsTest::SetUp();
        // The backend below is built on this window, so a null window must stop SetUp here; a
        // fatal failure in SetUp also keeps the test body from running.
        window_ = eng::Window::Create({});
        ASSERT_NE(window_, nullptr);
        renderer_ =
            &scene().AddSystem<eng::Renderer>(std::make_unique<eng::SdlRenderBackend>(*window_));
        BuildViews();
        ui->ShowMainScreen<ScreenHome>(false, {});
        Frames(5);
    }

    // The ASSERT lines return from Shoot alone, so after one failed picture the test goes on to
    // the next popup.
    void Shoot(const std::string& name) {
        const fs::path file = fs::temp_directory_path() / ("mj_economy_" + name + ".png");
        // A picture left by an earlier run would otherwise be loaded and pass for a new one.
        fs::remove(file);
        ASSERT_TRUE(renderer_->WriteScreenshot(file));
        auto image = eng::Texture::Load(file);
        ASSERT_NE(image, nullptr);
        EXPECT_EQ(image->width(), 540);
        EXPECT_GT(CoarseColourCount(image->pixels()), 40u) << name;
        // A picture that fails the checks on width or colours is still copied, which is when it is
        // most useful. The folder must exist already: copy_file does not create it and throws.
        if (const char* keep = std::getenv("MJ_KEEP_SCREENSHOTS")) {
            fs::copy_file(file, fs::path(keep) / (name + ".png"),
                          fs::copy_options::overwrite_existing);
        }
    }

    std::unique_ptr<eng::Window> window_;
    eng::Renderer* renderer_ = nullptr;
};

TEST_F(PopupLooksTest, EconomyPopupsAreDrawnOverTheHomeScreen) {
    EventDispatcher::RaiseEvent(
        nullptr, EventList::Energy::ENERGY_UPDATED,
        EventList::Energy::EnergyUpdatedData(42, 100, TimeSpan::FromSeconds(95)));
    EventDispatcher::RaiseEvent(
        nullptr, EventList::Life::LIFE_UPDATED,
        EventList::Life::LifeUpdatedData(2, 5, TimeSpan::FromSeconds(610), false, {}));
    Frames(2);
    Shoot("home_bars");

    ui->ShowPopup<PopupRefillEnergy>(false, ShowActions::None, {}, ScreenGroupTypes::Base);
    Frames(5);
    Shoot("refill_energy");
    ui->DismissPopup<PopupRefillEnergy>(false, ScreenGroupTypes::Base);

    ui->ShowPopup<PopupSuperCharge>(false, ShowActions::None, {}, ScreenGroupTypes::Base);
    Frames(5);
    Shoot("super_charge");
    ui->DismissPopup<PopupSuperCharge>(false, ScreenGroupTypes::Base);

    // The event below carries the address of this object, so it stays in scope until the test
    // ends.
    LifeModuleConfig lives;
    lives.maxLifeRefillCost.type = CurrencyTypes::Coin;
    lives.maxLifeRefillCost.value = 900;
    lives.lifeRefillRACount = 1;
    EventDispatcher::RaiseEvent(nullptr, EventList::Life::SEND_CONFIG_INFO,
                                EventList::Life::SendConfigInfoData(&lives));
    ui->ShowPopup<PopupRefillLife>(false, ShowActions::None, {}, ScreenGroupTypes::Base);
    Frames(2);
    // The popup is handed its numbers directly once it is showing: 2 of 5 lives, the same values
    // as the event above.
    Named<PopupRefillLife>("PopupRefillLife")
        ->logic()
        .UpdateProgress(
            EventList::Life::LifeUpdatedData(2, 5, TimeSpan::FromSeconds(610), false, {}));
    Frames(3);
    Shoot("refill_life");
    ui->DismissPopup<PopupRefillLife>(false, ScreenGroupTypes::Base);

    ui->ShowPopup<PopupClaimRewardStarChest>(
        true, ShowActions::PauseCurrent,
        RewardList{RewardData("Coin", RewardTypes::Number, 100),
                   RewardData("Gem", RewardTypes::Number, 5),
                   RewardData("Energy", RewardTypes::Number, 20)},
        ScreenGroupTypes::Base);
    // This popup gets 200 frames before its picture, where the others get five.
    Frames(200);
    Shoot("claim_reward");
}

}  // namespace
}  // namespace kyv::test
