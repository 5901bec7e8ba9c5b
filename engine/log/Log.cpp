/*
 * Delivers each message to stderr, to an optional rotating file and to the registered listeners.
 * The level calls and Alert all end in WriteMessage, which filters and writes under one lock and
 * calls the listeners after releasing it. Settings, sinks and listeners share a single LogState,
 * and the functions that read or change it take its mutex first. That mutex is not recursive, so
 * code holding it must not call back into Log.
 */
#include "engine/log/Log.h"
#include "engine/log/LogFilter.h"

#include <spdlog/sinks/rotating_file_sink.h>
#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <map>
#include <mutex>

namespace eng {
namespace {

// Logging is reachable from every thread (workers report errors too), so the state
// behind it is guarded.
struct LogState {
    std::mutex mutex;
    std::shared_ptr<spdlog::logger> console;
    std::shared_ptr<spdlog::logger> file;
    std::filesystem::path filePath;
    std::map<int, Log::Listener> listeners;
    // Tokens count up from 1 and are not reused, so a late RemoveListener cannot hit a newer
    // listener.
    int nextToken = 1;
    bool consoleEnabled = true;
    bool consoleVerbose = true;
    LogLevel minimumLevel = LogLevel::Info;

    LogState() {
        console = std::make_shared<spdlog::logger>(
            "mergejar", std::make_shared<spdlog::sinks::stderr_color_sink_mt>());
        console->set_pattern("[%H:%M:%S.%e] [%l] %v");
        console->set_level(spdlog::level::info);
    }
};

LogState& State() {
    // Built on first use, so logging from another source file's static initialiser already finds
    // it constructed.
    static LogState state;
    return state;
}

spdlog::level::level_enum ToSpd(LogLevel level) {
    switch (level) {
        case LogLevel::Info:
            return spdlog::level::info;
        case LogLevel::Warning:
            return spdlog::level::warn;
        case LogLevel::Error:
            return spdlog::level::err;
    }
    return spdlog::level::info;
}

}  // namespace

void Log::Info(std::string_view message) {
    Write(LogLevel::Info, message);
}
void Log::Warning(std::string_view message) {
    Write(LogLevel::Warning, message);
}
void Log::Error(std::string_view message) {
    Write(LogLevel::Error, message);
}

void Log::Write(LogLevel level, std::string_view message) {
    WriteMessage(level, message, false);
}

void Log::Alert(LogLevel level, std::string_view message) {
    WriteMessage(level, message, true);
}

void Log::WriteMessage(LogLevel level, std::string_view message, bool alert) {
    std::vector<Listener> listeners;
    {
        auto& state = State();
        std::lock_guard lock(state.mutex);
        // The comparison relies on LogLevel being declared in rising severity: with a Warning
        // minimum (1), Info (0) returns here before anything is written.
        if (static_cast<int>(level) < static_cast<int>(state.minimumLevel)) {
            return;
        }
        if (state.consoleEnabled && (alert || state.consoleVerbose)) {
            // The text goes in as an argument, not as the format, so braces in a message are
            // printed as they are.
            state.console->log(ToSpd(level), "{}", message);
        }
        if (state.file) {
            state.file->log(ToSpd(level), "{}", message);
            // Flushing per message means lines logged just before a crash have already left the
            // buffer.
            state.file->flush();
        }
        listeners.reserve(state.listeners.size());
        for (auto& [token, listener] : state.listeners) {
            listeners.push_back(listener);
        }
    }
    // Listeners run outside the lock so that they may log or unsubscribe themselves.
    std::string text(message);
    // A listener removed by another thread after the copy was taken can still get this message.
    for (auto& listener : listeners) {
        listener(text, level);
    }
}

int Log::AddListener(Listener listener) {
    auto& state = State();
    std::lock_guard lock(state.mutex);
    int token = state.nextToken++;
    state.listeners.emplace(token, std::move(listener));
    return token;
}

void Log::RemoveListener(int token) {
    auto& state = State();
    std::lock_guard lock(state.mutex);
    state.listeners.erase(token);
}

bool Log::SetFile(const std::filesystem::path& path, std::size_t maxBytes, std::size_t keptFiles) {
    auto& state = State();
    std::lock_guard lock(state.mutex);
    try {
        std::error_code ec;
        // ec is not examined: a bare file name has no parent to create, and a directory that could
        // not be made shows up when the sink opens the file.
        std::filesystem::create_directories(path.parent_path(), ec);
        auto sink = std::make_shared<spdlog::sinks::rotating_file_sink_mt>(
            path.string(), std::max<std::size_t>(1, maxBytes), keptFiles);
        state.file = std::make_shared<spdlog::logger>("mergejar-file", sink);
        state.file->set_pattern("[%Y-%m-%d %H:%M:%S.%e] [%l] %v");
        state.filePath = path;
        return true;
    } catch (const spdlog::spdlog_ex& e) {
        // On the console however quiet it is: without the file nothing keeps the messages.
        state.console->error("Cannot open log file {}: {}", path.string(), e.what());
        // A failure also drops the file set by an earlier call, so File() returns an empty path
        // afterwards.
        state.file.reset();
        state.filePath.clear();
        return false;
    }
}

std::filesystem::path Log::File() {
    auto& state = State();
    std::lock_guard lock(state.mutex);
    return state.filePath;
}

void Log::SetConsoleEnabled(bool enabled) {
    auto& state = State();
    std::lock_guard lock(state.mutex);
    state.consoleEnabled = enabled;
}

void Log::SetConsoleVerbose(bool verbose) {
    auto& state = State();
    std::lock_guard lock(state.mutex);
    state.consoleVerbose = verbose;
}

void SetLogMinimumLevel(LogLevel level) {
    auto& state = State();
    std::lock_guard lock(state.mutex);
    state.minimumLevel = level;
}

LogLevel LogMinimumLevel() {
    auto& state = State();
    std::lock_guard lock(state.mutex);
    return state.minimumLevel;
}

}  // namespace eng
