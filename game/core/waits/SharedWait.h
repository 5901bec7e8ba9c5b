#pragma once

#include "engine/async/Waits.h"

namespace kyv {

// A wait that many routines share: it holds only what to wait for, and each `co_await`
// starts a fresh wait of that kind, so one object serves every routine and every time.
class SharedWait {
  public:
    enum class Kind { EndOfFrame, FixedUpdate, ScaledSeconds };

    static SharedWait EndOfFrame() { return SharedWait(Kind::EndOfFrame, 0.0); }
    static SharedWait FixedUpdate() { return SharedWait(Kind::FixedUpdate, 0.0); }
    static SharedWait Seconds(double seconds) { return SharedWait(Kind::ScaledSeconds, seconds); }

    Kind kind() const { return kind_; }
    // Scaled seconds waited (0 for the other kinds).
    double seconds() const { return seconds_; }

    auto operator co_await() const {
        switch (kind_) {
            case Kind::EndOfFrame:
                return eng::WaitForEndOfFrame();
            case Kind::FixedUpdate:
                return eng::WaitForFixedUpdate();
            case Kind::ScaledSeconds:
                break;
        }
        return eng::WaitForSeconds(seconds_);
    }

  private:
    SharedWait(Kind kind, double seconds) : kind_(kind), seconds_(seconds) {}

    Kind kind_;
    double seconds_;
};

}  // namespace kyv
