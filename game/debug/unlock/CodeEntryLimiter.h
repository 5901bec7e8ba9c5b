#pragma once

#include <cstdint>

namespace KYV {
class IDataService;
}

namespace kyv {

// Limits the codes typed into the debug menu's code entry: after kMaxWrongTries wrong codes
// in a row, every code (the right one too) is refused for kLockoutSeconds. The count and the
// end of the lockout are kept in the plain store, so a restart does not clear them.
class CodeEntryLimiter {
  public:
    static constexpr int kMaxWrongTries = 5;
    static constexpr std::int64_t kLockoutSeconds = 60;
    static constexpr const char* WRONG_TRIES_KEY = "cheatcode_wrong_tries";
    static constexpr const char* LOCKED_UNTIL_KEY = "cheatcode_locked_until";

    // `store` may be none: the limits then hold for the run only.
    explicit CodeEntryLimiter(KYV::IDataService* store = nullptr);

    // Whether codes are refused at `utcTicks`.
    bool IsLocked(std::int64_t utcTicks) const;
    // Whole seconds left of the lockout (0 when none).
    std::int64_t SecondsLeft(std::int64_t utcTicks) const;
    // A wrong code at `utcTicks`; the last allowed one starts the lockout.
    void Wrong(std::int64_t utcTicks);
    // The right code: the count starts again.
    void Right();
    int wrongTries() const { return wrongTries_; }

  private:
    void Store();

    KYV::IDataService* store_;
    int wrongTries_ = 0;
    std::int64_t lockedUntil_ = 0;
};

}  // namespace kyv
