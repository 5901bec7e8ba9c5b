#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <random>
#include <string>

#include "engine/log/Log.h"
#include "engine/log/LogCapture.h"
#include "game/board/level/LevelController.h"
#include "game/core/events/EventDispatcher.h"
#include "game/core/events/list/IAPEvents.h"
#include "game/core/host/Controllers.h"
#include "game/core/modules/ModuleProvider.h"
#include "game/core/registry/Pool.h"
#include "game/economy/currency/CurrencyModule.h"
#include "game/persistence/save/DataController.h"
#include "game/shop/iap/IAPModule.h"
#include "game/shop/iap/LocalTestStore.h"
#include "tests/app/AssembledGameTest.h"
#include "tests/support/KillHarness.h"

namespace app {
namespace {

constexpr const char* kPack = "gem_pack_small";
constexpr int kPackGems = 100;

// Where the child stops for its kill.
enum class KillPoint {
    AtTheGrant,            // granted in memory, nothing saved yet
    SavedNotAcknowledged,  // the grant's save is on disk, the store not yet told
    Anywhere,              // killed a random moment after the grant, the game running on
};

// The assembled game bought from in a child process that is killed between the grant and
// the store's acknowledgement; the next launch on the same data folder must have granted
// the purchase exactly once, and the store must hold nothing more.
class PurchaseKillTest : public test::AssembledGameTest {
  protected:
    PurchaseKillTest() : AssembledGameTest({2025, 5, 6, 10, 0, 0}) {}
    // Quits the running game, if any, and runs it again past the loading popup: the board
    // is up.
    void Boot() {
        StartAgain();
        Frames(300);
    }
    static kyv::IAPModule* Shop() { return kyv::ModuleProvider::Get<kyv::IAPModule>(); }
    static kyv::LocalTestStore* Store() { return KYV::Controllers::Get<kyv::LocalTestStore>(); }

    // The child: launches, buys the pack, reports its gems before the grant when it reaches
    // `point` and waits there (or plays on) until it is killed.
    [[noreturn]] void BuyAndWait(KillPoint point, int reportFd) {
        eng::Log::SetConsoleEnabled(false);
        Boot();
        const int before = Gems();
        auto report = [reportFd, before] {
            if (write(reportFd, &before, sizeof before) != sizeof before) {
                _exit(4);
            }
        };
        bool granted = false;
        kyv::EventDispatcher::Callback onGranted = [&] {
            granted = true;
            if (point != KillPoint::SavedNotAcknowledged) {
                report();
            }
            if (point == KillPoint::AtTheGrant) {
                for (;;) {
                    pause();
                }
            }
        };
        kyv::EventDispatcher::RegisterListener(this, kyv::EventList::IAP::ON_BUY_SUCCESS,
                                               onGranted);
        const kyv::IAPProductData* pack = Shop()->ThisConfig().GetProductById(kPack);
        kyv::EventDispatcher::RaiseEvent(
            this, kyv::EventList::IAP::BUY_PRODUCT,
            kyv::EventList::IAP::BuyProductData(pack, kyv::IAPPositions::ShopHome));
        auto* data = KYV::Controllers::Get<KYV::DataController>();
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        int savesAtGrant = -1;
        while (std::chrono::steady_clock::now() < deadline) {
            app_->RunFrame(kFrame);
            if (point != KillPoint::SavedNotAcknowledged || !granted) {
                continue;
            }
            if (savesAtGrant < 0) {
                savesAtGrant = data->SaveCount() - 1;  // the grant's frame ran its save
            }
            if (data->SaveCount() > savesAtGrant && !Store()->ReadLedger().unacknowledged.empty()) {
                data->WaitForSaves();
                report();
                for (;;) {
                    pause();
                }
            }
        }
        _exit(5);
    }

    // Kills a child at `point` and checks the relaunch.
    void KillAndRelaunch(KillPoint point, std::chrono::microseconds delay) {
        int before = -1;
        ASSERT_TRUE(eng::test::KillWriterAfterReports(
            [this, point](int fd) { BuyAndWait(point, fd); }, 1, delay, before));
        ASSERT_GE(before, 0);
        eng::LogCapture log;
        Boot();
        app_->RunFrames(10, kFrame);  // the store hands the purchase over again, if it held it
        // The acknowledgement follows the grant's save, which commits on the store's worker:
        // wait for the commits rather than for the machine to be quick enough.
        auto* data = KYV::Controllers::Get<KYV::DataController>();
        for (int i = 0; i < 30 && !Store()->ReadLedger().unacknowledged.empty(); ++i) {
            data->WaitForSaves();
            app_->RunFrame(kFrame);
        }
        EXPECT_EQ(Gems(), before + kPackGems) << "granted exactly once";
        EXPECT_EQ(Shop()->saveData()->GetProductBuyCount(kPack), 1);
        EXPECT_TRUE(Store()->ReadLedger().unacknowledged.empty()) << "acknowledged after the save";
        const std::size_t keptTokens = Shop()->saveData()->listGrantedPurchases.size();
        if (point != KillPoint::Anywhere) {
            EXPECT_EQ(keptTokens, 0u);
        } else {
            // Killed after the store was told but before the save that forgets the token
            // reached the disk, the record still names that one token. It is harmless: the
            // store never hands an acknowledged purchase over again, so the next launch
            // grants nothing.
            EXPECT_LE(keptTokens, 1u);
            Boot();
            app_->RunFrames(10, kFrame);
            EXPECT_EQ(Gems(), before + kPackGems) << "still granted exactly once";
            EXPECT_TRUE(Store()->ReadLedger().unacknowledged.empty());
        }
        app_.reset();
        ResetAll();
    }
};

TEST_F(PurchaseKillTest, KilledAtTheGrantTheRelaunchGrantsTheStoresPurchaseOnce) {
    KillAndRelaunch(KillPoint::AtTheGrant, std::chrono::microseconds(0));
}

TEST_F(PurchaseKillTest, KilledAfterTheSaveBeforeTheAcknowledgementNothingIsGrantedTwice) {
    KillAndRelaunch(KillPoint::SavedNotAcknowledged, std::chrono::microseconds(0));
}

TEST_F(PurchaseKillTest, KilledAtARandomMomentAfterTheGrantTheTotalIsStillOnePack) {
    const unsigned seed = eng::test::KillRoundsSeed();
    SCOPED_TRACE("seed " + std::to_string(seed) + " (MJ_KILL_SEED)");
    std::mt19937 random(seed);
    const std::chrono::microseconds delay(std::uniform_int_distribution<int>(0, 200000)(random));
    KillAndRelaunch(KillPoint::Anywhere, delay);
}

}  // namespace
}  // namespace app
