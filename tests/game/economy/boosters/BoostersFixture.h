#pragma once

#include <memory>

#include "../EconomyFixture.h"
#include "game/economy/boosters/freeze/FreezeBoosterModule.h"
#include "game/economy/boosters/helpers/HelperModule.h"
#include "game/economy/boosters/trashbin/TrashBinModule.h"
#include "tests/support/TestCheatMenu.h"

namespace kyv::test {

// The economy's default modules, the cheat catalogue's stand-in and the three booster
// modules, made and started as the module provider would; Restart() saves every record and
// starts them all again at the same instant.
class BoostersTest : public EconomyTest {
  protected:
    void SetUp() override {
        EconomyTest::SetUp();
        Pool::Set<kyv::Game>(game);
    }
    void LaunchBoosters() {
        Launch();
        MakeBoosters();
    }
    // `listen` runs on the new process state, before any module is made.
    void Restart(const std::function<void()>& listen = {}) {
        Relaunch([this, &listen] {
            Pool::Set<kyv::Game>(game);
            if (listen) {
                listen();
            }
        });
        MakeBoosters();
    }

    std::shared_ptr<kyv::Game> game = std::make_shared<kyv::Game>();
    std::shared_ptr<FreezeBoosterModuleConfig> freezeConfig = [] {
        auto config = std::make_shared<FreezeBoosterModuleConfig>();
        config->boostFreezeSpeed = 2;
        return config;
    }();
    std::shared_ptr<TrashBinModuleConfig> trashConfig = std::make_shared<TrashBinModuleConfig>();
    std::shared_ptr<HelperConfig> helperConfig = [] {
        auto config = std::make_shared<HelperConfig>();
        HelperConfigData data;
        data.helperName = "Helper";
        data.levelUnlock = 3;
        data.price = 100;
        data.countPerBuy = 3;
        config->listHelperDatas.push_back(data);
        return config;
    }();
    std::unique_ptr<TestCheatMenu> cheats_;
    FreezeBoosterModule* freeze_ = nullptr;
    TrashBinModule* trash_ = nullptr;
    HelperModule* helpers_ = nullptr;

  private:
    void MakeBoosters() {
        cheats_ = std::make_unique<TestCheatMenu>(app().scene());
        freeze_ = &Make<FreezeBoosterModule>(FreezeBoosterModule::kTypeName, freezeConfig);
        trash_ = &Make<TrashBinModule>(TrashBinModule::kTypeName, trashConfig);
        helpers_ = &Make<HelperModule>(HelperModule::kTypeName, helperConfig);
        app().RunFrame(kFrame);
    }
};

}  // namespace kyv::test
