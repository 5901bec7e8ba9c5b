#pragma once

#include <fmt/format.h>

#include <cstddef>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace eng {

enum class LogLevel { Info, Warning, Error };

// The engine's log: three levels, written to stderr and, once a file is set, to a log
// file. Listeners see every message with its level (the services hub copies the log,
// tests capture it). Messages are the caller's exact texts.
//
// An alert is a message the person running the program must act on (a save that cannot be
// written, a key that does not fit the saved data). A quiet console shows only alerts; the
// log file and the listeners always get every message.
class Log {
  public:
    using Listener = std::function<void(const std::string& message, LogLevel level)>;

    static void Info(std::string_view message);
    static void Warning(std::string_view message);
    static void Error(std::string_view message);
    static void Write(LogLevel level, std::string_view message);
    static void Alert(LogLevel level, std::string_view message);

    template <typename... Args>
    static void InfoF(fmt::format_string<Args...> format, Args&&... args) {
        Info(fmt::format(format, std::forward<Args>(args)...));
    }
    template <typename... Args>
    static void WarningF(fmt::format_string<Args...> format, Args&&... args) {
        Warning(fmt::format(format, std::forward<Args>(args)...));
    }
    template <typename... Args>
    static void AlertF(LogLevel level, fmt::format_string<Args...> format, Args&&... args) {
        Alert(level, fmt::format(format, std::forward<Args>(args)...));
    }
    template <typename... Args>
    static void ErrorF(fmt::format_string<Args...> format, Args&&... args) {
        Error(fmt::format(format, std::forward<Args>(args)...));
    }

    // Adds a listener; returns a token for RemoveListener.
    static int AddListener(Listener listener);
    static void RemoveListener(int token);

    // The size a log file grows to before it is rotated, and how many rotated files are
    // kept beside it ("mergejar.1.log" the newest, up to "mergejar.3.log").
    static constexpr std::size_t kMaxFileBytes = 4u * 1024u * 1024u;
    static constexpr std::size_t kKeptFiles = 3;

    // Also writes every message to this file (appending), rotated by size (above). Returns
    // false when it cannot be opened, in which case logging goes on to stderr only.
    static bool SetFile(const std::filesystem::path& path, std::size_t maxBytes = kMaxFileBytes,
                        std::size_t keptFiles = kKeptFiles);
    static std::filesystem::path File();

  private:
    static void WriteMessage(LogLevel level, std::string_view message, bool alert);

  public:
    // Stderr output can be silenced (tests keep their output readable).
    static void SetConsoleEnabled(bool enabled);
    // A verbose console (the default) shows every message; a quiet one only alerts.
    static void SetConsoleVerbose(bool verbose);
};

}  // namespace eng
