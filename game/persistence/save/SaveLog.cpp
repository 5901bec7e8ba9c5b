/*
 * Keeps one process-wide ring of messages behind a mutex, with a running byte total beside it.
 * Additions and limit changes end in the same trimming step, and readers get copies taken under
 * the lock.
 */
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

SaveLog::Ring& SaveLog::listLogs() {
    // Built at the first call, so messages logged during static initialisation find it ready.
    static Ring ring;
    return ring;
}

// The caller must hold the ring's mutex. With a limit of 10 and messages of 4, 5 and 6 bytes, 15
// drops to 11, then 6.
void SaveLog::DropOldest(Ring& ring) {
    while (ring.bytes > ring.maxBytes && ring.logs.size() > 1) {
        ring.bytes -= ring.logs.front().Bytes();
        ring.logs.pop_front();
    }
}

void SaveLog::AddLog(Logs log) {
    Ring& ring = listLogs();
    std::lock_guard lock(ring.mutex);
    // Counted before the move, which may empty the texts.
    ring.bytes += log.Bytes();
    ring.logs.push_back(std::move(log));
    DropOldest(ring);
}

std::vector<Logs> SaveLog::GetLog() {
    Ring& ring = listLogs();
    std::lock_guard lock(ring.mutex);
    return {ring.logs.begin(), ring.logs.end()};
}

std::size_t SaveLog::Count() {
    Ring& ring = listLogs();
    std::lock_guard lock(ring.mutex);
    return ring.logs.size();
}

std::size_t SaveLog::Bytes() {
    Ring& ring = listLogs();
    std::lock_guard lock(ring.mutex);
    return ring.bytes;
}

void SaveLog::SetMaxBytes(std::size_t maxBytes) {
    Ring& ring = listLogs();
    std::lock_guard lock(ring.mutex);
    ring.maxBytes = maxBytes;
    DropOldest(ring);
}

void SaveLog::Clear() {
    Ring& ring = listLogs();
    std::lock_guard lock(ring.mutex);
    ring.logs.clear();
    ring.bytes = 0;
    ring.maxBytes = kDefaultMaxBytes;
}

}  // namespace KYV
