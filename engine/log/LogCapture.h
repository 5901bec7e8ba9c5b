#pragma once

#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "engine/log/Log.h"

namespace eng {

// Collects every log message while it lives, so tests can assert exact texts. Messages may
// come from worker threads (an HTTP client, a loopback server), so every access is locked.
class LogCapture {
  public:
    struct Entry {
        std::string message;
        LogLevel level;
    };

    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<Entry> Entries() const;
    std::vector<std::string> Messages() const;
    std::vector<std::string> Messages(LogLevel level) const;
    bool Contains(std::string_view message) const;
    bool Contains(LogLevel level, std::string_view message) const;
    // How many messages equal this text exactly.
    int Count(std::string_view message) const;
    // How many messages start with this text.
    int CountStartingWith(std::string_view prefix) const;
    void Clear();

  private:
    // Shared with the listener, which the log may still be running on another thread when
    // the capture goes (it calls a copy of its listeners outside its lock).
    struct Store {
        std::mutex mutex;
        std::vector<Entry> entries;
    };
    std::shared_ptr<Store> store_ = std::make_shared<Store>();
    int token_;
};

}  // namespace eng
