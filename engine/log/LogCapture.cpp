#include "engine/log/LogCapture.h"

#include <algorithm>

namespace eng {

LogCapture::LogCapture() {
    token_ = Log::AddListener([this](const std::string& message, LogLevel level) {
        const std::lock_guard lock(mutex_);
        entries_.push_back({message, level});
    });
}

LogCapture::~LogCapture() {
    Log::RemoveListener(token_);
}

std::vector<LogCapture::Entry> LogCapture::Entries() const {
    const std::lock_guard lock(mutex_);
    return entries_;
}

void LogCapture::Clear() {
    const std::lock_guard lock(mutex_);
    entries_.clear();
}

std::vector<std::string> LogCapture::Messages() const {
    const std::lock_guard lock(mutex_);
    std::vector<std::string> out;
    for (const auto& entry : entries_) {
        out.push_back(entry.message);
    }
    return out;
}

std::vector<std::string> LogCapture::Messages(LogLevel level) const {
    const std::lock_guard lock(mutex_);
    std::vector<std::string> out;
    for (const auto& entry : entries_) {
        if (entry.level == level) {
            out.push_back(entry.message);
        }
    }
    return out;
}

bool LogCapture::Contains(std::string_view message) const {
    return Count(message) > 0;
}

bool LogCapture::Contains(LogLevel level, std::string_view message) const {
    const std::lock_guard lock(mutex_);
    return std::any_of(entries_.begin(), entries_.end(), [&](const Entry& entry) {
        return entry.level == level && entry.message == message;
    });
}

int LogCapture::Count(std::string_view message) const {
    const std::lock_guard lock(mutex_);
    return static_cast<int>(
        std::count_if(entries_.begin(), entries_.end(),
                      [&](const Entry& entry) { return entry.message == message; }));
}

}  // namespace eng
