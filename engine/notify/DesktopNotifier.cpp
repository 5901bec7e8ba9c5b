#include "engine/notify/DesktopNotifier.h"

#include <libnotify/notify.h>

#include <cstdlib>
#include <filesystem>

#include "engine/core/LoadedLibrary.h"
#include "engine/log/Log.h"

#ifndef MJ_LIBNOTIFY_LIBRARY
#define MJ_LIBNOTIFY_LIBRARY "libnotify.so.4"
#endif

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

// libnotify (and the GLib it stands on), loaded when a session first asks for a desktop
// notification: a run without a session bus, or that never notifies, does not load them.
struct Libnotify {
    LoadedLibrary library{MJ_LIBNOTIFY_LIBRARY};
    decltype(&notify_init) init = nullptr;
    decltype(&notify_uninit) uninit = nullptr;
    decltype(&notify_notification_new) notificationNew = nullptr;
    decltype(&notify_notification_show) notificationShow = nullptr;
    decltype(&g_error_free) errorFree = nullptr;
    decltype(&g_object_unref) objectUnref = nullptr;

    Libnotify() {
        library.Find(init, "notify_init");
        library.Find(uninit, "notify_uninit");
        library.Find(notificationNew, "notify_notification_new");
        library.Find(notificationShow, "notify_notification_show");
        library.Find(errorFree, "g_error_free");
        library.Find(objectUnref, "g_object_unref");
    }

    // The library, or nullptr (with a logged warning) when it cannot be loaded.
    static const Libnotify* Load() {
        static const Libnotify loaded;
        if (!loaded.library.ok()) {
            static const bool logged = [] {
                Log::WarningF("Desktop notifications are off: {}", loaded.library.error());
                return true;
            }();
            (void)logged;
            return nullptr;
        }
        return &loaded;
    }
};

}  // namespace

struct DesktopNotifier::State {
    std::string applicationName;
    bool tried = false;
    bool initialised = false;
    const Libnotify* notify = nullptr;
};

DesktopNotifier::DesktopNotifier(std::string applicationName) : state_(std::make_unique<State>()) {
    state_->applicationName = std::move(applicationName);
}

DesktopNotifier::~DesktopNotifier() {
    if (state_->initialised) {
        state_->notify->uninit();
    }
}

bool DesktopNotifier::IsAvailable() {
    if (!state_->tried) {
        state_->tried = true;
        if (HasSessionBus()) {
            state_->notify = Libnotify::Load();
        }
        state_->initialised = state_->notify != nullptr &&
                              state_->notify->init(state_->applicationName.c_str()) != FALSE;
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
    const Libnotify& notify = *state_->notify;
    NotifyNotification* notification = notify.notificationNew(
        title.c_str(), text.c_str(), iconName.empty() ? nullptr : iconName.c_str());
    if (notification == nullptr) {
        Log::Warning("Desktop notification could not be made");
        return false;
    }
    GError* error = nullptr;
    const bool shown = notify.notificationShow(notification, &error) != FALSE;
    if (!shown) {
        Log::Warning(std::string("Desktop notification refused: ") +
                     (error != nullptr && error->message != nullptr ? error->message : "unknown"));
    }
    if (error != nullptr) {
        notify.errorFree(error);
    }
    notify.objectUnref(notification);
    return shown;
}

}  // namespace eng
