/*
 * Records log messages by registering a listener on construction and removing it on destruction.
 * The listener appends to a store that it owns jointly with the object, and the queries read that
 * store under its mutex, in the order the entries were added. Results are copies, so a caller can
 * go through them while other threads keep logging.
 */
#include "engine/log/LogCapture.h"

#include <algorithm>

namespace eng {

LogCapture::LogCapture() {
    // Capturing store_ by value instead of this lets a delivery that outlasts the object still
    // write to live memory.
    token_ = Log::AddListener([store = store_](const std::string& message, LogLevel level) {
        const std::lock_guard lock(store->mutex);
        store->entries.push_back({message, level});
    });
}

LogCapture::~LogCapture() {
    Log::RemoveListener(token_);
}

std::vector<LogCapture::Entry> LogCapture::Entries() const {
    const std::lock_guard lock(store_->mutex);
    return store_->entries;
}

void LogCapture::Clear() {
    // The listener stays registered, so recording goes on.
    const std::lock_guard lock(store_->mutex);
    store_->entries.clear();
}

std::vector<std::string> LogCapture::Messages() const {
    const std::lock_guard lock(store_->mutex);
    std::vector<std::string> out;
    for (const auto& entry : store_->entries) {
        out.push_back(entry.message);
    }
    return out;
}

std::vector<std::string> LogCapture::Messages(LogLevel level) const {
    const std::lock_guard lock(store_->mutex);
    std::vector<std::string> out;
    for (const auto& entry : store_->entries) {
        if (entry.level == level) {
            out.push_back(entry.message);
        }
    }
    return out;
}

bool LogCapture::Contains(std::string_view message) const {
    // Takes no lock here, because Count locks the same non-recursive mutex.
    return Count(message) > 0;
}

bool LogCapture::Contains(LogLevel level, std::string_view message) const {
    const std::lock_guard lock(store_->mutex);
    return std::any_of(store_->entries.begin(), store_->entries.end(), [&](const Entry& entry) {
        return entry.level == level && entry.message == message;
    });
}

int LogCapture::CountStartingWith(std::string_view prefix) const {
    const std::lock_guard lock(store_->mutex);
    return static_cast<int>(
        std::count_if(store_->entries.begin(), store_->entries.end(), [&](const Entry& entry) {
            // substr stops at the end of a shorter message, which then compares unequal; an empty
            // prefix counts every entry.
            return std::string_view(entry.message).substr(0, prefix.size()) == prefix;
        }));
}

int LogCapture::Count(std::string_view message) const {
    const std::lock_guard lock(store_->mutex);
    return static_cast<int>(
        std::count_if(store_->entries.begin(), store_->entries.end(),
                      [&](const Entry& entry) { return entry.message == message; }));
}

}  // namespace eng
