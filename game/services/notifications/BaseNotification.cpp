/*
 * Supplies the common part of the notification back-ends. Cancelling, scheduling and asking for
 * authorization only write a log line here. Init also ties a debug row to the test delay, which
 * NotificationBehaviour reads back when it builds a set.
 */
#include "game/services/notifications/BaseNotification.h"

#include <charconv>

#include "engine/app/ApplicationInfo.h"
#include "engine/log/Log.h"
#include "game/debug/rows/CheatCode.h"
#include "game/debug/rows/ModuleController.h"

namespace kyv_modules {

void BaseNotification::Init() {
    eng::Log::Warning("Notification: Init");
    kyv::CheatCode* registry = kyv::ModuleController::cheatCode;
    // Held weakly so that the row does not keep the back-end alive. An object without a shared
    // owner yields an expired pointer, and then no row is added.
    std::weak_ptr<BaseNotification> self = weak_from_this();
    if (registry != nullptr && !self.expired()) {
        registry->AddCheatCodeButtonWithInput(
            kTestRow,
            [self](kyv::CheatCodeParam& row) {
                const std::shared_ptr<BaseNotification> backEnd = self.lock();
                if (backEnd && !row.inputParams.empty()) {
                    backEnd->SetCheatCodeShowNotificationTime(row.inputParams[0].value);
                }
            },
            {kyv::InputParam{"Second", "10"}});
    }
}

void BaseNotification::SetCheatCodeShowNotificationTime(const std::string& text) {
    int value = 0;
    const char* last = text.data() + text.size();
    const auto [end, error] = std::from_chars(text.data(), last, value);
    // The whole text must be one int: "15" stores 15, while "15s" stops at the s, and an empty or
    // overflowing text also leaves the old delay.
    if (!text.empty() && error == std::errc() && end == last) {
        m_CheatCodeShowNotificationTime = value;
    }
}

void BaseNotification::CancelAllNotification() {
    eng::Log::Warning("Notification: CancelAllNotification");
}

void BaseNotification::ScheduleNotification(const std::string&, const std::string&, kyv::TimeSpan) {
    eng::Log::Warning("Notification: ScheduleNotification");
}

void BaseNotification::RequestAuthorization() {
    eng::Log::Warning("Notification: RequestAuthorization");
}

std::string BaseNotification::GameName() {
    return eng::ApplicationInfo::productName();
}

}  // namespace kyv_modules
