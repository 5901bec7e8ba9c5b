#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/app/Application.h"
#include "engine/core/Clock.h"
#include "engine/scene/GameObject.h"
#include "game/core/config/Game.h"
#include "game/core/events/EventDispatcher.h"
#include "game/core/events/list/CurrencyEvents.h"
#include "game/core/events/list/EnergyEvents.h"
#include "game/core/events/list/GamePlayEvents.h"
#include "game/core/events/list/LifeEvents.h"
#include "game/core/host/ControllerInterfaces.h"
#include "game/core/host/Controllers.h"
#include "game/core/json/JsonText.h"
#include "game/core/modules/BaseModuleConfig.h"
#include "game/core/modules/ModuleDataSource.h"
#include "game/core/modules/ModuleProvider.h"
#include "game/core/registry/Pool.h"
#include "game/core/time/TimeModule.h"
#include "game/core/utils/TimeUtils.h"
#include "game/economy/currency/CurrencyModule.h"
#include "game/economy/energy/EnergyModule.h"
#include "game/economy/lives/LifeModule.h"
#include "game/economy/lives/LifeRoles.h"
#include "game/economy/rewards/IRewardAds.h"
#include "tests/game/services/RecordingAnalyticsHub.h"
#include "tests/support/HeardEvents.h"
#include "tests/support/ProcessStateTest.h"

namespace kyv::test {

inline TimeSpan Minutes(double count) {
    return TimeSpan::FromMinutes(count);
}
inline TimeSpan Days(double count) {
    return TimeSpan::FromDays(count);
}

// Records the analytics events the game pushes, as the services hub would receive them.
using RecordingAnalytics = KYV::test::RecordingAnalyticsHub;

// An ads module that answers a rewarded advertisement as the test says: watched, skipped,
// or none ready (neither callback).
class FakeRewardAds : public BaseModule, public IRewardAds {
  public:
    enum class Answer { Watched, Skipped, NotReady };
    Answer answer = Answer::Watched;
    std::vector<std::string> placements;

    void ShowRewardAds(const std::string& placement, std::function<void()> onComplete,
                       std::function<void()> onSkip) override {
        placements.push_back(placement);
        if (answer == Answer::Watched) {
            onComplete();
        } else if (answer == Answer::Skipped) {
            onSkip();
        }
    }
};

// The game module's role as the lives module reads it.
class FakeGameSession : public BaseModule, public IGameSessionState {
  public:
    LastSessionState state;
    LastSessionState LastSession() const override { return state; }
};

class FakePremium : public BaseModule, public IGamePassPremium {
  public:
    bool premium = false;
    int bonus = 8;
    bool IsActivatePremium() const override { return premium; }
    int BonusMaxLife() const override { return bonus; }
};

// A headless application with the time service, the wallet, energy and lives made as the
// module provider makes them, on a frozen local clock; Relaunch() keeps the saved records
// and the clock and starts the modules again as a new process would.
class EconomyTest : public ProcessStateTest {
  public:
    EconomyTest() {
        if (const char* tz = std::getenv("TZ")) {
            savedTz_ = tz;
        }
        ::setenv("TZ", "UTC0", 1);
        ::tzset();
        eng::Clock::FreezeLocal({2024, 5, 10, 12, 0, 0});
    }
    ~EconomyTest() override {
        app_.reset();
        ResetAll();
        eng::Clock::Unfreeze();
        if (savedTz_) {
            ::setenv("TZ", savedTz_->c_str(), 1);
        } else {
            ::unsetenv("TZ");
        }
        ::tzset();
    }
    void SetUp() override {
        ProcessStateTest::SetUp();
        ModuleDataSource::Set(data_);
    }

    eng::Application& app() {
        if (!app_) {
            app_ = std::make_unique<eng::Application>();
            analytics_ =
                &app_->scene().CreateGameObject("Analytics").AddComponent<RecordingAnalytics>();
            analytics_->LocateController();
        }
        return *app_;
    }

