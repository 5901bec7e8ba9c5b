#include "engine/notify/DesktopNotifier.h"

#include <libnotify/notify.h>

#include <cstdlib>
#include <filesystem>

#include "engine/log/Log.h"

namespace eng {
namespace {

// A session bus is what libnotify talks to; without one it would try to start a bus of its
// own, which a game must never do.
bool HasSessionBus() {
    if (const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS");
        address != nullptr && *address != '\0') {
        return true;
    }
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    std::error_code error;
    return runtime != nullptr && *runtime != '\0' &&
           std::filesystem::exists(std::filesystem::path(runtime) / "bus", error);
}

}  // namespace

struct DesktopNotifier::State {
    std::string applicationName;
    bool tried = false;
    bool initialised = false;
};

DesktopNotifier::DesktopNotifier(std::string applicationName) : state_(std::make_unique<State>()) {
    state_->applicationName = std::move(applicationName);
}

DesktopNotifier::~DesktopNotifier() {
    if (state_->initialised) {
        notify_uninit();
    }
}

bool DesktopNotifier::IsAvailable() {
    if (!state_->tried) {
        state_->tried = true;
        state_->initialised =
            HasSessionBus() && notify_init(state_->applicationName.c_str()) != FALSE;
        if (!state_->initialised) {
            Log::Warning("Desktop notifications are not available in this session");
        }
    }
    return state_->initialised;
}

bool DesktopNotifier::Show(const std::string& title, const std::string& text,
                           const std::string& iconName) {
    if (!IsAvailable()) {
        return false;
    }
    NotifyNotification* notification = notify_notification_new(
        title.c_str(), text.c_str(), iconName.empty() ? nullptr : iconName.c_str());
    if (notification == nullptr) {
        Log::Warning("Desktop notification could not be made");
        return false;
    }
    GError* error = nullptr;
    const bool shown = notify_notification_show(notification, &error) != FALSE;
    if (!shown) {
        Log::Warning(std::string("Desktop notification refused: ") +
                     (error != nullptr && error->message != nullptr ? error->message : "unknown"));
    }
    if (error != nullptr) {
        g_error_free(error);
    }
    g_object_unref(G_OBJECT(notification));
    return shown;
}

}  // namespace eng
