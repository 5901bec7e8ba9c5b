#pragma once

#include <string>
#include <utility>

namespace KYV {

// The result of one advertisement load or show. `isSkip` (a rewarded show earned nothing)
// is true unless given.
struct AdsEventArgs {
    std::string message;
    bool isSuccess = false;
    bool isSkip = true;

    AdsEventArgs(bool success, std::string text) : message(std::move(text)), isSuccess(success) {}
    AdsEventArgs(bool success, std::string text, bool skip)
        : message(std::move(text)), isSuccess(success), isSkip(skip) {}

    // The shared answers of every advertisement service.
    static const AdsEventArgs FAIL;
    static const AdsEventArgs FAIL_NO_ID;
    static const AdsEventArgs FAIL_NOT_LOADED;
    static const AdsEventArgs DONE;
    static const AdsEventArgs DONE_SKIP;
    static const AdsEventArgs DONE_NO_SKIP;
};

inline const AdsEventArgs AdsEventArgs::FAIL{false, ""};
inline const AdsEventArgs AdsEventArgs::FAIL_NO_ID{false, "Empty ads ID"};
inline const AdsEventArgs AdsEventArgs::FAIL_NOT_LOADED{false, "Empty ads ID"};
inline const AdsEventArgs AdsEventArgs::DONE{true, ""};
inline const AdsEventArgs AdsEventArgs::DONE_SKIP{true, ""};
inline const AdsEventArgs AdsEventArgs::DONE_NO_SKIP{true, "", false};

}  // namespace KYV
