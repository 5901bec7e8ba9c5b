/*
 * Keeps a list of pending notifications in memory and mirrors it to a JSON file after each change.
 * The constructor loads the file, Init then clears the list, scheduling appends to it, and Update,
 * called every frame, takes out what is due and hands it to the presenter. Due times are UTC ticks
 * throughout, so they can be compared directly with the clock.
 */
#include "game/services/notifications/DesktopNotification.h"

#include <algorithm>
#include <fstream>
#include <memory>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/core/Clock.h"
#include "engine/log/Log.h"
#include "engine/notify/DesktopNotifier.h"

namespace kyv_modules {
namespace {

nlohmann::ordered_json ToJson(const DesktopNotification::Pending& entry) {
    return {{"title", entry.title},
            {"text", entry.text},
            {"smallIcon", entry.smallIcon},
            {"largeIcon", entry.largeIcon},
            {"fireAtUtc", entry.fireAtUtc}};
}

bool FromJson(const nlohmann::json& json, DesktopNotification::Pending& entry) {
    // The key is checked before it is read, because indexing a const JSON object with an absent
    // key is undefined. An entry without an integer due time cannot be scheduled and is refused.
    if (!json.is_object() || !json.contains("fireAtUtc") ||
        !json["fireAtUtc"].is_number_integer()) {
        return false;
    }
    // A text that is absent or not a string becomes empty, so it does not cost the whole entry.
    const auto text = [&json](const char* key) {
        const auto found = json.find(key);
        return found != json.end() && found->is_string() ? found->get<std::string>()
                                                         : std::string();
    };
    entry.title = text("title");
    entry.text = text("text");
    entry.smallIcon = text("smallIcon");
    entry.largeIcon = text("largeIcon");
    entry.fireAtUtc = json["fireAtUtc"].get<std::int64_t>();
    return true;
}

}  // namespace

DesktopNotification::DesktopNotification(std::filesystem::path scheduleFile, Presenter show)
    : file_(std::move(scheduleFile)), show_(std::move(show)) {
    if (!show_) {
        // Shared ownership lets every copy of the presenter function use the same notifier.
        auto notifier = std::make_shared<eng::DesktopNotifier>(GameName());
        show_ = [notifier](const std::string& title, const std::string& text,
                           const std::string& icon) { return notifier->Show(title, text, icon); };
    }
    Load();
}

void DesktopNotification::Init() {
    BaseNotification::Init();
    // A desktop asks for no permission; the schedule of an earlier launch goes.
    CancelAllNotification();
    eng::Log::Info(std::string("Notification channel: ") + NOTIFICATION_CHANNEL_ID + " (" +
                   GameName() + " Notification Channel)");
}

void DesktopNotification::CancelAllNotification() {
    BaseNotification::CancelAllNotification();
    pending_.clear();
    Store();
}

void DesktopNotification::ScheduleNotification(const std::string& title, const std::string& message,
                                               kyv::TimeSpan delay) {
    BaseNotification::ScheduleNotification(title, message, delay);
    // The delay becomes a fixed instant: at tick 1000, a delay of 50 is stored as 1050 and shown
    // by the first Update at 1050 or later. A zero or negative delay is due at the next Update.
    pending_.push_back(
        {title, message, kSmallIcon, kLargeIcon, eng::Clock::UtcNowTicks() + delay.Ticks()});
    Store();
}

void DesktopNotification::Update() {
    const std::int64_t now = eng::Clock::UtcNowTicks();
    // Most frames end here, which avoids rewriting the file when nothing has changed.
    if (std::none_of(pending_.begin(), pending_.end(),
                     [now](const Pending& entry) { return entry.fireAtUtc <= now; })) {
        return;
    }
    std::vector<Pending> due;
    std::vector<Pending> later;
    for (Pending& entry : pending_) {
        (entry.fireAtUtc <= now ? due : later).push_back(std::move(entry));
    }
    // The due entries leave the list and the file before any is shown, so none is shown a second
    // time, even if the presenter fails.
    pending_ = std::move(later);
    Store();
    // Entries due at the same tick keep the order in which they were scheduled: due times 30, 10,
    // 10 are shown as the first 10, the second 10, then 30.
    std::stable_sort(due.begin(), due.end(),
                     [](const Pending& a, const Pending& b) { return a.fireAtUtc < b.fireAtUtc; });
    for (const Pending& entry : due) {
        show_(entry.title, entry.text, entry.largeIcon);
    }
}

void DesktopNotification::Load() {
    std::ifstream in(file_, std::ios::binary);
    if (!in) {
        return;
    }
    std::stringstream text;
    text << in.rdbuf();
    // With exceptions turned off, broken text gives a discarded value, which is not an object and
    // so ends in the warning below.
    const nlohmann::json json = nlohmann::json::parse(text.str(), nullptr, false);
    const auto list = json.is_object() ? json.find("pending") : json.end();
    if (!json.is_object() || list == json.end() || !list->is_array()) {
        eng::Log::Warning("Notification schedule unreadable; starting empty");
        return;
    }
    const std::int64_t now = eng::Clock::UtcNowTicks();
    int missed = 0;
    for (const nlohmann::json& item : *list) {
        Pending entry;
        if (!FromJson(item, entry)) {
            continue;
        }
        if (entry.fireAtUtc <= now) {
            ++missed;
            continue;
        }
        pending_.push_back(std::move(entry));
    }
    if (missed > 0) {
        eng::Log::InfoF("Notifications due while the game was closed, dropped: {}", missed);
        // The file is rewritten only when something was dropped for being late; malformed entries
        // are skipped without being counted.
        Store();
    }
}

void DesktopNotification::Store() const {
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const Pending& entry : pending_) {
        list.push_back(ToJson(entry));
    }
    const nlohmann::ordered_json json = {{"channel", NOTIFICATION_CHANNEL_ID},
                                         {"pending", std::move(list)}};
    // Written beside and renamed over, so a crash leaves the old schedule or the new one.
    std::filesystem::path temporary = file_;
    temporary += ".tmp";
    {
        // The stream lives in its own block so that the file is closed before it is renamed.
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << json.dump(2);
        if (!out) {
            eng::Log::Warning("Notification schedule could not be written");
            return;
        }
    }
    std::error_code error;
    // The error_code form reports a failed rename without throwing; the list in memory stays as it
    // is.
    std::filesystem::rename(temporary, file_, error);
    if (error) {
        eng::Log::Warning("Notification schedule could not be written: " + error.message());
    }
}

}  // namespace kyv_modules
