#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "game/core/events/list/AdsEvents.h"
#include "game/economy/rewards/RewardUtils.h"
#include "game/persistence/records/PlayerSecret.h"
#include "game/shop/ads/AdsModule.h"
#include "game/shop/ads/AdsModuleConfig.h"
#include "tests/game/economy/EconomyFixture.h"
#include "tests/game/services/AdsHubScene.h"
#include "tests/support/TempFolder.h"

namespace kyv::test {

// The time service, the services hub (over a scripted advertisement service and a store
// of the test's own), the ad module and the wallet, made as the game makes them, on a
// frozen local clock.
class AdsTest : public EconomyTest {
  public:
    using Service = KYV::test::ScriptedAdsService;

    void Launch() override {
        eng::Scene& scene = app().scene();
        KYV::test::AdsHubScene made =
            KYV::test::AdsHubScene::Add(scene, hubFolder.Path(), analytics_);
        hub_ = made.hub;
        service_ = made.ads;
        service_->interstitialAnswer = interstitial;
        time_ = &Make<TimeModule>(TimeModule::kTypeName);
        adsModule_ = &Make<AdsModule, AdsModuleConfig>(AdsModule::kTypeName, adsConfig);
        wallet_ = &Make<CurrencyModule>(CurrencyModule::kTypeName);
        app().RunFrame(kFrame);
    }
    // Relaunches with the player's level and decorated themes kept (the player data is not
    // one of the module records).
    void RelaunchKeepingPlayer() {
        const int level = Player().level;
        const int decorated = Player().decoratedCollectionCount;
        Relaunch([level, decorated] {
            Player().level = level;
            Player().decoratedCollectionCount = decorated;
        });
    }
    static PlayerSecret& Player() { return *Pool::Get<PlayerSecret>(); }

    std::shared_ptr<AdsModuleConfig> adsConfig = std::make_shared<AdsModuleConfig>();
    Service::InterstitialAnswer interstitial = Service::InterstitialAnswer::Shown;
    eng::test::TempFolder hubFolder{"mj-ads-hub"};
    KYV::ServicesController* hub_ = nullptr;
    std::shared_ptr<Service> service_;
    AdsModule* adsModule_ = nullptr;
};

}  // namespace kyv::test

#include "engine/app/ApplicationInfo.h"
#include "game/core/events/list/IAPEvents.h"
#include "game/economy/rewards/RewardUtils.h"
#include "game/economy/views/IAPProductUI.h"
#include "game/shop/catalogue/IAPModuleConfig.h"
#include "game/shop/iap/IAPModule.h"
#include "game/shop/iap/LocalTestStore.h"
#include "tests/support/TempFolder.h"

namespace kyv::test {

// A product of the test catalogue.
inline std::shared_ptr<IAPProductData> Product(const std::string& id,
                                               std::vector<RewardData> rewards,
                                               int purchaseLimit = -1, int timeLimit = -1) {
    auto product = std::make_shared<IAPProductData>();
    product->productId = id;
    product->productName = id;
    product->productPrice = 1.99f;
    product->purchaseLimit = purchaseLimit;
    product->timeLimit = timeLimit;
    product->eventAttribution = "iap_" + id;
    product->listRewards = std::move(rewards);
    return product;
}

inline RewardData GemReward(int count) {
    return RewardData("Gem", RewardTypes::Number, count);
}

// The shop over the desktop's local test store (its ledger in a folder of the test's own),
// with the wallet and the time service, on a frozen local clock.
class ShopTest : public EconomyTest {
  public:
    void Launch() override {
        eng::ApplicationInfo::SetDataDirectory(folder.Path());
        store_ = &app().scene().CreateGameObject("LocalTestStore").AddComponent<LocalTestStore>();
        store_->LocateController();
        time_ = &Make<TimeModule>(TimeModule::kTypeName);
        shop_ = &Make<IAPModule, IAPModuleConfig>(IAPModule::kTypeName, catalogue);
        wallet_ = &Make<CurrencyModule>(CurrencyModule::kTypeName);
        app().RunFrame(kFrame);
    }

    // A product view of `product` at `placement`, woken as the UI wakes it.
    IAPProductUI& View(const std::shared_ptr<IAPProductData>& product, IAPPositions placement) {
        auto& view = app()
                         .scene()
                         .CreateGameObject("View_" + product->productId)
                         .AddComponent<IAPProductUI>();
        view.productData = product.get();
        view.productPosition = placement;
        view.ForceInitAwake({});
        return view;
    }

    void Buy(const std::shared_ptr<IAPProductData>& product,
             IAPPositions placement = IAPPositions::ShopHome) {
        EventDispatcher::RaiseEvent(this, EventList::IAP::BUY_PRODUCT,
                                    EventList::IAP::BuyProductData(product.get(), placement));
    }

    eng::test::TempFolder folder;
    std::shared_ptr<IAPModuleConfig> catalogue = std::make_shared<IAPModuleConfig>();
    LocalTestStore* store_ = nullptr;
    IAPModule* shop_ = nullptr;
};

}  // namespace kyv::test
