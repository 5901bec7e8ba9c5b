#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/MainThreadDispatcher.h"
#include "game/services/ads/IAdsService.h"

namespace KYV {

// The load and show state of one advertisement unit inside a service.
struct AdsStateData {
    IAdsService::ResultCallback onLoad;
    IAdsService::ResultCallback onShow;
    std::function<void()> onClick;
    // A load was asked of the outside service and has not answered.
    bool isLoading = false;
    bool isLoaded = false;
    bool isWaitToShow = false;
    // A show was asked and the advertisement has not closed or failed.
    bool isShow = false;
    // Which show `onShow` belongs to, so a late timer can tell it from a newer show's.
    std::uint64_t showSerial = 0;

    // Posts the answer to the main-thread queue, even for an absent callback; never calls
    // it in place.
    static void SafeInvoke(eng::MainThreadDispatcher& mainThread,
                           const IAdsService::ResultCallback& callback, const AdsEventArgs& args) {
        mainThread.Post([callback, args] {
            if (callback) {
                callback(args);
            }
        });
    }
    static void SafeInvoke(eng::MainThreadDispatcher& mainThread,
                           const std::function<void()>& callback) {
        mainThread.Post([callback] {
            if (callback) {
                callback();
            }
        });
    }
    static void DebugLog(const std::string& text);

    void Reset() {
        isLoading = false;
        isLoaded = false;
        isWaitToShow = false;
    }
};

}  // namespace KYV