    template <typename T, typename Config = BaseModuleConfig>
    T& Make(const char* name, std::shared_ptr<Config> config = nullptr) {
        eng::GameObject& object = app().scene().CreateGameObject(name);
        T& module = object.AddComponent<T>();
        if (!config) {
            config = std::make_shared<Config>();
        }
        config->moduleName = name;
        module.Init(config);
        return module;
    }

    // The default modules in their configured order, then the start pass.
    virtual void Launch() {
        time_ = &Make<TimeModule>(TimeModule::kTypeName);
        ads_ = &Make<FakeRewardAds>("_KYV.AdsModule");
        wallet_ = &Make<CurrencyModule>(CurrencyModule::kTypeName);
        energy_ = &Make<EnergyModule>(EnergyModule::kTypeName, energyConfig);
        lives_ = &Make<LifeModule>(LifeModule::kTypeName, lifeConfig);
        app().RunFrame(kFrame);
    }

    // Stores every module's record, ends the run and launches again at the same instant;
    // `beforeModules` runs on the new process state before the modules are made.
    void Relaunch(const std::function<void()>& beforeModules = {}) {
        for (ISaveableModule* module : ModuleProvider::GetAllSaveableModules()) {
            auto record = module->GetSaveData();
            data_->Store(record->Key(), record->GetValue());
        }
        const std::int64_t now = eng::Clock::UtcNowTicks();
        app_.reset();
        ResetAll();
        ModuleDataSource::Set(data_);
        eng::Clock::Freeze(now);
        if (beforeModules) {
            beforeModules();
        }
        Launch();
    }
    std::string Stored(const std::string& key) { return data_->LoadText(key); }
    void Store(const std::string& key, std::string json) { data_->Store(key, std::move(json)); }

    static void Advance(TimeSpan span) { eng::Clock::Advance(span.Ticks()); }
    // Whole seconds of frames: one tick of the time service apiece.
    void Ticks(int count) {
        for (int i = 0; i < count; ++i) {
            app().RunFrames(3, 1.0f / 3.0f);
            app().RunFrames(1, 0.001f);
        }
    }
    // Seconds of play: the clock and the time service move together.
    void PlaySeconds(int count) {
        for (int i = 0; i < count; ++i) {
            Advance(TimeSpan(0, 0, 1));
            Ticks(1);
        }
    }
    // Goes to the background for the span (the clock moves on) and comes back.
    void PauseFor(TimeSpan away) {
        app().SetPaused(true);
        Advance(away);
        app().SetPaused(false);
    }

    // The remaining time of a countdown the time service holds, if it holds it.
    std::optional<TimeSpan> Countdown(const EventList::Time::CountdownCallback& callback) const {
        for (const auto& [registered, remaining] : time_->Countdowns()) {
            if (registered == callback) {
                return remaining;
            }
        }
        return std::nullopt;
    }

    int Energy() const { return wallet_->GetCurrency(CurrencyTypes::Energy); }
    int Gems() const { return wallet_->GetCurrency(CurrencyTypes::Gem); }

    static constexpr float kFrame = 1.0f / 60.0f;

    std::shared_ptr<EnergyModuleConfig> energyConfig = std::make_shared<EnergyModuleConfig>();
    std::shared_ptr<LifeModuleConfig> lifeConfig = std::make_shared<LifeModuleConfig>();
    TimeModule* time_ = nullptr;
    FakeRewardAds* ads_ = nullptr;
    CurrencyModule* wallet_ = nullptr;
    EnergyModule* energy_ = nullptr;
    LifeModule* lives_ = nullptr;
    RecordingAnalytics* analytics_ = nullptr;

  private:
    std::shared_ptr<InMemoryModuleDataSource> data_ = std::make_shared<InMemoryModuleDataSource>();
    std::optional<std::string> savedTz_;
    std::unique_ptr<eng::Application> app_;
};

}  // namespace kyv::test
