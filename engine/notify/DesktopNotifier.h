#pragma once

#include <memory>
#include <string>

namespace eng {

// The desktop's notification service (the session's freedesktop notification daemon, reached
// through libnotify). A notification is shown at once; the desktop keeps nothing for later,
// so anything meant for a later moment has to be shown by the running program when that
// moment comes. Without a session bus (headless runs, tests) the service counts as missing
// and nothing is shown. Main thread only.
class DesktopNotifier {
  public:
    // `applicationName` is what the desktop shows as the sender.
    explicit DesktopNotifier(std::string applicationName);
    ~DesktopNotifier();
    DesktopNotifier(const DesktopNotifier&) = delete;
    DesktopNotifier& operator=(const DesktopNotifier&) = delete;

    // Whether a notification service can be reached in this session.
    bool IsAvailable();
    // Shows one notification; `iconName` is a themed icon name or a file path (may be
    // empty). False (logged) when the service is missing or refused it.
    bool Show(const std::string& title, const std::string& text, const std::string& iconName);

  private:
    struct State;
    std::unique_ptr<State> state_;
};

}  // namespace eng
