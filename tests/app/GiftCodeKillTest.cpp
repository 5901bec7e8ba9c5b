// A gift code redeemed against the local host, the game killed with SIGKILL right after the
// redemption: the relaunch has the gems and the no-ads time, because the redemption saved
// at once.
#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "game/core/host/Controllers.h"
#include "game/core/modules/ModuleProvider.h"
#include "game/core/registry/Pool.h"
#include "game/economy/currency/CurrencyModule.h"
#include "game/online/giftcode/GiftCodeController.h"
#include "game/persistence/save/DataController.h"
#include "game/shop/ads/AdsModule.h"
#include "tests/app/AssembledGameTest.h"
#include "tests/support/KillHarness.h"
#include "tools/content_host/ContentHost.h"

namespace app {
namespace {

class GiftCodeKillTest : public test::AssembledGameTest {
  protected:
    void SetUp() override {
        AssembledGameTest::SetUp();
        // The host scripts/play starts, serving the gift codes the game ships with.
        std::filesystem::create_directories(dataFolder.Path() / "host-root");
        host_ = std::make_unique<content_host::ContentHost>(content_host::ContentHostOptions{
            dataFolder.Path() / "host-root", "local-host-token", 0});
        host_->ServeGiftCodes(std::filesystem::path(MJ_SOURCE_DIR) / "assets" / "gift_codes.json");
        ASSERT_TRUE(host_->Start());
        setenv(KYV::GiftCodeController::kAddressVariable, host_->Address().c_str(), 1);
    }
    void TearDown() override {
        unsetenv(KYV::GiftCodeController::kAddressVariable);
        AssembledGameTest::TearDown();
        host_.reset();
    }

    // The child: launches, redeems both codes, reports its gems from before once the
    // redemptions' save is on disk, and waits to be killed.
    [[noreturn]] void RedeemAndWait(int reportFd) {
        eng::Log::SetConsoleEnabled(false);
        Launch();
        const int before = Gems();
        auto* controller = kyv::Pool::Get<KYV::GiftCodeController>();
        auto* data = KYV::Controllers::Get<KYV::DataController>();
        int redeemed = 0;
        for (const char* code : {"WELCOME", "NOADS"}) {
            controller->UseGiftCode(
                code, [&] { ++redeemed; }, [] { _exit(6); });
        }
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (redeemed < 2 && std::chrono::steady_clock::now() < deadline) {
            app_->RunFrame(kFrame);
        }
        if (redeemed < 2) {
            _exit(5);
        }
        app_->RunFrame(kFrame);  // the end of the frame of the last grant wrote the save
        data->WaitForSaves();
        if (write(reportFd, &before, sizeof before) != sizeof before) {
            _exit(4);
        }
        for (;;) {
            pause();
        }
    }

    std::unique_ptr<content_host::ContentHost> host_;
};

TEST_F(GiftCodeKillTest, KilledRightAfterTheRedemptionTheRelaunchKeepsWhatItGranted) {
    int before = -1;
    ASSERT_TRUE(eng::test::KillWriterAfterReports([this](int fd) { RedeemAndWait(fd); }, 1,
                                                  std::chrono::microseconds(0), before));
    ASSERT_GE(before, 0);
    Launch();
    EXPECT_EQ(Gems(), before + 50);
    const auto& noAds = kyv::ModuleProvider::Get<kyv::AdsModule>()->Save();
    EXPECT_TRUE(noAds->isNoAds);
    EXPECT_EQ(noAds->noAdsDuration, 24 * 60);
}

}  // namespace
}  // namespace app
