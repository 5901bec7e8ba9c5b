#pragma once

#include <atomic>
#include <chrono>
#include <functional>
#include <thread>

namespace eng {

// Waits for a server's listening thread to start: true once `listening` says so; false as
// soon as the thread reports that its listen call ended (it failed or returned at once), or
// when `deadline` passes, so a listener that never starts cannot hold the caller forever.
inline bool WaitForListener(const std::function<bool()>& listening, const std::atomic<bool>& ended,
                            std::chrono::milliseconds deadline) {
    const auto giveUpAt = std::chrono::steady_clock::now() + deadline;
    while (!listening()) {
        if (ended.load() || std::chrono::steady_clock::now() >= giveUpAt) {
            return listening();
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

}  // namespace eng
