#pragma once

#include <string>
#include <vector>

#include "game/services/notifications/BaseNotification.h"

namespace kyv_modules::test {

// A back-end that records what it is asked, in order: "init", "cancel", "auth" and one
// entry per scheduled notification.
class RecordingNotification : public BaseNotification {
  public:
    struct Scheduled {
        std::string title;
        std::string message;
        kyv::TimeSpan delay;
    };

    void Init() override {
        BaseNotification::Init();
        calls.push_back("init");
    }
    void CancelAllNotification() override {
        calls.push_back("cancel");
        pending.clear();
    }
    void ScheduleNotification(const std::string& title, const std::string& message,
                              kyv::TimeSpan delay) override {
        calls.push_back("schedule");
        pending.push_back({title, message, delay});
    }
    void RequestAuthorization() override { calls.push_back("auth"); }

    std::vector<std::string> calls;
    // What would be pending in the system now.
    std::vector<Scheduled> pending;
};

}  // namespace kyv_modules::test
