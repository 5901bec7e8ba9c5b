/*
 * Rebuilds the feature flags of the pooled Game from the stored A/B variants. BehaviourStart picks
 * one test, by debug choice, else by stored value, else by active flag, and hands it to
 * ApplyAbTest, which the debug rows call again after a change. There a fresh Game takes the
 * presets, then the outcomes of older tests in list order, then the player's own variant, so later
 * writes win. CheckSemiOverride may store a move into the active test first, and the stored
 * "Override." values steer which outcomes apply.
 */
#include "game/services/ab_tests/ABTestController.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"
#include "game/core/config/ConfigProvider.h"
#include "game/core/config/Game.h"
#include "game/core/config/GamePresetConfig.h"
#include "game/core/events/list/GamePlayEvents.h"
#include "game/core/host/Controllers.h"
#include "game/core/host/EventController.h"
#include "game/core/registry/Pool.h"
#include "game/debug/rows/CheatCode.h"
#include "game/debug/rows/CheatInputParsing.h"
#include "game/debug/rows/ModuleController.h"
#include "game/persistence/records/PlayerSecret.h"
#include "game/services/ServicesController.h"

namespace KYV {
namespace {

// The tests whose outcome may be carried over to a moved player; none has an exemption.
constexpr int kOverrideDates[] = {20250724, 20250730, 20250806, 20250814};

// Whether a moved player of that date is moved at all; dates not listed are.
bool ConditionAbOldUser(int date) {
    static const std::map<int, bool> conditions = {
        {20250724, true}, {20250730, true}, {20250806, true}};
    const auto found = conditions.find(date);
    return found == conditions.end() || found->second;
}

// The first test of that date wins. The pointer is borrowed from the list, so it must not outlive
// the shared pointers in `tests`.
const ABTestConfig* TestOfDate(const std::vector<std::shared_ptr<ABTestConfig>>& tests, int date) {
    for (const std::shared_ptr<ABTestConfig>& test : tests) {
        if (test->Date() == date) {
            return test.get();
        }
    }
    return nullptr;
}

// Builds keys such as "Override.20250724". The value under it is the variant a moved player was
// given; -1 counts as not moved.
std::string OverrideKey(int date) {
    return std::string(ABTestController::SEMI_OVERRIDE_KEY) + std::to_string(date);
}

}  // namespace

void ABTestController::LocateController() {
    Controllers::Add<ABTestController>(this);
}

bool ABTestController::IsActive() {
    return gameObject().activeSelf();
}

ServicesController* ABTestController::Hub() const {
    return Controllers::Get<ServicesController>();
}

UserVersionData& ABTestController::History() const {
    return *kyv::Pool::Get<UserVersionData>();
}

// Entry i belongs to the test at position i of the configured list, not to a date, so reordering
// that list or inserting a test before the end pairs tests with the wrong outcome.
const std::vector<ABTestController::ResultAction>& ABTestController::ResultActions() {
    static const std::vector<ResultAction> actions = {
        [](kyv::Game& game) { game.spawnDataV2 = false; },
        [](kyv::Game& game) { game.themeOrderV2 = false; },
        [](kyv::Game& game) {
            game.enableLootBox = true;
            game.enableRewardAdsSticker = true;
        },
        [](kyv::Game&) {},
    };
    return actions;
}

// Uses the same positions as ResultActions. Variant 1 switches the flags on and any other variant
// switches them off: position 1 with variant 1 sets enableLootBox and themeOrderV2 to true, with
// variant 0 both to false.
const std::vector<ABTestController::UpdateAction>& ABTestController::UpdateActions() {
    static const std::vector<UpdateAction> actions = {
        [](kyv::Game& game, int v) {
            game.spawnDataV2 = v == 1;
            game.enableLootBox = v == 1;
        },
        [](kyv::Game& game, int v) {
            game.enableLootBox = v == 1;
            game.themeOrderV2 = v == 1;
        },
        [](kyv::Game& game, int v) {
            game.enableLootBox = v == 1;
            game.enableRewardAdsSticker = v == 1;
        },
        [](kyv::Game&, int) {},
    };
    return actions;
}

// Looked up by action name for tests whose position lies past the fixed list. The key must equal
// what GetResultAbTestAction returns, which is a custom name when the test has one.
const std::map<std::string, ABTestController::ResultAction>& ABTestController::ResultMethods() {
    static const std::map<std::string, ResultAction> methods = {
        {"ResultAb20250419", [](kyv::Game&) {}},
    };
    return methods;
}

const std::map<std::string, ABTestController::UpdateAction>& ABTestController::UpdateMethods() {
    static const std::map<std::string, UpdateAction> methods = {
        {"UpdateAb20250419", [](kyv::Game&, int) {}},
    };
    return methods;
}

void ABTestController::RunResult(std::size_t position, const ABTestConfig& test, kyv::Game& game) {
    if (position < ResultActions().size()) {
        ResultActions()[position](game);
        return;
    }
    // A later test runs the method named by its result action, when there is one.
    const auto method = ResultMethods().find(test.GetResultAbTestAction());
    if (method != ResultMethods().end()) {
        method->second(game);
    }
}

void ABTestController::RunUpdate(std::size_t position, const ABTestConfig& test, kyv::Game& game,
                                 int variant) {
    // A position equal to the list's size or above skips the fixed actions and goes to the lookup
    // by name; ApplyAbTest passes the size on purpose to get there. A name without a method
    // changes nothing.
    if (position < UpdateActions().size()) {
        UpdateActions()[position](game, variant);
        return;
    }
    const auto method = UpdateMethods().find(test.GetUpdateAbTestAction());
    if (method != UpdateMethods().end()) {
        method->second(game, variant);
    }
}

void ABTestController::BehaviourAwake() {
    kyv::CheatCode* rows = kyv::ModuleController::cheatCode;
    if (rows == nullptr) {
        return;
    }
    // The handler reads the history from the Pool when pressed and captures nothing, so it shows
    // the entries of that moment and does not depend on this controller's lifetime.
    rows->AddCheatCodeButton("Show User Version", [](kyv::CheatCodeParam&) {
        const UserVersionData& history = *kyv::Pool::Get<UserVersionData>();
        for (const UserVersion& entry : history.listInfo) {
            const nlohmann::json line = {{"version", entry.version},
                                         {"abFullName", entry.abFullName},
                                         {"isOverride", entry.isOverride},
                                         {"isAbTestOldUser", entry.isAbTestOldUser}};
            eng::Log::Error(line.dump());
        }
    });
}

void ABTestController::BehaviourStart() {
    ServicesController* hub = Hub();
    if (hub == nullptr || hub->ABTest() == nullptr) {
        // Even without the services a new Game with the presets is put into the Pool.
        ApplyAbTest(nullptr);
        return;
    }
    IAnalyticABTestService& abTest = *hub->ABTest();
    const std::vector<std::shared_ptr<ABTestConfig>> tests =
        hub->config ? hub->config->GetListAbTestConfig()
                    : std::vector<std::shared_ptr<ABTestConfig>>{};
    int assigned = -1;
    int forcedAt = -1;
    const std::string forced = hub->DataSecure().GetString(FORCE_SET_AB, NO_FORCE_SET);
    // Neither search stops at a hit, so the last match counts: with values stored for positions 0
    // and 2, assigned ends as 2.
    for (std::size_t i = 0; i < tests.size(); ++i) {
        if (abTest.HasValue(tests[i]->KeyName)) {
            assigned = static_cast<int>(i);
        }
        if (tests[i]->KeyName == forced) {
            forcedAt = static_cast<int>(i);
        }
    }
    // A key forced from the debug row beats the stored assignment. A forced key that matches no
    // test leaves forcedAt at -1 and is ignored.
    int position = forcedAt >= 0 ? forcedAt : assigned;
    std::shared_ptr<ABTestConfig> test =
        position >= 0 ? tests[static_cast<std::size_t>(position)] : nullptr;
    if (!test) {
        eng::Log::Error("No AB Test, Use Latest AB Test");
        position = -1;
        // The last active test of the list wins; position stays -1 when none is active.
        for (std::size_t i = 0; i < tests.size(); ++i) {
            if (tests[i]->IsActive) {
                position = static_cast<int>(i);
            }
        }
        test = position >= 0 ? tests[static_cast<std::size_t>(position)] : nullptr;
        // Must come before ApplyAbTest, which reads the test's stored value. The test is null here
        // when no test is active.
        hub->SetUpAbTest(test, true);
    }
    selectedPosition_ = position;
    AddTestRows(tests, position);
    ApplyAbTest(test);
}

void ABTestController::AddTestRows(const std::vector<std::shared_ptr<ABTestConfig>>& tests,
                                   int position) {
    kyv::CheatCode* rows = kyv::ModuleController::cheatCode;
    if (rows == nullptr) {
        return;
    }
    std::vector<std::string> keys;
    for (const std::shared_ptr<ABTestConfig>& test : tests) {
        keys.push_back(test->KeyName);
    }
    // The rows can be pressed after this controller is gone, so their handlers hold a weak
    // reference and check it on each press.
    eng::WeakRef<ABTestController> self(this);
    rows->AddCheatCodeButtonWithDropdown(
        "AB Test Config",
        [self, tests](kyv::CheatCodeParam& pressed) {
            ABTestController* controller = self.Get();
            const int chosen = pressed.dropdownParam.value;
            if (controller == nullptr || chosen < 0 ||
                static_cast<std::size_t>(chosen) >= tests.size()) {
                return;
            }
            const std::shared_ptr<ABTestConfig>& test = tests[static_cast<std::size_t>(chosen)];
            if (ServicesController* hub = controller->Hub()) {
                // BehaviourStart reads this key back, so the choice also holds at the next start,
                // while ApplyAbTest below makes it take effect now.
                hub->DataSecure().SetString(FORCE_SET_AB, test->KeyName);
            }
            controller->ApplyAbTest(test);
        },
        std::move(keys), position);
    // -1 stands for no cheat, both as the default shown in the row and in CheckSemiOverride, so
    // typing -1 turns the cheat off.
    int cheat = -1;
    if (ServicesController* hub = Hub(); hub != nullptr && hub->ABTest() != nullptr) {
        cheat = hub->ABTest()->GetValue(SEMI_OVERRIDE_CHEAT_VERSION, -1);
    }
    rows->AddCheatCodeButtonWithInput(
        "AB Test Semi Override",
        [self](kyv::CheatCodeParam& pressed) {
            // Text that is no whole number stops here with the page's format error.
            const int typed = kyv::ParseCheatInt(
                pressed.inputParams.empty() ? std::string() : pressed.inputParams[0].value);
            ABTestController* controller = self.Get();
            ServicesController* hub = controller != nullptr ? controller->Hub() : nullptr;
            if (hub != nullptr && hub->ABTest() != nullptr) {
                hub->ABTest()->SetValue(SEMI_OVERRIDE_CHEAT_VERSION, typed);
            }
        },
        {kyv::InputParam{{}, std::to_string(cheat)}});
}

void ABTestController::AddVersionRow(const std::shared_ptr<ABTestConfig>& abConfig, int value) {
    kyv::CheatCode* rows = kyv::ModuleController::cheatCode;
    // Added once per run.
    if (rows == nullptr || rows->GetCheatCodeParam("AB Test Version") != nullptr) {
        return;
    }
    eng::WeakRef<ABTestController> self(this);
    rows->AddCheatCodeButtonWithDropdown(
        "AB Test Version",
        [self, abConfig](kyv::CheatCodeParam& pressed) {
            ABTestController* controller = self.Get();
            ServicesController* hub = controller != nullptr ? controller->Hub() : nullptr;
            if (hub == nullptr || hub->ABTest() == nullptr) {
                return;
            }
            const int chosen = pressed.dropdownParam.value;
            // Stored before ApplyAbTest runs, because that method takes the variant from the store
            // and not from an argument.
            hub->ABTest()->SetValue(abConfig->KeyName, chosen);
            hub->GetServiceData().curAbTestDate = abConfig->VariantName(chosen);
            controller->ApplyAbTest(abConfig);
        },
        abConfig->ListEventsAB, value);
}

void ABTestController::ApplyAbTest(const std::shared_ptr<ABTestConfig>& abConfig) {
    // The day counters every analytics event carries are brought up to date.
    if (ServicesController* services = Hub()) {
        services->Retention().UpdateTimeNow();
    }
    // A fresh Game with the built-in presets.
    auto game = std::make_shared<kyv::Game>();
    kyv::Pool::Set<kyv::Game>(game);
    try {
        kyv::ConfigProvider::Get<kyv::GamePresetConfig>()->PresetAllAbTest(*game);
    } catch (const kyv::ConfigNotFoundError& error) {
        // Without presets the flags keep the values of a new Game.
        eng::Log::Error(error.what());
    }
    ServicesController* hub = Hub();
    // Without a test the presets stay and nothing is announced.
    if (!abConfig || hub == nullptr || hub->ABTest() == nullptr) {
        return;
    }
    IAnalyticABTestService& abTest = *hub->ABTest();
    const std::vector<std::shared_ptr<ABTestConfig>> tests =
        hub->config ? hub->config->GetListAbTestConfig()
                    : std::vector<std::shared_ptr<ABTestConfig>>{};
    // Found by pointer and not by key, so a test object that is not in the hub's list gives -1 and
    // is later run by its action name.
    const auto ownAt = std::find(tests.begin(), tests.end(), abConfig);
    const int own = ownAt == tests.end() ? -1 : static_cast<int>(ownAt - tests.begin());
    // A test without a stored value counts as variant 0. The value is an index into the variant
    // names, whereas cur.version is the number read from the name.
    const int value = abTest.GetValue(abConfig->KeyName, 0);
    const ABTestDate cur = abConfig->GetAbTestDate(value);
    // The carried-over dates that are some configured test's, latest first.
    std::vector<int> overrides;
    for (const int date : kOverrideDates) {
        if (TestOfDate(tests, date) != nullptr) {
            overrides.push_back(date);
        }
    }
    // Sorting the reversed range upwards leaves the vector falling, so the searches below can stop
    // at their first hit.
    std::sort(overrides.rbegin(), overrides.rend());
    // The newest active test.
    std::shared_ptr<ABTestConfig> active;
    for (const std::shared_ptr<ABTestConfig>& test : tests) {
        if (test->IsActive) {
            active = test;
        }
    }
    const ABTestDate activeDate = active ? active->GetAbTestDate(0) : ABTestDate{};
    if (active) {
        // Must run before the checks below, since it may store the "Override." value they read.
        // `cur` and `value` were taken earlier, so for the rest of this call they still describe
        // the test the player came from.
        CheckSemiOverride(cur, activeDate, *active, overrides);
    }
    // Which carried-over dates apply to this player.
    UserVersionData& history = History();
    // Called only before the loop that adds to the history, so LastVersion still gives the state
    // from before this call's entries. Take an active semi-override test and a last entry of
    // 20250730: 20250806 applies if its own test is not semi-override, while 20250724 needs a
    // stored variant of 0 or more.
    const auto applies = [&](int date) {
        const int stored = abTest.GetValue(OverrideKey(date), -1);
        const ABTestConfig* ofDate = TestOfDate(tests, date);
        const bool semi = ofDate != nullptr && ofDate->isSemiOverride;
        // Without an active semi-override test the history plays no part: ordinary dates apply,
        // and semi-override dates apply only to a player with a stored variant.
        if (!active || !active->isSemiOverride) {
            return !semi || stored >= 0;
        }
        const UserVersion* last = history.LastVersion();
        if (last == nullptr || last->Date() == date || (last->Date() < date && !semi)) {
            return true;
        }
        return stored >= 0;
    };
    // The latest carried-over date that applies.
    int firstApply = 0;
    for (const int date : overrides) {
        if (applies(date)) {
            firstApply = date;
            break;
        }
    }
    // No date carries an exemption rule.
    int overrideDate = -1;
    for (const int date : overrides) {
        // Only dates from the player's own test up to the active one count. With cur at 20250724
        // and the active test at 20250806, the dates tried are 20250806, 20250730 and 20250724,
        // and 20250814 is out of range. Without an active test the upper bound is 0, so none
        // matches.
        if (cur.date <= date && date <= activeDate.date && applies(date)) {
            overrideDate = date;
            break;
        }
    }
    const bool isOverrideResult = overrideDate >= 0;
    const int lastStored =
        tests.empty() ? -1 : abTest.GetValue(OverrideKey(tests.back()->Date()), -1);
    const std::string appVersion = hub->ApplicationVersion();
    // The concluded outcome of every older (or carried-over) test.
    for (std::size_t i = 0; i < tests.size(); ++i) {
        const ABTestConfig& test = *tests[i];
        const int date = test.Date();
        const int stored = abTest.GetValue(OverrideKey(date), -1);
        // With no override date only tests older than the player's pass. With cur at 20250730 and
        // an override date of 20250806, the tests of 20250724, 20250730 and 20250806 pass and
        // 20250814 is skipped.
        if (!((overrideDate >= 0 && date <= overrideDate) || date < cur.date)) {
            continue;
        }
        RunResult(i, test, *game);
        if (isOverrideResult) {
            history.AddUserVersion({appVersion, test.VariantName(0)}, true);
        }
        const bool isLast = i + 1 == tests.size();
        // A moved player's stored variant runs after the concluded outcome and so overwrites its
        // flags. The last test of the list has priority; only when it has no stored variant does
        // the latest applying date get its turn.
        if (stored >= 0 && (isLast || (lastStored < 0 && date == firstApply))) {
            RunUpdate(i, test, *game, stored);
            history.AddUserVersion({appVersion, test.VariantName(stored)}, true);
        }
    }
    // The player's own variant.
    if (cur.date >= overrideDate) {
        if (own >= 0 && static_cast<std::size_t>(own) < UpdateActions().size()) {
            RunUpdate(static_cast<std::size_t>(own), *abConfig, *game, value);
            history.AddUserVersion({appVersion, abConfig->VariantName(value)}, true);
        } else {
            // The size as position forces the lookup by action name, for tests that are past the
            // fixed actions or not in the list. No history entry is added on this path.
            RunUpdate(UpdateActions().size(), *abConfig, *game, value);
        }
    }
    // The player's variant, for the services record, the debug menu and the Game.
    hub->GetServiceData().curAbTestDate = abConfig->VariantName(value);
    AddVersionRow(abConfig, value);
    // This is the number in the variant's name, not the stored index: index 1 of a list that
    // starts at _v3 gives 4.
    game->abVersion = cur.version;
    // Raised last, so that listeners find the finished Game in the Pool.
    EventController::RaiseEvent(kyv::EventList::GamePlay::APPLY_AB_TEST);
}

// Decides once whether a player of an older test joins the active one, and stores the result. The
// caller must have checked that the hub and its A/B service exist, as they are used here without a
// check.
void ABTestController::CheckSemiOverride(const ABTestDate& cur, const ABTestDate& activeDate,
                                         const ABTestConfig& active,
                                         const std::vector<int>& overrides) {
    ServicesController* hub = Hub();
    IAnalyticABTestService& abTest = *hub->ABTest();
    const int date = activeDate.date;
    // Nothing happens for a player already in the active test, for a date decided on an earlier
    // run, or for a date that is not among the carried-over ones.
    if (cur.date == date || abTest.HasValue(OverrideKey(date)) ||
        std::find(overrides.begin(), overrides.end(), date) == overrides.end()) {
        return;
    }
    int value = abTest.GetOldUserAbTestValue(active);
    const int cheat = abTest.GetValue(SEMI_OVERRIDE_CHEAT_VERSION, -1);
    if (cheat != -1) {
        eng::Log::Warning("Use cheat semi override, abValue = " + std::to_string(cheat));
        value = cheat;
    }
    if (!ConditionAbOldUser(date)) {
        // Records the decision without a move: ApplyAbTest treats only values of 0 or more as a
        // stored variant.
        abTest.SetValue(OverrideKey(date), -1);
        return;
    }
    abTest.SetValue(OverrideKey(date), value);
    // The first entry marks the move for ApplyAbTest; this one makes the active test count as
    // assigned when BehaviourStart next looks for stored values.
    abTest.SetValue(active.KeyName, value);
    AnalyticParams params;
    params["new_version"] = "AB_" + std::to_string(date) + "_v" + std::to_string(value);
    params["old_version"] = "AB_" + std::to_string(cur.date) + "_v" + std::to_string(cur.version);
    params["levelUpdate"] = kyv::Pool::Get<kyv::PlayerSecret>()->level;
    params["VersionHistory"] = History().GetVersionHistoryParam(3);
    hub->PushEvent("Override_AB_" + std::to_string(date), 0.0f, &params);
}

}  // namespace KYV
