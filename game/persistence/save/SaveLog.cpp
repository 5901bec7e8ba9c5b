#include "game/persistence/save/SaveLog.h"

namespace KYV {

int Logs::TypeOf(eng::LogLevel level) {
    switch (level) {
        case eng::LogLevel::Error:
            return kError;
        case eng::LogLevel::Warning:
            return kWarning;
        case eng::LogLevel::Info:
            break;
    }
    return kLog;
}

std::vector<Logs>& SaveLog::listLogs() {
    static std::vector<Logs> logs;
    return logs;
}

void SaveLog::AddLog(Logs log) {
    listLogs().push_back(std::move(log));
}

const std::vector<Logs>& SaveLog::GetLog() {
    return listLogs();
}

void SaveLog::Clear() {
    listLogs().clear();
}

}  // namespace KYV
