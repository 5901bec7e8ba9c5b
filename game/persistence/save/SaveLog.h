#pragma once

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

    MJ_JSON_FIELDS(condition, stackTrace, type, dateTime)
};

// The run's log messages, kept in memory for the support mail. The list grows for the
// whole run. Main thread only.
class SaveLog {
  public:
    SaveLog() = delete;

    static void AddLog(Logs log);
    static const std::vector<Logs>& GetLog();
    // Empties the list (a new process, or a test).
    static void Clear();

  private:
    static std::vector<Logs>& listLogs();
};

}  // namespace KYV
