#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "game/services/notifications/BaseNotification.h"

namespace kyv_modules {

// The desktop's back-end. A desktop keeps no notification for later, so this back-end keeps
// the pending schedule itself, in a file of the data folder, and shows each notification
// through the desktop's notification service when its time comes while the game runs.
// Nothing is shown once the game has quit; a notification whose time passed while the game
// was closed is dropped at the next launch rather than shown late.
class DesktopNotification : public BaseNotification {
  public:
    static constexpr const char* kFileName = "notifications.json";

    struct Pending {
        std::string title;
        std::string text;
        std::string smallIcon;
        std::string largeIcon;
        // UTC ticks of the moment it is due.
        std::int64_t fireAtUtc = 0;
    };
    // Shows one notification now (title, text, icon); false when it could not be shown.
    using Presenter =
        std::function<bool(const std::string&, const std::string&, const std::string&)>;

    // The schedule kept in `scheduleFile`, shown through `show` (by default the desktop's
    // notification service).
    explicit DesktopNotification(std::filesystem::path scheduleFile, Presenter show = {});

    void Init() override;
    void CancelAllNotification() override;
    void ScheduleNotification(const std::string& title, const std::string& message,
                              kyv::TimeSpan delay) override;
    // Shows every pending notification that is due, oldest first, and forgets it.
    void Update() override;

    const std::vector<Pending>& PendingNotifications() const { return pending_; }

  private:
    void Load();
    void Store() const;

    std::filesystem::path file_;
    Presenter show_;
    std::vector<Pending> pending_;
};

}  // namespace kyv_modules
