/*
 * Connects the app's life cycle to the notification back-end. The texts and the back-end are
 * created on first use, and Init opens the gate that RegisterNotification and Update check. A
 * pause or quit then gathers the title, local time, test delay and energy span, lets
 * NotificationSchedule turn them into a set, and passes each entry to the back-end as a delay from
 * now.
 */
#include "game/services/notifications/NotificationBehaviour.h"

#include <fmt/format.h>

#include "engine/app/ApplicationInfo.h"
#include "engine/core/Clock.h"
#include "engine/log/Log.h"
#include "game/core/modules/ModuleProvider.h"
#include "game/debug/rows/ModuleController.h"
#include "game/economy/energy/EnergyModule.h"
#include "game/services/notifications/DesktopNotification.h"
#include "game/services/notifications/NotificationSchedule.h"

namespace kyv_modules {
namespace {

// The standard text of a span: [-][d.]hh:mm:ss.
std::string SpanText(kyv::TimeSpan span) {
    // The sign is taken off first so that the parts are formatted as positive numbers: 26 h 3 min
    // 4 s gives "1.02:03:04", and minus 90 minutes gives "-01:30:00".
    const bool negative = span.Ticks() < 0;
    const kyv::TimeSpan size = negative ? -span : span;
    std::string text = negative ? "-" : "";
    if (size.Days() > 0) {
        text += fmt::format("{}.", size.Days());
    }
    return text + fmt::format("{:02}:{:02}:{:02}", size.Hours(), size.Minutes(), size.Seconds());
}

}  // namespace

void NotificationBehaviour::Awake() {
    kyv::ModuleController::notificationBehaviour = this;
}

void NotificationBehaviour::OnDestroy() {
    // Cleared only while it still points here, so destroying an older component does not
    // unregister a newer one.
    if (kyv::ModuleController::notificationBehaviour == this) {
        kyv::ModuleController::notificationBehaviour = nullptr;
    }
    KYV::BaseBehaviour::OnDestroy();
}

std::shared_ptr<NotificationData> NotificationBehaviour::Data() {
    return SingleCreateIfNotExist<std::shared_ptr<NotificationData>>(
        [this] { return dataMaker_ ? dataMaker_() : NotificationData::LoadBuiltIn(); });
}

std::shared_ptr<BaseNotification> NotificationBehaviour::Notification() {
    return SingleCreateIfNotExist<std::shared_ptr<BaseNotification>>(
        [this]() -> std::shared_ptr<BaseNotification> {
            // A maker that is set replaces the default completely; if it returns null, the desktop
            // back-end does not step in.
            if (backEndMaker_) {
                return backEndMaker_();
            }
            return std::make_shared<DesktopNotification>(eng::ApplicationInfo::dataDirectory() /
                                                         DesktopNotification::kFileName);
        });
}

kyv::EnergyModule* NotificationBehaviour::EnergyModule() {
    return kyv::ModuleProvider::Get<kyv::EnergyModule>();
}

void NotificationBehaviour::Init() {
    if (const std::shared_ptr<BaseNotification> backEnd = Notification()) {
        backEnd->Init();
    }
    // Set even when there is no back-end, which is why the other methods test the pointer as well
    // as this flag.
    m_IsInit = true;
}

void NotificationBehaviour::Schedule(const std::vector<ScheduledNotification>& set) {
    if (const std::shared_ptr<BaseNotification> backEnd = Notification()) {
        for (const ScheduledNotification& entry : set) {
            backEnd->ScheduleNotification(entry.title, entry.message, entry.delay);
        }
    }
}

std::optional<kyv::TimeSpan> NotificationBehaviour::EnergyFullSpan() {
    kyv::EnergyModule* energy = EnergyModule();
    kyv::TimeSpan untilFull;
    // No energy module and no span to remind of look the same to the caller: an empty optional.
    if (energy == nullptr || !energy->GetTimeShowNoti(untilFull)) {
        return std::nullopt;
    }
    eng::Log::ErrorF("Set Noti: {0}", SpanText(untilFull));
    return untilFull;
}

void NotificationBehaviour::RegisterNotification() {
    const std::shared_ptr<NotificationData> data = Data();
    const std::shared_ptr<BaseNotification> backEnd = Notification();
    // Returning before the cancel means that missing texts leave the pending schedule untouched.
    if (!data || !m_IsInit || !backEnd) {
        return;
    }
    // Cancelling first makes the call repeatable: a pause followed by a quit leaves one set, not
    // two.
    backEnd->CancelAllNotification();
    NotificationSchedule::Inputs inputs;
    inputs.title = BaseNotification::GameName();
    inputs.nowLocalTicks = eng::Clock::NowTicks();
    // Read afresh each time, so a delay typed into the debug row counts from the next pause or
    // quit.
    inputs.testDelaySeconds = backEnd->CheatCodeShowNotificationTime();
    inputs.energyFull = EnergyFullSpan();
    Schedule(NotificationSchedule::Build(inputs, *data));
}

// Adds to what is already pending: unlike RegisterNotification, it cancels nothing and does not
// check for Init. The same holds for RegisterExactTimeNotification.
void NotificationBehaviour::RegisterEnergyRefillNotification() {
    if (const std::shared_ptr<NotificationData> data = Data()) {
        Schedule(NotificationSchedule::EnergyFull(BaseNotification::GameName(), EnergyFullSpan(),
                                                  *data));
    }
}

void NotificationBehaviour::RegisterExactTimeNotification() {
    if (const std::shared_ptr<NotificationData> data = Data()) {
        Schedule(NotificationSchedule::ExactTimes(BaseNotification::GameName(),
                                                  eng::Clock::NowTicks(), *data));
    }
}

kyv::TimeSpan NotificationBehaviour::UntilNextLocal(int hour, int minute,
                                                    bool treatExactAsNextDay) {
    return NotificationSchedule::UntilNextLocal(hour, minute, treatExactAsNextDay);
}

void NotificationBehaviour::Update() {
    if (m_IsInit) {
        if (const std::shared_ptr<BaseNotification> backEnd = Notification()) {
            backEnd->Update();
        }
    }
}

void NotificationBehaviour::OnApplicationPause(bool paused) {
    // Resuming does nothing, so the set made at the pause stays pending until it comes due or the
    // next pause rebuilds it.
    if (paused) {
        RegisterNotification();
    }
}

void NotificationBehaviour::OnApplicationQuit() {
    RegisterNotification();
}

}  // namespace kyv_modules
