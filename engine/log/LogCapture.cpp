#include "engine/log/LogCapture.h"

#include <algorithm>

namespace eng {

LogCapture::LogCapture() {
    token_ = Log::AddListener([this](const std::string& message, LogLevel level) {
        entries_.push_back({message, level});
    });
}

LogCapture::~LogCapture() {
    Log::RemoveListener(token_);
}

std::vector<std::string> LogCapture::Messages() const {
    std::vector<std::string> out;
    for (const auto& entry : entries_) {
        out.push_back(entry.message);
    }
    return out;
}

std::vector<std::string> LogCapture::Messages(LogLevel level) const {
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
    return std::any_of(entries_.begin(), entries_.end(), [&](const Entry& entry) {
        return entry.level == level && entry.message == message;
    });
}

int LogCapture::Count(std::string_view message) const {
    return static_cast<int>(
        std::count_if(entries_.begin(), entries_.end(),
                      [&](const Entry& entry) { return entry.message == message; }));
}

}  // namespace eng
