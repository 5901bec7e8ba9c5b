/*
 * Drives the leaderboard client from a scene component and from debug menu rows. At start the rows
 * are added, the client is bound if nothing has bound it yet, and a login routine is started when
 * a service address is known. The rows send their requests through the same process-wide client,
 * whose login gate refuses them until a login has succeeded. On destruction the component takes
 * back just what it added itself, the rows and the binding, as two flags record.
 */
#include "game/online/leaderboard/LeaderboardController.h"

#include <cstdlib>
#include <string>

#include "engine/app/ApplicationInfo.h"
#include "engine/app/DeviceIdentity.h"
#include "engine/async/CoroutineRunner.h"
#include "engine/log/Log.h"
#include "engine/scene/Object.h"
#include "game/core/config/Settings.h"
#include "game/core/host/Controllers.h"
#include "game/debug/rows/CheatCode.h"
#include "game/debug/rows/ModuleController.h"
#include "game/online/leaderboard/LeaderboardModule.h"
#include "game/services/ServicesController.h"

namespace KYV {

namespace {

// The environment variable wins over the setting. A variable that is set but empty counts as
// unset, so the setting still applies.
std::string ServiceHost() {
    const char* started = std::getenv(LeaderboardController::kAddressVariable);
    return started != nullptr && *started != '\0'
               ? std::string(started)
               : kyv::Settings::GetString(LeaderboardController::kAddressSetting);
}

}  // namespace

void LeaderboardController::Start() {
    // The rows come before the binding, so they exist even when the early return below skips the
    // login.
    AddRows();
    if (!BindClient()) {
        eng::Log::Info("Leaderboard service address not set: no login");
        return;
    }
    StartCoroutine(LoginQuietly(), true);
}

void LeaderboardController::OnDestroy() {
    if (addedRows_ && kyv::ModuleController::cheatCode != nullptr) {
        kyv::ModuleController::cheatCode->RemoveCheatCodeButtonByName(kSubmitScoreRow);
        kyv::ModuleController::cheatCode->RemoveCheatCodeButtonByName(kGlobalRow);
        kyv::ModuleController::cheatCode->RemoveCheatCodeButtonByName(kCountryRow);
    }
    // The client must not keep the hub's HTTP client or this host past this object.
    if (boundClient_ && LeaderboardModule::Binding().host.Get() == this) {
        LeaderboardModule::Bind({});
    }
}

bool LeaderboardController::BindClient() {
    // A binding made elsewhere is kept as it is: boundClient_ stays false, so OnDestroy will not
    // clear it.
    if (LeaderboardModule::Binding().client != nullptr) {
        return !LeaderboardModule::Binding().serviceHost.empty();
    }
    auto* hub = Controllers::Get<ServicesController>();
    if (hub == nullptr) {
        return false;
    }
    // Bound even without an address, so that the rows meet the login gate.
    LeaderboardBinding binding;
    binding.client = &hub->Http();
    binding.host = eng::WeakRef<eng::Component>(this);
    binding.serviceHost = ServiceHost();
    binding.deviceId = [] { return eng::DeviceIdentity::UniqueIdentifier(); };
    binding.applicationId = eng::ApplicationInfo::identifier();
    // A desktop is not Android: the client names its platform "ios", as on every platform
    // other than Android.
    binding.isAndroid = false;
    // Read before the move below, after which the string in binding can no longer be relied on.
    const bool hasAddress = !binding.serviceHost.empty();
    LeaderboardModule::Bind(std::move(binding));
    boundClient_ = true;
    return hasAddress;
}

// Static, so the routine holds no pointer to the controller. The absent player id makes the client
// ask the binding for the device's identifier.
eng::Task<void> LeaderboardController::LoginQuietly() {
    try {
        LeaderboardModule::Text login = LeaderboardModule::Login(std::nullopt, kGameCode);
        co_await login;
    } catch (const LoginCancelled&) {
        // A newer login took over; it goes on retrying.
    }
}

void LeaderboardController::AddRows() {
    kyv::CheatCode* rows = kyv::ModuleController::cheatCode;
    if (rows == nullptr || addedRows_) {
        return;
    }
    // The handlers hold a weak reference, so a row pressed after the controller is gone does
    // nothing.
    const eng::WeakRef<LeaderboardController> self(this);
    rows->AddCheatCodeButton(kSubmitScoreRow, [self](kyv::CheatCodeParam&) {
        if (LeaderboardController* controller = self.Get()) {
            controller->TestSubmitScore();
        }
    });
    rows->AddCheatCodeButton(kGlobalRow, [self](kyv::CheatCodeParam&) {
        if (LeaderboardController* controller = self.Get()) {
            controller->TestGetGlobalLB();
        }
    });
    rows->AddCheatCodeButton(kCountryRow, [self](kyv::CheatCodeParam&) {
        if (LeaderboardController* controller = self.Get()) {
            controller->TestGetCountryLB();
        }
    });
    addedRows_ = true;
}

// No FireAndForget is needed here, since SubmitScore already hands its request to the bound host;
// the two reads below return a task that must be handed over.
void LeaderboardController::TestSubmitScore() {
    LeaderboardModule::SubmitScore(kLeaderboardKey, 100);
}

void LeaderboardController::TestGetGlobalLB() {
    LeaderboardModule::FireAndForget(LeaderboardModule::GetGlobalLB(kLeaderboardKey, 1, 100));
}

void LeaderboardController::TestGetCountryLB() {
    LeaderboardModule::FireAndForget(LeaderboardModule::GetCountryLB(kLeaderboardKey, 1, 100));
}

}  // namespace KYV
