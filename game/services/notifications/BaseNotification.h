#pragma once

#include <memory>
#include <string>

#include "game/core/utils/TimeSpan.h"

namespace kyv_modules {

// The back-end of local notifications: the operating system's (or the desktop's) service,
// reached through four operations. This base only logs each call and registers the debug
// row that asks for a test notification; back-ends call it first. Back-ends are owned by
// a shared pointer, which the debug row watches.
class BaseNotification : public std::enable_shared_from_this<BaseNotification> {
  public:
    static constexpr const char* NOTIFICATION_CHANNEL_ID = "notification_channel";
    static constexpr const char* kSmallIcon = "small_icon";
    static constexpr const char* kLargeIcon = "large_icon";
    static constexpr const char* kTestRow = "Send Test Notification";

    virtual ~BaseNotification() = default;

    // Logs "Notification: Init" and registers the debug row "Send Test Notification" (one
    // input "Second", default 10), whose whole number becomes the test delay.
    virtual void Init();
    virtual void CancelAllNotification();
    // One notification `delay` from now on the app's channel.
    virtual void ScheduleNotification(const std::string& title, const std::string& message,
                                      kyv::TimeSpan delay);
    virtual void RequestAuthorization();
    // Called every frame while the game runs: a back-end that shows its notifications
    // itself does so here.
    virtual void Update() {}

    // Delay in seconds of the test notification; 0 for none. Lives in memory only.
    int CheatCodeShowNotificationTime() const { return m_CheatCodeShowNotificationTime; }
    // The debug row's action: a whole number replaces the delay, anything else is ignored.
    void SetCheatCodeShowNotificationTime(const std::string& text);

    // The product name, the title of every notification.
    static std::string GameName();

  protected:
    int m_CheatCodeShowNotificationTime = 0;
};

}  // namespace kyv_modules
