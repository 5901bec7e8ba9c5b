#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "game/core/base/KyvBaseBehaviour.h"
#include "game/core/host/ControllerInterfaces.h"
#include "game/services/ab_tests/ABTestConfig.h"
#include "game/services/ab_tests/UserVersionData.h"

namespace kyv {
class Game;
}

namespace KYV {

class IAnalyticABTestService;
class ServicesController;

// Turns the stored local A/B assignments into the game's feature flags at every start: in
// the start pass it picks the player's test, puts a new Game with the built-in presets into
// the Pool, applies the concluded outcome of every older test and the player's own
// variant, may move an existing player into the newest test, and raises
// "GamePlay.APPLY_AB_TEST". It keeps the run's version history and offers the A/B debug
// rows. Main thread only.
class ABTestController : public KyvBaseBehaviour,
                         public IController,
                         public IEventListener,
                         public IEventAwake,
                         public IEventStart {
  public:
    static constexpr const char* SEMI_OVERRIDE_KEY = "Override.";
    static constexpr const char* SEMI_OVERRIDE_CHEAT_VERSION = "CheatOverride";
    static constexpr const char* FORCE_SET_AB = "ForceSetAB";
    static constexpr const char* NO_FORCE_SET = "No Force Set";

    // A test's concluded outcome, and its update with the player's variant.
    using ResultAction = std::function<void(kyv::Game&)>;
    using UpdateAction = std::function<void(kyv::Game&, int)>;

    void LocateController() override;
    bool IsActive() override;
    void OnEventRaise(std::string_view, const EventParam*) override {}
    // Adds the debug row "Show User Version".
    void BehaviourAwake() override;
    // Selects the player's test, adds the test rows and applies it.
    void BehaviourStart() override;

    // Replaces the Game and applies every test's outcome and the player's variant.
    void ApplyAbTest(const std::shared_ptr<ABTestConfig>& abConfig);

    // The position of the test chosen at start (-1 when none).
    int SelectedPosition() const { return selectedPosition_; }

  private:
    static const std::vector<ResultAction>& ResultActions();
    static const std::vector<UpdateAction>& UpdateActions();
    static const std::map<std::string, ResultAction>& ResultMethods();
    static const std::map<std::string, UpdateAction>& UpdateMethods();
    static void RunResult(std::size_t position, const ABTestConfig& test, kyv::Game& game);
    static void RunUpdate(std::size_t position, const ABTestConfig& test, kyv::Game& game,
                          int variant);

    void CheckSemiOverride(const ABTestDate& cur, const ABTestDate& activeDate,
                           const ABTestConfig& active, const std::vector<int>& overrides);
    void AddTestRows(const std::vector<std::shared_ptr<ABTestConfig>>& tests, int position);
    void AddVersionRow(const std::shared_ptr<ABTestConfig>& abConfig, int value);
    ServicesController* Hub() const;
    UserVersionData& History() const;

    int selectedPosition_ = -1;
};

}  // namespace KYV
