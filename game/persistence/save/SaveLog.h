#pragma once

#include <cstddef>
#include <deque>
#include <mutex>
#include <string>
#include <vector>

#include "engine/log/Log.h"
#include "game/core/json/JsonFields.h"

namespace KYV {

// One message of the engine's log, as the support mail carries it.
struct Logs {
    // The engine's log types, as numbers.
    static constexpr int kError = 0;
    static constexpr int kAssert = 1;
    static constexpr int kWarning = 2;
    static constexpr int kLog = 3;
    static constexpr int kException = 4;

    std::string condition;
    std::string stackTrace;
    int type = kLog;
    // The local time of the message.
    std::string dateTime;

    static int TypeOf(eng::LogLevel level);
    // The bytes of its texts.
    std::size_t Bytes() const { return condition.size() + stackTrace.size() + dateTime.size(); }

    MJ_JSON_FIELDS(condition, stackTrace, type, dateTime)
};

// The run's log messages, kept in memory for the support mail, in arrival order. The list
// is a ring bounded by the bytes of its texts: once they pass the limit the oldest messages
// are dropped (the newest one always stays), so a long session cannot exhaust memory.
// Safe from any thread: the engine's log also reports from its worker threads.
class SaveLog {
  public:
    // 9 MB, the largest log the support mail carries.
    static constexpr std::size_t kDefaultMaxBytes = 9437184;

    SaveLog() = delete;

    static void AddLog(Logs log);
    // A copy of the messages held, oldest first.
    static std::vector<Logs> GetLog();
    static std::size_t Count();
    static std::size_t Bytes();
    // Changes the limit (dropping the oldest messages at once when they pass it).
    static void SetMaxBytes(std::size_t maxBytes);
    // Empties the list and restores the default limit (a new process, or a test).
    static void Clear();

  private:
    struct Ring {
        std::mutex mutex;
        std::deque<Logs> logs;
        std::size_t bytes = 0;
        std::size_t maxBytes = kDefaultMaxBytes;
    };
    static Ring& listLogs();
    static void DropOldest(Ring& ring);
};

}  // namespace KYV
