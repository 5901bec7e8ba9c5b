/*
 * Counts wrong codes and turns the fifth into a lockout end time, writing both values out after
 * each change. Callers pass the time in, so the class reads no clock.
 */
#include "game/debug/unlock/CodeEntryLimiter.h"

#include <string>

#include "engine/core/Clock.h"
#include "engine/core/PlainText.h"
#include "game/persistence/services/IDataService.h"

namespace kyv {

CodeEntryLimiter::CodeEntryLimiter(KYV::IDataService* store) : store_(store) {
    if (store_ == nullptr) {
        return;
    }
    wrongTries_ = store_->GetInt(WRONG_TRIES_KEY, 0);
    // A damaged entry ("12abc" included) locks nothing.
    if (!eng::ParseWholeNumber(store_->GetString(LOCKED_UNTIL_KEY, "0"), lockedUntil_)) {
        lockedUntil_ = 0;
    }
}

bool CodeEntryLimiter::IsLocked(std::int64_t utcTicks) const {
    return utcTicks < lockedUntil_;
}

std::int64_t CodeEntryLimiter::SecondsLeft(std::int64_t utcTicks) const {
    if (!IsLocked(utcTicks)) {
        return 0;
    }
    // Rounds up, so the countdown does not show 0 while still locked: one tick left gives 1
    // second.
    return (lockedUntil_ - utcTicks + eng::kTicksPerSecond - 1) / eng::kTicksPerSecond;
}

void CodeEntryLimiter::Wrong(std::int64_t utcTicks) {
    // Tries made during a lockout neither count nor extend it.
    if (IsLocked(utcTicks)) {
        return;
    }
    ++wrongTries_;
    if (wrongTries_ >= kMaxWrongTries) {
        // Zeroed as the lockout starts, so five new tries are available afterwards.
        wrongTries_ = 0;
        lockedUntil_ = utcTicks + kLockoutSeconds * eng::kTicksPerSecond;
    }
    Store();
}

void CodeEntryLimiter::Right() {
    wrongTries_ = 0;
    lockedUntil_ = 0;
    Store();
}

void CodeEntryLimiter::Store() {
    if (store_ != nullptr) {
        store_->SetInt(WRONG_TRIES_KEY, wrongTries_);
        store_->SetString(LOCKED_UNTIL_KEY, std::to_string(lockedUntil_));
    }
}

}  // namespace kyv
